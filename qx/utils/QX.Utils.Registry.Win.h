#pragma once
// String values in the Windows registry. Every key is opened with full access
// in the process's default view and closed before the call returns; failures
// come back as false or empty text.
#include <windows.h>

#include <string>

#include "qx/utils/QX.Utils.Registry.h"

namespace qx::utils {

// Creates the key and any missing parent; an empty name is the default value.
bool WriteRegString(HKEY iRoot, const std::u16string& iPath, const std::u16string& iName,
                    const std::u16string& iValue);
// Up to 254 characters, trimmed; empty when the key or value cannot be read.
std::u16string ReadRegString(HKEY iRoot, const std::u16string& iPath, const std::u16string& iName);
// What opening a key with full access meets.
enum class TRegKeyState {
  Found,     // opened
  NotFound,  // the system has no such key
  Denied,    // there, or not known to be gone, but not ours to open with full access
};
TRegKeyState GetRegKeyState(HKEY iRoot, const std::u16string& iPath);

// A text value read as it is, for telling who owns a key: opened for reading
// only (a user may read machine-wide keys), of any length, REG_EXPAND_SZ with
// its environment variables expanded.
enum class TRegTextState {
  Read,
  NotFound,  // no such key or value
  Failed,    // there but unreadable: denied, not text, or changing while read
};
struct TRegText {
  TRegTextState State = TRegTextState::NotFound;
  std::u16string Text;  // trimmed as ReadRegString trims
};
TRegText ReadRegText(HKEY iRoot, const std::u16string& iPath, const std::u16string& iName);

// True only for TRegKeyState::Found: a key we may not open counts as missing.
bool RegKeyExists(HKEY iRoot, const std::u16string& iPath);
// Deletes the key with all its subkeys; true only when the system has no such
// key afterwards. A key still there, openable or not, is not deleted. A path
// that names the root itself is refused.
bool DeleteRegKey(HKEY iRoot, const std::u16string& iPath);

// How the unit opens keys; tests stand in for keys this process may not open,
// which Wine never refuses (it grants every process full rights).
using TRegOpenKeyEx = LSTATUS(WINAPI*)(HKEY, LPCWSTR, DWORD, REGSAM, PHKEY);
TRegOpenKeyEx& RegOpenKeyExCall();

}  // namespace qx::utils
