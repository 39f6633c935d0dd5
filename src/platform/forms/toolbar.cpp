/*
 * Keeps a row of buttons whose state lives in Button objects and is mirrored into one QAction per
 * button on a QToolBar. State flows one way: a Button setter stores its value, then has the
 * toolbar copy it into the action. Mouse clicks, the keyboard and code all meet in clickButton,
 * which checks the button, toggles it if needed and raises ButtonClick. Buttons count from 1 while
 * the action list counts from 0, and both stay in the same order.
 */
#include "platform/forms/toolbar.h"

#include <QAction>
#include <QEvent>
#include <QLayout>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include "platform/forms/form.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/internal/view.h"
#include "platform/forms/picture_qt.h"
#include "platform/vb/error.h"

namespace vb {

// The comma stores the value before the owner is told, because buttonChanged reads it back from
// the button.
void Button::setCaption(const std::string& c) { caption_ = c, owner_->buttonChanged(*this); }
void Button::setToolTipText(const std::string& t) { toolTip_ = t, owner_->buttonChanged(*this); }
void Button::setEnabled(bool v) { enabled_ = v, owner_->buttonChanged(*this); }
void Button::setVisible(bool v) { visible_ = v, owner_->buttonChanged(*this); }
void Button::setValue(int v) { value_ = v, owner_->buttonChanged(*this); }
// A separator needs another kind of action than a push button, so a new style replaces the action
// instead of updating it.
void Button::setStyle(int s) {
  if (s == style_) return;
  style_ = s;
  owner_->replaceAction(*this);
}
void Button::setWidth(double w) { width_ = w, owner_->buttonChanged(*this); }
void Button::setImage(int i) { image_ = i, owner_->buttonChanged(*this); }

// One action per button, in button order (a separator is a widget action
// holding a spacer).
struct Toolbar::Actions {
  // QPointer turns null when Qt deletes the action, so of() then gives nullptr and not a dangling
  // pointer.
  std::vector<QPointer<QAction>> list;
  QAction* of(const Button& b) const {
    // Button 3 is list[2]. A button not appended yet has an index past the end and gives nullptr.
    const auto i = static_cast<std::size_t>(b.Index() - 1);
    return i < list.size() ? list[i].data() : nullptr;
  }
};

namespace {
// The keyboard's button shows while the toolbar's widget has the focus.
class ToolbarFocus : public QObject {
 public:
  ToolbarFocus(Toolbar* bar, QObject* parent) : QObject(parent), bar_(bar) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) bar_->showCurrent(true);
    if (e->type() == QEvent::FocusOut) bar_->showCurrent(false);
    return false;
  }

 private:
  Toolbar* bar_;
};
}  // namespace

Toolbar::Toolbar(Form* form, std::string name) : Control(form, std::move(name)), actions_(std::make_unique<Actions>()) {
  setTabStop(false);
  auto* t = new QToolBar();
  t->setFocusPolicy(Qt::NoFocus);
  t->setIconSize(QSize(16, 16));
  t->setToolButtonStyle(Qt::ToolButtonTextOnly);  // icons once an image list is set
  setView(std::make_unique<detail::View>(t));
  setHeight(390);
  detail::routeInput(this, t, detail::InputFilter::Mouse::Pass);  // keys, once focused
  // The filter is a child of the tool bar, so it is destroyed along with it.
  t->installEventFilter(new ToolbarFocus(this, t));
}

Toolbar::~Toolbar() = default;

Button& Toolbar::addButton(const std::string& key, int style, int image, const std::string& toolTip) {
  // The button is held by pointer, so the reference returned here survives later growth of the
  // vector.
  buttons_.push_back(std::make_unique<Button>(this, buttonCount() + 1));
  Button& b = *buttons_.back();
  // These setters reach the toolbar before the button has an action, so they only store;
  // appendAction then builds the action once from the final state.
  b.setKey(key);
  b.setStyle(style);
  b.setImage(image);
  b.setToolTipText(toolTip);
  appendAction(b);
  return b;
}

void Toolbar::setImageList(ImageList* l) {
  imageList_ = l;
  syncView();
}

