// A line in a family the system cannot give (run in a plain prefix, where
// Tahoma is missing): the family standing in draws it smaller where it would
// run past its box; a family the system has keeps its size.
#include "ui/win/GdiplusCanvas.Win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/win/FontFallback.Win.h"
#include "ui/win/GdiplusSession.Win.h"

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 40;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kInk = 0x40;  // a channel this bright is text

const std::u16string kLine = u"Register KRVL Scheme";

struct Ink {
  int right = -1, top = kHeight, bottom = -1;
  float Height() const { return static_cast<float>(bottom - top + 1); }
};

struct Surface {
  std::vector<std::uint32_t> bits = std::vector<std::uint32_t>(kWidth * kHeight, kBlack);
  Gdiplus::Bitmap bitmap{kWidth, kHeight, kWidth * 4, PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(bits.data())};
  Gdiplus::Graphics graphics{&bitmap};

  ui::TGdiplusCanvas Canvas() { return ui::TGdiplusCanvas(graphics, 1.0f, {bits.data(), kWidth, kHeight}); }

  // The line drawn left-aligned in `box`, white on black; where its ink is.
  Ink Draw(const std::u16string& family, const ui::TRectF& box) {
    Canvas().DrawText(kLine, box, {family, 24, 0}, kWhite, ui::TTextAlign::Leading, ui::TTextAlign::Center, false,
                      1.0f);
    graphics.Flush(Gdiplus::FlushIntentionSync);
    Ink ink;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if ((bits[y * kWidth + x] & 0xFF) < kInk) continue;
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
    }
    return ink;
  }
};

TEST(GdiplusCanvas, ALineInAStandInFamilyIsDrawnWholeInsideItsBoxAndAGivenFamilyKeepsItsSize) {
  ASSERT_TRUE(ui::UseGdiplus());
  ASSERT_TRUE(ui::FamilyMissing(u"Tahoma")) << "this test runs where Tahoma is missing";
  // Narrower than the line at 24 px in any family.
  const ui::TRectF box{4, 0, 164, kHeight};
  const std::wstring standIn = ui::DrawableFamily(u"Tahoma", kLine);
  const std::u16string given(standIn.begin(), standIn.end());
  ASSERT_FALSE(ui::FamilyMissing(given));
  Surface keptSurface;
  const Ink kept = keptSurface.Draw(given, box);
  const float lineWidth = keptSurface.Canvas().MeasureText(kLine, {given, 24, 0}, 0, false).Width;
  ASSERT_GT(lineWidth, box.Width() * 1.2f) << "the line is wider than its box";

  const Ink fitted = Surface().Draw(u"Tahoma", box);
  EXPECT_LE(fitted.right, 164);
  EXPECT_GE(fitted.right, 164 - 24) << "drawn, and not much smaller than its box";
  // Small enough for the whole line: the glyphs shrink at least by the
  // line's overflow (a line cut short would keep its size).
  EXPECT_LE(fitted.Height(), kept.Height() * box.Width() / lineWidth + 2);
}

}  // namespace
