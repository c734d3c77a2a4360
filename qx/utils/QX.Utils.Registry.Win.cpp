/*
 * Reads, writes and deletes registry values and keys. Every key is opened through the replaceable
 * RegOpenKeyExCall pointer. OpenKey reports the raw status so that callers can tell NotFound from
 * other failures. Text values are either read into a fixed buffer (ReadRegString) or sized first
 * and then expanded (ReadRegText). Key deletion clears subkeys depth first, then checks whether
 * the key is gone.
 */
#include "qx/utils/QX.Utils.Registry.Win.h"

#include <array>
#include <utility>

#include "base/win/UniqueHandle.Win.h"
#include "base/win/WinText.Win.h"

namespace qx::utils {
namespace {

constexpr DWORD kValueChars = 255;
constexpr DWORD kSubkeyNameChars = 260;

constexpr int kReadAttempts = 3;

ui::UniqueKey OpenKey(HKEY iRoot, const std::u16string& iPath, LSTATUS* oStatus = nullptr,
                      REGSAM access = KEY_ALL_ACCESS) {
  ui::UniqueKey key;
  const LSTATUS status = RegOpenKeyExCall()(iRoot, ui::W(StripLastBackslash(iPath)), 0, access, key.put());
  // After a failed open, the wrapper gives up its slot without closing it, so the returned key
  // tests false.
  if (status != ERROR_SUCCESS) key.release();
  if (oStatus) *oStatus = status;
  return key;
}

// Deepest keys first; true when the key itself was deleted.
bool DeleteRegKeyTree(HKEY iRoot, std::u16string path) {
  if (IsRootPath(path)) return false;
  // The trailing backslash lets child names be appended directly: "A" plus child "B" gives "A\B".
  if (!path.ends_with(u'\\')) path += u'\\';
  const ui::UniqueKey key = OpenKey(iRoot, path);
  if (!key) return false;
  DWORD index = 0;
  for (;;) {
    std::array<wchar_t, kSubkeyNameChars> name{};
    DWORD count = kSubkeyNameChars;
    FILETIME lastWrite{};
    if (RegEnumKeyExW(key.get(), index, name.data(), &count, nullptr, nullptr, nullptr, &lastWrite) !=
        ERROR_SUCCESS) {
      break;
    }
    // A deleted subkey's place is taken by the next one; one that stays is stepped over.
    if (!DeleteRegKeyTree(iRoot, path + ui::U16(std::wstring_view(name.data(), count)))) ++index;
  }
  return RegDeleteKeyW(iRoot, ui::W(path)) == ERROR_SUCCESS;
}

}  // namespace

bool WriteRegString(HKEY iRoot, const std::u16string& iPath, const std::u16string& iName,
                    const std::u16string& iValue) {
  ui::UniqueKey key;
  // RegCreateKeyExW creates any missing keys along the path and also opens an existing key.
  if (RegCreateKeyExW(iRoot, ui::W(iPath), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, key.put(),
                      nullptr) != ERROR_SUCCESS) {
    key.release();
    return false;
  }
  // The size counts the terminating NUL: "abc" is stored as 8 bytes.
  const auto bytes = static_cast<DWORD>(sizeof(char16_t) * (iValue.size() + 1));
  return RegSetValueExW(key.get(), ui::W(iName), 0, REG_SZ, reinterpret_cast<const BYTE*>(iValue.c_str()), bytes) ==
         ERROR_SUCCESS;
}

std::u16string ReadRegString(HKEY iRoot, const std::u16string& iPath, const std::u16string& iName) {
  // The buffer holds 255 characters. A longer value makes the query fail, and the result is an
  // empty string.
  std::array<char16_t, kValueChars> buffer{};
  const ui::UniqueKey key = OpenKey(iRoot, iPath);
  if (!key) return {};
  DWORD type = 0;
  DWORD bytes = sizeof(buffer);
  if (RegQueryValueExW(key.get(), ui::W(iName), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &bytes) !=
      ERROR_SUCCESS) {
    return {};
  }
  // Whatever the stored type, the bytes are read as UTF-16.
  return TrimRegText(std::u16string_view(buffer.data(), bytes / sizeof(char16_t)));
}

namespace {

// The value's bytes, asked for its size first; a value that grows between the
// two calls is asked for again.
TRegText QueryText(HKEY key, const std::u16string& iName) {
  for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
    DWORD type = 0;
    DWORD bytes = 0;
    LSTATUS status = RegQueryValueExW(key, ui::W(iName), nullptr, &type, nullptr, &bytes);
    if (status == ERROR_FILE_NOT_FOUND) return {TRegTextState::NotFound, {}};
    if (status != ERROR_SUCCESS) return {TRegTextState::Failed, {}};
    if (type != REG_SZ && type != REG_EXPAND_SZ) return {TRegTextState::Failed, {}};
    // One extra character leaves room for a NUL even if the stored value has none. For example, 10
    // bytes gives 6 characters.
    std::u16string text(bytes / sizeof(char16_t) + 1, u'\0');
    bytes = static_cast<DWORD>(text.size() * sizeof(char16_t));
    status = RegQueryValueExW(key, ui::W(iName), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &bytes);
    // ERROR_MORE_DATA means the value grew after it was measured. Each retry measures again, up to
    // kReadAttempts times.
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return {TRegTextState::Failed, {}};
    text.resize(bytes / sizeof(char16_t));
    // Up to the first NUL: what the shell itself would use.
    if (const auto nul = text.find(u'\0'); nul != std::u16string::npos) text.resize(nul);
    if (type == REG_EXPAND_SZ) {
      // The returned count includes the NUL. It is checked by the equality test below and then
      // dropped by the resize.
      const DWORD needed = ExpandEnvironmentStringsW(ui::W(text), nullptr, 0);
      if (needed == 0) return {TRegTextState::Failed, {}};
      std::u16string expanded(needed, u'\0');
      if (ExpandEnvironmentStringsW(ui::W(text), ui::W(expanded), needed) != needed) return {TRegTextState::Failed, {}};
      expanded.resize(needed - 1);
      text = std::move(expanded);
    }
    return {TRegTextState::Read, TrimRegText(text)};
  }
  return {TRegTextState::Failed, {}};
}

}  // namespace

