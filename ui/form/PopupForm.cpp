/*
 * Builds a popup form that holds one content control. The constructor marks it as a popup,
 * CreatePopup makes a borderless window using the owner's style book, and SetContent and
 * TakeContent move the control in and out of its root. Showing, hiding and destruction keep the
 * current screen's list of open popups up to date, and StartOpening and AniTick fade the content
 * in.
 */
#include "ui/form/PopupForm.h"

#include <nlohmann/json.hpp>

#include "base/Text.h"
#include "ui/form/Screen.h"
#include "ui/style/StyleBook.h"

namespace ui {

TCustomPopupForm::TCustomPopupForm(Form& owner, TRectF target) : owner_(owner), target_(target) {
  formStyle_ = TFormStyle::Popup;
}

TCustomPopupForm::~TCustomPopupForm() {
  // Unregisters before Destroy so the screen never lists a form being torn down; erasing an entry
  // DoHide already removed does nothing.
  TScreen::Current().PopupClosed(*this);
  Destroy();
}

void TCustomPopupForm::CreatePopup(TSizeF size) {
  nlohmann::json form{{"caption", ""},
                      {"clientWidth", size.Width},
                      {"clientHeight", size.Height},
                      {"borderStyle", "None"}};
  if (const TStyleBook* style = owner_.Style()) form["styleBook"] = ToUtf8(style->Name());
  // The layout has no children: the content arrives afterwards through SetContent.
  Create(nlohmann::json{{"form", form}, {"children", nlohmann::json::array()}});
}

void TCustomPopupForm::SetContent(std::unique_ptr<TControl> content) {
  // The raw pointer is taken before the move, so TakeContent can find the child that the root now
  // owns.
  content_ = content.get();
  Root().AddChild(std::move(content));
  Realign();
}

std::unique_ptr<TControl> TCustomPopupForm::TakeContent() {
  if (!content_) return nullptr;
  // std::exchange clears content_ first, so a second call returns null.
  return Root().RemoveChild(*std::exchange(content_, nullptr));
}

void TCustomPopupForm::ClosePopup() {
  if (OnClosePopup) OnClosePopup();
  else Hide();
}

void TCustomPopupForm::StartOpening(double now) {
  opening_.Start(now, kOpenSeconds);
  // Content starts fully transparent so it fades in from zero.
  if (content_) content_->Opacity = 0;
}

bool TCustomPopupForm::AniTick(double now) {
  const bool more = opening_.Running(now);
  if (content_) content_->Opacity = opening_.Progress(now);
  if (OnAniTimer) OnAniTimer(*this);
  Invalidate();
  return more;
}

void TCustomPopupForm::DoShow() {
  // Registered before the base show runs.
  TScreen::Current().PopupOpened(*this);
  Form::DoShow();
  if (OnShow) OnShow(*this);
}

void TCustomPopupForm::DoHide() {
  TScreen::Current().PopupClosed(*this);
  Form::DoHide();
  if (OnHide) OnHide(*this);
}

}  // namespace ui
