// Opens the QR window for the UTF-8 link in a file, as the generator would,
// owned by a plain visible window:  qr_window LINKFILE [DPI]
// With DPI, the window is told it moved to a monitor of that DPI once shown,
// as Windows does (Wine never does); LINKFILE.moved appears once it has taken it.
#include <windows.h>

#include <string>
#include <thread>

#include "base/Text.h"
#include "base/win/UniqueHandle.Win.h"
#include "forms/uQRCodeForm.Win.h"
#include "ui/win/Application.Win.h"
#include "ui/win/Host.Win.h"
#include "ui/win/WinWindowHandle.Win.h"
#include "ui/win/WindowsServices.Win.h"

namespace {

constexpr int kExitUsage = 1;
constexpr int kOwnerSize = 200;
constexpr int kPollMs = 50;
constexpr int kPolls = 400;

std::u16string ReadLink(const wchar_t* path) {
  ui::UniqueFile file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  std::string bytes(file ? GetFileSize(file.get(), nullptr) : 0, '\0');
  DWORD done = 0;
  if (!bytes.empty() && !ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr)) return {};
  return ui::FromUtf8(bytes);
}

void AnnounceDpi(UINT dpi, std::wstring marker) {
  for (int i = 0; i < kPolls; ++i) {
    // Only this process's window: other programs may show theirs on the same desktop.
    HWND window = nullptr;
    DWORD pid = 0;
    // The owner is no form: the process's one form window is the QR window.
    while ((window = FindWindowExW(nullptr, window, ui::kFormWindowClass, nullptr)) != nullptr) {
      if (GetWindowThreadProcessId(window, &pid) && pid == GetCurrentProcessId()) break;
    }
    if (window && IsWindowVisible(window)) {
      RECT now{};
      GetWindowRect(window, &now);
      SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&now));
      ui::UniqueFile(CreateFileW(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
      return;
    }
    Sleep(kPollMs);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2 && argc != 3) return kExitUsage;
  std::thread announcer;
  if (argc == 3) {
    announcer = std::thread(AnnounceDpi, static_cast<UINT>(_wtoi(argv[2])), std::wstring(argv[1]) + L".moved");
  }
  ui::InstallWindowsHost();
  ui::RegisterWindowsServices();
  ui::UniqueWindow owner(CreateWindowExW(0, L"STATIC", L"QR owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, kOwnerSize,
                                         kOwnerSize, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
  forms::TfrmQRCode::ShowSelf(owner.get(), ReadLink(argv[1]));
  if (announcer.joinable()) announcer.join();
  return 0;
}
