/*
 * Runs a countdown on the clock service: changes to Interval or Enabled go through restart, and a
 * due clock calls tick, which raises Timer.
 */
#include "platform/forms/timer.h"

#include "platform/forms/form.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/services.h"

namespace vb {

TimerControl::TimerControl(Form* form, std::string name) : Control(form, std::move(name)) { setVisible(false); }

// VirtualClock keys countdowns by the control's address, so the entry must go before the control
// does.
TimerControl::~TimerControl() { services().clock->stop(*this); }

void TimerControl::setInterval(long ms) {
  interval_ = ms;
  restart();
}

void TimerControl::setEnabled(bool v) {
  Control::setEnabled(v);
  restart();
}

void TimerControl::restart() {
  ClockService& c = *services().clock;
  // Stopped first, so a zero interval, a disabled timer or an unloaded form leaves no countdown
  // running.
  c.stop(*this);
  if (interval_ > 0 && Enabled() && Parent().loaded()) c.start(*this, interval_);
}

bool TimerControl::running() const { return services().clock->running(*this); }

void TimerControl::tick() {
  // Never inside its own handler; a handler guards with Interval = 0.
  if (inTick_ || !Enabled() || interval_ <= 0 || !Parent().loaded()) return;
  // Reset clears the flag even if the handler throws; otherwise later ticks would be dropped.
  inTick_ = true;
  struct Reset {
    bool& b;
    ~Reset() { b = false; }
  } reset{inTick_};
  detail::userAction([this] { Timer.raise(); });
}

}  // namespace vb
