#pragma once
// Layer internal: the dispatcher (user actions, posted events), the modal
// stack and the active form.

#include <functional>
#include <memory>
#include <vector>

namespace vb {
class Form;
}

namespace vb::detail {

// Runs a user action: exceptions escaping a handler are reported in a
// message box and the program goes on; End unwinds to the outermost action.
// At the end of the outermost action the posted events run.
void userAction(const std::function<void()>& action, bool fromWindowSystem = false);
int actionDepth();

// Posted events run at DoEvents and after the outermost user action.
// An event posted for an owner is dropped when the owner goes.
void post(std::function<void()> event, const void* owner = nullptr);
void cancelPosted(const void* owner);
void clearPosted();
void flushPosted();
// Checks run before the posted events (bound grids following recordset
// moves made by code).
void addIdleCheck(const void* owner, std::function<void()> check);
void removeIdleCheck(const void* owner);

// The modal forms open, innermost last.
std::vector<Form*>& modalStack();
bool acceptsInput(const Form& f);
Form* activeForm();
void setActiveForm(Form* f);
void formGone(Form* f);

// While one lives, Beep only notes that a beep was asked for; when the
// outermost goes, one beep sounds for them all (a paste of 30 refused
// characters beeps once).
class OneBeep {
 public:
  OneBeep();
  ~OneBeep();
  OneBeep(const OneBeep&) = delete;
  OneBeep& operator=(const OneBeep&) = delete;
};

// Message boxes open now (the 401 rule).
int& openMessageBoxes();

// Forms whose destruction waits until no handler runs.
void bury(std::unique_ptr<Form> f);
void collectGarbage();
void collectGarbage(std::size_t keep);

// The production main window widget (parent of dialogs), if any.
class MainWindowAccess;

}  // namespace vb::detail
