#pragma once
// Timer on the layer's clock (virtual in tests). Setting Interval restarts
// the countdown; 0 stops it. Ticks arrive between handlers, also while a
// modal form is open, and never while the timer's own handler runs.

#include "platform/forms/control.h"

namespace vb {

class Timer : public Control {
 public:
  Timer(Form* form, std::string name);
  ~Timer() override;
  std::string typeName() const override { return "Timer"; }

  long Interval() const { return interval_; }
  void setInterval(long ms);
  // Enabled also starts/stops the countdown (Interval kept).
  void setEnabled(bool v) override;
  bool running() const;

  Event<> Timer_;  // VB's Timer event (named Timer_ beside the class name)

  // Called by the clock when due (layer internal).
  void tick();

 private:
  void restart();
  long interval_ = 0;
  bool inTick_ = false;
};

}  // namespace vb

// Timer events are bound as VB_ON_TIMER(Timer1) -> Timer1_Timer().
#define VB_ON_TIMER(ctl) (ctl).Timer_.connect([this] { this->ctl##_Timer(); })
