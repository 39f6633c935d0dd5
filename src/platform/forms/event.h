#pragma once
// VB events as plain synchronous calls. A form binds its `control_Event`
// member functions in design(); raising calls them in binding order with
// VB's by-reference arguments.

#include <functional>
#include <utility>
#include <vector>

namespace vb {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  void connect(Handler h) { handlers_.push_back(std::move(h)); }
  bool connected() const { return !handlers_.empty(); }
  void disconnectAll() { handlers_.clear(); }

  // Calls every handler; exceptions propagate to the caller (the code that
  // raised the event, or the layer's top-level dispatcher for user input).
  template <class... A>
  void raise(A&&... args) const {
    auto copy = handlers_;  // a handler may bind more handlers
    for (auto& h : copy) h(std::forward<A>(args)...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace vb

// Binds a handler named control_Event to the control's event, e.g.
// VB_ON(cmdOK, Click) calls cmdOK_Click(); VB_ON(txEdit, KeyPress) calls
// txEdit_KeyPress(KeyAscii).
#define VB_ON(ctl, ev) \
  (ctl).ev.connect([this](auto&&... a) { this->ctl##_##ev(std::forward<decltype(a)>(a)...); })

// Binds a handler of a control array: the handler gets `int Index` first,
// also for elements loaded later.
#define VB_ON_ARRAY(arr, ev)                                                                      \
  (arr).bind([this](auto& element, int Index) {                                                  \
    element.ev.connect([this, Index](auto&&... a) { this->arr##_##ev(Index, std::forward<decltype(a)>(a)...); }); \
  })
