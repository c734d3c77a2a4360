/*
 * Enables the shutdown privilege in this process's token, then calls the supplied exit function,
 * so a caller can substitute it. RebootWindows is the same call with EWX_REBOOT. EWX_FORCE is
 * always added, so running programs are closed without being asked.
 */
#include "qx/utils/QX.Utils.Shutdown.Win.h"

#include "base/win/UniqueHandle.Win.h"

namespace qx::utils {

namespace {
constexpr DWORD kNoReason = 0;
}

bool ShutdownWindows(UINT flags, ExitWindowsFn exitWindows) {
  ui::UniqueHandle token;
  // The token handle is closed by UniqueHandle on every return below.
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.put())) return false;
  LUID shutdownPrivilege{};
  if (!LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &shutdownPrivilege)) return false;
  TOKEN_PRIVILEGES wanted{};
  wanted.PrivilegeCount = 1;
  wanted.Privileges[0].Luid = shutdownPrivilege;
  wanted.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  TOKEN_PRIVILEGES previous{};
  DWORD previousSize = sizeof(previous);
  // Success without the privilege assigned (ERROR_NOT_ALL_ASSIGNED) still counts;
  // the exit request then fails on its own.
  if (!AdjustTokenPrivileges(token.get(), FALSE, &wanted, sizeof(previous), &previous, &previousSize)) return false;
  // Returns false both when the exit request fails and when the privilege could not be enabled.
  return exitWindows(flags | EWX_FORCE, kNoReason) != FALSE;
}

bool RebootWindows(ExitWindowsFn exitWindows) { return ShutdownWindows(EWX_REBOOT, exitWindows); }

}  // namespace qx::utils
