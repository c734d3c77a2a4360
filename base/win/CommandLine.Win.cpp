/*
 * Reads the process's arguments on Windows by splitting GetCommandLineW's text anew on each call.
 * Argument 0 is the exception: it comes from the module file name, read into a buffer grown until
 * the path fits.
 */
#include "base/win/CommandLine.Win.h"

#include <windows.h>

#include "base/CommandLine.h"
#include "base/win/WinText.Win.h"

namespace ui {

namespace {

// Long paths may exceed MAX_PATH; the system caps them near 32K units.
constexpr DWORD kMaxPathUnits = 32768;

std::vector<std::u16string> Arguments() { return SplitCommandLine(U16(GetCommandLineW())); }

}  // namespace

std::u16string ModuleFileName() {
  std::u16string path(MAX_PATH, u'\0');
  for (;;) {
    const DWORD size = static_cast<DWORD>(path.size());
    // A path that does not fit is truncated and n equals size, which is the signal to grow the
    // buffer and retry.
    const DWORD n = GetModuleFileNameW(nullptr, W(path), size);
    if (n == 0) return {};
    // At the cap the result is taken as it is, so the loop always ends. The buffer grows 260, 520,
    // ... 16640, then 32768.
    if (n < size || size >= kMaxPathUnits) {
      path.resize(n);
      return path;
    }
    path.resize(std::min<std::size_t>(path.size() * 2, kMaxPathUnits));
  }
}

int ParamCount() {
  const auto args = Arguments();
  // Argument 0 is not counted, and an empty split gives 0 rather than -1.
  return args.empty() ? 0 : static_cast<int>(args.size()) - 1;
}

std::u16string ParamStr(int index) {
  // Index 0 needs no split; it takes the module path.
  if (index == 0) return ModuleFileName();
  const auto args = Arguments();
  if (index < 0 || static_cast<std::size_t>(index) >= args.size()) return {};
  return args[static_cast<std::size_t>(index)];
}

}  // namespace ui
