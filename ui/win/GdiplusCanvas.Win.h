#pragma once
// ICanvas over a GDI+ Graphics whose world transform maps logical units to
// the window's pixels: anti-aliased shapes, grayscale anti-aliased text.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "ui/win/Gdiplus.Win.h"

#include "ui/core/Canvas.h"

namespace ui {

// The pixels under the Graphics when its caller owns them (top-down 32-bit
// premultiplied ARGB, rows without padding).
struct TCanvasPixels {
  std::uint32_t* bits = nullptr;
  int width = 0;
  int height = 0;
};

class TGdiplusCanvas : public ICanvas {
 public:
  TGdiplusCanvas(Gdiplus::Graphics& g, float scale, TCanvasPixels pixels = {});
  void Clear(TAlphaColor color) override;
  void FillRect(const TRectF& r, TAlphaColor color, float opacity) override;
  void FillButtonFace(const TRectF& r, float radius, TAlphaColor top, TAlphaColor bottom, TAlphaColor border,
                      float opacity) override;
  void DrawLine(TPointF from, TPointF to, TAlphaColor color, float thickness, float opacity) override;
  void DrawText(const std::u16string& text, const TRectF& r, const TFont& font, TAlphaColor color, TTextAlign horz,
                TTextAlign vert, bool wordWrap, float opacity) override;
  void DrawBitmap(const std::u16string& resourceName, const TRectF& r, float opacity) override;
  void DrawFocusRect(const TRectF& r, TAlphaColor color, float radius) override;
  void FillRoundRect(const TRectF& r, float radius, TAlphaColor color, float opacity) override;
  void DrawRoundRect(const TRectF& r, float radius, TAlphaColor color, float thickness, float opacity) override;
  TSizeF MeasureText(const std::u16string& text, const TFont& font, float maxWidth, bool wordWrap) override;
  void PushClip(const TRectF& r) override;
  void PopClip() override;
  void MoveOrigin(TPointF by) override;

 private:
  // A logical coordinate moved onto the nearest device pixel edge.
  float Snap(float logical) const;
  // A pen of this logical width, in whole device pixels (at least one).
  float PenPixels(float logicalWidth) const;

  Gdiplus::Graphics& g_;
  float scale_;
  TCanvasPixels pixels_;
  std::vector<Gdiplus::GraphicsState> clips_;
};

}  // namespace ui