Button& Toolbar::Buttons(int index) {
  if (index < 1 || index > buttonCount()) vb::raise(35600, "Index out of bounds");
  return *buttons_[static_cast<std::size_t>(index - 1)];
}

Button& Toolbar::Buttons(const std::string& key) {
  // An empty key matches nothing, even a button without a key. With duplicate keys the first
  // button wins.
  for (auto& b : buttons_)
    if (!key.empty() && b->Key() == key) return *b;
  vb::raise(35601, "Element not found");
}

void Toolbar::clickButton(int index) {
  detail::userAction([this, index] {
    if (!isShown() || !isEnabledInTree() || !detail::acceptsInput(Parent())) return;
    Button& b = Buttons(index);
    if (!b.Enabled() || !b.Visible() || b.Style() == tbrSeparator) return;
    Form::Command command(Parent(), this);
    if (!command.goOn()) return;
    // The toggle comes before the event, so a handler reads the new Value; setValue also updates
    // the action's check mark.
    if (b.Style() == tbrCheck) b.setValue(b.Value() == tbrPressed ? tbrUnpressed : tbrPressed);
    ButtonClick.raise(b);
  });
}

void Toolbar::clickButton(const std::string& key) { clickButton(Buttons(key).Index()); }

namespace {
QToolBar* barOf(const detail::View* v) { return qobject_cast<QToolBar*>(v ? v->widget() : nullptr); }

// The toolbar shows a new or re-shown button only when its layout runs, which
// Qt defers to the event loop and skips while the window is hidden: run it now.
void relayout(QToolBar* t) {
  if (QLayout* l = t ? t->layout() : nullptr) {
    l->invalidate();
    l->activate();
  }
}
}  // namespace

void Toolbar::buttonChanged(Button& b) {
  QAction* a = actions_->of(b);
  if (!a) return;  // not built yet: addButton builds it
  // Only a real change of visibility pays for a layout run.
  if (a->isVisible() != b.Visible()) {
    a->setVisible(b.Visible());
    relayout(barOf(view()));
  }
  if (b.Style() == tbrSeparator) {
    auto* wa = qobject_cast<QWidgetAction*>(a);
    QWidget* spacer = wa ? wa->defaultWidget() : nullptr;
    // A width that converts to fewer than 6 pixels is drawn as 6, so a separator with the default
    // width 0 still leaves a gap.
    const int w = std::max(6, detail::px(b.Width()));
    if (spacer && spacer->width() != w) {
      spacer->setFixedWidth(w);
      relayout(barOf(view()));
    }
    return;
  }
  a->setText(detail::qs(b.Caption()));
  a->setToolTip(detail::qs(b.ToolTipText()));
  a->setEnabled(b.Enabled());
  // Checkable goes first, as only a checkable action can be checked. setChecked does not emit
  // triggered, so mirroring the state never counts as a click.
  a->setCheckable(b.Style() == tbrCheck);
  a->setChecked(b.Value() == tbrPressed);
  // An image number outside 1 to imageCount, or no image list, clears the icon.
  if (imageList_ && b.Image() >= 1 && b.Image() <= imageList_->imageCount())
    a->setIcon(QIcon(QPixmap::fromImage(detail::imageOf(imageList_->ListImages(b.Image())))));
  else
    a->setIcon(QIcon());
}

namespace {
QAction* newAction(QToolBar* t, const Button& b) {
  if (b.Style() == tbrSeparator) {
    auto* wa = new QWidgetAction(t);
    wa->setDefaultWidget(new QWidget());
    return wa;
  }
  return new QAction(t);
}
}  // namespace

