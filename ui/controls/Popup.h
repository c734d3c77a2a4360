#pragma once
// The control that carries a drop-down's content. It lives with the control
// that drops it down and moves into a popup form while that is open.
#include "ui/core/Control.h"

namespace ui {

class TPopup : public TControl {
 public:
  TPopup() : TControl("popup") { Align = TAlignLayout::Client; }
  void Paint(const TPaintContext& ctx) const override;
};

}  // namespace ui
