#include "ui/core/PopupPlacement.h"

#include <algorithm>

namespace ui {

TRect PlacePopup(const TRect& target, int width, int height, const TRect& workArea) {
  int top = target.Bottom;
  if (top + height > workArea.Bottom) {
    const int roomBelow = workArea.Bottom - target.Bottom;
    const int roomAbove = target.Top - workArea.Top;
    // Above when it fits there, or when there is more room there than below.
    if (roomAbove >= height || roomAbove > roomBelow) top = std::max(target.Top - height, workArea.Top);
    else top = std::max(workArea.Bottom - height, workArea.Top);
  }
  int left = std::min(target.Left, workArea.Right - width);
  left = std::max(left, workArea.Left);
  return {left, top, left + width, top + height};
}

}  // namespace ui
