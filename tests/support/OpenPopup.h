#pragma once
// The popup form of the drop-down that is open now: the newest one the screen knows.
#include "ui/form/PopupForm.h"
#include "ui/form/Screen.h"

namespace testsupport {

inline ui::TCustomPopupForm* OpenPopupForm() {
  const auto& open = ui::TScreen::Current().PopupForms();
  return open.empty() ? nullptr : dynamic_cast<ui::TCustomPopupForm*>(&open.back()->AsForm());
}

}  // namespace testsupport
