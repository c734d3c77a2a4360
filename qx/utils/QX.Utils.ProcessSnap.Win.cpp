/*
 * Finds the executable path of the process that owns a window. It returns an empty string when the
 * window, the process handle or the query fails.
 */
#include "qx/utils/QX.Utils.ProcessSnap.Win.h"

#include "base/win/UniqueHandle.Win.h"
#include "base/win/WinText.Win.h"

namespace qx::utils {
namespace {

constexpr DWORD kPathCapacity = MAX_PATH;
// Zero asks for a Win32 path rather than the native device form.
constexpr DWORD kWin32PathForm = 0;

}  // namespace

std::u16string GetProcessPath(HWND iWnd) {
  DWORD processId = 0;
  GetWindowThreadProcessId(iWnd, &processId);
  if (processId == 0) return {};  // not a window
  ui::UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return {};
  wchar_t buffer[kPathCapacity];
  DWORD size = kPathCapacity;
  if (!QueryFullProcessImageNameW(process.get(), kWin32PathForm, buffer, &size)) return {};
  // On success, size holds the characters written without the NUL.
  return ui::U16(std::wstring_view(buffer, size));
}

}  // namespace qx::utils
