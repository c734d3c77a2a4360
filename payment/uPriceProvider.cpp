/*
 * Holds the shared helpers of the price providers: one deadline-bounded GET that keeps a body only
 * with status 200, and ASCII lower-casing.
 */
#include "payment/uPriceProvider.h"

namespace payment {
namespace {

constexpr int kHttpOk = 200;

}  // namespace

std::optional<std::string> GetOkReply(ui::TRESTClient& client, std::u16string resource,
                                      const std::vector<std::pair<std::u16string, std::u16string>>& segments,
                                      ui::TDeadline deadline) {
  ui::TRESTResponse response;
  ui::TRESTRequest request;
  request.Client = &client;
  request.Response = &response;
  request.Resource = std::move(resource);
  for (const auto& [name, value] : segments) request.AddURLSegment(name, value);
  // A request that fails or returns any status other than 200 gives no body at all.
  if (!request.Execute(deadline) || response.Reply.StatusCode != kHttpOk) return std::nullopt;
  return std::move(response.Reply.Content);
}

// For example, "CoinGecko" becomes "coingecko"; letters outside A to Z are left as they are.
std::u16string AsciiLower(std::u16string_view text) {
  std::u16string out(text);
  for (auto& c : out) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return out;
}

}  // namespace payment
