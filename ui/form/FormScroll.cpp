// A form shown in a client area smaller than its layout: the scroll offset,
// the mapping between the window's client area and the model, and the wheel
// and keys that scroll.
#include <algorithm>
#include <cmath>

#include "ui/form/Form.h"

namespace ui {
namespace {

constexpr float kWheelStep = 48;  // logical units per notch: three lines of 16
constexpr float kPageOverlap = 16;  // a page keeps one line of what was shown

float Clamp(float v, float most) { return std::clamp(v, 0.0f, std::max(most, 0.0f)); }

// The least move of [from, to) into [0, span) from `at`; the start wins when it is larger.
float IntoView(float at, float from, float to, float span) {
  if (to - at > span) at = to - span;
  if (from < at) at = from;
  return at;
}

}  // namespace

void Form::SetViewport(TSizeF size) {
  viewport_ = size;
  hasViewport_ = true;
  ScrollTo(scroll_);
}

TSizeF Form::Viewport() const {
  const TSizeF designed = settings_.ClientSize;
  if (!hasViewport_) return designed;
  return {std::min(viewport_.Width, designed.Width), std::min(viewport_.Height, designed.Height)};
}

bool Form::Scrolls() const {
  const TPointF most = MaxScroll();
  return most.X > 0 || most.Y > 0;
}

TPointF Form::MaxScroll() const {
  const TSizeF view = Viewport();
  return {std::max(0.0f, settings_.ClientSize.Width - view.Width),
          std::max(0.0f, settings_.ClientSize.Height - view.Height)};
}

void Form::ScrollTo(TPointF offset) {
  const TPointF most = MaxScroll();
  // Whole device pixels, so the content moves without blurring and native
  // windows stay on the pixels the painting gives them.
  const float scale = Scale();
  const auto whole = [scale](float v) { return std::round(v * scale) / scale; };
  const TPointF next{whole(Clamp(offset.X, most.X)), whole(Clamp(offset.Y, most.Y))};
  if (next.X == scroll_.X && next.Y == scroll_.Y) return;
  scroll_ = next;
  if (window_) window_->Scrolled();
  Invalidate();
}

void Form::ScrollIntoView(const TControl& control) {
  if (!Scrolls()) return;
  const TRectF r = control.AbsoluteRect();
  const TSizeF view = Viewport();
  ScrollTo({IntoView(scroll_.X, r.Left, r.Right, view.Width), IntoView(scroll_.Y, r.Top, r.Bottom, view.Height)});
}

TRectF Form::ModelToClient(const TRectF& r) const {
  return {r.Left - scroll_.X, r.Top - scroll_.Y, r.Right - scroll_.X, r.Bottom - scroll_.Y};
}

bool Form::WheelScroll(const TMouseWheelEvent& e) {
  if (!Scrolls()) return false;
  const float by = -e.Delta * kWheelStep;
  // Shift turns the wheel sideways, as in the system's scrolling windows.
  const bool sideways = (e.Shift & ssShift) != 0 || MaxScroll().Y == 0;
  ScrollTo(sideways ? TPointF{scroll_.X + by, scroll_.Y} : TPointF{scroll_.X, scroll_.Y + by});
  return true;
}

bool Form::KeyScroll(const TKeyEvent& e) {
  if (!Scrolls() || (e.Shift & (ssAlt | ssShift))) return false;
  const bool ctrl = (e.Shift & ssCtrl) != 0;
  const float page = std::max(Viewport().Height - kPageOverlap, kPageOverlap);
  switch (e.Key) {
    case TVirtualKey::PageUp:
      if (ctrl) return false;
      ScrollTo({scroll_.X, scroll_.Y - page});
      return true;
    case TVirtualKey::PageDown:
      if (ctrl) return false;
      ScrollTo({scroll_.X, scroll_.Y + page});
      return true;
    case TVirtualKey::Home:
      if (!ctrl) return false;
      ScrollTo({0, 0});
      return true;
    case TVirtualKey::End:
      if (!ctrl) return false;
      ScrollTo(MaxScroll());
      return true;
    default:
      return false;
  }
}

}  // namespace ui
