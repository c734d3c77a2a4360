/*
 * Checks how the QR encoder picks the symbol size from the UTF-8 byte count, that it keeps error
 * correction level M, and how modules are drawn as scaled pixels inside a quiet zone. The level is
 * read back from the symbol's own format bits, not from a reported field.
 */
#include "qx/utils/QX.Utils.QRCode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A finder pattern is 7 by 7 modules.
constexpr int kFinderSize = 7;

// The error correction level written into the symbol's first format copy
// (beside the top-left finder): 0 M, 1 L, 2 H, 3 Q.
int FormatLevelBits(const qx::TQRModules& m) {
  int bits = 0;
  auto push = [&](int x, int y) { bits = (bits << 1) | (m.At(x, y) ? 1 : 0); };
  // Row 8 from column 0 to 8, then column 8 from row 7 up to 0, skipping the timing pattern at
  // index 6, gives the 15 format bits with the most significant first.
  for (int x = 0; x <= 5; ++x) push(x, 8);
  push(7, 8);
  push(8, 8);
  push(8, 7);
  for (int y = 5; y >= 0; --y) push(8, y);
  constexpr int kFormatMask = 0x5412;
  // Once the standard's XOR mask 0x5412 is removed, the top two of the 15 bits hold the level.
  return ((bits ^ kFormatMask) >> 13) & 3;
}

std::u16string Repeat(std::u16string_view unit, std::size_t n) {
  std::u16string s;
  for (std::size_t i = 0; i < n; ++i) s += unit;
  return s;
}

TEST(QRCodeEncode, VersionFollowsTheUtf8ByteCountUpToTheLargestAtLevelM) {
  const struct {
    std::u16string text;
    // Sizes grow by 4 modules per version: 21 is version 1, 25 is version 2 and 177 is version 40.
    int size;  // 0: too long
  } cases[] = {
      {u"", 21},
      {Repeat(u"a", 14), 21},  // version 1-M holds 14 bytes
      {Repeat(u"a", 15), 25},
      {Repeat(u"\u3042", 5), 25},  // 15 UTF-8 bytes, not 5
      {Repeat(u"a", qx::kQRMaxBytes), 177},
      {Repeat(u"a", qx::kQRMaxBytes + 1), 0},
      // Beyond ASCII the UTF-8 declaration takes room: 776 × 3 + 2 bytes fit, one more does not.
      {Repeat(u"\u3042", 776) + u"aa", 177},
      {Repeat(u"\u3042", 776) + u"aaa", 0},
      // A lone surrogate counts as U+FFFD, 3 bytes.
      {Repeat(u"a", qx::kQRMaxBytesBeyondAscii - 3) + u"\xD800", 177},
      {Repeat(u"a", qx::kQRMaxBytesBeyondAscii - 2) + u"\xD800", 0},
      {Repeat(u"a", 32 * 1024), 0},
  };
  for (const auto& c : cases) {
    const auto code = qx::EncodeQRCode(c.text);
    if (c.size == 0) {
      EXPECT_FALSE(code) << c.text.size();
      continue;
    }
    ASSERT_TRUE(code) << c.text.size();
    EXPECT_EQ(code->Size, c.size) << c.text.size();
    // One entry per module, so a 21-module code has 441.
    EXPECT_EQ(code->Dark.size(), static_cast<std::size_t>(c.size) * c.size);
  }
}

TEST(QRCodeEncode, LevelStaysMEvenWhenAHigherLevelWouldFit) {
  for (const std::u16string& text : {std::u16string(), std::u16string(u"korvalcoin:K"), std::u16string(200, u'x')}) {
    const auto code = qx::EncodeQRCode(text);
    ASSERT_TRUE(code);
    EXPECT_EQ(FormatLevelBits(*code), 0) << text.size();
  }
}

TEST(QRCodeRender, EachModuleIsAWholeSquareInsideAQuietZoneOfFourModules) {
  const auto code = qx::EncodeQRCode(u"korvalcoin:KAddr?amount=1.5&label=%E3%81%82");
  ASSERT_TRUE(code);
  for (int scale : {1, 4, 6, 8}) {
    const qx::TQRPixels pixels = qx::RenderQRPixels(*code, scale);
    ASSERT_EQ(pixels.Width, (code->Size + 2 * qx::kQRQuietZoneModules) * scale);
    ASSERT_EQ(pixels.Dark.size(), static_cast<std::size_t>(pixels.Width) * pixels.Width);
    const int quiet = qx::kQRQuietZoneModules * scale;
    bool ok = true;
    for (int y = 0; y < pixels.Width && ok; ++y) {
      for (int x = 0; x < pixels.Width && ok; ++x) {
        // At scale 4 with the four-module quiet zone, pixel 17 falls in module 17 / 4 - 4 = 0.
        const int mx = x / scale - qx::kQRQuietZoneModules, my = y / scale - qx::kQRQuietZoneModules;
        const bool inside = x >= quiet && y >= quiet && x < pixels.Width - quiet && y < pixels.Width - quiet;
        const bool expected = inside && code->At(mx, my);
        if (pixels.At(x, y) != expected) {
          ADD_FAILURE() << "scale " << scale << " pixel " << x << "," << y;
          // Stops at the first wrong pixel, so a bad scale is reported once.
          ok = false;
        }
      }
    }
    // The finder's dark corner sits right after the quiet zone.
    EXPECT_TRUE(pixels.At(quiet, quiet));
    EXPECT_FALSE(pixels.At(quiet - 1, quiet - 1));
    // The finder's top row ends at module 6, whose last pixel column is quiet + 7 × scale - 1.
    EXPECT_TRUE(pixels.At(quiet + kFinderSize * scale - 1, quiet));
  }
}

TEST(QRCodeRender, ScaleBelowOneDrawsOnePixelPerModule) {
  const auto code = qx::EncodeQRCode(u"x");
  ASSERT_TRUE(code);
  // A scale of 0 is drawn as one pixel per module.
  EXPECT_EQ(qx::RenderQRPixels(*code, 0).Width, code->Size + 2 * qx::kQRQuietZoneModules);
}

}  // namespace
