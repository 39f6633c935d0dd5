// Linked with the program's own main(): once the program waits for the user
// (its event loop runs, the main window shows, no modal window is up), ends
// it as a user does, by $COOKVAULT_PROBE_EXIT: "menu" clicks Database > Exit
// with the mouse, "closebox" closes the main window through the window
// system; "overmodal" runs under a window manager (an X server with
// openbox): it opens $COOKVAULT_PROBE_MODAL ("editor": the recipe editor,
// 6 typed into its servings; "shop": the shopping list editor on the first
// list, 7 typed over its first quantity, the row left pending), asks the
// window manager to close the main window (wmctrl, the close request a click
// on the title-bar X sends), then the modal window; once that one is gone it
// says whether the main window stayed, and closes it the same way. The test
// that starts this reads the output, the process's exit status and the
// database.

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "browser/fmRecipe2.h"
#include "data/globals.h"
#include "data/texts.h"
#include "editor/fmEditRecipe.h"
#include "lists/fmShop.h"
#include "platform/forms/internal/view.h"
#include "shell/fmMain.h"

namespace {

QString plain(QString caption) { return caption.remove('&'); }

QAction* actionCaptioned(QWidget* owner, long textNumber) {
  const QString wanted = plain(QString::fromStdString(fctGetText(textNumber)));
  for (QAction* a : owner->actions())
    if (plain(a->text()) == wanted) return a;
  return nullptr;
}

// The shown top-level window with the menu bar: the main window.
QWidget* mainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->findChild<QMenuBar*>()) return w;
  return nullptr;
}

[[noreturn]] void fail(const char* why) {
  std::fprintf(stderr, "exit probe: %s\n", why);
  std::_Exit(3);
}

void clickExitMenu(QWidget* window) {
  auto* bar = window->findChild<QMenuBar*>();
  QAction* database = actionCaptioned(bar, 1073);
  if (!database) fail("no Database menu");
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(database).center());
  QMenu* menu = database->menu();
  if (!menu || !menu->isVisible()) fail("the Database menu did not open");
  QAction* exitItem = actionCaptioned(menu, 1075);
  if (!exitItem) fail("no Exit item");
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(exitItem).center());
}

// The window system's close box: a close request to the window, no modal
// window being open (QWindow::close passes the toolkit's block of a window
// under a modal one; under a window manager, wmctrl sends the real request).
void clickCloseBox(QWidget* window) { window->windowHandle()->close(); }

// Calls `act` once, as soon as `ready` holds (polled on the event loop that
// runs then, a modal window's included).
void when(std::function<bool()> ready, std::function<void()> act) {
  auto* poll = new QTimer(qApp);
  poll->setInterval(50);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, ready, act] {
    if (!ready()) return;
    poll->stop();
    poll->deleteLater();
    act();
  });
  poll->start();
}

QWidget* windowOf(vb::Form& form) { return static_cast<QWidget*>(form.nativeWindow())->window(); }

// wmctrl with these arguments; its standard output.
QString wmctrl(const QStringList& args) {
  QProcess p;
  p.start("wmctrl", args);
  if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit) fail("wmctrl did not end");
  return p.exitCode() == 0 ? QString::fromLocal8Bit(p.readAllStandardOutput()) : QString();
}

// The window manager lists the window among those it manages.
bool managed(QWidget* window) {
  for (const QString& line : wmctrl({"-l"}).split('\n')) {
    bool ok = false;
    if (line.section(' ', 0, 0).toULongLong(&ok, 16) == window->winId() && ok) return true;
  }
  return false;
}

// The close request, sent by the window manager: wmctrl asks it to close
// this one window, as a click on its title-bar X does. The window manager
// passes the requests on in the order they come.
void closeThroughWindowManager(QWidget* window) {
  if (!managed(window)) fail("the window manager does not manage the window");
  wmctrl({"-i", "-c", "0x" + QString::number(window->winId(), 16)});
}

// The modal window as the user leaves it typed into, not yet written.
void typeIntoModal(const std::string& modal) {
  if (modal == "editor") {
    fmEditRecipe& e = vb::form<fmEditRecipe>();
    e.txServe.SetFocus();
    QWidget* box = e.txServe.view()->widget();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, "6");
  } else {
    fmShop& f = vb::form<fmShop>();
    f.cmdModify.click();
    f.ssShop.editCell(0, 2, "7");  // the row stays to be written
  }
}

bool modalLoaded(const std::string& modal) {
  return modal == "editor" ? vb::isLoaded<fmEditRecipe>() : vb::isLoaded<fmShop>();
}

vb::Form& modalForm(const std::string& modal) {
  if (modal == "editor") return vb::form<fmEditRecipe>();
  return vb::form<fmShop>();
}

// The main window's close box pressed while the modal window is open, then
// the modal window's, then the main window's again.
void closeOverTheModal(QWidget* window) {
  const char* which = std::getenv("COOKVAULT_PROBE_MODAL");
  const std::string modal = which ? which : "";
  if (modal != "editor" && modal != "shop") fail("COOKVAULT_PROBE_MODAL is neither editor nor shop");
  when([modal] { return modalLoaded(modal) && modalForm(modal).Visible() && managed(windowOf(modalForm(modal))); },
       [modal, window] {
         typeIntoModal(modal);
         closeThroughWindowManager(window);
         closeThroughWindowManager(windowOf(modalForm(modal)));
         // The modal window's close request came after the main window's:
         // once the modal window is gone, the main window's was handled.
         when([modal] { return !modalLoaded(modal); },
              [window] {
                const bool stayed = vb::isLoaded<fmMain>() && window->isVisible() && gdbRecipes.isOpen();
                std::printf(stayed ? "the main window stayed\n" : "the main window went\n");
                std::fflush(stdout);
                closeThroughWindowManager(window);
              });
       });
  fmRecipe2& r = vb::form<fmRecipe2>();
  if (modal == "editor") {
    r.tlbarDetails.clickButton("ModifyItem");
  } else {
    if (!gblnShopPanel) r.subTlBarShopping();
    r.dataShopList.Refresh();
    r.sscmbShopList.chooseRow(0);
    r.tlbarShop.clickButton("ShowShop");
  }
}

void endWhenIdle() {
  auto* poll = new QTimer(qApp);
  poll->setInterval(50);
  QObject::connect(poll, &QTimer::timeout, poll, [poll] {
    // Inside QApplication::exec(), not a start-up DoEvents.
    if (QThread::currentThread()->loopLevel() == 0) return;
    QWidget* window = mainWindow();
    if (!window || QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
    poll->stop();
    const char* how = std::getenv("COOKVAULT_PROBE_EXIT");
    if (how && std::string(how) == "closebox") {
      clickCloseBox(window);
    } else if (how && std::string(how) == "overmodal") {
      // The window manager manages the main window before anything is sent.
      when([window] { return managed(window); }, [window] { closeOverTheModal(window); });
    } else {
      clickExitMenu(window);
    }
  });
  poll->start();
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(endWhenIdle)
