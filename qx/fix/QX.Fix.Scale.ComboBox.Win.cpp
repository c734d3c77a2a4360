/*
 * Watches the creation of popup form windows and, on a scaled display, hooks their show, hide and
 * animation events. Showing forces scale 1 and hides the content. Each animation tick queues a
 * resize that enlarges the window, top and lists once per opening and shows the content again.
 * Hiding restores the lists and the display scale. Per-opening state lives in openings_, keyed by
 * form address, and handlers reach the detector only through weak pointers to self_, which dies
 * with it.
 */
#include "qx/fix/QX.Fix.Scale.ComboBox.Win.h"

#include "base/ForcedQueue.h"
#include "base/ScopeExit.h"
#include "base/win/UniqueHandle.Win.h"
#include "ui/form/PopupForm.h"

namespace qx::fix {
namespace {

constexpr float kUnscaled = 1.0f;

std::unique_ptr<TFormDetector> gDetector;

// The popup form's Windows window handle; null for anything else.
ui::TWinWindowHandle* PopupWindow(ui::TCustomPopupForm& form) { return ui::TWinWindowHandle::Of(form); }

}  // namespace

// self_ holds only this pointer; handlers keep weak copies, and once the detector is destroyed
// their lock fails.
TFormDetector::TFormDetector() : self_(std::make_shared<TFormDetector*>(this)) {
  subscription_ = ui::TMessageManager::DefaultManager().SubscribeToMessage<ui::TAfterCreateFormHandle>(
      [this](const void* sender, const ui::TAfterCreateFormHandle& m) { FormHandleCreated(sender, m); });
}

TFormDetector::~TFormDetector() { ui::TMessageManager::DefaultManager().Unsubscribe(subscription_); }

void TFormDetector::FormHandleCreated(const void*, const ui::TAfterCreateFormHandle& M) {
  auto* popup = dynamic_cast<ui::TCustomPopupForm*>(M.form);
  if (!popup) return;
  ui::TWinWindowHandle* wnd = PopupWindow(*popup);
  if (!wnd) return;
  // The scale is taken from the first popup window and kept. At exactly 1 no handlers are set, so
  // popups stay as they are.
  if (FScale == 0) FScale = wnd->Scale();
  if (FScale == kUnscaled) return;
  // The handlers reach the detector only while it lives.
  const std::weak_ptr<TFormDetector*> self = self_;
  const auto bind = [self](void (TFormDetector::*handler)(ui::TCustomPopupForm&)) {
    return [self, handler](ui::TCustomPopupForm& sender) {
      if (auto detector = self.lock()) ((**detector).*handler)(sender);
    };
  };
  popup->OnShow = bind(&TFormDetector::FormShow);
  popup->OnHide = bind(&TFormDetector::FormHide);
  popup->OnAniTimer = bind(&TFormDetector::FormAniTimer);
}

TFormDetector::TOpening& TFormDetector::OpeningOf(ui::TCustomPopupForm& form, const ui::TWinWindowHandle& wnd) {
  TOpening& opening = openings_[&form];
  // A form at a freed one's address, or a new window of the same form, is a new opening.
  if (opening.window.expired() || opening.window.owner_before(wnd.Token()) || wnd.Token().owner_before(opening.window)) {
    opening = TOpening{wnd.Token(), false, {}};
  }
  return opening;
}

void TFormDetector::FormShow(ui::TCustomPopupForm& Sender) {
  ui::TWinWindowHandle* wnd = PopupWindow(Sender);
  if (!wnd) return;
  ui::TWinWindowHandle::SetForcedScale(kUnscaled);
  wnd->ScaleChanged();
  OpeningOf(Sender, *wnd);
  Sender.BeginUpdate();
  ui::ScopeExit endUpdate([&] { Sender.EndUpdate(); });
  // The content stays hidden until the resize step has enlarged the window, and is shown again
  // there.
  for (const auto& child : Sender.Root().Children()) child->Visible = false;
}

void TFormDetector::FormAniTimer(ui::TCustomPopupForm& Sender) {
  ui::TWinWindowHandle* wnd = PopupWindow(Sender);
  if (!wnd) return;
  const ui::TRect r = wnd->Bounds();
  // The bounds are taken now; the resize runs later from the queue with these bounds.
  ui::ForceQueue([self = std::weak_ptr<TFormDetector*>(self_), window = wnd->Token(), wnd, form = &Sender, r] {
    // The detector, the window or the opening may be gone by now.
    auto detector = self.lock();
    if (!detector || window.expired() || !form->Visible()) return;
    (*detector)->Resize(*form, *wnd, r);
  });
}

void TFormDetector::Resize(ui::TCustomPopupForm& form, ui::TWinWindowHandle& wnd, const ui::TRect& r) {
  TOpening& opening = OpeningOf(form, wnd);
  form.BeginUpdate();
  ui::ScopeExit endUpdate([&] { form.EndUpdate(); });
  // Enlarged once per opening: a later tick's bounds are the enlarged ones already.
  if (!opening.resized) {
    opening.resized = true;
    wnd.SetClientSize(ScaledClientSize(r, FScale));
    form.SetTop(ScaledTop(r.Top, FScale));
  }
  for (const auto& child : form.Root().Children()) child->Visible = true;
  opening.lists.Apply(form.Root(), FScale);
}

void TFormDetector::FormHide(ui::TCustomPopupForm& Sender) {
  if (!PopupWindow(Sender)) return;
  // The forced scale goes back to the display's, which FormShow had set to 1. The lists get their
  // sizes back before the opening is dropped, so the next show starts fresh.
  ui::TWinWindowHandle::SetForcedScale(FScale);
  if (auto found = openings_.find(&Sender); found != openings_.end()) {
    found->second.lists.Restore();
    openings_.erase(found);
  }
}

namespace scale_combobox {

void UnitStart() { gDetector = std::make_unique<TFormDetector>(); }
void UnitEnd() { gDetector.reset(); }
TFormDetector* Detector() { return gDetector.get(); }

}  // namespace scale_combobox

}  // namespace qx::fix
