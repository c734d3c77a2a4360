#include "ui/form/Screen.h"

#include <algorithm>
#include <utility>

namespace ui {

TScreen& TScreen::Current() {
  // Never destroyed: forms that outlive main() still tell it they go.
  static TScreen* const screen = new TScreen;
  return *screen;
}

void TScreen::PopupOpened(IPopupForm& popup) {
  if (std::find(popups_.begin(), popups_.end(), &popup) == popups_.end()) popups_.push_back(&popup);
}

void TScreen::PopupClosed(IPopupForm& popup) {
  std::erase(popups_, &popup);
  std::erase(closing_, &popup);
}

bool TScreen::IsOnChain(const IPopupForm* popup, Form* form) const {
  for (Form* f = form; f;) {
    auto open = std::find_if(popups_.begin(), popups_.end(), [f](IPopupForm* p) { return &p->AsForm() == f; });
    if (open == popups_.end()) return false;
    if (*open == popup) return true;
    f = &(*open)->PopupOwner();
  }
  return false;
}

void TScreen::PrepareClosePopups(Form* keep) {
  closing_.clear();
  for (IPopupForm* p : popups_) {
    if (!IsOnChain(p, keep)) closing_.push_back(p);
  }
}

void TScreen::ClosePopupForms() {
  // Closing one may close or open others: take the list first, then check
  // each is still open.
  std::vector<IPopupForm*> marked = std::exchange(closing_, {});
  for (auto it = marked.rbegin(); it != marked.rend(); ++it) {
    if (std::find(popups_.begin(), popups_.end(), *it) != popups_.end()) (*it)->ClosePopup();
  }
}

void TScreen::FormDestroyed(Form& form) {
  if (activeForm_ == &form) activeForm_ = nullptr;
  const auto same = [&form](IPopupForm* p) { return &p->AsForm() == &form; };
  std::erase_if(popups_, same);
  std::erase_if(closing_, same);
}

}  // namespace ui
