/*
 * Gives each test its own registry subtree under HKEY_CURRENT_USER, makes volatile keys, and makes
 * chosen keys refuse access to the code under test by swapping the open function that code calls
 * through. RegistrySandbox names its key from the process id and a per-process counter, clears any
 * tree already at that name when built, and removes it when destroyed. ScopedDeniedKeys keeps its
 * root, mode and normalized paths in file-scope globals, since the hook it installs is a plain
 * static function with no object to reach. Its constructor saves the hook it finds and its
 * destructor puts it back. KeyIsThere calls RegOpenKeyExW directly, so the hook never answers for
 * it.
 */
#include "support/RegistrySandbox.Win.h"

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "base/Text.h"
#include "base/win/WinText.Win.h"
#include "qx/utils/QX.Utils.Registry.Win.h"

namespace testsupport {

RegistrySandbox::RegistrySandbox() {
  static int counter = 0;
  // The counter makes each sandbox in one process distinct: process 1234's second sandbox gets
  // "Software\\KrvlTest-1234-2\\".
  path_ = u"Software\\KrvlTest-" + ui::FromAscii(std::to_string(GetCurrentProcessId())) + u"-" +
          ui::FromAscii(std::to_string(++counter)) + u"\\";
  // Clears anything already under this name, so every test starts from an empty key.
  RegDeleteTreeW(HKEY_CURRENT_USER, ui::W(path_));
}

RegistrySandbox::~RegistrySandbox() {
  // Not the unit under test: the system's own tree deletion.
  RegDeleteTreeW(HKEY_CURRENT_USER, ui::W(path_));
  // The trailing backslash is cut for RegDeleteKeyW: "Software\\KrvlTest-1234-2\\" becomes
  // "Software\\KrvlTest-1234-2".
  const std::u16string key = path_.substr(0, path_.size() - 1);
  RegDeleteKeyW(HKEY_CURRENT_USER, ui::W(key));
}

ui::UniqueKey CreateVolatileKey(HKEY root, const std::u16string& path) {
  std::u16string key = path;
  // Example: "Software\\A\\B\\" gives key "Software\\A\\B" and parent "Software\\A"; a path with
  // no backslash gives an empty parent.
  if (!key.empty() && key.back() == u'\\') key.pop_back();
  const std::size_t cut = key.find_last_of(u'\\');
  const std::u16string parent = cut == std::u16string::npos ? std::u16string() : key.substr(0, cut);
  ui::UniqueKey lasting;
  RegCreateKeyExW(root, ui::W(parent), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, lasting.put(),
                  nullptr);
  ui::UniqueKey result;
  // A key that already exists is opened as it is, so it keeps whatever volatility it was made
  // with.
  RegCreateKeyExW(root, ui::W(key), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, result.put(), nullptr);
  return result;
}

namespace {

// The constructor, the destructor and the static Open hook all use these, so a second
// ScopedDeniedKeys alive at the same time overwrites the first one's settings.
HKEY gDeniedRoot = nullptr;
bool gDenyReading = false;
std::vector<std::u16string> gDenied;
qx::utils::TRegOpenKeyEx gSystemOpen = nullptr;

// Normalizes a path for comparison by dropping trailing backslashes and lowercasing only the ASCII
// letters A to Z: "Software\\Foo\\" becomes "software\\foo".
std::u16string Comparable(std::u16string path) {
  while (!path.empty() && path.back() == u'\\') path.pop_back();
  for (auto& c : path) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return path;
}

}  // namespace

ScopedDeniedKeys::ScopedDeniedKeys(HKEY root, std::vector<std::u16string> paths, Deny deny) {
  gDeniedRoot = root;
  gDenyReading = deny == Deny::Everything;
  gDenied.clear();
  for (auto& path : paths) gDenied.push_back(Comparable(std::move(path)));
  // Open forwards every request it does not refuse to the saved hook, which may itself be another
  // replacement.
  gSystemOpen = std::exchange(qx::utils::RegOpenKeyExCall(), &ScopedDeniedKeys::Open);
}

ScopedDeniedKeys::~ScopedDeniedKeys() {
  qx::utils::RegOpenKeyExCall() = gSystemOpen;
  gDenied.clear();
}

LSTATUS WINAPI ScopedDeniedKeys::Open(HKEY root, LPCWSTR path, DWORD options, REGSAM access, PHKEY key) {
  // An access mask counts as reading only when it has no bits outside KEY_READ. KEY_QUERY_VALUE
  // counts as reading, while KEY_SET_VALUE or KEY_ALL_ACCESS count as writing.
  const bool reading = (access & ~static_cast<REGSAM>(KEY_READ)) == 0;
  if (root == gDeniedRoot && (gDenyReading || !reading)) {
    // A null path compares as empty. Only exact matches are refused, so subkeys of a denied key,
    // and opens made through a handle other than the root, go through.
    const std::u16string wanted = Comparable(ui::U16(path ? path : L""));
    for (const auto& denied : gDenied) {
      if (wanted == denied) return ERROR_ACCESS_DENIED;
    }
  }
  return gSystemOpen(root, path, options, access, key);
}

bool KeyIsThere(HKEY root, const std::u16string& path) {
  ui::UniqueKey key;
  if (RegOpenKeyExW(root, ui::W(path), 0, KEY_READ, key.put()) == ERROR_SUCCESS) return true;
  key.release();
  return false;
}

}  // namespace testsupport
