/*
 * Holds the link format's text handling. QueryEncode percent-encodes UTF-8 bytes. ReadPaymentLink
 * turns every separator into a line break, then splits the text. It takes the address by position
 * and the fields by name. NormalizedPaymentLink assembles the link that is handed to the wallet.
 */
#include "payment/uBIP.h"

#include <vector>

#include "base/Text.h"

namespace payment {

namespace {

constexpr unsigned char kFirstPlainByte = 0x21;
constexpr unsigned char kLastPlainByte = 0x7E;
constexpr std::string_view kAlwaysEncoded = "\"#'<>";
constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";
constexpr std::u16string_view kLineBreak = u"\r\n";

// Space (0x20) and bytes of 0x7F and up are encoded, as are the five listed characters. '~' and
// '%' are copied.
bool NeedsEncoding(unsigned char byte) {
  return byte < kFirstPlainByte || byte > kLastPlainByte || kAlwaysEncoded.find(static_cast<char>(byte)) != std::string_view::npos;
}

void ReplaceAll(std::u16string& text, char16_t from, std::u16string_view to) {
  std::u16string result;
  result.reserve(text.size());
  for (char16_t c : text) {
    if (c == from) {
      result.append(to);
    } else {
      result.push_back(c);
    }
  }
  text = std::move(result);
}

// CR, LF and CR LF each end a segment; a break at the very end adds no empty segment.
std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    // CR LF counts as one break, but two breaks in a row leave an empty segment between them.
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
    if (text[end] == u'\r' && start < text.size() && text[start] == u'\n') ++start;
  }
  return lines;
}

bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The value of the first segment "name=value" whose name matches; later
// duplicates are ignored.
std::u16string FieldValue(const std::vector<std::u16string_view>& segments, std::u16string_view name) {
  // Segments without '=' are skipped, which normally covers the scheme and the address. Names
  // match regardless of ASCII case, so "AMOUNT=5" is found.
  for (auto segment : segments) {
    const std::size_t equals = segment.find(u'=');
    if (equals != std::u16string_view::npos && EqualsIgnoringAsciiCase(segment.substr(0, equals), name)) {
      return std::u16string(segment.substr(equals + 1));
    }
  }
  return {};
}

}  // namespace

std::u16string QueryEncode(std::u16string_view value) {
  std::u16string encoded;
  // Works on UTF-8 bytes, so "é" becomes "%C3%A9" and a space becomes "%20".
  for (char c : ui::ToUtf8(value)) {
    const auto byte = static_cast<unsigned char>(c);
    if (NeedsEncoding(byte)) {
      encoded += u'%';
      encoded += kHexDigits[byte >> 4];
      encoded += kHexDigits[byte & 0x0F];
    } else {
      encoded += static_cast<char16_t>(byte);
    }
  }
  return encoded;
}

TPaymentFields ReadPaymentLink(std::u16string_view link) {
  std::u16string text(link);
  std::erase(text, u'/');
  ReplaceAll(text, u':', kLineBreak);
  ReplaceAll(text, u'?', kLineBreak);
  ReplaceAll(text, u'&', kLineBreak);
  // For example, "korvalcoin:A?amount=1&label=x" gives the segments "korvalcoin", "A", "amount=1",
  // "label=x". A ':' inside a value cuts that value short.
  const auto segments = SplitLines(text);

  TPaymentFields fields;
  // Segment 1 normally holds the scheme name; it is not compared.
  fields.hasAddress = segments.size() >= 2;
  if (fields.hasAddress) fields.address = std::u16string(segments[1]);
  fields.amount = FieldValue(segments, u"amount");
  // Encoded here because NormalizedPaymentLink copies values as given.
  fields.label = QueryEncode(FieldValue(segments, u"label"));
  fields.message = QueryEncode(FieldValue(segments, u"message"));
  fields.amountExt = FieldValue(segments, u"amountExt");
  fields.amountType = FieldValue(segments, u"amountType");
  return fields;
}

std::u16string NormalizedPaymentLink(std::u16string_view address, std::u16string_view amount,
                                     std::u16string_view label, std::u16string_view message) {
  // Values go in as held: the reader has already encoded the label and the
  // message, and the wallet's command line quotes the whole link.
  std::u16string query;
  // Each present value starts with '&', in the fixed order amount, label, message.
  for (const auto& [name, value] : {std::pair{u"&amount=", amount}, {u"&label=", label}, {u"&message=", message}}) {
    if (!value.empty()) query.append(name).append(value);
  }
  // The first '&' becomes '?'. For example, only the label "x" gives "&label=x", which turns into
  // "?label=x".
  if (!query.empty()) query.front() = u'?';
  return std::u16string(kSchemePrefix) + std::u16string(address) + query;
}

}  // namespace payment
