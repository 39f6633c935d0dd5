#include "platform/forms/msgbox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/internal/view.h"
#include "platform/forms/runtime.h"
#include "platform/forms/services.h"

namespace vb {

namespace {

// Keys and clicks the window system holds from before the box shows were
// meant for the windows then on screen: they are read now and dropped, so
// that none types into the box or presses its buttons. Reading them runs
// timers and posted calls too, and a window one of them shows (a second
// box, a modal form) is the user's next answer: its input passes.
class QueuedInputDrop : public QObject {
 public:
  QueuedInputDrop() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowHandle()) shown_.push_back(w->windowHandle());
  }

 protected:
  bool eventFilter(QObject* to, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::InputMethod:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel: return wasShown(to);
      default: return false;
    }
  }

 private:
  bool wasShown(QObject* to) const {
    QWindow* window = qobject_cast<QWindow*>(to);
    if (auto* w = qobject_cast<QWidget*>(to)) window = w->window()->windowHandle();
    if (!window) return false;
    for (const QPointer<QWindow>& s : shown_)
      if (s == window) return true;
    return false;
  }

  // Guarded: a window closed meanwhile may leave its address to a new one.
  std::vector<QPointer<QWindow>> shown_;
};

void dropQueuedInput() {
  QueuedInputDrop drop;
  qApp->installEventFilter(&drop);
  // The input the window system still holds is fetched and delivered: to
  // the filter.
  QGuiApplication::sync();
  QCoreApplication::processEvents();
  qApp->removeEventFilter(&drop);
}

// A Qt message box with VB's button sets and icons.
class QtMessageBoxes : public MessageBoxService {
 public:
  int show(const std::string& prompt, int style, const std::string& title) override {
    QMessageBox box;
    box.setWindowTitle(detail::qs(title));
    QString text = detail::qs(prompt);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
    box.setText(text);
    switch (style & 0x70) {
      case vbCritical: box.setIcon(QMessageBox::Critical); break;
      case vbQuestion: box.setIcon(QMessageBox::Question); break;
      case vbExclamation: box.setIcon(QMessageBox::Warning); break;
      case vbInformation: box.setIcon(QMessageBox::Information); break;
      default: box.setIcon(QMessageBox::NoIcon);
    }
    struct B {
      const char* text;
      QMessageBox::ButtonRole role;
      int answer;
    };
    std::vector<B> buttons;
    switch (style & 7) {
      case vbOKCancel: buttons = {{"OK", QMessageBox::AcceptRole, vbOK}, {"Cancel", QMessageBox::RejectRole, vbCancel}}; break;
      case vbAbortRetryIgnore:
        buttons = {{"&Abort", QMessageBox::RejectRole, vbAbort},
                   {"&Retry", QMessageBox::AcceptRole, vbRetry},
                   {"&Ignore", QMessageBox::AcceptRole, vbIgnore}};
        break;
      case vbYesNoCancel:
        buttons = {{"&Yes", QMessageBox::YesRole, vbYes},
                   {"&No", QMessageBox::NoRole, vbNo},
                   {"Cancel", QMessageBox::RejectRole, vbCancel}};
        break;
      case vbYesNo: buttons = {{"&Yes", QMessageBox::YesRole, vbYes}, {"&No", QMessageBox::NoRole, vbNo}}; break;
      case vbRetryCancel: buttons = {{"&Retry", QMessageBox::AcceptRole, vbRetry}, {"Cancel", QMessageBox::RejectRole, vbCancel}}; break;
      case vbCancelTryContinue:
        buttons = {{"Cancel", QMessageBox::RejectRole, vbCancel},
                   {"&Try Again", QMessageBox::AcceptRole, vbTryAgain},
                   {"&Continue", QMessageBox::AcceptRole, vbContinue}};
        break;
      default: buttons = {{"OK", QMessageBox::AcceptRole, vbOK}};
    }
    std::vector<QPushButton*> made;
    for (const B& b : buttons) made.push_back(box.addButton(QString::fromUtf8(b.text), b.role));
    const int def = (style >> 8) & 3;  // vbDefaultButton2 = 256 ...
    if (def < static_cast<int>(made.size())) box.setDefaultButton(made[static_cast<std::size_t>(def)]);
    dropQueuedInput();
    box.exec();
    for (std::size_t i = 0; i < made.size(); ++i)
      if (box.clickedButton() == made[i]) return buttons[i].answer;
    return (style & 7) == vbYesNo ? vbNo : ((style & 7) == 0 ? vbOK : vbCancel);
  }
};

}  // namespace

namespace detail {
MessageBoxService* qtMessageBoxes() {
  static QtMessageBoxes boxes;
  return &boxes;
}
}  // namespace detail

int MsgBox(const std::string& prompt, int style, const std::string& title) {
  const std::string t = title.empty() ? App.Title() : title;
  ++detail::openMessageBoxes();
  struct Close {
    ~Close() { --detail::openMessageBoxes(); }
  } close;
  return services().msgbox->show(prompt, style, t);
}

bool messageBoxOpen() { return detail::openMessageBoxes() > 0; }

}  // namespace vb
