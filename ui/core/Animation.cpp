/*
 * Provides steady-clock seconds, linear progress over a duration, and colours that blend from what
 * is shown towards each new target.
 */
#include "ui/core/Animation.h"

#include <algorithm>
#include <chrono>

#include "ui/core/Color.h"

namespace ui {

double ClockNow() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void TAnimation::Start(double now, double durationSeconds) {
  start_ = now;
  duration_ = durationSeconds;
  running_ = true;
}

float TAnimation::Progress(double now) const {
  // A stopped animation, or a zero or negative duration, reads as finished, so values jump
  // straight to their end.
  if (!running_ || duration_ <= 0) return 1.0f;
  return static_cast<float>(std::clamp((now - start_) / duration_, 0.0, 1.0));
}

bool TAnimation::Running(double now) const { return running_ && duration_ > 0 && now - start_ < duration_; }

void TColorTransition::SetTarget(TAlphaColor target, double now, double durationSeconds) {
  // Repeating the current target is ignored, so a glide already under way is not restarted.
  if (target == to_) return;
  from_ = Value(now);  // a reversal mid-way starts from where the colour is now
  to_ = target;
  anim_.Start(now, durationSeconds);
}

TAlphaColor TColorTransition::Value(double now) const { return InterpolateColor(from_, to_, anim_.Progress(now)); }

}  // namespace ui
