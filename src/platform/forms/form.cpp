/*
 * Puts a form object on top of Qt widgets: it builds the window, keeps its geometry, runs its show
 * and unload life cycle, moves the focus and routes keys. Qt events arrive in small widget
 * subclasses, which hand them through detail::userAction to the form's methods; these update the
 * form's fields and then call its Form_ handlers. State holds the Qt side, while the visible_,
 * loaded_ and activeControl_ fields decide which handlers may run. Show calls Load first, and Load
 * needs the window before design() runs. Forms installed by type live in one shared slot table,
 * which a form leaves once it is unloaded.
 */
#include "platform/forms/form.h"

#include "platform/forms/data.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QGuiApplication>

#include <algorithm>
#include <cxxabi.h>
#include <map>

#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/label.h"
#include "platform/forms/tabstrip.h"
#include "platform/forms/internal/closing.h"
#include "platform/forms/internal/menu_bar.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/internal/tab_order.h"
#include "platform/forms/internal/view.h"
#include "platform/forms/menu.h"
#include "platform/forms/picture_qt.h"
#include "platform/forms/runtime.h"
#include "platform/forms/timer.h"
#include "platform/vb/strings.h"
#include "platform/vb/error.h"

namespace vb {

namespace {

// The form's Icon, or none (not the toolkit's logo).
QIcon windowIcon(const Picture& p) {
  if (!p.isNone()) return QIcon(QPixmap::fromImage(detail::imageOf(p)));
  QPixmap blank(16, 16);
  blank.fill(Qt::transparent);
  return QIcon(blank);
}

// The form's client area; as a top-level window it also reports the close
// box and user resizes.
class FormClient : public QWidget {
 public:
  explicit FormClient(Form* f) : form_(f) { setAttribute(Qt::WA_DeleteOnClose, false); }
  // Set by Form::Move around its own move and resize calls, so that the events these cause are not
  // taken for the user's.
  bool programmatic = false;

 protected:
  void closeEvent(QCloseEvent* e) override {
    // Refusing the event keeps Qt from hiding the window by itself; the form's closeBox handles
    // the request instead.
    e->ignore();
    Form* f = form_;
    detail::userAction([f] { f->closeBox(); }, true);
  }
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    form_->layoutAligned();
    // The aligned controls are laid out for a resize from code too, but only the user's counts as
    // userResize. A widget's first resize carries an invalid old size and is skipped as well.
    if (programmatic || !e->oldSize().isValid()) return;
    // The frame's size is reported because width_ and height_ include the frame. Inside an MDI
    // parent's main window neither branch applies; MainWindow reports that resize itself.
    if (isWindow()) {
      form_->userResize(detail::twips(frameGeometry().width()), detail::twips(frameGeometry().height()));
    } else if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
      // An MDI child follows its frame (maximized: the main window's size).
      form_->userResize(detail::twips(sub->width()), detail::twips(sub->height()));
    }
  }
  // A window the user moved stays where it was put when code sizes it.
  void moveEvent(QMoveEvent* e) override {
    QWidget::moveEvent(e);
    if (!programmatic && isWindow()) form_->userMove(detail::twips(x()), detail::twips(y()));
  }
  // A window where no control holds the focus (its one button was hidden
  // when it opened) takes the keys itself: Return presses its default
  // button, Tab enters its first control.
  void keyPressEvent(QKeyEvent* e) override {
    int code = 0, shift = 0;
    std::string text;
    // With an active control, or an event that gives no form key, the base class takes over; it
    // ignores the key, so Qt offers it to the parent widget.
    if (form_->activeControl() || !detail::formKey(e, code, shift, text)) {
      QWidget::keyPressEvent(e);
      return;
    }
    Form* f = form_;
    detail::userAction([f, code, shift, text] { f->pressKey(code, shift, text); }, true);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    Form* f = form_;
    detail::userAction([f] { f->click(); }, true);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    Form* f = form_;
    detail::userAction([f] { f->dblClick(); }, true);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    Form* f = form_;
    const QPointF p = e->position();
    const int button = (e->buttons() & Qt::LeftButton) ? 1 : 0;
    const int shift = detail::vbShiftMask(e->modifiers());
    // Positions are fractional pixels, so they are multiplied by the twips in one pixel rather
    // than rounded to whole pixels first.
    detail::userAction([f, p, button, shift] { f->mouseMove(detail::twips(1) * p.x(), detail::twips(1) * p.y(), button, shift); }, true);
  }

 private:
  Form* form_;
};

// The outer window of an MDI parent, with the form's client as its central widget. Since the
// client is then no window of its own, the close box and the user's resizes have to be caught
// here.
class MainWindow : public QMainWindow {
 public:
  explicit MainWindow(Form* f) : form_(f) {}
  bool programmatic = false;

 protected:
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    Form* f = form_;
    detail::userAction([f] { f->closeBox(); }, true);
  }
  void resizeEvent(QResizeEvent* e) override {
    QMainWindow::resizeEvent(e);
    if (!programmatic && e->oldSize().isValid())
      form_->userResize(detail::twips(frameGeometry().width()), detail::twips(frameGeometry().height()));
  }

 private:
  Form* form_;
};

// The frame around an MDI child. It needs to catch just the close box: a resize also reaches the
// FormClient inside, which reads the new size from this frame.
class SubWindow : public QMdiSubWindow {
 public:
  explicit SubWindow(Form* f) : form_(f) {}

 protected:
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    Form* f = form_;
    detail::userAction([f] { f->closeBox(); }, true);
  }

 private:
  Form* form_;
};

}  // namespace