TRegText ReadRegText(HKEY iRoot, const std::u16string& iPath, const std::u16string& iName) {
  LSTATUS status = ERROR_SUCCESS;
  // Only query access is asked for, so a key that can be read but not written is still readable
  // here.
  const ui::UniqueKey key = OpenKey(iRoot, iPath, &status, KEY_QUERY_VALUE);
  if (!key) return {status == ERROR_FILE_NOT_FOUND ? TRegTextState::NotFound : TRegTextState::Failed, {}};
  return QueryText(key.get(), iName);
}

TRegOpenKeyEx& RegOpenKeyExCall() {
  // The pointer is a static, returned by reference, so assigning through it changes how every
  // OpenKey call opens keys.
  static TRegOpenKeyEx call = &RegOpenKeyExW;
  return call;
}

TRegKeyState GetRegKeyState(HKEY iRoot, const std::u16string& iPath) {
  LSTATUS status = ERROR_SUCCESS;
  // The key is opened with full access. A key that exists but refuses that access reports Denied.
  if (OpenKey(iRoot, iPath, &status)) return TRegKeyState::Found;
  return status == ERROR_FILE_NOT_FOUND ? TRegKeyState::NotFound : TRegKeyState::Denied;
}

bool RegKeyExists(HKEY iRoot, const std::u16string& iPath) {
  return GetRegKeyState(iRoot, iPath) == TRegKeyState::Found;
}

bool DeleteRegKey(HKEY iRoot, const std::u16string& iPath) {
  // Refused, and reported as not deleted: the root itself cannot go.
  if (IsRootPath(iPath)) return false;
  // The result is ignored. The check below decides the outcome, so a key that was already absent
  // counts as deleted.
  DeleteRegKeyTree(iRoot, iPath);
  return GetRegKeyState(iRoot, iPath) == TRegKeyState::NotFound;
}

}  // namespace qx::utils
