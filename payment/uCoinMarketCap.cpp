/*
 * Gives the coin's price in a listed currency. A price chain is built from the configured sources
 * at every call, and its answer is handed to the callback before the call returns.
 */
#include "payment/uCoinMarketCap.h"

#include <algorithm>

#include "payment/uPriceChain.h"
#include "payment/uPriceSources.h"

namespace payment {

TCoinMarketCap::TCoinMarketCap(std::u16string iCoinCode) : FCoinCode(std::move(iCoinCode)) {}

void TCoinMarketCap::GetCoinValue(const std::u16string& iToCurrencyCode, TGotConvertedValueProc iProc) {
  if (!iProc) return;
  // Codes must match the list exactly, so "jpy" fails. A failure reports a price of 0 and a time
  // of 0.
  if (std::find(CMC_CURRENCIES.begin(), CMC_CURRENCIES.end(), iToCurrencyCode) == CMC_CURRENCIES.end()) {
    iProc(false, iToCurrencyCode, 0, 0);
    return;
  }
  FReqCurrency = iToCurrencyCode;
  FReqProc = std::move(iProc);
  TPriceChain chain(CreatePriceProviders(ConfiguredPriceSources(), FCoinCode));
  const auto quote = chain.GetPrice(FReqCurrency);
  // No service gave a fresh, usable price within the bound.
  if (!quote) {
    FReqProc(false, FReqCurrency, 0, 0);
    return;
  }
  FReqProc(true, FReqCurrency, quote->Price, quote->LastUpdated);
}

void TCoinMarketCap::GetCoinValueToJPY(TGotConvertedValueProc iProc) { GetCoinValue(u"JPY", std::move(iProc)); }

}  // namespace payment
