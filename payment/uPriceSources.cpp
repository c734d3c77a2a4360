/*
 * Turns the price-sources setting into providers. Each line "format url" is parsed, and lines that
 * do not parse are dropped. A missing setting gives the default services. A setting whose lines
 * yield nothing gives no services, not the defaults. Sources keep their order, which is the order
 * the chain asks them.
 */
#include "payment/uPriceSources.h"

#include "base/PlatformServices.h"
#include "payment/uSimplePrice.h"
#include "payment/uTickerPrice.h"

namespace payment {
namespace {

constexpr std::u16string_view kSpace = u" \t\r\n";
constexpr std::u16string_view kSecureScheme = u"https://";
// Loopback by its literal address only: a name could be made to resolve elsewhere.
constexpr std::u16string_view kLoopbackOrigin = u"http://127.0.0.1";

std::u16string_view Trim(std::u16string_view text) {
  const auto first = text.find_first_not_of(kSpace);
  // A text of only spaces and line breaks trims to empty.
  if (first == std::u16string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::optional<TPriceFormat> FormatNamed(std::u16string_view name) {
  const std::u16string lower = AsciiLower(name);
  // Format names match regardless of ASCII case, so "Ticker" is accepted.
  if (lower == u"coingecko") return TPriceFormat::SimplePrice;
  if (lower == u"ticker") return TPriceFormat::Ticker;
  return std::nullopt;
}

// Printable ASCII that cannot end the address early or smuggle in a query,
// a fragment, credentials or a Windows path.
bool PlainURLText(std::u16string_view url) {
  for (char16_t c : url) {
    // Rejects spaces and control characters, anything beyond '~', and the characters '?', '#', '@'
    // and backslash.
    if (c <= u' ' || c > u'~' || c == u'?' || c == u'#' || c == u'@' || c == u'\\') return false;
  }
  return true;
}

bool AcceptedURL(std::u16string_view url) {
  if (!PlainURLText(url)) return false;
  const std::u16string lower = AsciiLower(url);
  if (lower.starts_with(kSecureScheme)) {
    const std::u16string_view rest = url.substr(kSecureScheme.size());
    return !rest.substr(0, rest.find_first_of(u":/")).empty();
  }
  if (!lower.starts_with(kLoopbackOrigin)) return false;
  const std::u16string_view after = url.substr(kLoopbackOrigin.size());
  return after.empty() || after.front() == u':' || after.front() == u'/';
}

std::u16string NormalisedBase(TPriceFormat format, std::u16string_view url) {
  std::u16string base(url);
  if (format == TPriceFormat::Ticker) {
    if (!base.ends_with(u'/')) base += u'/';
  } else {
    while (base.ends_with(u'/')) base.pop_back();
  }
  return base;
}

std::optional<TPriceSource> ParseLine(std::u16string_view line) {
  line = Trim(line);
  const auto gap = line.find_first_of(kSpace);
  // A line with no gap after the format name has no URL and is dropped.
  if (gap == std::u16string_view::npos) return std::nullopt;
  const auto format = FormatNamed(line.substr(0, gap));
  // Extra spaces before the URL are trimmed. A space inside the URL fails PlainURLText, so "ticker
  // a b" is dropped.
  const std::u16string_view url = Trim(line.substr(gap));
  if (!format || !AcceptedURL(url)) return std::nullopt;
  return TPriceSource{*format, NormalisedBase(*format, url)};
}

}  // namespace

std::vector<TPriceSource> DefaultPriceSources() {
  return {{TPriceFormat::SimplePrice, std::u16string(kCoinGeckoBaseURL)},
          {TPriceFormat::Ticker, std::u16string(kCMCBaseURL)}};
}

std::vector<TPriceSource> ParsePriceSources(const std::vector<std::u16string>& lines) {
  std::vector<TPriceSource> sources;
  for (const auto& line : lines) {
    if (auto source = ParseLine(line)) sources.push_back(std::move(*source));
  }
  return sources;
}

std::vector<TPriceSource> ConfiguredPriceSources() {
  const auto setting = ui::PlatformServices::Current().Get<IPriceSourcesSetting>();
  // No registered setting, or a Read that returns empty, falls back to the defaults. An empty list
  // of lines gives no sources.
  const auto lines = setting ? setting->Read() : std::nullopt;
  return lines ? ParsePriceSources(*lines) : DefaultPriceSources();
}

std::vector<std::unique_ptr<IPriceProvider>> CreatePriceProviders(const std::vector<TPriceSource>& sources,
                                                                  std::u16string_view listingId) {
  std::vector<std::unique_ptr<IPriceProvider>> providers;
  for (const auto& source : sources) {
    if (source.Format == TPriceFormat::SimplePrice) {
      // SimplePrice providers always use the fixed coin identifier; only ticker providers take
      // listingId.
      providers.push_back(std::make_unique<TSimplePriceProvider>(source.BaseURL, kCoinGeckoCoinId));
    } else {
      providers.push_back(std::make_unique<TTickerPriceProvider>(source.BaseURL, std::u16string(listingId)));
    }
  }
  return providers;
}

}  // namespace payment
