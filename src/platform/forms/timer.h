#pragma once
// Timer on the layer's clock (virtual in tests). Setting Interval restarts
// the countdown; 0 stops it. Ticks arrive between handlers, also while a
// modal form is open, and never while the timer's own handler runs.

#include "platform/forms/control.h"

namespace vb {

class TimerControl : public Control {
 public:
  TimerControl(Form* form, std::string name);
  ~TimerControl() override;
  std::string typeName() const override { return "Timer"; }

  long Interval() const { return interval_; }
  void setInterval(long ms);
  // Enabled also starts/stops the countdown (Interval kept).
  void setEnabled(bool v) override;
  bool running() const;

  // VB's Timer event. (The class is TimerControl: vb::Timer() is VB's
  // seconds-since-midnight function.)
  Event<> Timer;

  // Called by the clock when due (layer internal).
  void tick();

 private:
  void restart();
  long interval_ = 0;
  bool inTick_ = false;
};

}  // namespace vb

// VB_ON(Timer1, Timer) binds Timer1_Timer(); VB_ON_TIMER(Timer1) says the same.
#define VB_ON_TIMER(ctl) VB_ON(ctl, Timer)