// The Qt side of a form. The QPointers turn null when Qt deletes a widget along with its parent,
// which the destructor relies on. After ensureWindow, window is the client itself or a MainWindow;
// showing the form as an MDI child changes it to the SubWindow.
struct Form::State {
  QPointer<FormClient> client;
  std::unique_ptr<detail::View> clientView;
  QPointer<QWidget> window;  // the outer window once created
  QPointer<QMdiArea> mdiArea;
  QPointer<QMenuBar> menuBar;
  // Called whenever the form is hidden, unloaded or destroyed, so that a modal wait can notice it.
  std::function<void()> modalWake;
  // The form that was active when this one opened modally. It may be gone by the time this one
  // closes, so afterModalClosed looks it up among the loaded forms before using it.
  Form* previousActive = nullptr;
  // Focus moves asked for during a transition, oldest first; moveFocus works them off once the
  // current one is complete.
  std::vector<Control*> focusRequests;
  bool inFocusTransition = false;
  // While above 0 the focus moves for a key or for the window opening, and
  // a box it reaches is entered from the keyboard.
  int keyboardEntry = 0;
};

namespace {
// Counts up for its scope and back down at the end, also when a handler throws. A counter rather
// than a flag lets scopes nest: a key handled while a window opens goes from 1 to 2 and back to 1.
struct KeyboardEntry {
  int& depth;
  explicit KeyboardEntry(int& d) : depth(d) { ++depth; }
  ~KeyboardEntry() { --depth; }
};
}  // namespace

// The client widget exists from construction, long before there is a window, so that font, colour
// and controls have something to act on. Mouse tracking makes move events arrive without a pressed
// button.
Form::Form() : state_(std::make_unique<State>()) {
  state_->client = new FormClient(this);
  state_->client->setMouseTracking(true);
  state_->client->setAutoFillBackground(true);
  state_->clientView = std::make_unique<detail::View>(state_->client);
  state_->client->setFont(detail::toQFont(font_));
}

Form::~Form() {
  detail::formGone(this);
  // Other forms' windows parented here (dialogs, tool windows, MDI children)
  // outlive this window.
  if (QWidget* outer = state_->window ? state_->window.data() : state_->client.data()) {
    // Deleting a Qt widget deletes its children. The clients of MDI children belong to other
    // forms, so they are taken out of their frames before the area goes.
    if (state_->mdiArea)
      for (QMdiSubWindow* sub : state_->mdiArea->subWindowList())
        if (QWidget* w = sub->widget(); w && w != state_->client) {
          sub->setWidget(nullptr);
          w->setParent(nullptr);
        }
    for (QWidget* w : outer->findChildren<QWidget*>())
      if (w->isWindow() && w != outer) w->setParent(nullptr, w->windowFlags());
  }
  // For an MDI parent or child the outer window takes the client with it, and the QPointer then
  // reads null, so the second delete is skipped. For an ordinary form both are the same widget and
  // the second delete does the work.
  if (state_->window && state_->window != state_->client) delete state_->window.data();
  if (state_->client) delete state_->client.data();
}

// Takes the name from the object's runtime class, without its namespace: "app::Main" has its last
// "::" at 3, so the text from position 5 on, "Main", is returned. If demangling fails, the raw
// type name is used. The buffer from __cxa_demangle is malloc memory and has to be freed here.
std::string Form::Name() const {
  int status = 0;
  const char* mangled = typeid(*this).name();
  char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string n = (status == 0 && d) ? d : mangled;
  std::free(d);
  auto pos = n.rfind("::");
  return pos == std::string::npos ? n : n.substr(pos + 2);
}

detail::View* Form::contentView() const { return state_->clientView.get(); }

void* Form::nativeWindow() {
  ensureWindow();
  return state_->window.data();
}

// Creates the outer window on the first call and does nothing later. An ordinary form uses its
// client as the top-level window; an MDI parent gets a main window around the client, with the
// area for its children inside it.
void Form::ensureWindow() {
  if (state_->window) return;
  if (isMDIParent()) {
    auto* mw = new MainWindow(this);
    mw->setCentralWidget(state_->client);
    state_->menuBar = mw->menuBar();
    state_->mdiArea = new QMdiArea(state_->client);
    state_->mdiArea->setBackground(QColor(0x80, 0x80, 0x80));
    // The area shares the client with the form's own controls and must lie beneath them in the
    // stacking order.
    state_->mdiArea->lower();
    state_->window = mw;
    detail::buildMenuBar(*this, state_->menuBar);
  } else {
    state_->window = state_->client;
    state_->client->setWindowFlags(toolWindow_ ? (Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
                                               : (Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                                  Qt::WindowMinMaxButtonsHint));
  }
  state_->window->setWindowTitle(detail::qs(caption_));
  state_->window->setWindowIcon(windowIcon(icon_));
  QPalette pal = state_->client->palette();
  pal.setColor(QPalette::Window, detail::toQColor(backColor_));
  state_->client->setPalette(pal);
  // Apply the stored geometry.
  const double w = width_, h = height_;
  // Forgetting the stored size makes Move treat the size passed next as a change. Form_Resize
  // still stays quiet when Load is the caller, because loaded_ is not yet set.
  width_ = height_ = -1;
  Move(left_, top_, w, h);
}

void Form::setCaption(const std::string& c) {
  caption_ = c;
  if (state_->window) state_->window->setWindowTitle(detail::qs(c));
  if (auto* sub = qobject_cast<QMdiSubWindow*>(state_->client->parentWidget()))
    sub->setWindowTitle(detail::qs(c));
}

void Form::setBackColor(long c) {
  backColor_ = c;
  QPalette pal = state_->client->palette();
  pal.setColor(QPalette::Window, detail::toQColor(c));
  state_->client->setPalette(pal);
}

void Form::setFont(const vb::Font& f) {
  font_ = f;
  state_->client->setFont(detail::toQFont(f));
}

void Form::setIcon(const Picture& p) {
  icon_ = p;
  if (state_->window) state_->window->setWindowIcon(windowIcon(p));
}

// On a form that is not visible the value is merely stored. On a visible one it is applied at
// once, to the MDI frame if there is one.
void Form::setWindowState(int s) {
  windowState_ = s;
  QWidget* w = state_->window ? state_->window.data() : nullptr;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(state_->client->parentWidget())) w = sub;
  if (!w || !visible_) return;
  if (s == vbMaximized) w->showMaximized();
  else if (s == vbMinimized) w->showMinimized();
  else w->showNormal();
}

