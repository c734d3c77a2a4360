#pragma once
// The price of the coin in another currency, from the price services the user
// chose (or the default ones), delivered through a callback before the lookup
// returns.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "qx/utils/QX.Utils.DateTime.h"

namespace payment {

inline constexpr std::array<std::u16string_view, 36> CMC_CURRENCIES = {
    u"AUD", u"BRL", u"CAD", u"CHF", u"CLP", u"CNY", u"CZK", u"DKK", u"EUR", u"GBP", u"HKD", u"HUF",
    u"IDR", u"ILS", u"INR", u"JPY", u"KRW", u"MXN", u"MYR", u"NOK", u"NZD", u"PHP", u"PKR", u"PLN",
    u"RUB", u"SEK", u"SGD", u"THB", u"TRY", u"TWD", u"ZAR", u"BTC", u"BCH", u"ETH", u"LTC", u"XRP"};

class TCoinMarketCap {
 public:
  using TGotConvertedValueProc =
      std::function<void(bool success, const std::u16string& currencyCode, double price, qx::TDateTime lastUpdated)>;

  // iCoinCode: the coin's listing identifier at ticker-format services.
  explicit TCoinMarketCap(std::u16string iCoinCode);
  TCoinMarketCap(const TCoinMarketCap&) = delete;
  TCoinMarketCap& operator=(const TCoinMarketCap&) = delete;

  // Calls iProc exactly once before returning; a missing iProc does nothing.
  // The price services are read from the setting at each call; success needs
  // a fresh price from one of them.
  void GetCoinValue(const std::u16string& iToCurrencyCode, TGotConvertedValueProc iProc);
  void GetCoinValueToJPY(TGotConvertedValueProc iProc);

 private:
  std::u16string FCoinCode;
  std::u16string FReqCurrency;
  TGotConvertedValueProc FReqProc;
};

}  // namespace payment
