#include "ui/Screen.h"

#include <algorithm>

#include "ui/PopupForm.h"

namespace ui {
namespace {

// Whether `popup` is `form` or one of the forms that `form` was opened from.
bool IsOnChain(const TCustomPopupForm* popup, const Form* form) {
  for (const Form* f = form; f;) {
    if (f == popup) return true;
    const auto* p = dynamic_cast<const TCustomPopupForm*>(f);
    f = p ? &p->Owner() : nullptr;
  }
  return false;
}

}  // namespace

TScreen& TScreen::Current() {
  // Never destroyed: forms that outlive main() still tell it they go.
  static TScreen* const screen = new TScreen;
  return *screen;
}

void TScreen::PopupOpened(TCustomPopupForm& popup) {
  if (std::find(popups_.begin(), popups_.end(), &popup) == popups_.end()) popups_.push_back(&popup);
}

void TScreen::PopupClosed(TCustomPopupForm& popup) {
  std::erase(popups_, &popup);
  std::erase(closing_, &popup);
}

void TScreen::PrepareClosePopups(Form* keep) {
  closing_.clear();
  for (TCustomPopupForm* p : popups_) {
    if (!IsOnChain(p, keep)) closing_.push_back(p);
  }
}

void TScreen::ClosePopupForms() {
  // Closing one may close or open others: take the list first, then check
  // each is still open.
  std::vector<TCustomPopupForm*> marked = std::exchange(closing_, {});
  for (auto it = marked.rbegin(); it != marked.rend(); ++it) {
    if (std::find(popups_.begin(), popups_.end(), *it) != popups_.end()) (*it)->ClosePopup();
  }
}

void TScreen::FormDestroyed(Form& form) {
  if (activeForm_ == &form) activeForm_ = nullptr;
  // Called from the form's destructor, when it is no longer a popup form to
  // dynamic_cast: compare addresses.
  const auto same = [&form](TCustomPopupForm* p) { return static_cast<Form*>(p) == &form; };
  std::erase_if(popups_, same);
  std::erase_if(closing_, same);
}

}  // namespace ui
