// The canvas's clear of pixels it owns gives the pixels GDI+'s own clear gives,
// and leaves a clipped clear to GDI+.
#include "ui/win/GdiplusCanvas.Win.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ui/win/GdiplusSession.Win.h"

namespace {

// Kept tiny so that every pixel can be compared one by one.
constexpr int kWidth = 6;
constexpr int kHeight = 4;

// The bitmap draws straight into bits: a stride of kWidth * 4 bytes, premultiplied 32-bit pixels.
// bits must be declared first so that it exists before the bitmap takes its data pointer. The fill
// value marks pixels nothing has touched.
struct Pixels {
  std::vector<std::uint32_t> bits = std::vector<std::uint32_t>(kWidth * kHeight, 0x12345678);
  Gdiplus::Bitmap bitmap{kWidth, kHeight, kWidth * 4, PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(bits.data())};
  Gdiplus::Graphics graphics{&bitmap};
};

TEST(GdiplusCanvas, AClearOfOwnPixelsEqualsGdiplusClear) {
  ASSERT_TRUE(ui::UseGdiplus());
  for (ui::TAlphaColor colour : {0xFF336699u, 0x80336699u, 0x01FFFFFFu, 0x00FFFFFFu, 0xFF000000u}) {
    Pixels own, gdiplus;
    // The first canvas gets the pixel buffer and clears it itself; the second gets none and leaves
    // the clear to GDI+. The Flush makes GDI+'s writes visible in bits before they are read.
    ui::TGdiplusCanvas(own.graphics, 1.0f, {own.bits.data(), kWidth, kHeight}).Clear(colour);
    ui::TGdiplusCanvas(gdiplus.graphics, 1.0f).Clear(colour);
    gdiplus.graphics.Flush(Gdiplus::FlushIntentionSync);
    for (int i = 0; i < kWidth * kHeight; ++i) {
      // GDI+ may round a premultiplied channel the other way.
      for (int shift : {0, 8, 16, 24}) {
        // Each of the four bytes is compared separately, with a tolerance of 1.
        const int a = static_cast<int>(own.bits[i] >> shift & 0xFF);
        const int b = static_cast<int>(gdiplus.bits[i] >> shift & 0xFF);
        EXPECT_NEAR(a, b, 1) << std::hex << colour << " pixel " << i << " shift " << shift;
      }
    }
  }
}

TEST(GdiplusCanvas, AClippedClearKeepsThePixelsOutsideTheClip) {
  ASSERT_TRUE(ui::UseGdiplus());
  Pixels p;
  ui::TGdiplusCanvas canvas(p.graphics, 1.0f, {p.bits.data(), kWidth, kHeight});
  // The clip covers columns 0 and 1 only. Pixel 0 therefore turns black, while the last pixel of
  // the first row keeps the fill value.
  canvas.PushClip({0, 0, 2, kHeight});
  canvas.Clear(0xFF000000u);
  canvas.PopClip();
  p.graphics.Flush(Gdiplus::FlushIntentionSync);
  EXPECT_EQ(p.bits[0], 0xFF000000u);
  EXPECT_EQ(p.bits[kWidth - 1], 0x12345678u);
}

}  // namespace
