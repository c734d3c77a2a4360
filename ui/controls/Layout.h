#pragma once
// The container that layouts group controls in.
#include "ui/core/Control.h"

namespace ui {

// An invisible container; it takes no mouse input itself.
class TLayout : public TControl {
 public:
  TLayout() : TControl("layout") { HitTest = false; }
};

}  // namespace ui
