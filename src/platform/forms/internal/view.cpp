#include "platform/forms/internal/view.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/forms/form.h"
#include "platform/forms/internal/runtime_state.h"

namespace vb::detail {

View::~View() {
  if (widget_) delete widget_.data();
}

QColor toQColor(long c) {
  if (c < 0) return QColor();
  if (c & 0x80000000L) {
    const QPalette p = QApplication::palette();
    switch (c & 0xFF) {
      case 0x05: return p.color(QPalette::Base);
      case 0x08: return p.color(QPalette::Text);
      case 0x0D: return p.color(QPalette::Highlight);
      case 0x0E: return p.color(QPalette::HighlightedText);
      case 0x12: return p.color(QPalette::ButtonText);
      default: return p.color(QPalette::Button);  // button face and the rest
    }
  }
  return QColor(static_cast<int>(c & 255), static_cast<int>((c >> 8) & 255), static_cast<int>((c >> 16) & 255));
}

QFont toQFont(const vb::Font& f) {
  // A face that is not installed falls back to the system sans font.
  static const QStringList families = QFontDatabase::families();
  QString family = qs(f.Name);
  if (!families.contains(family, Qt::CaseInsensitive)) family = QStringLiteral("DejaVu Sans");
  QFont q(family);
  q.setPointSizeF(f.Size > 0 ? f.Size : 8.25);
  q.setBold(f.Bold);
  q.setItalic(f.Italic);
  q.setUnderline(f.Underline);
  return q;
}

QString qs(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string ss(const QString& s) { return s.toUtf8().toStdString(); }

int vbKeyCode(int k) {
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return 65 + (k - Qt::Key_A);
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return 48 + (k - Qt::Key_0);
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return 112 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    default: return 0;
  }
}

int vbShiftMask(Qt::KeyboardModifiers m) {
  return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) | ((m & Qt::AltModifier) ? 4 : 0);
}

bool formKey(const QKeyEvent* ke, int& code, int& shift, std::string& text) {
  code = vbKeyCode(ke->key());
  if (ke->key() == Qt::Key_Backtab) code = 9;
  if (code == 16 || code == 17 || code == 18) return false;
  shift = vbShiftMask(ke->modifiers());
  if (ke->key() == Qt::Key_Backtab) shift |= 1;
  text = ss(ke->text());
  if (!text.empty() && static_cast<unsigned char>(text[0]) < 32) text.clear();
  return true;
}

namespace {
unsigned long presses = 0;
// A press passes the filters of a widget and of its parents: one count per
// press, told apart by its time.
quint64 lastPressTime = ~quint64{0};
void notePress(const QMouseEvent* e) {
  if (e->timestamp() == lastPressTime) return;
  lastPressTime = e->timestamp();
  ++presses;
}
}  // namespace

unsigned long pressCount() { return presses; }

namespace {
void keepFormFocus(Control* pressed) {
  Control* active = pressed->Parent().ActiveControl();
  QWidget* w = active && active->view() ? active->view()->widget() : nullptr;
  QWidget* now = QApplication::focusWidget();
  if (!w || !now || now == w || w->isAncestorOf(now)) return;
  w->setFocus(Qt::OtherFocusReason);
  active->syncView();  // a box shows its selection again
}
}  // namespace

InputFilter::InputFilter(Control* control, Mouse mode, QObject* parent)
    : QObject(parent), control_(control), mode_(mode) {}

// A button inside the widget is a control of its own: a click on it is not a
// click on the widget at the button's coordinates. A button ignores the
// other mouse buttons, which then reach the widget, and this filter, there.
bool InputFilter::clicksItsOwn(const QObject* watched) const {
  for (const QObject* o = watched; o && o != parent(); o = o->parent())
    if (qobject_cast<const QAbstractButton*>(o)) return true;
  return false;
}

bool InputFilter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      int code = 0, shift = 0;
      std::string text;
      if (!formKey(static_cast<QKeyEvent*>(event), code, shift, text)) return true;
      Control* c = control_;
      userAction([c, code, shift, text] { c->Parent().pressKey(code, shift, text); }, true);
      return true;
    }
    case QEvent::ShortcutOverride: {
      // Alt+letter of a control's caption is the form's own; other Alt keys
      // go on to the menu bar.
      auto* ke = static_cast<QKeyEvent*>(event);
      const int code = vbKeyCode(ke->key());
      const bool letter = (code >= 65 && code <= 90) || (code >= 48 && code <= 57);
      if (letter && (ke->modifiers() & Qt::AltModifier) && !(ke->modifiers() & Qt::ControlModifier) &&
          control_->Parent().accessKeyOwner(static_cast<char32_t>(code)))
        ke->accept();
      return false;
    }
    case QEvent::KeyRelease:
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
      if (event->type() == QEvent::MouseButtonPress) notePress(static_cast<QMouseEvent*>(event));
      if (clicksItsOwn(watched)) return false;
      auto* me = static_cast<QMouseEvent*>(event);
      // Only the left button clicks: another button on a row, a node, a tab
      // or a header changes nothing (its menu request is an event apart).
      if (me->button() != Qt::LeftButton) {
        if (mode_ == Mouse::Pass && mouseHook) {
          // The window system gave the widget the focus on the press; the
          // control that holds it keeps it (a cell's menu takes it itself).
          if (event->type() == QEvent::MouseButtonPress) keepFormFocus(control_);
          return true;
        }
        return mode_ != Mouse::Pass;
      }
      if (mouseHook && mouseHook(watched, event)) return true;
      if (mode_ == Mouse::Pass) return false;
      Control* c = control_;
      if (mode_ == Mouse::Click) {
        if (event->type() == QEvent::MouseButtonPress) userAction([c] { c->click(); }, true);
        else if (event->type() == QEvent::MouseButtonDblClick) userAction([c] { c->dblClick(); }, true);
        return true;
      }
      // Focus first; a refused move swallows the press.
      if (event->type() == QEvent::MouseButtonPress) {
        bool ok = true;
        userAction([c, &ok] { ok = c->focus(); }, true);
        return !ok;
      }
      return false;
    }
    case QEvent::MouseMove: {
      auto* me = static_cast<QMouseEvent*>(event);
      if (!control_->MouseMove.connected() || clicksItsOwn(watched)) return false;
      Control* c = control_;
      const QPointF p = me->position();
      const int button = (me->buttons() & Qt::LeftButton) ? 1 : 0;
      const int shift = vbShiftMask(me->modifiers());
      userAction([c, p, button, shift] { c->MouseMove.raise(button, shift, twips(1) * p.x(), twips(1) * p.y()); }, true);
      return false;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      return false;
    default:
      return false;
  }
}

InputFilter* routeInput(Control* control, QWidget* w, InputFilter::Mouse mode) {
  auto* f = new InputFilter(control, mode, w);
  w->installEventFilter(f);
  w->setMouseTracking(true);
  for (QWidget* child : w->findChildren<QWidget*>()) child->installEventFilter(f);
  return f;
}

void keepOffList(QWidget* combo, QObject* filter) {
  auto* c = qobject_cast<QComboBox*>(combo);
  if (!c) return;
  QWidget* list = c->view()->window();
  if (list == c->window()) list = c->view();
  list->removeEventFilter(filter);
  for (QWidget* w : list->findChildren<QWidget*>()) w->removeEventFilter(filter);
}

void placeWidget(QWidget* w, double left, double top, double width, double height) {
  if (!w) return;
  w->setGeometry(px(left), px(top), pxSpan(left, width), pxSpan(top, height));
}

}  // namespace vb::detail
