/*
 * Installs a reader that returns the named RCDATA resource of the running executable as bytes, or
 * nothing when it is missing or will not load.
 */
#include "base/win/Resources.Win.h"

#include <windows.h>

#include "base/Resources.h"
#include "base/win/WinText.Win.h"

namespace ui {

void InstallExecutableResourceReader() {
  SetResourceReader([](const std::u16string& name) -> std::optional<std::string> {
    const HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, W(name), RT_RCDATA);
    if (!found) return std::nullopt;
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return std::nullopt;
    // SizeofResource sets the length, so zero bytes inside the data stay in the string.
    return std::string(static_cast<const char*>(data), SizeofResource(module, found));
  });
}

}  // namespace ui