void Toolbar::appendAction(Button& b, bool layoutNow) {
  QToolBar* t = barOf(view());
  if (!t) return;
  QAction* a = newAction(t, b);
  t->addAction(a);
  if (b.Style() != tbrSeparator) {
    const int index = b.Index();
    QObject::connect(a, &QAction::triggered, t, [this, index, a] {
      // The widget toggled a check button itself; our state decides.
      a->setChecked(Buttons(index).Value() == tbrPressed);
      // Example: clicking an unpressed check button makes Qt check it, the line above unchecks it,
      // and clickButton sets Value to 1, which checks it again. A refused click therefore leaves
      // it unpressed.
      detail::userAction([this, index] { clickButton(index); }, true);
    });
    if (QWidget* w = t->widgetForAction(a)) w->setFocusPolicy(Qt::NoFocus);
  }
  // The action must be in the list before buttonChanged runs, since that looks it up by index.
  actions_->list.resize(static_cast<std::size_t>(b.Index()));
  actions_->list.back() = a;
  buttonChanged(b);
  if (layoutNow) relayout(t);
}

void Toolbar::replaceAction(Button& b) {
  QToolBar* t = barOf(view());
  QAction* old = actions_->of(b);
  if (!t || !old) return;
  // Append, then move the new action into the old one's place.
  const auto at = actions_->list.begin() + (b.Index() - 1);
  // Replacing B in A, B, C: C is set aside, the list is cut to A, appendAction makes it A, B', the
  // widget's new action moves before B, B is deleted, and C goes back to give A, B', C.
  const std::vector<QPointer<QAction>> rest(at + 1, actions_->list.end());
  actions_->list.erase(at, actions_->list.end());
  appendAction(b);
  QAction* fresh = actions_->list.back();
  t->removeAction(fresh);
  t->insertAction(old, fresh);
  t->removeAction(old);
  delete old;
  for (auto& r : rest) actions_->list.push_back(r);
  relayout(t);
}

void Toolbar::syncView() {
  QToolBar* t = barOf(view());
  if (!t) return;
  // The actions are rebuilt from the Button objects, which stay, so no button state is lost.
  // Layout waits until all are appended.
  for (auto& a : actions_->list) delete a.data();
  actions_->list.clear();
  t->clear();
  for (auto& bp : buttons_) appendAction(*bp, false);
  t->setToolButtonStyle(imageList_ ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
  relayout(t);
}

bool Toolbar::pressable(const Button& b) const { return b.Enabled() && b.Visible() && b.Style() != tbrSeparator; }

bool Toolbar::canTakeFocus() const {
  if (!TabStop()) return false;
  for (const auto& b : buttons_)
    if (pressable(*b)) return true;
  return false;
}

// Tries at most n buttons, ending with `from` itself, and returns 0 when none can be pressed. With
// 4 buttons, going back from 1 gives (0 - 1) % 4 = -1, then 3, then button 4. From 0 with step 1
// the search starts at button 1.
int Toolbar::nextButton(int from, int step) const {
  const int n = buttonCount();
  for (int i = 1, at = from; i <= n; ++i) {
    at = ((at - 1 + step) % n + n) % n + 1;
    if (pressable(*buttons_[static_cast<std::size_t>(at - 1)])) return at;
  }
  return 0;
}

bool Toolbar::applyKey(int KeyCode, int Shift, int KeyAscii) {
  (void)Shift;
  // The current button may have been hidden or disabled since the last key, so it is checked again
  // before use.
  if (current_ < 1 || current_ > buttonCount() || !pressable(Buttons(current_))) current_ = nextButton(0, 1);
  if (KeyCode == 37 || KeyCode == 39) {
    current_ = nextButton(current_, KeyCode == 39 ? 1 : -1);
    showCurrent(true);
    return true;
  }
  if ((KeyAscii == 32 || KeyAscii == 13) && current_ > 0) {
    clickButton(current_);
    return true;
  }
  return false;
}

void Toolbar::showCurrent(bool focused) {
  QToolBar* t = barOf(view());
  if (!t) return;
  if (focused && (current_ < 1 || current_ > buttonCount() || !pressable(Buttons(current_)))) current_ = nextButton(0, 1);
  // Every button is visited so that the one raised before goes flat again. Separators have no
  // QToolButton and are passed over. current_ survives a loss of focus, so the keyboard returns to
  // the same button.
  for (auto& b : buttons_)
    if (QAction* a = actions_->of(*b))
      if (auto* w = qobject_cast<QToolButton*>(t->widgetForAction(a))) w->setAutoRaise(!(focused && b->Index() == current_));
}

}  // namespace vb
