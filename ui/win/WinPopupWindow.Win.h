#pragma once
// The native window of a popup form: borderless, owned by its form's window
// so it stays above it and goes with it, never activated so the form keeps
// the keyboard. Shown under (or above) its target with a short opening
// animation; it holds the mouse while open, and a click outside, another
// window taking the mouse, or a close asks the popup to close.
#include "ui/form/PopupForm.h"
#include "ui/win/WinWindowHandle.Win.h"

namespace ui {

class TWinPopupWindow : public TWinWindowHandle {
 public:
  explicit TWinPopupWindow(TCustomPopupForm& popup);
  void Show() override;
  void Hide() override;

 protected:
  LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void PlaceUnderTarget();
  TPointF Logical(LPARAM lParam) const;

  TCustomPopupForm& popup_;
};

}  // namespace ui
