/*
 * Implements push-button input shared by TCustomButton kinds, plus TButton's behaviour and face.
 * Mouse and Space input both funnel through SetState, which calls StateChanged and repaints only
 * when hot or pressed actually changes. A click comes from releasing the mouse over the control or
 * releasing Space, and Click refuses while the control is disabled or hidden. TButton adds Enter,
 * an OnClick handler, and a face that glides between colours with two TColorTransitions; at rest
 * it paints whatever face the theme gives at that moment.
 */
#include "ui/controls/Button.h"

#include "ui/core/Canvas.h"
#include "ui/style/Theme.h"

namespace ui {
namespace {

// Used when no style book is loaded.
constexpr TAlphaColor kDefaultFaceTop = 0xFFE1E1E1;
constexpr TAlphaColor kDefaultFaceBottom = 0xFFD0D0D0;
constexpr TAlphaColor kDefaultHot = 0xFFE5F1FB;
constexpr TAlphaColor kDefaultPressed = 0xFFCCE4F7;
constexpr TAlphaColor kDefaultBorder = 0xFFADADAD;
constexpr float kDefaultRadius = 3;
// Glide length in seconds when the style gives no animationSeconds.
constexpr float kDefaultAnimationSeconds = 0.2f;

struct Face {
  TAlphaColor top, bottom;
};

// The face the button's state shows at rest.
Face FaceFor(const TCustomButton& b, const TStyleBook* style, const std::string& name) {
  // Pressed shows only while the pointer is over the button: one held and dragged outside
  // (pressed, not hot) falls through to the resting gradient.
  if (b.Pressed() && b.Hot()) {
    const TAlphaColor c = StyleColor(style, name, "pressed", kDefaultPressed);
    return {c, c};
  }
  if (b.Hot()) {
    const TAlphaColor c = StyleColor(style, name, "hot", kDefaultHot);
    return {c, c};
  }
  return {StyleColor(style, name, "faceTop", kDefaultFaceTop), StyleColor(style, name, "faceBottom", kDefaultFaceBottom)};
}

}  // namespace

bool TCustomButton::Click() {
  if (!AbsoluteEnabled() || !AbsoluteVisible()) return false;
  DoClick();
  return true;
}

void TCustomButton::SetState(bool hot, bool pressed, double now) {
  // Unchanged state is a no-op, so repeated moves inside the button neither restart the transition
  // nor repaint.
  if (hot == hot_ && pressed == pressed_) return;
  hot_ = hot;
  pressed_ = pressed;
  StateChanged(now);
  Repaint();
}

// Enter and leave change only hot; a press in progress is kept.
void TCustomButton::MouseEnter(double now) { SetState(true, pressed_, now); }
void TCustomButton::MouseLeave(double now) { SetState(false, pressed_, now); }

void TCustomButton::MouseDown(TMouseEvent& e) {
  if (e.Button != TMouseButton::Left) return;
  SetState(true, true, e.Now);
  e.Handled = true;
}

void TCustomButton::MouseMove(TMouseEvent& e) {
  // While the button is held, hot follows the pointer in and out.
  if (pressed_ && !keyPressed_) SetState(AbsoluteRect().Contains(e.Point), true, e.Now);
}

void TCustomButton::MouseUp(TMouseEvent& e) {
  // A mouse release is ignored while a Space press is held, so one input cannot finish the other's
  // press.
  if (e.Button != TMouseButton::Left || !pressed_ || keyPressed_) return;
  const bool inside = AbsoluteRect().Contains(e.Point);
  SetState(inside, false, e.Now);
  e.Handled = true;
  // The state is cleared before Click, so the handler runs with the button already drawn released.
  if (inside) Click();
}

void TCustomButton::KeyDown(TKeyEvent& e) {
  // Space with Ctrl or Alt is left for other handlers, and a disabled control ignores it.
  if (e.Key != TVirtualKey::Space || e.Shift & (ssCtrl | ssAlt) || !AbsoluteEnabled()) return;
  keyPressed_ = true;
  SetState(true, true, e.Now);
  e.Handled = true;
}

void TCustomButton::KeyUp(TKeyEvent& e) {
  if (e.Key != TVirtualKey::Space || !keyPressed_) return;
  keyPressed_ = false;
  SetState(false, false, e.Now);
  e.Handled = true;
  // Click still checks enabled and visible, so a button hidden during the press does not fire.
  Click();
}

// Losing focus during a Space press cancels it without a click; no event time is at hand, so 0 is
// passed. A mouse press is not cancelled here.
void TCustomButton::DoExit() {
  if (keyPressed_) {
    keyPressed_ = false;
    SetState(false, false, 0);
  }
}

TButton::TButton() : TCustomButton("button") {
  TabStop = true;
  TextSettings.HorzAlign = TTextAlign::Center;
}

void TButton::KeyDown(TKeyEvent& e) {
  // Enter clicks on key down; Handled takes Click's result, so a disabled or hidden button leaves
  // Enter unhandled for others.
  if (e.Key == TVirtualKey::Enter && !(e.Shift & (ssCtrl | ssAlt))) {
    e.Handled = Click();
    return;
  }
  TCustomButton::KeyDown(e);
}

bool TButton::BindEvent(const std::string& event, const TEventHandler& handler) {
  // Only onClick with a notify handler binds; anything else reports false.
  if (event != "onClick" || !handler.notify) return false;
  OnClick = handler.notify;
  return true;
}

TAccessibleInfo TButton::Describe() const {
  return {TAccessibleRole::PushButton, DisplayText(), {}, IsDefault ? std::uint32_t{asDefault} : 0u, u"Press"};
}

void TButton::DoClick() {
  if (OnClick) OnClick();
}

void TButton::StateChanged(double now) {
  const TStyleBook* style = OwnerStyle();
  const std::string name = EffectiveStyle();
  // The first state change seeds both transitions from the resting gradient, so the first glide
  // starts from the face that was showing.
  if (!faceInitialised_) {
    const TAlphaColor top = StyleColor(style, name, "faceTop", kDefaultFaceTop);
    const TAlphaColor bottom = StyleColor(style, name, "faceBottom", kDefaultFaceBottom);
    top_ = TColorTransition(top);
    bottom_ = TColorTransition(bottom);
    faceInitialised_ = true;
  }
  const Face face = FaceFor(*this, style, name);
  const float seconds = StyleNumber(style, name, "animationSeconds", kDefaultAnimationSeconds);
  top_.SetTarget(face.top, now, seconds);
  bottom_.SetTarget(face.bottom, now, seconds);
}

void TButton::Paint(const TPaintContext& ctx) const {
  const std::string name = EffectiveStyle();
  const TRectF r = AbsoluteRect();
  const float radius = StyleNumber(ctx.style, name, "radius", kDefaultRadius);
  // The glide between faces while it runs; at rest the face the theme gives now,
  // so a change of theme shows at the next paint.
  const Face rest = FaceFor(*this, ctx.style, name);
  // When no transition is running, the current theme face is used instead of the transition's last
  // value.
  const TAlphaColor top = top_.Running(ctx.now) ? top_.Value(ctx.now) : rest.top;
  const TAlphaColor bottom = bottom_.Running(ctx.now) ? bottom_.Value(ctx.now) : rest.bottom;
  const float opacity = PaintOpacity(*this);
  ctx.canvas.FillButtonFace(r, radius, top, bottom, StyleColor(ctx.style, name, "border", kDefaultBorder), opacity);
  if (ctx.focused == this) ctx.canvas.DrawFocusRect(r, StyleColor(ctx.style, name, "focus", kFocusColor), radius);
  PaintText(ctx, r, opacity);
}

}  // namespace ui
