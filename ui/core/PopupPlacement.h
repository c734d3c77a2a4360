#pragma once
// Where a drop-down goes on the screen: under its target, or above it when
// there is no room below; kept inside the work area. Device pixels.
#include "ui/core/Types.h"

namespace ui {

TRect PlacePopup(const TRect& target, int width, int height, const TRect& workArea);

}  // namespace ui
