#include "ui/controls/Image.h"

#include "ui/core/Canvas.h"

namespace ui {

void TImage::Paint(const TPaintContext& ctx) const {
  ctx.canvas.DrawBitmap(BitmapResource, AbsoluteRect(), AbsoluteOpacity());
}

}  // namespace ui
