// Closing a window keeps what its fields show: the focused field is left as
// Tab leaves it (LostFocus writes what it holds), and a field that refuses
// (Validate) keeps the window open with its own message. A write that fails
// there (the database refuses it) is reported and keeps the window open too,
// except when the program ends: then it ends without the value. A button
// that discards (Cancel, Escape) closes without leaving the field.

#include <algorithm>

#include "platform/forms/buttons.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/internal/closing.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/runtime.h"

namespace vb {

ClosingScope::ClosingScope(Form& f) : form(f) { ++form.closing_; }

ClosingScope::~ClosingScope() {
  if (--form.closing_ == 0) form.fieldLeftForClose_ = false;
  const std::vector<Form*> loaded = loadedForms();
  for (Form* f : others)
    if (std::find(loaded.begin(), loaded.end(), f) != loaded.end() && f->closing_ == 0) f->fieldLeftForClose_ = false;
}

DiscardingScope::DiscardingScope(Form* f) : form(f) {
  if (form) ++form->discarding_;
}

DiscardingScope::~DiscardingScope() {
  if (form) --form->discarding_;
}

Form::FieldLeave Form::leaveFieldForClose(bool programEnds) {
  // A hidden window shows nothing to keep; a focus move under way finishes
  // by itself.
  if (fieldLeftForClose_ || !visible_ || focusMoving()) return FieldLeave::Left;
  fieldLeftForClose_ = true;  // a leave handler that closes the window again
  try {
    if (Control* c = activeControl_) {
      bool cancel = false;
      if (!c->beforeFocusLeaves()) cancel = true;
      else c->Validate.raise(cancel);
      if (cancel) {
        fieldLeftForClose_ = false;
        return FieldLeave::Refused;
      }
      c->LostFocus.raise();
    }
    for (Control* c : std::vector<Control*>(controls_)) c->beforeFormClose();
  } catch (const std::exception& e) {
    // The program that ends leaves the field once; a window that stays
    // leaves it again at its next close.
    if (!programEnds) fieldLeftForClose_ = false;
    reportCloseFault(e, programEnds);
    return FieldLeave::Failed;
  }
  return FieldLeave::Left;
}

bool Form::closeGoesOn(FieldLeave leave) const {
  return leave == FieldLeave::Left || (leave == FieldLeave::Failed && isMDIParent());
}

bool Form::leaveOtherWindowsForClose(std::vector<Form*>& left) {
  for (Form* f : loadedForms()) {
    if (f == this || f->fieldLeftForClose_) continue;
    left.push_back(f);  // its flag goes with this close, however it ends
    if (f->leaveFieldForClose(true) == FieldLeave::Refused) return false;
  }
  return true;
}

void Form::closeBox() {
  detail::userAction([this] {
    if (!loaded_ || !detail::acceptsInput(*this)) return;
    {
      ClosingScope closing(*this);
      if (closeBoxButton_ && closeBoxButton_->discards()) {
        closeBoxButton_->press();
      } else {
        if (!closeGoesOn(leaveFieldForClose(isMDIParent()))) return;
        if (closeBoxButton_) closeBoxButton_->press();
        else Unload();
      }
    }
    // A window closed by its close box opens again on its first control.
    if (!visible_) activeControl_ = nullptr;
  });
}

}  // namespace vb
