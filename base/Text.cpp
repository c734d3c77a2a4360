/*
 * Converts between UTF-16 and UTF-8 one code point at a time. ToUtf8 pairs surrogates and then
 * encodes. FromUtf8 decodes a lead byte and its continuation bytes, validates the value and
 * re-encodes it as UTF-16. Each invalid unit or sequence becomes U+FFFD, which is three bytes in
 * UTF-8 or one unit in UTF-16.
 */
#include "base/Text.h"

#include <algorithm>

namespace ui {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t cp) {
  // The byte count follows the range: 1 below 0x80, 2 below 0x800, 3 below 0x10000, else 4. For
  // example, U+00E9 gives C3 A9.
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
  } else {
    // Splits a supplementary code point into a pair. U+1F600 minus 0x10000 is 0xF600, which gives
    // D83D DE00.
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  }
}

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  // Each UTF-16 unit yields at least one byte, so the input length is a lower bound for the
  // output.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    // A high surrogate counts only when a low one follows; both units are then consumed together.
    if (IsHigh(u) && i + 1 < text.size() && IsLow(text[i + 1])) {
      AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
      ++i;
    } else if (IsHigh(u) || IsLow(u)) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

std::u16string FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    int extra;
    char32_t cp;
    char32_t min;
    // The lead byte decides the number of continuation bytes, the payload bits kept, and the
    // smallest value that length may encode. That minimum is later used to reject overlong forms.
    if (b < 0x80) { extra = 0; cp = b; min = 0; }
    else if ((b & 0xE0) == 0xC0) { extra = 1; cp = b & 0x1F; min = 0x80; }
    else if ((b & 0xF0) == 0xE0) { extra = 2; cp = b & 0x0F; min = 0x800; }
    else if ((b & 0xF8) == 0xF0) { extra = 3; cp = b & 0x07; min = 0x10000; }
    else { out += char16_t(kReplacement); ++i; continue; }
    std::size_t j = 1;
    bool ok = true;
    for (; j <= static_cast<std::size_t>(extra); ++j) {
      // Stops at the end of the text or at a byte that is not 10xxxxxx; j then indexes that byte.
      if (i + j >= text.size() || (static_cast<unsigned char>(text[i + j]) & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + j]) & 0x3F);
    }
    // Rejects overlong forms (C0 80 decodes to 0, below the minimum 0x80), values above U+10FFFF,
    // and encoded surrogates.
    if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out += char16_t(kReplacement);
      // A truncated sequence skips only the lead and the valid continuations, so the offending
      // byte is decoded afresh. For example, E2 82 41 gives U+FFFD then 'A'. A complete but
      // invalid sequence skips all of its bytes.
      i += ok ? j : std::max<std::size_t>(j, 1);
      continue;
    }
    AppendUtf16(out, cp);
    i += j;
  }
  return out;
}

// Converts each char to one char16_t with no decoding.
std::u16string FromAscii(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace ui
