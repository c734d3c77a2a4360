#pragma once
// Which price services the lookup asks, in which order: the user's setting
// (one "format url" a line) or, when there is none, the default list.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Guid.h"
#include "payment/uPriceProvider.h"

namespace payment {

enum class TPriceFormat { SimplePrice, Ticker };

struct TPriceSource {
  TPriceFormat Format;
  std::u16string BaseURL;
  bool operator==(const TPriceSource&) const = default;
};

// The setting: REG_MULTI_SZ "PriceSources" under HKCU\Software\KRVL Scheme.
inline constexpr char16_t kSettingsKey[] = u"Software\\KRVL Scheme";
inline constexpr char16_t kPriceSourcesValue[] = u"PriceSources";

class IPriceSourcesSetting {
 public:
  static constexpr ui::Guid kGuid = ui::Guid::Parse("{C3A1F2D4-6B8E-4E07-A915-3D2F7C0B8E61}");
  virtual ~IPriceSourcesSetting() = default;
  // The user's lines; empty when the user has set none. A setting that is
  // there but cannot be read gives no lines, so nothing is asked.
  virtual std::optional<std::vector<std::u16string>> Read() = 0;
};

// The simple/price service first, then the version-2 ticker.
std::vector<TPriceSource> DefaultPriceSources();

// One source per usable line, in order. A line is a format name ("coingecko"
// or "ticker", any case), white space and an https address; anything else is
// skipped. Plain http is accepted for 127.0.0.1 alone, which never leaves the
// machine: a price server of the user's own there (a mirror, a test's stand-in).
std::vector<TPriceSource> ParsePriceSources(const std::vector<std::u16string>& lines);

// The sources to ask now: the setting read afresh, or the default list when
// the user has set none or the platform offers no setting.
std::vector<TPriceSource> ConfiguredPriceSources();

std::vector<std::unique_ptr<IPriceProvider>> CreatePriceProviders(const std::vector<TPriceSource>& sources,
                                                                  std::u16string_view listingId);

}  // namespace payment
