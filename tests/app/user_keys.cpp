/*
 * Sends QTest key events to the open popup, else the focused widget, else the active window, so a
 * form has to be activated before keys are pressed.
 */
#include "user_keys.h"

#include "platform/forms/internal/view.h"

namespace userkeys {

QWidget* widgetOf(const vb::Control& c) { return c.view() ? c.view()->widget() : nullptr; }

QWidget* activate(vb::Form& f) {
  auto* w = static_cast<QWidget*>(f.nativeWindow());
  w->activateWindow();
  QApplication::setActiveWindow(w);
  // What the event loop does between two keys (layouts, the menu bar's keys).
  QApplication::processEvents();
  return w;
}

namespace {
QWidget* receiver() {
  if (QWidget* p = QApplication::activePopupWidget()) return p;
  if (QWidget* f = QApplication::focusWidget()) return f;
  return QApplication::activeWindow();
}
}  // namespace

// Runs no event loop pass afterwards, so queued work may still be waiting on return.
void press(Qt::Key key, Qt::KeyboardModifiers mods) {
  QWidget* w = receiver();
  if (!w) {
    ADD_FAILURE() << "no window takes the key";
    return;
  }
  QTest::keyClick(w, key, mods);
}

void type(const QString& text) {
  for (QChar ch : text) {
    // Looked up for each character, as the one before may have moved the focus.
    QWidget* w = receiver();
    if (!w) return;
    QTest::keyClick(w, ch.toLatin1());
  }
}

QWidget* openPopup() { return QApplication::activePopupWidget(); }

}  // namespace userkeys
