#include "ui/controls/Label.h"


namespace ui {

void TLabel::Paint(const TPaintContext& ctx) const { PaintText(ctx, AbsoluteRect(), AbsoluteOpacity()); }

}  // namespace ui
