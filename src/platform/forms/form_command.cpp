// A toolbar button or a menu item takes no focus, yet its command acts on
// what the window shows: the focused field is left first, as a click on a
// button leaves it (Validate, LostFocus with its write, a grid's pending
// row), and a refusal stops the command. The field keeps the focus, so the
// user types on. What a command's leave kept is not kept again: until the
// field shows another value or is left otherwise, the next command, and the
// focus moving on (Form::moveFocus), find it left already. A close leaves it
// again (form_close.cpp).

#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/forms/control.h"
#include "platform/forms/form.h"

namespace vb {

Form::Command::Command(Form& target, const Control* source) : form_(target) {
  Control* c = form_.activeControl_;
  if (!c || c == source || !form_.loaded_ || !form_.visible_ || form_.focusMoving()) return;
  if (!form_.fieldLeftUnchanged(c) && !form_.leaveField(*c)) {
    goOn_ = false;
    return;
  }
  left_ = c;
  if (form_.activeControl_ == c) form_.markFieldLeft(c);
}

// What the command put in the field (the next recipe's servings) is stored
// already: it is not the user's to keep.
Form::Command::~Command() {
  if (left_ && form_.loaded_ && form_.activeControl_ == left_ && form_.fieldLeftForCommand_ == left_)
    form_.markFieldLeft(left_);
}

void Form::markFieldLeft(Control* c) {
  fieldLeftForCommand_ = c;
  fieldValueLeft_ = c ? c->fieldValue() : std::nullopt;
}

void Form::forgetFieldLeft(const Control* c) {
  if (c == fieldLeftForCommand_) markFieldLeft(nullptr);
}

bool Form::fieldLeftUnchanged(const Control* c) const {
  return c && c == fieldLeftForCommand_ && fieldValueLeft_ && c->fieldValue() == fieldValueLeft_;
}

Form& Form::commandTarget() {
  if (!isMDIParent()) return *this;
  auto* area = nativeWindow() ? static_cast<QWidget*>(nativeWindow())->findChild<QMdiArea*>() : nullptr;
  if (!area) return *this;
  // The child on top is the one the user works in, also while another
  // window (a tool window) is the active one.
  const QList<QMdiSubWindow*> stacked = area->subWindowList(QMdiArea::StackingOrder);
  for (auto it = stacked.rbegin(); it != stacked.rend(); ++it)
    for (Form* f : loadedForms())
      if (f != this && f->Visible() && f->nativeWindow() == static_cast<void*>(*it)) return *f;
  return *this;
}

}  // namespace vb
