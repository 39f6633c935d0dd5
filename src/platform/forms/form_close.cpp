// Closing a window keeps what its fields show: the focused field is left as
// Tab leaves it (LostFocus writes what it holds), and a field that refuses
// (Validate) keeps the window open with its own message.

#include <algorithm>

#include "platform/forms/buttons.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/internal/closing.h"
#include "platform/forms/internal/runtime_state.h"

namespace vb {

ClosingScope::ClosingScope(Form& f) : form(f) { ++form.closing_; }

ClosingScope::~ClosingScope() {
  if (--form.closing_ == 0) form.fieldLeftForClose_ = false;
  const std::vector<Form*> loaded = loadedForms();
  for (Form* f : others)
    if (std::find(loaded.begin(), loaded.end(), f) != loaded.end() && f->closing_ == 0) f->fieldLeftForClose_ = false;
}

bool Form::leaveFieldForClose() {
  // A hidden window shows nothing to keep; a focus move under way finishes
  // by itself.
  if (fieldLeftForClose_ || !visible_ || focusMoving()) return true;
  fieldLeftForClose_ = true;  // a leave handler that closes the window again
  if (Control* c = activeControl_) {
    bool cancel = false;
    if (!c->beforeFocusLeaves()) cancel = true;
    else c->Validate.raise(cancel);
    if (cancel) {
      fieldLeftForClose_ = false;
      return false;
    }
    c->LostFocus.raise();
  }
  for (Control* c : std::vector<Control*>(controls_)) c->beforeFormClose();
  return true;
}

bool Form::leaveOtherWindowsForClose(std::vector<Form*>& left) {
  for (Form* f : loadedForms()) {
    if (f == this || f->fieldLeftForClose_) continue;
    if (!f->leaveFieldForClose()) return false;
    left.push_back(f);
  }
  return true;
}

void Form::closeBox() {
  detail::userAction([this] {
    if (!loaded_ || !detail::acceptsInput(*this)) return;
    {
      ClosingScope closing(*this);
      if (!leaveFieldForClose()) return;
      if (closeBoxButton_) closeBoxButton_->press();
      else Unload();
    }
    // A window closed by its close box opens again on its first control.
    if (!visible_) activeControl_ = nullptr;
  });
}

}  // namespace vb
