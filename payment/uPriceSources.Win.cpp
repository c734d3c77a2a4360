#include "payment/uPriceSources.Win.h"

#include <windows.h>

#include "base/PlatformServices.h"
#include "base/win/UniqueHandle.Win.h"
#include "base/win/WinText.Win.h"
#include "payment/uPriceSources.h"

namespace payment {
namespace {

// A list of a few services is a few hundred bytes; a value far larger is no
// list a user wrote and is not held in memory.
constexpr DWORD kMaxSettingBytes = 64 * 1024;

// The value's text cut at its NULs, empty pieces kept (the reader skips them).
std::vector<std::u16string> SplitAtNul(const std::u16string& data) {
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  for (std::size_t at = data.find(u'\0'); at != std::u16string::npos; at = data.find(u'\0', start)) {
    lines.push_back(data.substr(start, at - start));
    start = at + 1;
  }
  lines.push_back(data.substr(start));
  return lines;
}

class TRegistryPriceSources final : public IPriceSourcesSetting {
 public:
  std::optional<std::vector<std::u16string>> Read() override {
    HKEY opened = nullptr;
    const LSTATUS open = RegOpenKeyExW(HKEY_CURRENT_USER, ui::W(kSettingsKey), 0, KEY_QUERY_VALUE, &opened);
    if (open == ERROR_FILE_NOT_FOUND) return std::nullopt;
    const ui::UniqueKey key(opened);
    if (open != ERROR_SUCCESS) return Unreadable();
    DWORD type = 0;
    DWORD size = 0;
    const LSTATUS query = RegQueryValueExW(key.get(), ui::W(kPriceSourcesValue), nullptr, &type, nullptr, &size);
    if (query == ERROR_FILE_NOT_FOUND) return std::nullopt;
    if (query != ERROR_SUCCESS || size > kMaxSettingBytes || (type != REG_MULTI_SZ && type != REG_SZ)) {
      return Unreadable();
    }
    std::u16string data((size + 1) / sizeof(char16_t), u'\0');
    if (RegQueryValueExW(key.get(), ui::W(kPriceSourcesValue), nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                         &size) != ERROR_SUCCESS) {
      return Unreadable();
    }
    data.resize(size / sizeof(char16_t));
    // A plain string holds a single line, up to its first NUL.
    if (type == REG_SZ) return std::vector<std::u16string>{data.substr(0, data.find(u'\0'))};
    return SplitAtNul(data);
  }

 private:
  // Set but not readable as lines: ask nobody rather than fall back to services the user may have turned off.
  static std::vector<std::u16string> Unreadable() { return {}; }
};

}  // namespace

void RegisterPriceSourcesSetting() {
  ui::PlatformServices::Current().Add<IPriceSourcesSetting>(std::make_shared<TRegistryPriceSources>());
}

}  // namespace payment