namespace {
// The widget that carries the frame: the MDI subwindow, else the window, else the bare client. The
// parent is checked first because a child's client sits inside its subwindow.
QWidget* outerOf(QWidget* client, QWidget* window) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(client->parentWidget())) return sub;
  return window ? window : client;
}
}  // namespace

void Form::setLeft(double v) { Move(v, top_); }
void Form::setTop(double v) { Move(left_, v); }
void Form::setWidth(double v) { Move(left_, top_, v, height_); }
void Form::setHeight(double v) { Move(left_, top_, width_, v); }

// A negative width or height keeps the stored one. The fields are updated even without a window;
// ensureWindow applies them later by calling this again.
void Form::Move(double left, double top, double width, double height) {
  const bool sized = (width >= 0 && width != width_) || (height >= 0 && height != height_);
  left_ = left, top_ = top;
  if (width >= 0) width_ = width;
  if (height >= 0) height_ = height;
  if (state_->window) {
    QWidget* outer = outerOf(state_->client, state_->window);
    const QRect fg = outer->frameGeometry(), g = outer->geometry();
    // The stored size includes the frame but QWidget::resize wants the inner size. With a width of
    // 300 pixels and 8 pixels of frame, the widget is resized to 292. Before the window is visible
    // its frame is unknown and counts as 0, so Show repeats the Move afterwards.
    const int fw = outer->isVisible() ? fg.width() - g.width() : 0;
    const int fh = outer->isVisible() ? fg.height() - g.height() : 0;
    state_->client->programmatic = true;
    if (auto* mw = dynamic_cast<MainWindow*>(outer)) mw->programmatic = true;
    outer->move(detail::px(left_), detail::px(top_));
    outer->resize(std::max(1, detail::px(width_) - fw), std::max(1, detail::px(height_) - fh));
    state_->client->programmatic = false;
    if (auto* mw = dynamic_cast<MainWindow*>(outer)) mw->programmatic = false;
    layoutAligned();
  }
  // Raised last, so that the handler sees the new size and the aligned controls in place. A pure
  // change of position raises nothing.
  if (sized && loaded_) raiseResize();
}

double Form::clientWidth() const { return detail::twips(state_->client->width()); }
double Form::clientHeight() const { return detail::twips(state_->client->height()); }

// Records a size the window already has, without resizing it or raising Form_Resize. Show uses it
// for a maximized MDI child, whose size comes from the parent's area.
void Form::setClientSizeFromView(double w, double h) {
  width_ = w, height_ = h;
}

// Stored twips can fall between two pixels; taking over the echoed position would replace them
// with the rounded value.
void Form::userMove(double left, double top) {
  // The window system echoing our own place (in whole pixels) is no move.
  if (detail::px(left) == detail::px(left_) && detail::px(top) == detail::px(top_)) return;
  left_ = left, top_ = top;
}

void Form::userResize(double width, double height) {
  // The window system echoing our own size (in whole pixels) is no resize.
  if (detail::px(width) == detail::px(width_) && detail::px(height) == detail::px(height_)) return;
  width_ = width, height_ = height;
  layoutAligned();
  detail::userAction([this] { raiseResize(); });
}

void Form::raiseResize() {
  if (loaded_) Form_Resize();
}

void Form::raiseActivate() {
  if (loaded_) Form_Activate();
}

// Stacks the visible aligned controls in the order they were registered: alignment 1 downward from
// the top, other non-zero values upward from the bottom. Controls inside a container are left out,
// as their coordinates are not the client's.
void Form::layoutAligned() {
  QWidget* client = state_->client;
  int top = 0, bottom = client->height();
  for (Control* c : controls_) {
    if (c->Align() == 0 || c->container() || !c->Visible() || !c->view() || !c->view()->widget()) continue;
    QWidget* w = c->view()->widget();
    const int h = detail::px(c->Height());
    if (c->Align() == 1) {
      w->setGeometry(0, top, client->width(), h);
      top += h;
    } else {
      bottom -= h;
      w->setGeometry(0, bottom, client->width(), h);
    }
  }
  // The MDI area gets what is left between the bars. With a client 600 pixels high, a top bar of
  // 40 and a bottom bar of 20, it starts at 40 and is 540 high; bars taller than the client leave
  // it 0.
  if (state_->mdiArea) state_->mdiArea->setGeometry(0, top, client->width(), std::max(0, bottom - top));
}

// Builds the window, then the controls, then calls Form_Load; a form already loaded is left alone.
// The order matters, since the menu bar that design() fills has to exist first.
void Form::Load() {
  if (loaded_) return;
  ensureWindow();
  // The controls outlive an unload as long as the object does, so loading the same object again
  // must not build them twice.
  if (!designed_) {
    designed_ = true;
    design();
    // ensureWindow built the menu bar before design() had added its menus, so it is built again
    // from the finished list.
    if (state_->menuBar) detail::buildMenuBar(*this, state_->menuBar);
  }
  // Set before Form_Load so that a Load or Show called from that handler does not start loading
  // again.
  loaded_ = true;
  // Timers with a design interval start with the form.
  for (Control* c : controls_)
    if (auto* t = dynamic_cast<TimerControl*>(c); t && t->Interval() > 0) t->setInterval(t->Interval());
  Form_Load();
}

