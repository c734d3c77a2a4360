// The price-sources setting: which lines make a service, and what an absent
// or empty setting means.
#include "payment/uPriceSources.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/Text.h"
#include "support/ScopedService.h"

namespace {

using payment::TPriceFormat;
using payment::TPriceSource;

TEST(PriceSources, UsableLinesInTheirOrderAndBadLinesSkipped) {
  struct Case {
    std::u16string line;
    std::optional<TPriceSource> source;
  } cases[] = {
      {u"coingecko https://api.coingecko.com", TPriceSource{TPriceFormat::SimplePrice, u"https://api.coingecko.com"}},
      {u"ticker https://my-mirror.example/v2/", TPriceSource{TPriceFormat::Ticker, u"https://my-mirror.example/v2/"}},
      // Spacing, case and slashes as people write them.
      {u"  CoinGecko\t https://m.example:8443/cg/  ", TPriceSource{TPriceFormat::SimplePrice, u"https://m.example:8443/cg"}},
      {u"coingecko https://m.example//", TPriceSource{TPriceFormat::SimplePrice, u"https://m.example"}},
      {u"TICKER HTTPS://m.example/v2", TPriceSource{TPriceFormat::Ticker, u"HTTPS://m.example/v2/"}},
      {u"ticker https://m.example", TPriceSource{TPriceFormat::Ticker, u"https://m.example/"}},
      // The machine itself, by its literal loopback address, may be plain http.
      {u"ticker http://127.0.0.1:8080/v2/", TPriceSource{TPriceFormat::Ticker, u"http://127.0.0.1:8080/v2/"}},
      {u"coingecko http://127.0.0.1", TPriceSource{TPriceFormat::SimplePrice, u"http://127.0.0.1"}},
      // Skipped.
      {u"coingecko http://api.coingecko.com", {}},
      {u"coingecko http://localhost:8080", {}},
      {u"coingecko http://127.0.0.1.evil.example", {}},
      {u"coingecko http://127.0.0.10", {}},
      {u"coingecko http://[::1]:8080", {}},
      {u"coingecko ftp://m.example", {}},
      {u"coingecko https://", {}},
      {u"coingecko https:///path", {}},
      {u"coingecko https://:443/", {}},
      {u"coingecko https://m.example/?x=1", {}},
      {u"coingecko https://m.example/#x", {}},
      {u"coingecko https://user@m.example", {}},
      {u"coingecko https://m.example\\x", {}},
      {u"coingecko https://m.example/\u00e9", {}},
      {u"coingecko https://a.example https://b.example", {}},
      {u"coingecko", {}},
      {u"https://api.coingecko.com", {}},
      {u"binance https://api.example", {}},
      {u"coingecko:https://api.coingecko.com", {}},
      {u"", {}},
      {u"   ", {}},
      {u"# coingecko https://api.coingecko.com", {}},
  };
  for (const auto& c : cases) {
    const auto sources = payment::ParsePriceSources({c.line});
    // The count is asserted before sources[0] is read; a failed ASSERT here ends the whole test,
    // so later cases go unchecked.
    ASSERT_EQ(sources.size(), c.source ? 1u : 0u) << ui::ToUtf8(c.line);
    if (c.source) {
      EXPECT_EQ(sources[0], *c.source) << ui::ToUtf8(c.line);
    }
  }
  // Order is kept, repeats included, and a bad line between good ones costs only itself.
  EXPECT_EQ(payment::ParsePriceSources({u"ticker https://t.example/", u"nonsense", u"coingecko https://c.example",
                                        u"ticker https://t.example/"}),
            (std::vector<TPriceSource>{{TPriceFormat::Ticker, u"https://t.example/"},
                                       {TPriceFormat::SimplePrice, u"https://c.example"},
                                       {TPriceFormat::Ticker, u"https://t.example/"}}));
}

// Stands in for the stored setting: Read hands back the lines it was built with, where nullopt
// means the setting is absent rather than empty.
class FakeSetting final : public payment::IPriceSourcesSetting {
 public:
  explicit FakeSetting(std::optional<std::vector<std::u16string>> lines) : lines_(std::move(lines)) {}
  std::optional<std::vector<std::u16string>> Read() override { return lines_; }

 private:
  std::optional<std::vector<std::u16string>> lines_;
};

// Falling back to the defaults depends only on absence: an empty list, or one whose lines are all
// skipped, gives no sources at all.
TEST(PriceSources, NoSettingMeansTheDefaultsAndAnEmptyOneMeansNone) {
  const auto defaults = payment::DefaultPriceSources();
  EXPECT_EQ(defaults, (std::vector<TPriceSource>{{TPriceFormat::SimplePrice, u"https://api.coingecko.com"},
                                                 {TPriceFormat::Ticker, u"https://api.coinmarketcap.com/v2/"}}));
  {
    // With no setting object given to the scope, ConfiguredPriceSources still returns the
    // defaults.
    const testsupport::ScopedService<payment::IPriceSourcesSetting> none;
    EXPECT_EQ(payment::ConfiguredPriceSources(), defaults);
  }
  struct Case {
    std::optional<std::vector<std::u16string>> lines;
    std::vector<TPriceSource> sources;
  } cases[] = {
      {std::nullopt, defaults},
      {std::vector<std::u16string>{}, {}},
      {std::vector<std::u16string>{u"", u"http://x.example"}, {}},
      {std::vector<std::u16string>{u"ticker https://t.example/"}, {{TPriceFormat::Ticker, u"https://t.example/"}}},
  };
  for (const auto& c : cases) {
    // Each pass of the loop puts its own fake in place and removes it at the end of the pass, so
    // no case sees another's lines.
    const testsupport::ScopedService<payment::IPriceSourcesSetting> setting(std::make_shared<FakeSetting>(c.lines));
    EXPECT_EQ(payment::ConfiguredPriceSources(), c.sources);
  }
}

}  // namespace
