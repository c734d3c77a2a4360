/*
 * Starts a program with administrator rights: on Vista or later through the shell's "runas" verb,
 * before that through WinExec with an ANSI command line. The system calls go through a
 * RunAsAdminApi table, so a caller can pass its own functions in their place. SystemRunAsAdminApi
 * holds the real ones in a static built on first use. The overloads without a table use it, and
 * RunSelfAsAdmin passes ui::ParamStr(0) as the file.
 */
#include "qx/utils/QX.Utils.RunAsAdmin.Win.h"

#include <versionhelpers.h>

#include "base/win/CommandLine.Win.h"
#include "base/win/DelayLoad.Win.h"
#include "base/win/WinText.Win.h"

namespace qx::utils {

namespace {

// WinExec results up to 31 are error codes.
constexpr UINT kLastWinExecError = 31;

bool IsVistaOrLater() { return IsWindowsVistaOrGreater(); }

// The shell and what it brings along load only when a program is started through it.
BOOL WINAPI ShellExecuteExLoaded(SHELLEXECUTEINFOW* info) {
  // Static, so shell32 is loaded at most once and stays loaded for the rest of the process.
  static ui::TDelayLoadedLibrary shell32(L"shell32.dll");
  if (!shell32.Load()) {
    // A failed load sets the last error and returns FALSE, as a failed ShellExecuteExW would, so
    // the caller checks both paths the same way.
    SetLastError(ERROR_MOD_NOT_FOUND);
    return FALSE;
  }
  return ShellExecuteExW(info);
}

// Measures first and converts second. The length is passed explicitly, so no terminator is
// counted: "ab" gives needed 2 and a two-byte string. If the conversion fails, the result is
// empty, just as for empty input.
std::string ToAnsi(const std::u16string& text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int needed = WideCharToMultiByte(CP_ACP, 0, ui::W(text), length, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return {};
  std::string ansi(static_cast<std::size_t>(needed), '\0');
  WideCharToMultiByte(CP_ACP, 0, ui::W(text), length, ansi.data(), needed, nullptr, nullptr);
  return ansi;
}

}  // namespace

const RunAsAdminApi& SystemRunAsAdminApi() {
  static const RunAsAdminApi api{IsVistaOrLater, ShellExecuteExLoaded, WinExec};
  return api;
}

bool RunAsAdmin(const RunAsAdminApi& api, const std::u16string& file, const std::u16string& parameters, bool show) {
  if (api.isVistaOrLater()) {
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // NOASYNC makes the call finish the launch before it returns. NO_UI keeps the shell from
    // showing error dialogs, so a refused elevation prompt comes back as FALSE.
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.hwnd = nullptr;
    info.lpVerb = L"runas";
    info.lpFile = ui::W(file);
    info.lpParameters = ui::W(parameters);
    info.lpDirectory = nullptr;
    info.nShow = show ? SW_SHOWNORMAL : SW_HIDE;
    return api.shellExecuteEx(&info) != FALSE;
  }
  // No elevation exists before Vista: start it plainly, always shown.
  const std::string commandLine = ToAnsi(u"\"" + file + u"\" " + parameters);
  // The file is quoted so a path with spaces stays one argument. WinExec results of 0 to 31 are
  // errors, so only a value above 31 counts as started.
  return api.winExec(commandLine.c_str(), SW_SHOWNORMAL) > kLastWinExecError;
}

bool RunAsAdmin(const std::u16string& file, const std::u16string& parameters, bool show) {
  return RunAsAdmin(SystemRunAsAdminApi(), file, parameters, show);
}

bool RunSelfAsAdmin(const std::u16string& parameters, bool show) {
  return RunAsAdmin(ui::ParamStr(0), parameters, show);
}

}  // namespace qx::utils