namespace {
// Finds the first loaded MDIForm in the order of installation. It searches the slot table, so a
// form created outside it is not found.
Form* mdiParent() {
  for (Form* f : loadedForms())
    if (f->MDIChild() == false && dynamic_cast<MDIForm*>(f)) return f;
  return nullptr;
}
}  // namespace

void Form::setMDIChild(bool v) { mdiChild_ = v; }

// Shows the form, loading it if needed. A modeless call returns once the form is active; a modal
// one returns after the form was hidden or unloaded. A modeless form can't be shown while a modal
// form or a message box is open, nor a visible form shown modally.
void Form::Show(int modal, Form* owner) {
  Load();
  if (!loaded_) return;  // Form_Load unloaded it
  if (modal == vbModeless) {
    if (!detail::modalStack().empty() || detail::openMessageBoxes() > 0)
      vb::raise(401, "Can't show non-modal form when modal form is displayed");
    // A form already on screen is merely brought to the front, and Form_Activate runs just when
    // another form was active.
    if (visible_) {
      if (detail::activeForm() != this) {
        detail::setActiveForm(this);
        outerOf(state_->client, state_->window)->raise();
        raiseActivate();
      }
      return;
    }
  } else if (visible_) {
    vb::raise(400, "Form already displayed; can't show modally");
  }

  // Make the window visible.
  if (mdiChild_ && !qobject_cast<QMdiSubWindow*>(state_->client->parentWidget())) {
    if (Form* parent = mdiParent()) {
      // Asking for the parent's window creates it if necessary, and with it the area the child
      // goes into.
      parent->nativeWindow();
      if (parent->state_->mdiArea) {
        auto* sub = new SubWindow(this);
        sub->setWidget(state_->client);
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        parent->state_->mdiArea->addSubWindow(sub);
        sub->setWindowTitle(detail::qs(caption_));
        sub->setWindowIcon(windowIcon(icon_));
        // From here on the subwindow counts as this form's window; the Move that follows gives it
        // the stored place and size.
        state_->window = sub;
        Move(left_, top_, width_, height_);
      }
    }
  }
  visible_ = true;
  if (modal != vbModeless) {
    modal_ = true;
    state_->previousActive = detail::activeForm();
    detail::modalStack().push_back(this);
    QWidget* w = outerOf(state_->client, state_->window);
    // Has to come before the window is shown: Qt does not apply a change of modality to a window
    // already visible.
    w->setWindowModality(Qt::ApplicationModal);
    // Kept above its owner, else above the main window.
    Form* above = owner ? owner : mdiParent();
    if (above && above != this && above->state_->window && w->isWindow() && w->parentWidget() != above->state_->window) {
      // setParent with just a parent would clear the window flags and embed the form as a plain
      // child widget, so the flags are saved and passed along.
      const Qt::WindowFlags flags = w->windowFlags();
      w->setParent(above->state_->window, flags | Qt::Dialog);
    }
  } else if (toolWindow_) {
    // Top-level tool windows belong to the main window.
    QWidget* w = outerOf(state_->client, state_->window);
    Form* main = mdiParent();
    if (main && main != this && main->state_->window && w->isWindow() && !w->parentWidget()) {
      const Qt::WindowFlags flags = w->windowFlags();
      w->setParent(main->state_->window, flags | Qt::Tool);
    }
  }
  QWidget* outer = outerOf(state_->client, state_->window);
  if (windowState_ == vbMaximized && mdiChild_) outer->showMaximized();
  else outer->show();
  // A window shown takes the keyboard (window managers leave tool windows
  // unfocused otherwise).
  if (outer->isWindow()) outer->activateWindow();
  if (windowState_ != vbMaximized) Move(left_, top_, width_, height_);  // now with the frame known
  state_->client->show();
  if (windowState_ == vbMaximized && mdiChild_ && outer != state_->client)
    setClientSizeFromView(detail::twips(outer->width()), detail::twips(outer->height()));
  layoutAligned();
  // The first showing raises Form_Resize even if the size never changed; later showings leave it
  // to Move, which raises it on a real change.
  if (!everShown_) {
    everShown_ = true;
    raiseResize();
  }
  // The window opens on its first control as if Tab had reached it, and so
  // on what its activation focuses.
  auto opening = [this](const std::function<void()>& step) {
    KeyboardEntry entry{state_->keyboardEntry};
    step();
  };
  // A form that was hidden and is shown again keeps its active control. Unloading clears it, so a
  // reloaded form starts at its first tab stop.
  if (!activeControl_) {
    opening([this] {
      const std::vector<Control*> stops = detail::tabStops(controls_, nullptr);
      if (!stops.empty()) moveFocus(stops.front());
    });
  }
  detail::setActiveForm(this);

  if (modal == vbModeless) {
    opening([this] { raiseActivate(); });
    return;
  }
  // Takes the form off the modal stack even when Form_Activate or the modal run throws. On the
  // normal path afterModalClosed has done so already and this finds nothing to remove.
  struct PopModal {
    Form* f;
    ~PopModal() {
      auto& st = detail::modalStack();
      st.erase(std::remove(st.begin(), st.end(), f), st.end());
      f->modal_ = false;
    }
  } pop{this};
  opening([this] { raiseActivate(); });
  // Form_Activate may itself have hidden or unloaded the form or ended the program; then there is
  // nothing to wait for.
  if (visible_ && loaded_ && !vb::ended()) services().modal->run(*this);
  if (visible_ && loaded_) {
    // The runner gave up (a failed test script): close without events.
    Hide();
  }
  afterModalClosed();
  // Thrown after the modal state has been cleared, so that the end of the program also unwinds the
  // code that called Show.
  if (vb::ended()) throw EndRequest{};
}

