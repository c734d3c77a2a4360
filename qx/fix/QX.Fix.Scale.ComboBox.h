#pragma once
// The arithmetic and the list enlargement of the popup scaling fix, apart
// from the windows: a popup form drawn at scale 1 gets its window, its top
// offset and the rows and fonts of its list boxes enlarged by the display
// scale by hand.
#include <cstdint>
#include <vector>

#include "ui/core/Types.h"

namespace ui {
class TControl;
class TListBox;
class TListBoxItem;
}  // namespace ui

namespace qx::fix {

// To the nearest whole number, a half to the even neighbour (277.5 -> 278, 276.5 -> 276).
int RoundHalfEven(double value);
// The popup's new client size (logical units at scale 1) from its bounds.
ui::TSizeF ScaledClientSize(const ui::TRect& bounds, float scale);
// The popup's new top: its top plus 2 units at the scale, the fraction dropped towards zero.
float ScaledTop(int top, float scale);

// The enlargement of one opening's list boxes: the first TListBox of each
// TPopup among `popupChildren`. Applied once per opening, so repeated
// animation ticks do not enlarge again; given back when the popup hides, so
// the next opening (which reuses the same list box) starts from the same sizes.
class TListEnlargement {
 public:
  // Enlarges on the first call; later calls do nothing.
  void Apply(ui::TControl& popupForm, float scale);
  // Gives back the item heights, font sizes and styled settings.
  void Restore();
  bool Applied() const { return applied_; }

 private:
  struct TItemState {
    ui::TListBoxItem* item;
    float size;
    std::uint32_t styled;
  };
  struct TListState {
    ui::TListBox* list;
    float itemHeight;
    std::vector<TItemState> items;
  };
  std::vector<TListState> lists_;
  bool applied_ = false;
};

}  // namespace qx::fix
