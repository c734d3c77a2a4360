#pragma once
// The modules another process has loaded, read from outside as a tool such
// as Process Explorer would: a ToolHelp module snapshot.
#include <windows.h>

#include <set>
#include <string>

namespace testsupport {

// File names in lower case ("winhttp.dll"); empty when the list cannot be read.
std::set<std::u16string> LoadedModules(DWORD pid);

}  // namespace testsupport
