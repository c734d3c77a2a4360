// Reads, builds and normalises payment links from arbitrary UTF-16 text and
// checks what must hold for any input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzInput.h"
#include "payment/uBIP.Dispatch.h"
#include "payment/uBIP.h"

namespace {

using fuzz::Require;

// Nothing a command line or a browser could misread: printable ASCII only,
// and none of the five marks the encoding always escapes.
bool IsEncodedText(std::u16string_view text) {
  for (char16_t c : text) {
    if (c < 0x21 || c > 0x7E) return false;
    if (c == u'"' || c == u'#' || c == u'\'' || c == u'<' || c == u'>') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string text = fuzz::Utf16(data, size);

  const payment::TPaymentFields fields = payment::ReadPaymentLink(text);
  Require(IsEncodedText(fields.label) && IsEncodedText(fields.message));
  Require(fields.hasAddress || fields.address.empty());

  const std::u16string normalized =
      payment::NormalizedPaymentLink(fields.address, fields.amount, fields.label, fields.message);
  Require(normalized.starts_with(payment::kSchemePrefix));

  const std::u16string encoded = payment::QueryEncode(text);
  Require(payment::QueryEncode(encoded) == encoded);

  // Six fields, cut at the input's first five NUL units.
  auto parts = fuzz::SplitAtNul(text, 6);
  parts.resize(6);
  const std::u16string built = payment::TBIPUtils::CreateKIP21(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
  Require(built.starts_with(std::u16string(payment::kSchemePrefix) + parts[0]));
  Require(IsEncodedText(std::u16string_view(built).substr(payment::kSchemePrefix.size() + parts[0].size())));
  return 0;
}
