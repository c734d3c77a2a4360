#pragma once
// The QR code of a text: UTF-8 bytes in byte mode at error correction level M,
// and its pixel grid with the quiet zone.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace qx {

// Square module matrix, row-major; true is dark.
struct TQRModules {
  int Size = 0;
  std::vector<bool> Dark;
  bool At(int x, int y) const { return Dark[static_cast<std::size_t>(y) * Size + x]; }
};

// Square pixel grid including the quiet zone, row-major; 1 is dark, 0 light.
struct TQRPixels {
  int Width = 0;
  std::vector<std::uint8_t> Dark;
  bool At(int x, int y) const { return Dark[static_cast<std::size_t>(y) * Width + x] != 0; }
};

inline constexpr int kQRQuietZoneModules = 4;
// What the largest version (40) holds at level M in byte mode (ASCII text).
inline constexpr std::size_t kQRMaxBytes = 2331;
// The same for a text beyond ASCII, after its UTF-8 declaration.
inline constexpr std::size_t kQRMaxBytesBeyondAscii = 2330;

// The code of exactly `text` (lone surrogates become U+FFFD first); empty when
// the text does not fit the largest version at level M. Level M is never
// raised: the code is the same whatever room is left. A text beyond ASCII is
// declared UTF-8 (ECI 26), which costs it one and a half bytes of room.
std::optional<TQRModules> EncodeQRCode(std::u16string_view text);

// Each module becomes pixelsPerModule × pixelsPerModule pixels (at least 1),
// framed by the quiet zone.
TQRPixels RenderQRPixels(const TQRModules& modules, int pixelsPerModule);

}  // namespace qx