void Form::afterModalClosed() {
  auto& st = detail::modalStack();
  st.erase(std::remove(st.begin(), st.end(), this), st.end());
  modal_ = false;
  Form* back = state_->previousActive;
  state_->previousActive = nullptr;
  const auto forms = loadedForms();
  // The saved pointer is compared with the loaded forms before it is followed, because that form
  // may have been destroyed while this one was open.
  if (back && std::find(forms.begin(), forms.end(), back) != forms.end() && back->loaded() && back->Visible()) {
    detail::setActiveForm(back);
    back->raiseActivate();
  } else if (detail::activeForm() == this) {
    detail::setActiveForm(nullptr);
  }
}

void Form::setModalWake(std::function<void()> wake) { state_->modalWake = std::move(wake); }

// Takes the form off the screen but keeps it loaded, with its controls and values. visible_ is
// cleared before the wake call so that a modal wait sees the form as closed.
void Form::Hide() {
  if (!visible_) return;
  visible_ = false;
  if (state_->window) outerOf(state_->client, state_->window)->hide();
  if (state_->modalWake) state_->modalWake();
}

void Form::Refresh() {
  for (Control* c : controls_) c->syncView();
  if (state_->window) state_->window->repaint();
}

void Form::Unload() { runUnload(ownClose()); }
void Form::unloadWithOwner() { runUnload(isMDIParent() ? CloseFault::ProgramEnds : CloseFault::WindowCloses); }

// An unloaded form keeps no timer running and no database file open, and
// the events its controls posted do not run: a grid's row change left
// pending would run its handler on the closed form and open the file again.
void Form::stopTimersAndCloseData() {
  for (Control* c : controls_) {
    // Casting to void gives the address of the complete object, which can differ from the Control
    // pointer under multiple inheritance; the posted events are keyed by that address.
    detail::cancelPosted(dynamic_cast<const void*>(c));  // posted under the whole control
    if (auto* t = dynamic_cast<TimerControl*>(c)) services().clock->stop(*t);
    if (auto* d = dynamic_cast<Data*>(c)) d->closeConnection();
  }
}

// Closes the form unless something objects: a field that refuses to be left, another window's
// field for an MDI parent, or Form_Unload setting cancel. In these cases the form stays loaded and
// visible. An Unload called from within Form_Unload returns at once because of unloading_.
void Form::runUnload(CloseFault how) {
  if (!loaded_ || unloading_) return;
  ClosingScope closing(*this, how);
  if (leavesFieldsOnClose()) {
    if (leaveFieldForClose(how) == FieldLeave::Refused) return;
    if (isMDIParent() && !leaveOtherWindowsForClose(closing.others)) return;
  }
  unloading_ = true;
  int cancel = 0;
  try {
    Form_Unload(cancel);
  } catch (...) {
    // Without this reset, an error in Form_Unload would leave the form impossible to unload, since
    // later calls would return at the first check.
    unloading_ = false;
    throw;
  }
  unloading_ = false;
  if (cancel) return;
  stopTimersAndCloseData();
  // Has to be cleared before formGone, which removes a form from its slot only when it is no
  // longer loaded.
  loaded_ = false;
  Hide();
  activeControl_ = nullptr;
  if (detail::activeForm() == this) detail::setActiveForm(nullptr);
  // Hide returns early for a form that was hidden already and then wakes nobody, so the wake call
  // is repeated here.
  if (state_->modalWake) state_->modalWake();
  // Comes last, because this hands ownership of a slotted form on to bury; no member is touched
  // afterwards.
  detail::formGone(this);
}

// Takes the form down without asking: no field is validated, Form_Unload does not run and nothing
// can cancel. releaseSlot uses it.
void Form::destroyWithoutEvents() {
  stopTimersAndCloseData();
  loaded_ = false;
  visible_ = false;
  if (state_->window) outerOf(state_->client, state_->window)->hide();
  if (state_->modalWake) state_->modalWake();
  if (detail::activeForm() == this) detail::setActiveForm(nullptr);
  detail::formGone(this);
}

void Form::click() {
  detail::userAction([this] {
    if (detail::acceptsInput(*this)) Form_Click();
  });
}

void Form::mouseMove(double x, double y, int button, int shift) {
  detail::userAction([&] {
    if (loaded_) Form_MouseMove(button, shift, x, y);
  });
}

void Form::dblClick() {
  detail::userAction([this] {
    if (detail::acceptsInput(*this)) Form_DblClick();
  });
}

// ---- Controls -----------------------------------------------------------

void Form::registerControl(Control* c) { controls_.push_back(c); }

// Drops the pointers the form holds to this control, so that none is left behind when it is
// destroyed. The focus is simply forgotten, without LostFocus.
void Form::unregisterControl(Control* c) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
  if (activeControl_ == c) activeControl_ = nullptr;
  if (closeBoxButton_ == c) closeBoxButton_ = nullptr;
  forgetFieldLeft(c);
}

void Form::controlsChanged() { layoutAligned(); }

std::vector<Control*> Form::Controls() const { return controls_; }

// Counts menus alone, in the order of registration. With a label, menu A, a button and menu B,
// index 1 gives menu B. Past the last menu the result is null.
Menu* Form::menuAt(std::size_t i) const {
  std::size_t n = 0;
  for (Control* c : controls_)
    if (auto* m = dynamic_cast<Menu*>(c)) {
      if (n == i) return m;
      ++n;
    }
  return nullptr;
}

// Name and index must both match. A miss raises an error rather than returning null, with a
// message such as "Subscript out of range: Main.Text(2)"; a negative index is left out of it.
Control& Form::findControl(const std::string& name, int index) const {
  for (Control* c : controls_)
    if (c->Name() == name && c->Index() == index) return *c;
  throwNoSuchControl(name, index);
}

void Form::throwNoSuchControl(const std::string& name, int index) const {
  vb::raise(err::SubscriptOutOfRange,
            "Subscript out of range: " + Name() + "." + name + (index >= 0 ? "(" + std::to_string(index) + ")" : ""));
}

