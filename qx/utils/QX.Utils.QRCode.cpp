/*
 * Encodes text as QR modules with qrcodegen and scales them into a pixel grid with a quiet zone.
 */
#include "qx/utils/QX.Utils.QRCode.h"

#include <qrcodegen.hpp>

#include <algorithm>

#include "base/Text.h"

namespace qx {
namespace {

constexpr std::uint8_t kFirstNonAscii = 0x80;
constexpr long kEciUtf8 = 26;

}  // namespace

std::optional<TQRModules> EncodeQRCode(std::u16string_view text) {
  const std::string utf8 = ui::ToUtf8(text);
  // Checked here as well, so the encoder never sees more than it can take.
  if (utf8.size() > kQRMaxBytes) return std::nullopt;
  const std::vector<std::uint8_t> bytes(utf8.begin(), utf8.end());
  std::vector<qrcodegen::QrSegment> segments;
  // Readers guess the charset of undeclared bytes (Shift JIS is a common
  // guess); beyond ASCII the code says UTF-8 outright.
  if (std::any_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b >= kFirstNonAscii; })) {
    segments.push_back(qrcodegen::QrSegment::makeEci(kEciUtf8));
  }
  segments.push_back(qrcodegen::QrSegment::makeBytes(bytes));
  try {
    // Mask -1 lets the encoder choose a mask, and false keeps level M. Over the full version
    // range, the smallest version that fits is chosen.
    const auto code = qrcodegen::QrCode::encodeSegments(segments,
                                                        qrcodegen::QrCode::Ecc::MEDIUM, qrcodegen::QrCode::MIN_VERSION,
                                                        qrcodegen::QrCode::MAX_VERSION, -1, false);
    TQRModules modules;
    modules.Size = code.getSize();
    // Modules are stored row by row. Module (x, y) sits at y × Size + x.
    modules.Dark.resize(static_cast<std::size_t>(modules.Size) * modules.Size);
    for (int y = 0; y < modules.Size; ++y) {
      for (int x = 0; x < modules.Size; ++x) modules.Dark[static_cast<std::size_t>(y) * modules.Size + x] = code.getModule(x, y);
    }
    return modules;
  } catch (const qrcodegen::data_too_long&) {
    return std::nullopt;
  }
}

TQRPixels RenderQRPixels(const TQRModules& modules, int pixelsPerModule) {
  // A scale of 0 or less becomes 1.
  const int scale = std::max(1, pixelsPerModule);
  TQRPixels pixels;
  // Example: version 1 has Size 21, so at scale 8 the width is (21 + 8) × 8 = 232 pixels.
  pixels.Width = (modules.Size + 2 * kQRQuietZoneModules) * scale;
  pixels.Dark.assign(static_cast<std::size_t>(pixels.Width) * pixels.Width, 0);
  for (int y = 0; y < pixels.Width; ++y) {
    // Integer division maps each pixel to its module. The first 4 × scale rows give negative my
    // and stay light, as the quiet zone.
    const int my = y / scale - kQRQuietZoneModules;
    if (my < 0 || my >= modules.Size) continue;
    for (int x = 0; x < pixels.Width; ++x) {
      const int mx = x / scale - kQRQuietZoneModules;
      if (mx >= 0 && mx < modules.Size && modules.At(mx, my)) pixels.Dark[static_cast<std::size_t>(y) * pixels.Width + x] = 1;
    }
  }
  return pixels;
}

}  // namespace qx
