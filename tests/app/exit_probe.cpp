// Linked with the program's own main(): once the program waits for the user
// (its event loop runs, the main window shows, no modal window is up), ends
// it as a user does, by $COOKVAULT_PROBE_EXIT: "menu" clicks Database > Exit
// with the mouse, "closebox" closes the main window through the window
// system; "shop" first opens the shopping list editor on the first list,
// types 7 over its first quantity while the database refuses every change
// of a shopping item (a failing disk), then closes the main window and
// answers the message that says the program ends without it. The test that
// starts this reads the process's exit status.

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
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
#include "lists/fmShop.h"
#include "shell/fmMain.h"
#include "support/write_fault.h"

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

// The window system's close box: a close request to the window.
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

// The shopping list editor, a quantity typed into it and refused, and the
// main window closed over it.
void endOverTheShoppingList(QWidget* window) {
  when([] { return vb::isLoaded<fmShop>() && vb::form<fmShop>().Visible(); },
       [window] {
         fmShop& f = vb::form<fmShop>();
         f.cmdModify.click();
         f.ssShop.editCell(0, 2, "7");  // the row stays to be written
         testing_support::failWriting(gdbRecipes, "UPDATE", "Shopping", testing_support::WriteFault::DiskError);
         // The message that the program ends without the value, answered.
         when([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
              [] { qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->accept(); });
         clickCloseBox(window);
       });
  fmRecipe2& r = vb::form<fmRecipe2>();
  if (!gblnShopPanel) r.subTlBarShopping();
  r.dataShopList.Refresh();
  r.sscmbShopList.chooseRow(0);
  r.tlbarShop.clickButton("ShowShop");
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
    if (how && std::string(how) == "closebox") clickCloseBox(window);
    else if (how && std::string(how) == "shop") endOverTheShoppingList(window);
    else clickExitMenu(window);
  });
  poll->start();
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(endWhenIdle)
