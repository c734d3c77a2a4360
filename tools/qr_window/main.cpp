// Opens the QR window for the UTF-8 link in a file, as the generator would,
// owned by a plain visible window:  qr_window LINKFILE
#include <windows.h>

#include <string>
#include <vector>

#include "forms/uQRCodeForm.Win.h"
#include "ui/Application.Win.h"
#include "ui/Text.h"
#include "ui/UniqueHandle.Win.h"
#include "ui/WindowsServices.Win.h"

namespace {

constexpr int kExitUsage = 1;
constexpr int kOwnerSize = 200;

std::u16string ReadLink(const wchar_t* path) {
  ui::UniqueFile file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  std::string bytes(file ? GetFileSize(file.get(), nullptr) : 0, '\0');
  DWORD done = 0;
  if (!bytes.empty() && !ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr)) return {};
  return ui::FromUtf8(bytes);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return kExitUsage;
  ui::Application::Current().Initialize();
  ui::RegisterWindowsServices();
  ui::UniqueWindow owner(CreateWindowExW(0, L"STATIC", L"QR owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, kOwnerSize,
                                         kOwnerSize, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
  forms::TfrmQRCode::ShowSelf(owner.get(), ReadLink(argv[1]));
  return 0;
}
