/*
 * Splits a command-line string into arguments. Separators are the codes 1 to 32, quotes open and
 * close quoted parts and are dropped, and there is no escape character.
 */
#include "base/CommandLine.h"

namespace ui {

namespace {

constexpr char16_t kQuote = u'"';
constexpr char16_t kLastSeparator = u' ';

// NUL is never a separator; every other code up to the space is.
bool IsSeparator(char16_t c) { return c != 0 && c <= kLastSeparator; }

}  // namespace

std::vector<std::u16string> SplitCommandLine(std::u16string_view commandLine) {
  // Text after the first NUL is ignored.
  const std::u16string_view text = commandLine.substr(0, commandLine.find(char16_t{0}));
  std::vector<std::u16string> args;
  std::size_t i = 0;
  for (;;) {
    for (;;) {
      while (i < text.size() && IsSeparator(text[i])) ++i;
      // A "" pair where an argument would start is skipped like white space, so it yields no empty
      // argument.
      if (i + 1 < text.size() && text[i] == kQuote && text[i + 1] == kQuote) {
        i += 2;
      } else {
        break;
      }
    }
    std::u16string arg;
    while (i < text.size() && !IsSeparator(text[i])) {
      if (text[i] == kQuote) {
        const std::size_t close = text.find(kQuote, i + 1);
        const std::size_t end = close == std::u16string_view::npos ? text.size() : close;
        // A quoted run is appended without its quotes and joins the text around it; for example,
        // a"b c"d gives ab cd.
        arg.append(text.substr(i + 1, end - i - 1));
        // An unclosed quote takes the rest of the text.
        i = close == std::u16string_view::npos ? end : close + 1;
      } else {
        arg.push_back(text[i++]);
      }
    }
    // Only an unpaired quote at the very end yields nothing here.
    if (arg.empty()) break;
    args.push_back(std::move(arg));
  }
  return args;
}

}  // namespace ui
