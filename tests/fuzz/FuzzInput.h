#pragma once
// The fuzzer's bytes turned into our readers' inputs, and a check that stops
// the run where a property fails.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline void Require(bool condition) {
  if (!condition) std::abort();
}

// Little-endian UTF-16 units; an odd last byte is dropped.
inline std::u16string Utf16(const std::uint8_t* data, std::size_t size) {
  std::u16string text(size / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
  return text;
}

// The text cut at its NUL units into at most `maxFields` fields; the last
// field keeps any further NULs.
inline std::vector<std::u16string> SplitAtNul(std::u16string_view text, std::size_t maxFields) {
  std::vector<std::u16string> fields(1);
  for (char16_t c : text) {
    if (c == 0 && fields.size() < maxFields) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

}  // namespace fuzz