CommandButton* Form::defaultButton() const {
  for (Control* c : controls_)
    if (auto* b = dynamic_cast<CommandButton*>(c); b && b->Default()) return b;
  return nullptr;
}

CommandButton* Form::cancelButton() const {
  for (Control* c : controls_)
    if (auto* b = dynamic_cast<CommandButton*>(c); b && b->Cancel()) return b;
  return nullptr;
}

// ---- Focus --------------------------------------------------------------

bool Form::focusMoving() const { return state_->inFocusTransition; }

// Returns false if the field keeps the focus, either by its own check or because a Validate
// handler set cancel. Without validation both questions are skipped, but LostFocus is still
// raised.
bool Form::leaveField(Control& c, bool validate) {
  if (validate) {
    if (!c.beforeFocusLeaves()) return false;
    bool cancel = false;
    c.Validate.raise(cancel);
    if (cancel) return false;
  }
  c.LostFocus.raise();
  return true;
}

// Moves the focus in a fixed order: leave the old control, switch activeControl_, focus the
// widget, raise GotFocus, then serve queued requests. It returns false when the old control
// refuses to be left; true for a queued request means just that it was accepted.
bool Form::moveFocus(Control* target, bool validate, bool leave) {
  State& st = *state_;
  if (st.inFocusTransition) {
    // Asked from inside a focus event: runs after the current transition.
    st.focusRequests.push_back(target);
    return true;
  }
  Control* from = activeControl_;
  if (from == target) return true;
  const bool byKeyboard = st.keyboardEntry > 0;
  st.inFocusTransition = true;
  // Ends the transition if a handler throws; otherwise later moves would be queued and never
  // carried out.
  struct Reset {
    State& st;
    ~Reset() { st.inFocusTransition = false; }
  } reset{st};
  // A field a command left, unchanged since, was left already; so was one
  // a close left (`leave` false).
  if (from && fieldLeftUnchanged(from)) forgetFieldLeft(from);
  else if (from && leave && !leaveField(*from, validate)) {
    // The focus stays where it is, so moves requested by the handlers during the refused attempt
    // are dropped too.
    st.focusRequests.clear();
    return false;
  }
  // Switched before the widget is focused and GotFocus is raised, so that handlers already see the
  // new active control.
  activeControl_ = target;
  // The default frame follows the focus onto a button and back.
  for (Control* c : controls_)
    if (auto* b = dynamic_cast<CommandButton*>(c)) b->syncDefaultFrame();
  if (target && target->view() && target->view()->widget()) {
    QWidget* w = target->view()->widget();
    // Once the keyboard moved the focus, the window shows where it is (an
    // option button or a check box has no other mark of it).
    if (byKeyboard) w->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    w->setFocus(Qt::OtherFocusReason);
  }
  if (target) target->focusEntered();
  if (target) target->GotFocus.raise();
  // A GotFocus handler can cause the control to be unregistered, which clears activeControl_; the
  // comparison catches that before the target is used again.
  if (byKeyboard && target && activeControl_ == target) target->keyboardEntered();
  // Must be cleared before the queue is worked off: with the flag still set, moveFocus would put
  // each request back and the loop would not end.
  st.inFocusTransition = false;
  while (!st.focusRequests.empty()) {
    Control* next = st.focusRequests.front();
    st.focusRequests.erase(st.focusRequests.begin());
    moveFocus(next);
  }
  return activeControl_ == target || target == nullptr || true;
}

// Steps through the tab stops and wraps around at both ends. With 4 stops, going back from 0 gives
// (0 + 4 - 1) % 4 = 3, and forward from 3 gives 0; adding the size first keeps the unsigned value
// from going below zero. If the active control is no tab stop, the walk starts at the first, or
// backwards at the last.
void Form::tabForward(bool backwards) {
  const std::vector<Control*> order = detail::tabStops(controls_, activeControl_);
  if (order.empty()) return;
  auto it = std::find(order.begin(), order.end(), activeControl_);
  std::size_t i = 0;
  if (it == order.end()) i = backwards ? order.size() - 1 : 0;
  else {
    const std::size_t pos = static_cast<std::size_t>(it - order.begin());
    i = backwards ? (pos + order.size() - 1) % order.size() : (pos + 1) % order.size();
  }
  enterFromKeyboard(order[i]);
}

// Tab or an access key that lands on the control already holding the focus
// enters it again, as it would any other: a box selects its text.
void Form::enterFromKeyboard(Control* target) {
  if (target && target == activeControl_) target->keyboardReentered();
  else moveFocus(target);
}

// ---- Keys ---------------------------------------------------------------

void Form::pressKey(int KeyCode, int Shift, const std::string& text) {
  detail::userAction([&] {
    if (!loaded_ || !detail::acceptsInput(*this)) return;
    keyDispatch(KeyCode, Shift, text);
  });
}

namespace {
int keyAsciiFor(int KeyCode, int Shift, const std::string& text) {
  if (KeyCode == 13) return 13;
  if (KeyCode == 8) return 8;
  if (KeyCode == 27) return 27;
  // Ctrl with a letter gives the control codes 1 to 26: A is 65 - 64 = 1, Z is 90 - 64 = 26. With
  // Alt held as well the key counts as AltGr, and its typed text decides.
  if ((Shift & 2) && !(Shift & 4) && KeyCode >= 65 && KeyCode <= 90) return KeyCode - 64;
  return vb::keyAsciiOf(text);
}
}  // namespace

