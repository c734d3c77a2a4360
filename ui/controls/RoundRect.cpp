/*
 * Paints a rounded rectangle, filled and then outlined when Stroke is non-zero, using one radius
 * for both.
 */
#include "ui/controls/RoundRect.h"

#include <algorithm>

#include "ui/core/Canvas.h"

namespace ui {

float TRoundRect::EffectiveRadius() const {
  // A 40 by 20 control with CornerRadius -1 gets radius 10, a capsule.
  return CornerRadius >= 0 ? CornerRadius : std::min(Size.Width, Size.Height) / 2;
}

void TRoundRect::Paint(const TPaintContext& ctx) const {
  const TRectF r = AbsoluteRect();
  const float opacity = AbsoluteOpacity();
  ctx.canvas.FillRoundRect(r, EffectiveRadius(), Fill, opacity);
  if (Stroke) ctx.canvas.DrawRoundRect(r, EffectiveRadius(), Stroke, StrokeThickness, opacity);
}

}  // namespace ui
