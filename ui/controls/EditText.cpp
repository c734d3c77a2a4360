/*
 * Rewrites line breaks for one-line and multi-line edits, and measures how much of a text's end a
 * change left alone.
 */
#include "ui/controls/EditText.h"

#include <algorithm>

namespace ui {

std::u16string OneLine(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The CR of a CR LF pair is dropped so the pair becomes one space: "a\r\nb" gives "a b".
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    out.push_back(text[i] == u'\r' || text[i] == u'\n' ? u' ' : text[i]);
  }
  return out;
}

std::u16string WithCrLf(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a lone LF gets a CR: "a\nb" gives "a\r\nb", "a\r\nb" stays as it is, and a leading LF
    // becomes CR LF.
    if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) out.push_back(u'\r');
    out.push_back(text[i]);
  }
  return out;
}

std::size_t CommonSuffix(const std::u16string& a, const std::u16string& b) {
  const std::size_t limit = std::min(a.size(), b.size());
  std::size_t prefix = 0;
  while (prefix < limit && a[prefix] == b[prefix]) ++prefix;
  // The suffix may not overlap the common prefix: for "aa" and "aaa" the prefix is 2, limit -
  // prefix is 0, so the result is 0.
  std::size_t suffix = 0;
  while (suffix < limit - prefix && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) ++suffix;
  return suffix;
}

}  // namespace ui
