#pragma once
// Images embedded as 8-bit RGB_ALPHA PAM (Netpbm's plain header, raw
// samples): drawn straight from their pixels, so the first paint needs no
// image decoder (the system's would load and start several libraries).
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ui {

struct TPixelImage {
  int Width = 0;
  int Height = 0;
  // Row by row from the top, each pixel 0xAARRGGBB with the colour
  // premultiplied by its alpha (GDI+'s 32bppPARGB).
  std::vector<std::uint32_t> Pixels;
};

// Empty unless `data` is a whole PAM image of depth 4, maxval 255, tuple
// type RGB_ALPHA, at most kMaxPamSide pixels a side.
inline constexpr int kMaxPamSide = 4096;
std::optional<TPixelImage> ReadPam(std::string_view data);

}  // namespace ui
