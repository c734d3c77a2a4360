/*
 * Sets the price-sources registry value under HKEY_CURRENT_USER for the lifetime of a
 * ScopedPriceSources and restores it afterward. Construction first saves whether the key existed
 * and the value's type and raw bytes, then writes the new data. The destructor writes the saved
 * bytes back. If there were none, it deletes the value, and deletes the key as well when the key
 * had not existed.
 */
#include "support/PriceSources.Win.h"

#include "base/win/UniqueHandle.Win.h"
#include "base/win/WinText.Win.h"
#include "payment/uPriceSources.h"

namespace testsupport {
namespace {

const std::u16string kKey = payment::kSettingsKey;
const std::u16string kValue = payment::kPriceSourcesValue;

ui::UniqueKey OpenSettings(bool create) {
  ui::UniqueKey key;
  if (create) {
    RegCreateKeyExW(HKEY_CURRENT_USER, ui::W(kKey), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                    key.put(), nullptr);
  } else {
    RegOpenKeyExW(HKEY_CURRENT_USER, ui::W(kKey), 0, KEY_ALL_ACCESS, key.put());
  }
  return key;
}

bool Write(DWORD type, const void* data, std::size_t bytes) {
  const ui::UniqueKey key = OpenSettings(true);
  // Write opens the key with create, so a later Set also creates a missing key. The bytes are
  // written as given, with no terminator added.
  return key && RegSetValueExW(key.get(), ui::W(kValue), 0, type, static_cast<const BYTE*>(data),
                               static_cast<DWORD>(bytes)) == ERROR_SUCCESS;
}

}  // namespace

ScopedPriceSources::ScopedPriceSources(const std::vector<std::u16string>& lines) {
  Save();
  ok_ = Set(lines);
}

ScopedPriceSources::ScopedPriceSources(DWORD type, const std::u16string& data) {
  Save();
  ok_ = Set(type, data);
}

void ScopedPriceSources::Save() {
  const ui::UniqueKey key = OpenSettings(false);
  keyExisted_ = static_cast<bool>(key);
  if (!key) return;
  DWORD type = 0;
  DWORD size = 0;
  // The first query asks only for the size. A missing value leaves saved_ empty, so the destructor
  // deletes instead of restoring.
  if (RegQueryValueExW(key.get(), ui::W(kValue), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return;
  std::string data(size, '\0');
  if (RegQueryValueExW(key.get(), ui::W(kValue), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) ==
      ERROR_SUCCESS) {
    // The second query can report fewer bytes than the first, so data is trimmed to that count.
    data.resize(size);
    saved_.emplace(type, std::move(data));
  }
}

bool ScopedPriceSources::Set(const std::vector<std::u16string>& lines) {
  std::u16string data;
  for (const auto& line : lines) data += line + u'\0';
  // REG_MULTI_SZ ends with an extra NUL: {"a","b"} becomes a\0b\0\0, which is 5 UTF-16 units or 10
  // bytes.
  data += u'\0';
  return Set(REG_MULTI_SZ, data);
}

bool ScopedPriceSources::Set(DWORD type, const std::u16string& data) {
  return Write(type, data.data(), data.size() * sizeof(char16_t));
}

ScopedPriceSources::~ScopedPriceSources() {
  if (saved_) {
    Write(saved_->first, saved_->second.data(), saved_->second.size());
    return;
  }
  if (const ui::UniqueKey key = OpenSettings(false)) RegDeleteValueW(key.get(), ui::W(kValue));
  // Only a key that was absent before construction is removed.
  if (!keyExisted_) RegDeleteKeyW(HKEY_CURRENT_USER, ui::W(kKey));
}

}  // namespace testsupport
