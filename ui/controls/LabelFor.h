#pragma once
// The label that names a control for a screen reader, found as a sighted
// user finds it: the shown label just above the control.
#include <string>

#include "ui/core/Control.h"

namespace ui {

// The text of the shown label nearest above `c` that overlaps it sideways;
// empty when there is none.
std::u16string LabelAbove(const TControl& c);

}  // namespace ui
