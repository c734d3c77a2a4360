/*
 * Sets the parent's named numeric property each frame, interpolating linearly from StartValue to
 * StopValue.
 */
#include "ui/controls/FloatAnimation.h"

namespace ui {

TFloatAnimation::TFloatAnimation() : TControl("floatanimation") { HitTest = false; }

void TFloatAnimation::Start(double now) {
  running_ = true;
  anim_.Start(now, Duration);
  // The start value is applied at once, so the first frame does not show a stale value.
  if (TControl* p = Parent()) p->SetFloatProperty(PropertyName, StartValue);
  Repaint();
}

void TFloatAnimation::Stop() {
  running_ = false;
  anim_.Stop();
}

void TFloatAnimation::BeforePaint(double now) {
  if (!running_) return;
  const float t = anim_.Progress(now);
  // StartValue 0, StopValue 10 and progress 0.25 give 2.5.
  if (TControl* p = Parent()) p->SetFloatProperty(PropertyName, StartValue + (StopValue - StartValue) * t);
  // The final value is applied before running_ drops.
  if (t >= 1.0f) running_ = false;
}

}  // namespace ui
