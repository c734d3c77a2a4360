#pragma once
#include <string>

#include "ui/core/Animation.h"
#include "ui/core/Control.h"

namespace ui {

// Runs one numeric property of its parent from StartValue to StopValue.
class TFloatAnimation : public TControl {
 public:
  TFloatAnimation();
  std::string PropertyName;
  float Duration = 0.2f;
  float StartValue = 0;
  float StopValue = 1;

  // Starts again from StartValue at `now` (ClockNow() when not given).
  void Start(double now);
  void Start() { Start(ClockNow()); }
  void Stop();
  bool Running() const { return running_; }

  bool Animating(double now) const override { return running_ && anim_.Running(now); }
  void BeforePaint(double now) override;

 private:
  TAnimation anim_;
  bool running_ = false;
};

}  // namespace ui
