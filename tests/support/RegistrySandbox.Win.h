#pragma once
// A throwaway registry key for one test: HKCU\Software\KrvlTest-<pid>-<n>\,
// removed with everything below it on destruction.
#include <windows.h>

#include <string>
#include <vector>

#include "base/win/UniqueHandle.Win.h"

namespace testsupport {

class RegistrySandbox {
 public:
  RegistrySandbox();
  ~RegistrySandbox();
  RegistrySandbox(const RegistrySandbox&) = delete;
  RegistrySandbox& operator=(const RegistrySandbox&) = delete;
  // Relative to HKEY_CURRENT_USER, with a trailing backslash.
  const std::u16string& Path() const { return path_; }

 private:
  std::u16string path_;
};

// A volatile key at `path` (trailing backslash allowed), under which no lasting
// subkey can be made. Its parent is made lasting first: created on the way by a
// volatile create, a missing parent (say Software\Classes of a new prefix)
// would turn volatile too and block every later write below it.
ui::UniqueKey CreateVolatileKey(HKEY root, const std::u16string& path);

// While it lives, the registry unit meets "access denied" when it opens one of
// these keys of `root` (trailing backslash optional, any case), as a process
// without the rights would: for writing only (a user may read the machine's
// keys), or for reading too; the keys themselves stay as they are.
class ScopedDeniedKeys {
 public:
  enum class Deny { Writing, Everything };
  ScopedDeniedKeys(HKEY root, std::vector<std::u16string> paths, Deny deny = Deny::Writing);
  ~ScopedDeniedKeys();
  ScopedDeniedKeys(const ScopedDeniedKeys&) = delete;
  ScopedDeniedKeys& operator=(const ScopedDeniedKeys&) = delete;

 private:
  static LSTATUS WINAPI Open(HKEY root, LPCWSTR path, DWORD options, REGSAM access, PHKEY key);
};

// True when the key can be opened for reading, asked of the system itself.
bool KeyIsThere(HKEY root, const std::u16string& path);

}  // namespace testsupport
