/*
 * Draws a line of StrokeColor along one edge of the box or across it.
 */
#include "ui/controls/Line.h"

#include "ui/core/Canvas.h"

namespace ui {

void TLine::Paint(const TPaintContext& ctx) const {
  const TRectF r = AbsoluteRect();
  // The stroke is moved in by half its thickness so it stays inside the box: thickness 2 draws the
  // top line at Top + 1, covering Top to Top + 2.
  const float half = StrokeThickness / 2;
  TPointF from{r.Left, r.Top};
  TPointF to{r.Right, r.Bottom};
  switch (LineType) {
    case TLineType::Top: from = {r.Left, r.Top + half}; to = {r.Right, r.Top + half}; break;
    case TLineType::Bottom: from = {r.Left, r.Bottom - half}; to = {r.Right, r.Bottom - half}; break;
    case TLineType::Left: from = {r.Left + half, r.Top}; to = {r.Left + half, r.Bottom}; break;
    case TLineType::Right: from = {r.Right - half, r.Top}; to = {r.Right - half, r.Bottom}; break;
    // A diagonal runs from the top-left to the bottom-right corner.
    case TLineType::Diagonal: break;
  }
  ctx.canvas.DrawLine(from, to, StrokeColor, StrokeThickness, AbsoluteOpacity());
}

}  // namespace ui