// Offers a key to its takers in order: the form's preview, the control's KeyDown, Tab, access
// keys, help, the Cancel button, KeyPress, the default button and at last the control itself. The
// first to use it ends the walk. Focus moves made on the way count as coming from the keyboard.
void Form::keyDispatch(int KeyCode, int Shift, const std::string& text) {
  KeyboardEntry byKey{state_->keyboardEntry};
  const int originalCode = KeyCode;
  // The KeyDown handlers get KeyCode by reference and may change it, so the key-up event reports
  // the code that came in. A handler may also have unloaded the form, hence the check of loaded_.
  auto keyUp = [&] {
    if (keyPreview_ && loaded_ && originalCode != 0) {
      int code = originalCode;
      Form_KeyUp(code, Shift);
    }
  };
  // KeyDown sees keys with a key code; setting it to 0 stops the key.
  if (keyPreview_ && KeyCode != 0) {
    Form_KeyDown(KeyCode, Shift);
    if (KeyCode == 0) return;
  }
  Control* c = activeControl_;
  if (c && KeyCode != 0) {
    c->KeyDown.raise(KeyCode, Shift);
    if (KeyCode == 0) return;
  }
  if (KeyCode == 9 && !(Shift & 2)) {
    // The active control may use Tab for itself; if it does not, the focus moves on, backwards
    // with Shift.
    if (!c || !c->tabKey(Shift & 1)) tabForward(Shift & 1);
    keyUp();
    return;
  }
  if ((Shift & 4) && !(Shift & 2) && ((KeyCode >= 65 && KeyCode <= 90) || (KeyCode >= 48 && KeyCode <= 57)) &&
      accessKey(static_cast<char32_t>(KeyCode))) {
    keyUp();
    return;
  }
  if (KeyCode == 112) {
    vb::helpKey(0);
    keyUp();
    return;
  }
  // Alt with a character key is a command: one that no control owns types
  // nothing (AltGr, Ctrl+Alt, still types its character).
  const bool altCommand = (Shift & 4) && !(Shift & 2) && KeyCode != 8 && KeyCode != 13 && KeyCode != 27;
  int ascii = altCommand ? 0 : keyAsciiFor(KeyCode, Shift, text);
  // Ctrl+letter is a command to the box (select all, the clipboard), not a
  // typed character: a window's character filter never sees it.
  const bool command = (Shift & 2) && !(Shift & 4) && KeyCode >= 65 && KeyCode <= 90;
  // Escape is the Cancel button's before the focused box's character filter
  // sees it (a box that takes digits only would swallow it).
  if (ascii == 27 && !(c && c->takesEscape())) {
    if (CommandButton* b = cancelButton()) {
      b->press();
      keyUp();
      return;
    }
  }
  if (ascii != 0 && !command && c && c->canTakeFocus()) {
    // The handler gets the character by reference: setting it to 0 swallows the key, and another
    // value is what applyKey receives below.
    c->KeyPress.raise(ascii);
    if (ascii == 0) {
      keyUp();
      return;
    }
  }
  // Read again because a KeyPress handler may have moved the focus or removed the control; the
  // rest of the key goes to whichever is active now.
  c = activeControl_;
  const bool onButton = dynamic_cast<CommandButton*>(c) != nullptr;
  // Return presses the default button unless the focus is on a button, which gets the key itself
  // through applyKey, or on a control that wants Return.
  if (ascii == 13 && !onButton && !(c && c->takesReturn())) {
    if (CommandButton* b = defaultButton()) {
      b->press();
      keyUp();
      return;
    }
  }
  if (c) c->applyKey(KeyCode, Shift, ascii);
  keyUp();
}

namespace {
std::string captionOf(Control* c) {
  if (auto* l = dynamic_cast<Label*>(c)) return l->Caption();
  if (auto* f = dynamic_cast<Frame*>(c)) return f->Caption();
  if (auto* b = dynamic_cast<CommandButton*>(c)) return b->Caption();
  if (auto* k = dynamic_cast<CheckBox*>(c)) return k->Caption();
  if (auto* o = dynamic_cast<OptionButton*>(c)) return o->Caption();
  return {};  // a grid's caption is a title, not an access key
}
}  // namespace

// Lists the shown and enabled controls that mark this letter, in tab order. A tab strip appears
// once however many of its tabs match. The tab number is written only if a strip is the first
// owner, so the caller has to preset it.
std::vector<Control*> Form::accessKeyOwners(char32_t key, int* tab) const {
  std::vector<Control*> owners;
  for (Control* c : detail::tabOrder(controls_)) {
    if (!c->isShown() || !c->isEnabledInTree()) continue;
    if (auto* t = dynamic_cast<TabStrip*>(c)) {
      for (int i = 1; i <= t->TabsCount(); ++i)
        if (captionAccessKey(t->Tabs(i).Caption()) == key) {
          if (tab && owners.empty()) *tab = i;
          owners.push_back(c);
          break;
        }
      continue;
    }
    const std::string caption = captionOf(c);
    if (!caption.empty() && captionAccessKey(caption) == key) owners.push_back(c);
  }
  return owners;
}

Control* Form::accessKeyOwner(char32_t key, int* tab) const {
  const std::vector<Control*> owners = accessKeyOwners(key, tab);
  return owners.empty() ? nullptr : owners.front();
}

