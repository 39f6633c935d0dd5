/*
 * Builds the Qt widgets behind the container controls and copies the controls' state into them.
 * The property setters store a value and, where the look depends on it, call syncView, which does
 * nothing without the expected widget. Frame, PictureBox and ViewPort return their view as
 * contentView, and children are parented to that view's content; for a ViewPort this is the inner
 * widget of a scroll area, so children scroll with it. ControlHost instead wraps a ready-made
 * widget and filters its key presses, so that the window's keys reach the form.
 */
#include "platform/forms/containers.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/forms/form.h"
#include "platform/forms/internal/paint_widgets.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/internal/view.h"
#include "platform/forms/picture_qt.h"

namespace vb {

// ---- Frame ---------------------------------------------------------------------

Frame::Frame(Form* form, std::string name) : Control(form, std::move(name)) {
  auto* g = new QGroupBox();
  setView(std::make_unique<detail::View>(g));
  detail::routeInput(this, g, detail::InputFilter::Mouse::Pass);
  // setView places and shows the widget but does not call syncView, so the caption, border and
  // colour defaults are applied here.
  syncView();
}

void Frame::setCaption(const std::string& c) {
  caption_ = c;
  syncView();
}

bool Frame::trySetCaption(const std::string& c) {
  setCaption(c);
  return true;
}

void Frame::setBorderStyle(int v) {
  borderStyle_ = v;
  syncView();
}

detail::View* Frame::contentView() const { return view(); }

void Frame::syncView() {
  auto* g = qobject_cast<QGroupBox*>(view() ? view()->widget() : nullptr);
  if (!g) return;
  g->setTitle(detail::qs(caption_));
  // A classic etched frame with the caption on its top line; the inside
  // keeps the frame's back colour so opaque labels blend in.
  const QColor back = detail::toQColor(BackColor());
  // %1 takes the back colour as #rrggbb and %2 the border, "none" when borderStyle_ is 0. The
  // title is positioned in the margin, so the 7px top margin is what leaves room for the caption
  // over the border line.
  g->setStyleSheet(QStringLiteral("QGroupBox { background-color: %1; border: %2; border-radius: 3px; margin-top: 7px; }"
                                  "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }")
                       .arg(back.name(), borderStyle_ ? QStringLiteral("1px solid palette(mid)") : QStringLiteral("none")));
}

// ---- PictureBox ------------------------------------------------------------------

PictureBox::PictureBox(Form* form, std::string name) : Control(form, std::move(name)) {
  auto* w = new detail::PictureWidget();
  setView(std::make_unique<detail::View>(w));
  detail::routeInput(this, w, detail::InputFilter::Mouse::Click);
  syncView();
}

void PictureBox::setPicture(const vb::Picture& p) {
  picture_ = p;
  // An empty picture leaves the box at its present size instead of shrinking it to nothing.
  if (autoSize_ && !p.isNone()) setMeasuredSize(p.Width(), p.Height());
  syncView();
}

void PictureBox::setAutoSize(bool v) {
  autoSize_ = v;
  // Turning AutoSize off keeps the last measured size.
  if (v && !picture_.isNone()) setMeasuredSize(picture_.Width(), picture_.Height());
}

void PictureBox::setBorderStyle(int v) {
  borderStyle_ = v;
  syncView();
}

detail::View* PictureBox::contentView() const { return view(); }

void PictureBox::syncView() {
  auto* w = dynamic_cast<detail::PictureWidget*>(view() ? view()->widget() : nullptr);
  if (!w) return;
  w->image = detail::imageOf(picture_);
  w->setFrameStyle(borderStyle_ ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
  // The palette's Window colour set below is painted just because the widget fills its own
  // background.
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, detail::toQColor(BackColor()));
  w->setPalette(p);
  // image is a plain member, so assigning it schedules no repaint by itself.
  w->update();
}

// ---- ViewPort ------------------------------------------------------------------------

ViewPort::ViewPort(Form* form, std::string name) : Control(form, std::move(name)) {
  auto* area = new QScrollArea();
  auto* inner = new QWidget();
  area->setWidget(inner);
  // The inner widget must keep the virtual size that syncView gives it; a resizable one would be
  // fitted to the view by the scroll area.
  area->setWidgetResizable(false);
  area->setFrameShape(QFrame::NoFrame);
  auto v = std::make_unique<detail::View>(area);
  // The view's widget is the scroll area, which gets the control's geometry, while its content is
  // the inner widget, which gets the children.
  v->setContent(inner);
  setView(std::move(v));
  syncView();
}

detail::View* ViewPort::contentView() const { return view(); }

void ViewPort::setVirtualWidth(double v) {
  virtualWidth_ = v;
  syncView();
}

void ViewPort::setVirtualHeight(double v) {
  virtualHeight_ = v;
  syncView();
}

void ViewPort::scrollTo(double x, double y) {
  // The bars work in whole pixels and limit the value to their range, so scrollX and scrollY may
  // return a little less or more than was asked for here.
  auto* area = qobject_cast<QScrollArea*>(view()->widget());
  area->horizontalScrollBar()->setValue(detail::px(x));
  area->verticalScrollBar()->setValue(detail::px(y));
}

double ViewPort::scrollX() const {
  return detail::twips(qobject_cast<QScrollArea*>(view()->widget())->horizontalScrollBar()->value());
}

double ViewPort::scrollY() const {
  return detail::twips(qobject_cast<QScrollArea*>(view()->widget())->verticalScrollBar()->value());
}

void ViewPort::syncView() {
  auto* area = qobject_cast<QScrollArea*>(view() ? view()->widget() : nullptr);
  if (!area) return;
  // A virtual size of 0, the initial value, still gives a widget of one pixel.
  area->widget()->resize(std::max(1, detail::px(virtualWidth_)), std::max(1, detail::px(virtualHeight_)));
  area->widget()->setAutoFillBackground(true);
  QPalette p = area->widget()->palette();
  p.setColor(QPalette::Window, detail::toQColor(BackColor()));
  area->widget()->setPalette(p);
}

// ---- ControlHost ----------------------------------------------------------------------

namespace {
// A hosted widget keeps its own keys (arrows scroll a preview); the window's
// keys (Tab, Enter, Escape, F1, Alt+letter, Ctrl+letter) go to the form's dispatcher as
// from any control.
class HostedKeys : public QObject {
 public:
  HostedKeys(Control* host, QObject* parent) : QObject(parent), host_(host) {}
  // False passes the event on to the hosted widget; true keeps it from the widget because the form
  // has taken it.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    const int code = detail::vbKeyCode(ke->key());
    // Qt reports Shift+Tab as Key_Backtab, so the Shift bit (1) is set here to keep the backward
    // direction.
    const int shift = detail::vbShiftMask(ke->modifiers()) | (ke->key() == Qt::Key_Backtab ? 1 : 0);
    const bool letter = (code >= 65 && code <= 90) || (code >= 48 && code <= 57);
    // Alt+letter (access keys) and Ctrl+letter (the window's shortcuts).
    const bool shortcut = letter && (shift & 6);
    // Bits 2 and 4 of the mask are Ctrl and Alt. Ctrl+S (code 83, shift 2) gives 2 & 6 = 2 and
    // goes to the form; Shift+S gives 1 & 6 = 0 and stays with the widget. Digits count as letters
    // here.
    if (code != 9 && code != 13 && code != 27 && code != 112 && !shortcut) return false;
    // The lambda captures plain values, so it needs neither this filter nor the Qt event when it
    // runs.
    Control* host = host_;
    detail::userAction([host, code, shift] { host->Parent().pressKey(code, shift); }, true);
    return true;
  }

 private:
  Control* host_;
};
}  // namespace

ControlHost::ControlHost(Form* form, std::string name) : Control(form, std::move(name)) {
  auto* w = new QWidget();
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(0, 0, 0, 0);
  setView(std::make_unique<detail::View>(w));
}

void ControlHost::adoptWidget(void* qwidget) {
  auto* child = static_cast<QWidget*>(qwidget);
  QWidget* w = view()->widget();
  // Adding to the layout makes the host's widget the parent, which then deletes the child with
  // itself; the caller must not delete it as well. The pointer has to have been a QWidget* before
  // it became void*, as the cast back cannot adjust it.
  w->layout()->addWidget(child);
  child->installEventFilter(new HostedKeys(this, child));
}

void* ControlHost::hostedWidget() const {
  QWidget* w = view()->widget();
  // Gives the first adopted widget, or null before adoptWidget has been called.
  return w->layout()->count() ? w->layout()->itemAt(0)->widget() : nullptr;
}

}  // namespace vb
