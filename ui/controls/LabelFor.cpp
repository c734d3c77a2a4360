#include "ui/controls/LabelFor.h"

#include "ui/controls/Label.h"

namespace ui {
namespace {

// How far a label may reach into the control below it and still name it.
constexpr float kLabelOverlap = 2;

}  // namespace

std::u16string LabelAbove(const TControl& control) {
  const TControl* root = &control;
  while (root->Parent()) root = root->Parent();
  const TRectF r = control.AbsoluteRect();
  const TLabel* best = nullptr;
  float bestGap = 0;
  ForEachControl(const_cast<TControl&>(*root), [&](TControl& c) {
    const auto* label = dynamic_cast<const TLabel*>(&c);
    if (!label || !label->AbsoluteVisible()) return;
    const TRectF l = label->AbsoluteRect();
    const float gap = r.Top - l.Bottom;
    if (gap < -kLabelOverlap || l.Right <= r.Left || l.Left >= r.Right) return;
    if (!best || gap < bestGap) {
      best = label;
      bestGap = gap;
    }
  });
  return best ? best->DisplayText() : std::u16string();
}

}  // namespace ui
