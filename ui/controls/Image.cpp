/*
 * Paints a resource bitmap over the control and describes it to screen readers.
 */
#include "ui/controls/Image.h"

#include "ui/core/Canvas.h"
#include "ui/style/Translation.h"

namespace ui {

TAccessibleInfo TImage::Describe() const {
  // No description gives empty info, leaving the picture out.
  if (Description.empty()) return {};
  return {TAccessibleRole::Graphic, Translate(Description), {}, 0, {}};
}

void TImage::Paint(const TPaintContext& ctx) const {
  ctx.canvas.DrawBitmap(BitmapResource, AbsoluteRect(), AbsoluteOpacity());
}

}  // namespace ui
