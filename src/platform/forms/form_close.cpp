// Closing a window keeps what its fields show: the focused field is left as
// Tab leaves it (LostFocus writes what it holds), and a field that refuses
// (Validate) keeps the window open with its own message. A write that fails
// there (the database refuses it) asks the user whether to close without
// the value: No keeps the window open on the field. When the program ends,
// or what holds the window closes, the window goes without the value and
// the user is told. A button that discards (Cancel, Escape) closes without
// leaving the field.

#include <algorithm>

#include "platform/forms/buttons.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/internal/closing.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/runtime.h"

namespace vb {

ClosingScope::ClosingScope(Form& f, CloseFault how) : form(f) {
  if (form.closing_++ == 0) form.closeHow_ = how;
}

ClosingScope::~ClosingScope() {
  if (--form.closing_ == 0) form.fieldLeftForClose_ = form.droppedForClose_ = false;
  const std::vector<Form*> loaded = loadedForms();
  for (Form* f : others)
    if (std::find(loaded.begin(), loaded.end(), f) != loaded.end() && f->closing_ == 0)
      f->fieldLeftForClose_ = f->droppedForClose_ = false;
}

DiscardingScope::DiscardingScope(Form* f) : form(f) {
  if (form) ++form->discarding_;
}

DiscardingScope::~DiscardingScope() {
  if (form) --form->discarding_;
}

Form::FieldLeave Form::leaveFieldForClose(CloseFault how) {
  // A hidden window shows nothing to keep; a focus move under way finishes
  // by itself.
  if (fieldLeftForClose_ || !visible_ || focusMoving()) return FieldLeave::Left;
  fieldLeftForClose_ = true;  // a leave handler that closes the window again
  try {
    if (activeControl_ && !leaveField(*activeControl_)) {
      fieldLeftForClose_ = false;
      return FieldLeave::Refused;
    }
    for (Control* c : std::vector<Control*>(controls_)) c->beforeFormClose();
  } catch (const std::exception& e) {
    if (asksUser(how) ? goesOnWithout(e) : reportCloseFault(e, how)) {
      droppedForClose_ = true;
      return FieldLeave::Dropped;
    }
    // The user stays on the field; the next close leaves it again.
    fieldLeftForClose_ = false;
    return FieldLeave::Refused;
  }
  return FieldLeave::Left;
}

CloseFault Form::ownClose() const { return isMDIParent() ? CloseFault::ProgramEnds : CloseFault::Ask; }

bool Form::goesOnWithout(const std::exception& e) {
  if (closesWithoutValue()) return true;
  if (!reportCloseFault(e, closing_ > 0 ? closeHow_ : CloseFault::Ask)) return false;
  if (closing_ > 0) droppedForClose_ = true;
  return true;
}

bool Form::leaveOtherWindowsForClose(std::vector<Form*>& left) {
  for (Form* f : loadedForms()) {
    if (f == this || f->fieldLeftForClose_) continue;
    left.push_back(f);  // its flag goes with this close, however it ends
    if (f->leaveFieldForClose(CloseFault::ProgramEnds) == FieldLeave::Refused) return false;
  }
  return true;
}

void Form::closeBox() {
  detail::userAction([this] {
    // A window under a modal one takes no close request, as the window
    // system ignores it: the main window's too, so nothing typed in the
    // modal window is lost behind it.
    if (!loaded_ || !detail::acceptsInput(*this)) return;
    {
      ClosingScope closing(*this, ownClose());
      if (closeBoxButton_ && closeBoxButton_->discards()) {
        closeBoxButton_->press();
      } else {
        if (leaveFieldForClose(ownClose()) == FieldLeave::Refused) return;
        if (closeBoxButton_) closeBoxButton_->press();
        else Unload();
      }
    }
    // A window closed by its close box opens again on its first control.
    if (!visible_) activeControl_ = nullptr;
  });
}

void Form::closingClick(Control& button, bool focus) {
  auto* b = dynamic_cast<CommandButton*>(&button);
  const CloseFault how = b && b->endsEdit() ? CloseFault::AskEndingEdit : ownClose();
  ClosingScope closing(*this, how);
  if (leaveFieldForClose(how) == FieldLeave::Refused) return;
  if (focus && button.canTakeFocus() && !button.hasFocus()) moveFocus(&button, false, false);
  button.performClick();
}

}  // namespace vb
