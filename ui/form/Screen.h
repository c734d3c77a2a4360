#pragma once
// The screen: which form is active and which popup forms are open. Main
// thread only; forms tell it about themselves.
#include <vector>

namespace ui {

class Form;

// A form dropped down from another one; the screen keeps the open ones.
class IPopupForm {
 public:
  virtual Form& AsForm() = 0;
  // The form it was opened from.
  virtual Form& PopupOwner() const = 0;
  // Asks whoever opened it to close it.
  virtual void ClosePopup() = 0;

 protected:
  ~IPopupForm() = default;
};

class TScreen {
 public:
  static TScreen& Current();

  Form* ActiveForm() const { return activeForm_; }
  void SetActiveForm(Form* form) { activeForm_ = form; }

  // Open popup forms, oldest first.
  const std::vector<IPopupForm*>& PopupForms() const { return popups_; }
  void PopupOpened(IPopupForm& popup);
  void PopupClosed(IPopupForm& popup);

  // Marks every open popup form for closing, except the ones that `keep` is
  // or that it lies on (a popup opened from a popup).
  void PrepareClosePopups(Form* keep);
  // Closes the popup forms marked by PrepareClosePopups, newest first.
  void ClosePopupForms();

  // A form being destroyed leaves every list.
  void FormDestroyed(Form& form);

 private:
  // Whether `popup` is `form` or one of the open popups that `form` was opened from.
  bool IsOnChain(const IPopupForm* popup, Form* form) const;

  Form* activeForm_ = nullptr;
  std::vector<IPopupForm*> popups_;
  std::vector<IPopupForm*> closing_;
};

}  // namespace ui
