/*
 * Holds the state that controls share and passes it on to the Qt widget once there is one; without
 * a view the setters just store. User input enters through click, dblClick, pressKey and typeText,
 * which run inside userAction, get the focus onto the control first and then hand over to the
 * perform methods or the form's key dispatcher. The focus belongs to the form: this code asks for
 * it with moveFocus and reads it from ActiveControl. A control registers with its form when built
 * and unregisters when destroyed, so the form has to outlive it.
 */
#include "platform/forms/control.h"

#include "platform/forms/form.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/internal/typed_paste.h"
#include "platform/forms/internal/view.h"
#include "platform/forms/runtime.h"
#include "platform/vb/error.h"

namespace vb {

Control::Control(Form* form, std::string name) : form_(form), name_(std::move(name)) {
  font_ = form->Font();
  // The derived part is not built yet, so registration must not call the control's virtual
  // methods; typeName is still pure here.
  form->registerControl(this);
  // First of its handlers: any leave of the field is newer than a command's.
  LostFocus.connect([this] { form_->forgetFieldLeft(this); });
}

Control::~Control() {
  form_->unregisterControl(this);
}

void Control::setView(std::unique_ptr<detail::View> v) {
  view_ = std::move(v);
  if (QWidget* w = view_ ? view_->widget() : nullptr) {
    w->setParent(container_ && container_->contentView() ? container_->contentView()->content()
                                                         : form_->contentView()->content());
    w->setFont(detail::toQFont(font_));
    // ClickFocus leaves the widget out of Qt's own Tab chain, so Tab order stays with the form.
    w->setFocusPolicy(canTakeFocus() ? Qt::ClickFocus : Qt::NoFocus);
    applyGeometry();
    // setParent hides a widget, so visibility has to be applied after it; setContainer does the
    // same.
    w->setVisible(visible_);
  }
}

void Control::applyGeometry() {
  if (!view_) return;
  detail::placeWidget(view_->widget(), left_, top_, width_, height_);
  placed();
}

void Control::setLeft(double v) { left_ = v, applyGeometry(); }
void Control::setTop(double v) { top_ = v, applyGeometry(); }
void Control::setWidth(double v) { width_ = v, applyGeometry(); }
void Control::setHeight(double v) { height_ = v, applyGeometry(); }

void Control::setMeasuredSize(double w, double h) {
  // Writes both fields directly, so a subclass's setWidth or setHeight does not run for a measured
  // size, and the widget is placed once.
  width_ = w, height_ = h;
  applyGeometry();
}

void Control::Move(double left, double top, double width, double height) {
  left_ = left, top_ = top;
  // Zero is a real size; just a negative value, such as the default -1, keeps the old one.
  if (width >= 0) width_ = width;
  if (height >= 0) height_ = height;
  applyGeometry();
}

void Control::setVisible(bool v) {
  visible_ = v;
  if (view_ && view_->widget()) view_->widget()->setVisible(v);
}

void Control::setEnabled(bool v) {
  enabled_ = v;
  if (view_ && view_->widget()) view_->widget()->setEnabled(v);
}

bool Control::isShown() const {
  // Climbs from container to container until one has no control of its own, as a form, and then
  // asks the form itself.
  for (const Control* c = this; c; c = c->container_ ? c->container_->asControl() : nullptr)
    if (!c->visible_) return false;
  return form_->Visible();
}

bool Control::isEnabledInTree() const {
  for (const Control* c = this; c; c = c->container_ ? c->container_->asControl() : nullptr)
    if (!c->enabled_) return false;
  return true;
}

void Control::setToolTipText(const std::string& v) {
  toolTip_ = v;
  if (view_ && view_->widget()) view_->widget()->setToolTip(detail::qs(v));
}

void Control::setBackColor(long c) { backColor_ = c, syncView(); }
void Control::setForeColor(long c) { foreColor_ = c, syncView(); }

void Control::setFont(const vb::Font& f) {
  font_ = f;
  if (view_ && view_->widget()) view_->widget()->setFont(detail::toQFont(f));
  syncView();
}

bool Control::trySetCaption(const std::string&) { return false; }

bool Control::trySetFont(const vb::Font& f) {
  try {
    setFont(f);
    return true;
  } catch (...) {
    return false;
  }
}

void Control::setContainer(Container& c) {
  container_ = &c;
  if (view_ && view_->widget() && c.contentView()) {
    view_->widget()->setParent(c.contentView()->content());
    applyGeometry();
    view_->widget()->setVisible(visible_);
  }
  form_->controlsChanged();
}

void Control::SetFocus() {
  // Code gets an error here where focus(), the user's way, returns false; focus() also asks
  // whether the form accepts input.
  if (!canTakeFocus() || !isShown() || !isEnabledInTree())
    vb::raise(err::InvalidProcedureCall, "Invalid procedure call or argument");
  form_->moveFocus(this);
}

bool Control::hasFocus() const { return form_->ActiveControl() == this; }

bool Control::pasting() const { return detail::pastingInto() == this; }

void Control::Refresh() {
  syncView();
  if (view_ && view_->widget()) view_->widget()->repaint();
}

bool Control::focus() {
  if (!canTakeFocus() || !isShown() || !isEnabledInTree()) return false;
  if (!detail::acceptsInput(*form_)) return false;
  return form_->moveFocus(this);
}

void Control::click() {
  detail::userAction([this] {
    if (!isShown() || !isEnabledInTree() || !detail::acceptsInput(*form_)) return;
    // This comes before the focus move because the form handles leaving the field for a closing
    // button; moving the focus first would treat it as an ordinary leave.
    if (clicksAsClose()) return form_->closingClick(*this, true);
    // A refused move, as when Validate cancels, drops the click. causesValidation lets a
    // discarding button take the focus without that check.
    if (canTakeFocus() && !hasFocus() && !form_->moveFocus(this, causesValidation())) return;
    performClick();
  });
}

void Control::dblClick() {
  detail::userAction([this] {
    if (!isShown() || !isEnabledInTree() || !detail::acceptsInput(*form_)) return;
    if (canTakeFocus() && !hasFocus() && !form_->moveFocus(this)) return;
    performDblClick();
  });
}

void Control::pressKey(int KeyCode, int Shift) {
  detail::userAction([&] {
    // Without the focus the key is dropped, since the form would send it to another control.
    if (!hasFocus() && !focus()) return;
    form_->pressKey(KeyCode, Shift);
  });
}

void Control::typeText(const std::string& text) {
  detail::userAction([&] {
    if (!hasFocus() && !focus()) return;
    std::size_t i = 0;
    while (i < text.size()) {
      // The lead byte of a UTF-8 character gives its length, so a character goes out as one key
      // press: "é" is C3 A9, and C3 is at least C0 but below E0, giving n = 2. A character cut off
      // at the end is sent as far as it goes, and i then passes the size and ends the loop.
      std::size_t n = 1;
      const unsigned char b = static_cast<unsigned char>(text[i]);
      if (b >= 0xF0) n = 4;
      else if (b >= 0xE0) n = 3;
      else if (b >= 0xC0) n = 2;
      std::string ch = text.substr(i, n);
      i += n;
      if (ch == "\r" && i < text.size() && text[i] == '\n') ++i;  // CR LF is one Enter
      if (ch == "\r" || ch == "\n") {
        form_->pressKey(13, 0, "");
      } else if (ch == "\t") {
        form_->pressKey(9, 0, "");
      } else if (ch == "\b") {
        form_->pressKey(8, 0, "");
      } else {
        // Letters share the upper-case key code: 'b' gives 98 - 97 + 65 = 66 with shift 0, 'B'
        // gives 66 with shift 1. Other characters, apart from digits and space, keep code 0 and
        // are carried by ch alone.
        int code = 0, shift = 0;
        if (n == 1 && ch[0] >= 'a' && ch[0] <= 'z') code = ch[0] - 'a' + 65;
        if (n == 1 && ch[0] >= 'A' && ch[0] <= 'Z') code = ch[0], shift = 1;
        if (n == 1 && ch[0] >= '0' && ch[0] <= '9') code = ch[0];
        if (ch == " ") code = 32;
        form_->pressKey(code, shift, ch);
      }
      // A key can move the focus; the rest is then dropped instead of landing in another field, so
      // "a", Tab, "b" does not type the b here once Tab has moved on.
      if (!hasFocus()) break;
    }
  });
}

void Control::copyDesignFrom(const Control& o) {
  // The container comes first, as the position copied next is relative to it. Visibility, tab
  // index and array index are not copied.
  if (o.container_) setContainer(*o.container_);
  Move(o.left_, o.top_, o.width_, o.height_);
  setFont(o.font_);
  enabled_ = o.enabled_;
  backColor_ = o.backColor_;
  foreColor_ = o.foreColor_;
  tag_ = o.tag_;
  helpContextId_ = o.helpContextId_;
  tabStop_ = o.tabStop_;
  syncView();
}

bool Control::applyKey(int, int, int) { return false; }

void Control::syncView() {}

}  // namespace vb

namespace vb {
void Control::setAlign(int a) {
  // Stores the value without placing the control; the form is told so that it can lay out again.
  align_ = a;
  form_->controlsChanged();
}
}  // namespace vb