// Alt+letter: the control whose caption marks that letter. A label or a
// frame hands the focus to the next control in tab order. A letter marked
// twice only moves the focus, to the next of them.
bool Form::accessKey(char32_t key) {
  int tab = 0;
  const std::vector<Control*> owners = accessKeyOwners(key, &tab);
  if (owners.empty()) return false;
  const std::vector<Control*> order = detail::tabOrder(controls_);
  auto focusable = [](Control* c) { return c->canTakeFocus() && c->TabStop() && c->isShown() && c->isEnabledInTree(); };
  // Where the focus goes for an owner: the owner, or after a label or frame.
  auto targetOf = [&](Control* c) -> Control* {
    if (!dynamic_cast<Label*>(c) && !dynamic_cast<Frame*>(c)) return c->canTakeFocus() ? c : nullptr;
    // The search finds the label or frame for certain, because the owners come from the same tab
    // order; stepping past it is therefore valid.
    auto it = std::find(order.begin(), order.end(), c);
    for (++it; it != order.end(); ++it)
      if (focusable(*it)) return *it;
    return nullptr;
  };
  if (owners.size() > 1) {
    auto pos = [&](Control* c) { return std::find(order.begin(), order.end(), c) - order.begin(); };
    // Picks the first owner whose target lies after the focus, else the first owner. With targets
    // at 2 and 5, the letter goes from 2 to 5 and from 5 back to 2. Without a focus the position
    // is -1, so the first one matches.
    const auto here = activeControl_ ? pos(activeControl_) : -1;
    Control* next = owners.front();
    for (Control* o : owners)
      if (Control* t = targetOf(o); t && pos(t) > here) {
        next = o;
        break;
      }
    if (Control* t = targetOf(next)) enterFromKeyboard(t);
    return true;
  }
  Control* c = owners.front();
  if (auto* t = dynamic_cast<TabStrip*>(c)) {
    t->clickTab(tab);
    return true;
  }
  Control* target = targetOf(c);
  if (target != c) {
    if (target) enterFromKeyboard(target);
    // The key counts as used even if nothing after the label can take the focus, so it is not
    // passed on as input.
    return true;
  }
  if (c->clicksAsClose()) {
    closingClick(*c, true);
    return true;
  }
  // The focus has to arrive before the click, so that the field being left is validated first. If
  // it refuses, the click does not happen, yet the key is used up.
  if (c->canTakeFocus() && !c->hasFocus() && !moveFocus(c, c->causesValidation())) return true;
  c->performClick();
  return true;
}

// ---- MDI ----------------------------------------------------------------

void MDIForm::Arrange(int how) {
  if (!state_->mdiArea) return;
  if (how == 0) state_->mdiArea->cascadeSubWindows();
  else state_->mdiArea->tileSubWindows();
}

// ---- Global slots -------------------------------------------------------

namespace {
// Owns at most one form for each type. order lists the same forms by installation, as plain
// pointers, so an entry has to be added to or removed from both together.
struct Slots {
  std::map<std::type_index, std::unique_ptr<Form>> byType;
  std::vector<Form*> order;
};
Slots& formSlots() {
  static Slots s;
  return s;
}

// Forms own widgets, so they go while the application still stands (its
// destructor runs the post routines first), not among the statics at exit.
void releaseAtApplicationEnd() {
  releaseAll();
  detail::clearPosted();
}

// Registers the cleanup once for each application object. Qt runs a post routine once, when the
// application is destroyed, so a second application in the same process needs its own
// registration. Without an application nothing is recorded, and the next installSlot tries again.
void releaseWithTheApplication() {
  static const QCoreApplication* registered = nullptr;
  const QCoreApplication* app = QCoreApplication::instance();
  if (!app || app == registered) return;
  qAddPostRoutine(releaseAtApplicationEnd);
  registered = app;
}
}  // namespace

namespace detail {

Form* findSlot(std::type_index t) {
  auto& s = formSlots();
  auto it = s.byType.find(t);
  return it == s.byType.end() ? nullptr : it->second.get();
}

// Expects the type to have no form yet, since order gains an entry without losing an old one. The
// reference is taken before the move, after which f is empty.
Form& installSlot(std::type_index t, std::unique_ptr<Form> f) {
  releaseWithTheApplication();
  auto& s = formSlots();
  Form& ref = *f;
  s.byType[t] = std::move(f);
  s.order.push_back(&ref);
  return ref;
}

// The form leaves both lists before it is taken down, so the formGone call inside
// destroyWithoutEvents finds no slot and cannot bury it a second time.
void releaseSlot(std::type_index t) {
  auto& s = formSlots();
  auto it = s.byType.find(t);
  if (it == s.byType.end()) return;
  std::unique_ptr<Form> f = std::move(it->second);
  s.byType.erase(it);
  s.order.erase(std::remove(s.order.begin(), s.order.end(), f.get()), s.order.end());
  f->destroyWithoutEvents();
  bury(std::move(f));
}

// An unloaded slotted form: the next reference creates a fresh instance.
void formGone(Form* f) {
  // Also reached from the destructor and for forms without a slot, so finding none is normal. The
  // loop has to stop after the erase, which invalidates the iterator.
  auto& s = formSlots();
  for (auto it = s.byType.begin(); it != s.byType.end(); ++it)
    if (it->second.get() == f && !f->loaded()) {
      std::unique_ptr<Form> owned = std::move(it->second);
      s.byType.erase(it);
      s.order.erase(std::remove(s.order.begin(), s.order.end(), f), s.order.end());
      bury(std::move(owned));
      break;
    }
  auto& st = modalStack();
  if (!f->loaded()) st.erase(std::remove(st.begin(), st.end(), f), st.end());
  if (activeForm() == f && !f->loaded()) setActiveForm(nullptr);
}

}  // namespace detail

// Returns a copy in the order of installation, so a caller can unload forms while walking through
// it.
std::vector<Form*> loadedForms() {
  std::vector<Form*> v;
  for (Form* f : formSlots().order)
    if (f->loaded()) v.push_back(f);
  return v;
}

// Releases the forms from the newest to the oldest. The loop ends because releaseSlot removes the
// entry at the back of order each time.
void releaseAll() {
  auto& s = formSlots();
  while (!s.order.empty()) {
    Form* f = s.order.back();
    for (auto& [t, p] : s.byType)
      if (p.get() == f) {
        detail::releaseSlot(t);
        // releaseSlot has just erased the map entry this loop stands on, so the walk must not go
        // on.
        break;
      }
  }
  detail::modalStack().clear();
  detail::setActiveForm(nullptr);
  // Skipped while a user action is running, because its calls may still be inside a method of one
  // of these forms.
  if (detail::actionDepth() == 0) detail::collectGarbage(0);
}

}  // namespace vb
