#pragma once
// What controls draw on. The Windows host implements it with GDI+; all
// coordinates are logical, the host scales them to the window's DPI.
#include <string>

#include "ui/core/Types.h"

namespace ui {

struct TFont {
  std::u16string Family;
  float Size = 12;
  std::uint32_t Style = 0;
};

class ICanvas {
 public:
  virtual ~ICanvas() = default;
  // The whole surface in one colour, whatever the clip and scale.
  virtual void Clear(TAlphaColor color) = 0;
  virtual void FillRect(const TRectF& r, TAlphaColor color, float opacity) = 0;
  // Upper half `top`, lower half `bottom`, rounded corners, 1-unit border.
  virtual void FillButtonFace(const TRectF& r, float radius, TAlphaColor top, TAlphaColor bottom, TAlphaColor border,
                              float opacity) = 0;
  virtual void DrawLine(TPointF from, TPointF to, TAlphaColor color, float thickness, float opacity) = 0;
  virtual void DrawText(const std::u16string& text, const TRectF& r, const TFont& font, TAlphaColor color,
                        TTextAlign horz, TTextAlign vert, bool wordWrap, float opacity) = 0;
  virtual void DrawBitmap(const std::u16string& resourceName, const TRectF& r, float opacity) = 0;
  virtual void DrawFocusRect(const TRectF& r, TAlphaColor color, float radius) = 0;
  // Rounded rectangles; a radius of half the shorter side gives a capsule.
  virtual void FillRoundRect(const TRectF& r, float radius, TAlphaColor color, float opacity) = 0;
  virtual void DrawRoundRect(const TRectF& r, float radius, TAlphaColor color, float thickness, float opacity) = 0;
  // The extent of `text` in `font`; with wordWrap the lines break at maxWidth.
  virtual TSizeF MeasureText(const std::u16string& text, const TFont& font, float maxWidth, bool wordWrap) = 0;
  // Drawing is limited to the intersection of the pushed rectangles.
  virtual void PushClip(const TRectF& r) = 0;
  virtual void PopClip() = 0;
  // Later drawing lands `by` logical units away (a scrolled form's content).
  virtual void MoveOrigin(TPointF by) = 0;
};

// Clips a canvas to a rectangle for one scope.
class TClipScope {
 public:
  TClipScope(ICanvas& canvas, const TRectF& r) : canvas_(canvas) { canvas_.PushClip(r); }
  ~TClipScope() { canvas_.PopClip(); }
  TClipScope(const TClipScope&) = delete;
  TClipScope& operator=(const TClipScope&) = delete;

 private:
  ICanvas& canvas_;
};

}  // namespace ui
