/*
 * Parses a PAM image held in memory: it checks the magic, reads "KEY value" lines until ENDHDR,
 * and accepts only depth 4, maxval 255 and RGB_ALPHA. It then turns each group of four raw samples
 * into one premultiplied 0xAARRGGBB pixel. Any header or size mismatch gives an empty result,
 * never a partial image.
 */
#include "base/PamImage.h"

#include <charconv>
#include <string>

namespace ui {
namespace {

constexpr std::string_view kMagic = "P7\n";
constexpr std::string_view kEndHeader = "ENDHDR\n";
constexpr int kChannels = 4;
constexpr int kMaxSample = 255;

// One "KEY value" line of the header; false at a line that is not one.
bool ReadHeaderLine(std::string_view& rest, std::string_view& key, std::string_view& value) {
  // A header line with no trailing newline cannot be read, so the image is rejected.
  const std::size_t end = rest.find('\n');
  if (end == std::string_view::npos) return false;
  const std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end + 1);
  const std::size_t space = line.find(' ');
  // With no space, the whole line is the key and the value is empty, which ReadNumber then
  // rejects.
  key = line.substr(0, space);
  value = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
  return true;
}

bool ReadNumber(std::string_view text, int& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be the number, so "12x", an empty value, a leading space or '+' all fail.
  // from_chars also reports out-of-range values as an error.
  return error == std::errc() && end == text.data() + text.size();
}

std::uint32_t Premultiplied(const unsigned char* rgba) {
  const unsigned alpha = rgba[3];
  // Rounds to nearest by adding 127 before dividing by 255. For c=200 and alpha=128:
  // (25600+127)/255 = 100.
  const auto scale = [alpha](unsigned c) { return (c * alpha + kMaxSample / 2) / kMaxSample; };
  return (alpha << 24) | (scale(rgba[0]) << 16) | (scale(rgba[1]) << 8) | scale(rgba[2]);
}

}  // namespace

std::optional<TPixelImage> ReadPam(std::string_view data) {
  if (!data.starts_with(kMagic)) return std::nullopt;
  std::string_view rest = data.substr(kMagic.size());
  int width = 0, height = 0, depth = 0, maxval = 0;
  std::string_view tupleType;
  // Only the four numeric keys, TUPLTYPE and lines starting with '#' are allowed. A repeated key
  // keeps its last value.
  while (!rest.starts_with(kEndHeader)) {
    std::string_view key, value;
    if (!ReadHeaderLine(rest, key, value)) return std::nullopt;
    bool ok = true;
    if (key == "WIDTH") ok = ReadNumber(value, width);
    else if (key == "HEIGHT") ok = ReadNumber(value, height);
    else if (key == "DEPTH") ok = ReadNumber(value, depth);
    else if (key == "MAXVAL") ok = ReadNumber(value, maxval);
    else if (key == "TUPLTYPE") tupleType = value;
    else if (!key.starts_with('#')) ok = false;
    if (!ok) return std::nullopt;
  }
  rest.remove_prefix(kEndHeader.size());
  // A key that never appeared stays 0 (or an empty tuple type) and fails here.
  if (depth != kChannels || maxval != kMaxSample || tupleType != "RGB_ALPHA") return std::nullopt;
  if (width <= 0 || height <= 0 || width > kMaxPamSide || height > kMaxPamSide) return std::nullopt;
  // Both sides are at most 4096, so the size_t product is at most 16,777,216 pixels.
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // The length must match exactly; trailing or missing bytes both reject. For example, a 2x3 image
  // needs exactly 24 sample bytes.
  if (rest.size() != count * kChannels) return std::nullopt;
  TPixelImage image{width, height, {}};
  image.Pixels.reserve(count);
  // Samples are read as unsigned char so each one is 0..255 whatever the signedness of char.
  const auto* samples = reinterpret_cast<const unsigned char*>(rest.data());
  for (std::size_t i = 0; i < count; ++i) image.Pixels.push_back(Premultiplied(samples + i * kChannels));
  return image;
}

}  // namespace ui
