/*
 * Implements command buttons, check boxes and option buttons on top of Qt widgets. The control
 * object holds the caption and value, and syncView copies them to the widget, so state flows from
 * control to widget. Keys arrive through applyKey, which ends in the same click routines that
 * program code can call. Those routines raise the Click event, for check boxes and option buttons
 * after the new value is in place.
 */
#include "platform/forms/buttons.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include "platform/forms/form.h"
#include "platform/forms/internal/closing.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/internal/tab_order.h"
#include "platform/forms/internal/view.h"
#include "platform/forms/label.h"
#include "platform/forms/runtime.h"

namespace vb {

namespace {
// Qt shows "&&" as "&" and underlines the access key, as VB does. The
// form handles the key itself (Validate, the button's Click), so the
// button keeps no shortcut of its own.
void setButtonText(QAbstractButton* b, const std::string& caption) {
  b->setText(detail::qs(caption));
  // Qt's setText derives a shortcut from the "&" in the caption, so the shortcut has to be cleared
  // after it.
  b->setShortcut(QKeySequence());
}
}  // namespace

// ---- CommandButton ------------------------------------------------------------

CommandButton::CommandButton(Form* form, std::string name) : Control(form, std::move(name)) {
  auto* b = new QPushButton();
  // Otherwise Qt could make a button in a dialog the default by itself, against what
  // syncDefaultFrame decides.
  b->setAutoDefault(false);
  setView(std::make_unique<detail::View>(b));
  detail::routeInput(this, b, detail::InputFilter::Mouse::Click);
}

void CommandButton::setCaption(const std::string& c) {
  caption_ = c;
  syncView();
}

bool CommandButton::trySetCaption(const std::string& c) {
  setCaption(c);
  return true;
}

void CommandButton::setDefault(bool v) {
  default_ = v;
  syncView();
}

void CommandButton::ShowWhatsThis() { services().help->whatsThis(WhatsThisHelpID()); }

void CommandButton::press() {
  // A hidden or disabled button ignores the press, whether it or one of its containers is
  // disabled.
  if (!isShown() || !isEnabledInTree()) return;
  // A button that counts as closing the form leaves its click to the form.
  if (clicksAsClose()) Parent().closingClick(*this);
  else performClick();
}

void CommandButton::performClick() {
  // The scope object has to live until the Click handlers return. It gets a null form when the
  // button does not discard.
  DiscardingScope discarding(discards() ? &Parent() : nullptr);
  Click.raise();
}

bool CommandButton::applyKey(int KeyCode, int Shift, int KeyAscii) {
  // Mask 6 covers Ctrl (2) and Alt (4), so with either held the key is not taken. Enter is known
  // by its character 13, Space by its key code 32.
  if (Shift & 6 || (KeyAscii != 13 && KeyCode != 32)) return false;
  press();
  return true;
}

void CommandButton::syncView() {
  if (auto* b = qobject_cast<QPushButton*>(view() ? view()->widget() : nullptr)) setButtonText(b, caption_);
  syncDefaultFrame();
}

void CommandButton::syncDefaultFrame() {
  auto* b = qobject_cast<QPushButton*>(view() ? view()->widget() : nullptr);
  if (!b) return;
  Control* focused = Parent().ActiveControl();
  // While a command button has the focus, it alone shows the default frame. Otherwise the frame
  // goes to the button marked as default.
  b->setDefault(dynamic_cast<CommandButton*>(focused) ? focused == this : default_);
}

// ---- CheckBox -------------------------------------------------------------------

CheckBox::CheckBox(Form* form, std::string name) : Control(form, std::move(name)) {
  auto* b = new QCheckBox();
  setView(std::make_unique<detail::View>(b));
  detail::routeInput(this, b, detail::InputFilter::Mouse::Click);
}

void CheckBox::setValue(int v) {
  // Setting the same value again raises no Click, which also ends the recursion when a Click
  // handler sets the value it was called for.
  if (v == value_) return;
  value_ = v;
  syncView();
  Click.raise();
}

void CheckBox::setCaption(const std::string& c) {
  caption_ = c;
  syncView();
}

bool CheckBox::trySetCaption(const std::string& c) {
  setCaption(c);
  return true;
}

// A grayed box becomes checked, just as an unchecked one does.
void CheckBox::performClick() { setValue(value_ == vbChecked ? vbUnchecked : vbChecked); }

bool CheckBox::applyKey(int KeyCode, int, int) {
  if (KeyCode != 32) return false;
  performClick();
  return true;
}

void CheckBox::syncView() {
  if (auto* b = qobject_cast<QCheckBox*>(view() ? view()->widget() : nullptr)) {
    setButtonText(b, caption_);
    b->setTristate(value_ == vbGrayed);
    b->setCheckState(value_ == vbChecked ? Qt::Checked : value_ == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
  }
}

// ---- OptionButton ----------------------------------------------------------------

OptionButton::OptionButton(Form* form, std::string name) : Control(form, std::move(name)) {
  auto* b = new QRadioButton();
  b->setAutoExclusive(false);  // the group rule is ours
  setView(std::make_unique<detail::View>(b));
  detail::routeInput(this, b, detail::InputFilter::Mouse::Click);
}

// Turning a button off raises no Click and selects no other, so a group can be left with none
// selected.
void OptionButton::setValue(bool v) {
  if (!v) {
    if (value_) {
      value_ = false;
      syncView();
    }
    return;
  }
  if (value_) return;
  // Buttons in one container form one group.
  for (Control* c : Parent().Controls())
    if (auto* o = dynamic_cast<OptionButton*>(c); o && o != this && o->container() == container() && o->value_) {
      // The others are cleared directly and without a Click of their own, before this button
      // raises its Click, so a handler finds one button selected.
      o->value_ = false;
      o->syncView();
    }
  value_ = true;
  syncView();
  Click.raise();
}

void OptionButton::setCaption(const std::string& c) {
  caption_ = c;
  syncView();
}

bool OptionButton::trySetCaption(const std::string& c) {
  setCaption(c);
  return true;
}

double OptionButton::CaptionWidth() const {
  auto* b = qobject_cast<QRadioButton*>(view() ? view()->widget() : nullptr);
  // The widget's preferred width comes in pixels and is converted to twips. Without a widget the
  // control's own width is returned.
  return b ? detail::twips(b->sizeHint().width()) : Width();
}

void OptionButton::performClick() {
  if (value_) Click.raise();  // a click on the selected button still clicks
  else setValue(true);
}

bool OptionButton::applyKey(int KeyCode, int Shift, int) {
  if (Shift & 6) return false;
  if (KeyCode == 32) {
    performClick();
    return true;
  }
  // Left (37) and Up (38) step back, Right (39) and Down (40) step forward.
  const int step = KeyCode == 37 || KeyCode == 38 ? -1 : KeyCode == 39 || KeyCode == 40 ? 1 : 0;
  if (step == 0) return false;
  const std::vector<OptionButton*> group = detail::optionGroup(*this);
  const auto at = std::find(group.begin(), group.end(), this);
  if (at == group.end()) return true;
  const auto n = static_cast<long>(group.size());
  // Adding n keeps the index from going negative, so the selection wraps: from 0 back in a group
  // of three, (0 - 1 + 3) % 3 gives 2.
  OptionButton* next = group[static_cast<std::size_t>(((at - group.begin()) + step + n) % n)];
  // The click follows only if the focus could move, and a group of one does nothing. The arrow key
  // counts as handled either way.
  if (next != this && next->focus()) next->performClick();
  return true;
}

void OptionButton::syncView() {
  if (auto* b = qobject_cast<QRadioButton*>(view() ? view()->widget() : nullptr)) {
    setButtonText(b, caption_);
    b->setChecked(value_);
  }
}

}  // namespace vb
