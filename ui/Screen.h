#pragma once
// The screen: which form is active and which popup forms are open. Main
// thread only; forms tell it about themselves.
#include <vector>

namespace ui {

class Form;
class TCustomPopupForm;

class TScreen {
 public:
  static TScreen& Current();

  Form* ActiveForm() const { return activeForm_; }
  void SetActiveForm(Form* form) { activeForm_ = form; }

  // Open popup forms, oldest first.
  const std::vector<TCustomPopupForm*>& PopupForms() const { return popups_; }
  void PopupOpened(TCustomPopupForm& popup);
  void PopupClosed(TCustomPopupForm& popup);

  // Marks every open popup form for closing, except the ones that `keep` is
  // or that it lies on (a popup opened from a popup).
  void PrepareClosePopups(Form* keep);
  // Closes the popup forms marked by PrepareClosePopups, newest first.
  void ClosePopupForms();

  // A form being destroyed leaves every list.
  void FormDestroyed(Form& form);

 private:
  Form* activeForm_ = nullptr;
  std::vector<TCustomPopupForm*> popups_;
  std::vector<TCustomPopupForm*> closing_;
};

}  // namespace ui
