#include "support/Modules.Win.h"

#include <tlhelp32.h>

#include "base/win/UniqueHandle.Win.h"
#include "base/win/WinText.Win.h"

namespace testsupport {
namespace {

constexpr int kSnapshotTries = 10;

}  // namespace

std::set<std::u16string> LoadedModules(DWORD pid) {
  std::set<std::u16string> names;
  ui::UniqueHandle snapshot;
  // A process that is loading a module meanwhile makes the snapshot fail for the moment.
  for (int i = 0; i < kSnapshotTries && !snapshot; ++i) {
    const HANDLE h = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid);
    if (h != INVALID_HANDLE_VALUE) snapshot.reset(h);
    else if (GetLastError() != ERROR_BAD_LENGTH) break;
  }
  if (!snapshot) return names;
  MODULEENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Module32FirstW(snapshot.get(), &entry); more; more = Module32NextW(snapshot.get(), &entry)) {
    CharLowerW(entry.szModule);
    names.insert(ui::U16(entry.szModule));
  }
  return names;
}

}  // namespace testsupport
