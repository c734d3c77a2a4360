#pragma once
// One price service asked for the coin's price in a currency: the common face
// of the reply formats the lookup can read.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/HttpClient.h"
#include "qx/utils/QX.Utils.DateTime.h"

namespace payment {

struct TCoinQuote {
  double Price = 0;
  qx::TDateTime LastUpdated = 0;  // UTC
};

class IPriceProvider {
 public:
  virtual ~IPriceProvider() = default;
  // One request, ended by the deadline. Empty when no price came back: no
  // reply, a status other than 200, or a body without a finite positive price.
  // `currency` is one of the accepted upper-case codes.
  virtual std::optional<TCoinQuote> GetPrice(const std::u16string& currency, ui::TDeadline deadline) = 0;
};

// GETs the resource of the client's base address, its "{name}" segments
// filled in. The body when the reply arrived by the deadline with status 200;
// empty otherwise, so an error page or a redirect is never read as a price.
std::optional<std::string> GetOkReply(ui::TRESTClient& client, std::u16string resource,
                                      const std::vector<std::pair<std::u16string, std::u16string>>& segments,
                                      ui::TDeadline deadline);

// A to Z made lower case, everything else kept: codes and names of the
// services' formats are ASCII whatever the user's language.
std::u16string AsciiLower(std::u16string_view text);

}  // namespace payment
