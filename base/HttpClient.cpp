/*
 * Builds a request URL by substituting named segments into the resource template and prefixing the
 * client's base address. It then runs one GET through whatever IHttpGetService the platform
 * registry holds and stores the reply in the attached response. Client may be null, which leaves
 * only the resource part.
 */
#include "base/HttpClient.h"

#include <algorithm>

#include "base/PlatformServices.h"

namespace ui {

void TRESTRequest::AddURLSegment(const std::u16string& name, const std::u16string& value) {
  // A linear search keeps first-insertion order, which is also the order in which FullURL
  // substitutes.
  auto it = std::find_if(segments_.begin(), segments_.end(), [&](const auto& s) { return s.first == name; });
  if (it != segments_.end()) {
    it->second = value;
  } else {
    segments_.emplace_back(name, value);
  }
}

std::u16string TRESTRequest::FullURL() const {
  std::u16string resource = Resource;
  for (const auto& [name, value] : segments_) {
    const std::u16string placeholder = u"{" + name + u"}";
    for (std::size_t at = resource.find(placeholder); at != std::u16string::npos;
         at = resource.find(placeholder, at + value.size())) {
      resource.replace(at, placeholder.size(), value);
    }
  }
  return (Client ? Client->BaseURL : std::u16string()) + resource;
}

bool TRESTRequest::Execute(TDeadline deadline) {
  const auto transport = PlatformServices::Current().Get<IHttpGetService>();
  // Without a transport or a response object, no request is made.
  if (!transport || !Response) return false;
  // The reply is stored even when it did not complete, overwriting any earlier one.
  Response->Reply = transport->Get(FullURL(), deadline);
  return Response->Reply.Completed;
}

}  // namespace ui
