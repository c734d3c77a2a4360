/*
 * Holds the window-free arithmetic and list enlargement of the popup scaling fix: rounding of the
 * enlarged client size, the shifted top, and the saving, enlarging and restoring of list box rows
 * and fonts.
 */
#include "qx/fix/QX.Fix.Scale.ComboBox.h"

#include <cmath>

#include "ui/controls/ListBox.h"
#include "ui/controls/Popup.h"

namespace qx::fix {
namespace {
constexpr double kTopOffset = 2.0;
}

int RoundHalfEven(double value) {
  const double floor = std::floor(value);
  const double fraction = value - floor;
  auto result = static_cast<long long>(floor);
  // A tie rounds up only from an odd floor: 277.5 becomes 278, 276.5 stays 276, and -2.5 has floor
  // -3 (odd) and becomes -2.
  if (fraction > 0.5 || (fraction == 0.5 && result % 2 != 0)) ++result;
  return static_cast<int>(result);
}

ui::TSizeF ScaledClientSize(const ui::TRect& bounds, float scale) {
  return {static_cast<float>(RoundHalfEven(static_cast<double>(bounds.Width()) * scale)),
          static_cast<float>(RoundHalfEven(static_cast<double>(bounds.Height()) * scale))};
}

float ScaledTop(int top, float scale) {
  // With top 100 at scale 1.25 this is 102.5, truncated to 102.
  return static_cast<float>(std::trunc(static_cast<double>(top) + kTopOffset * scale));
}

void TListEnlargement::Apply(ui::TControl& popupForm, float scale) {
  if (applied_) return;
  applied_ = true;
  for (const auto& child : popupForm.Children()) {
    if (!dynamic_cast<ui::TPopup*>(child.get())) continue;
    for (const auto& inner : child->Children()) {
      auto* list = dynamic_cast<ui::TListBox*>(inner.get());
      if (!list) continue;
      TListState state{list, list->ItemHeight, {}};
      // 0 means the style's height, and stays so.
      list->ItemHeight = list->ItemHeight * scale;
      for (int i = 0; i < list->Count(); ++i) {
        ui::TListBoxItem& item = list->Item(i);
        // Each item's font size and styled flags are saved before the size flag is cleared.
        // Clearing it lets the item's own enlarged size apply instead of the style's, and Restore
        // can give back both values.
        state.items.push_back({&item, item.TextSettings.Size, item.StyledSettings});
        item.StyledSettings &= ~ui::ssSize;
        item.TextSettings.Size *= scale;
      }
      lists_.push_back(std::move(state));
      break;  // the first list box only
    }
  }
}

void TListEnlargement::Restore() {
  for (const TListState& l : lists_) {
    l.list->ItemHeight = l.itemHeight;
    for (const TItemState& i : l.items) {
      i.item->TextSettings.Size = i.size;
      i.item->StyledSettings = i.styled;
    }
  }
  lists_.clear();
  applied_ = false;
}

}  // namespace qx::fix
