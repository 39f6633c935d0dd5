/*
 * Replays a user's mouse and keyboard on the Qt widgets behind the program's controls. The mouse
 * helpers find the widget or its inner view, scroll the target into sight and click its middle;
 * the keyboard helpers ask keyTarget where keys go at that moment. Both finish with settle, so
 * that a test sees the state after queued events have run. A click that opens a modal window may
 * not return until that window ends, so whenModal has to be called before it; its timer then acts
 * from inside the window's own event loop.
 */
#include "user_input.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <cctype>
#include <map>
#include <memory>
#include <typeindex>

#include "platform/forms/internal/view.h"
#include "platform/forms/runtime.h"
#include "platform/forms/testing.h"

namespace user {

// A missing widget fails the test but still returns null, so callers check the result before they
// use it.
QWidget* widgetOf(const vb::Control& control) {
  QWidget* w = control.view() ? control.view()->widget() : nullptr;
  EXPECT_TRUE(w) << control.Name() << " has no widget";
  return w;
}

QWidget* windowOf(vb::Form& form) { return static_cast<QWidget*>(form.nativeWindow()); }

void settle() {
  // Several passes, because a handler run in one pass can queue work for the next.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  vb::DoEvents();
}

void click(vb::Control& control) {
  QWidget* w = widgetOf(control);
  if (!w) return;
  // A scrolled view (a multi-line box, a list) takes the mouse in its
  // viewport, as the window system finds it under the pointer.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) w = area->viewport();
  QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
  settle();
}

namespace {

QTableView* tableOf(vb::DataGrid& grid) {
  QWidget* w = widgetOf(grid);
  QTableView* t = w ? w->findChild<QTableView*>() : nullptr;
  EXPECT_TRUE(t) << grid.Name() << " has no table";
  return t;
}

}  // namespace

namespace {

// The middle of a cell, scrolled into view (an invalid point when it is not
// on screen).
QPoint cellCentre(QTableView* t, long row, int col) {
  // A hidden cell or an invalid index gives an empty rectangle, which becomes (-1, -1); callers
  // test x for that.
  const QModelIndex cell = t->model()->index(static_cast<int>(row), col);
  t->scrollTo(cell);
  // Read after scrollTo, since the rectangle is in viewport coordinates and scrolling changes it.
  const QRect r = t->visualRect(cell);
  return r.isValid() ? r.center() : QPoint(-1, -1);
}

}  // namespace

void clickCell(vb::DataGrid& grid, long row, int col, Qt::KeyboardModifiers modifiers) {
  QTableView* t = tableOf(grid);
  if (!t) return;
  const QPoint at = cellCentre(t, row, col);
  // The assertion leaves only this function: no click is sent, and the calling test runs on unless
  // it checks for the failure.
  ASSERT_GE(at.x(), 0) << grid.Name() << " cell " << row << "," << col << " is not on screen";
  QTest::mouseClick(t->viewport(), Qt::LeftButton, modifiers, at);
  settle();
}

void doubleClickCell(vb::DataGrid& grid, long row, int col) {
  QTableView* t = tableOf(grid);
  if (!t) return;
  const QPoint at = cellCentre(t, row, col);
  ASSERT_GE(at.x(), 0) << grid.Name() << " cell " << row << "," << col << " is not on screen";
  doubleClickAt(t->viewport(), at);
}

void doubleClickAt(QWidget* w, QPoint at) {
  // As the window system sends it: a click, then the second press comes as
  // a double-click, then its release, all where the pointer stands on the
  // screen: what the first click moved or scrolled is no longer under it.
  const QPoint screen = w->mapToGlobal(at);
  QTest::mouseClick(w, Qt::LeftButton, {}, at);
  settle();
  // If the first click moved the widget 30 pixels to the right, a first point of (50, 10) becomes
  // (20, 10) here.
  const QPoint second = w->mapFromGlobal(screen);
  QTest::mouseDClick(w, Qt::LeftButton, {}, second);
  QTest::mouseRelease(w, Qt::LeftButton, {}, second);
  settle();
}

namespace {

// A right-click as the window system gives it (the press, the menu request
// it makes of the press, the release); a menu that pops up gets `inMenu`'s
// choice. True when one did.
bool rightClick(QWidget* w, QPoint at, const std::function<std::string(const std::vector<std::string>&)>& inMenu,
                int waitMs) {
  QTimer poll;
  bool shown = false;
  // The menu may run its own loop inside the events sent below, so only a timer can reach it. The
  // lambda refers to locals, which is sound because the timer is a local too and ends with this
  // call.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    // Stopped before inMenu runs, so that events handled there cannot enter this branch again. An
    // inactive timer is also what ends the wait loop below.
    poll.stop();
    shown = true;
    std::vector<std::string> entries;
    for (QAction* a : menu->actions())
      if (!a->isSeparator()) entries.push_back(a->text().toStdString() + (a->isEnabled() ? "" : " (off)"));
    // The callback sees the raw texts, with ampersands and shortcuts, but answers with the plain
    // one: the entry "&Paste\tCtrl+V" is chosen by "Paste".
    const QString choose = QString::fromStdString(inMenu(entries));
    for (QAction* a : menu->actions())
      if (!choose.isEmpty() && a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')) == choose) {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        // The click may have closed or destroyed the menu, so its actions are not looked at again.
        return;
      }
    // Reached for an empty choice and for one that matches no entry; the menu closes either way,
    // and a blocked sender gets control back.
    QTest::keyClick(menu, Qt::Key_Escape);
  });
  // Started before the press, because the menu request may not return until the menu has closed.
  poll.start(10);
  QTest::mousePress(w, Qt::RightButton, {}, at);
  QContextMenuEvent request(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
  QApplication::sendEvent(w, &request);
  QTest::mouseRelease(w, Qt::RightButton, {}, at);
  // A text box's menu pops up without waiting; a cell's waits for the choice.
  QElapsedTimer waited;
  waited.start();
  while (poll.isActive() && waited.elapsed() < waitMs) QTest::qWait(10);
  settle();
  return shown;
}

}  // namespace

void rightClickAt(QWidget* w, QPoint at, const std::function<std::string(const std::vector<std::string>&)>& inMenu) {
  EXPECT_TRUE(rightClick(w, at, inMenu, 10000)) << "no menu popped up";
}

// The empty choice sends Escape. When no menu comes, the call takes the full 50 ms, about five
// polls.
bool rightClickShowsMenu(QWidget* w, QPoint at) {
  return rightClick(w, at, [](const std::vector<std::string>&) { return std::string(); }, 50);
}

void rightClickCell(vb::DataGrid& grid, long row, int col,
                    const std::function<std::string(const std::vector<std::string>&)>& inMenu) {
  QTableView* t = tableOf(grid);
  if (!t) return;
  const QPoint at = cellCentre(t, row, col);
  ASSERT_GE(at.x(), 0) << grid.Name() << " cell " << row << "," << col << " is not on screen";
  rightClickAt(t->viewport(), at, inMenu);
}

void clickRowHeader(vb::DataGrid& grid, long row, Qt::KeyboardModifiers modifiers) {
  QTableView* t = tableOf(grid);
  if (!t) return;
  t->scrollTo(t->model()->index(static_cast<int>(row), 0));
  QHeaderView* header = t->verticalHeader();
  ASSERT_TRUE(header->isVisible()) << grid.Name() << " shows no row headers";
  // The middle of the row's section in header coordinates: a section at 40 with height 20 gives y
  // = 50. It is valid only after the scroll above.
  const int y = header->sectionViewportPosition(static_cast<int>(row)) + header->sectionSize(static_cast<int>(row)) / 2;
  QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers, QPoint(header->width() / 2, y));
  settle();
}

void clickToolbarButton(vb::Toolbar& bar, const std::string& key) {
  QToolBar* t = qobject_cast<QToolBar*>(widgetOf(bar));
  ASSERT_TRUE(t) << bar.Name() << " is not a tool bar";
  // Button indexes count from 1 and actions from 0: index 3 of three buttons passes the check and
  // takes actions[2]. This relies on the bar holding one action per button, in the same order.
  const int index = bar.Buttons(key).Index();
  const QList<QAction*> actions = t->actions();
  ASSERT_LE(index, actions.size()) << bar.Name() << " " << key;
  QWidget* button = t->widgetForAction(actions[index - 1]);
  ASSERT_TRUE(button && button->isVisible()) << bar.Name() << " " << key << " is not on screen";
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  settle();
}

void clickListItem(vb::FileListBox& list, int index) {
  QWidget* w = widgetOf(list);
  // The control's widget may be the list itself or a frame around it.
  QListWidget* l = w ? (qobject_cast<QListWidget*>(w) ? qobject_cast<QListWidget*>(w) : w->findChild<QListWidget*>()) : nullptr;
  ASSERT_TRUE(l) << list.Name() << " has no list";
  QListWidgetItem* item = l->item(index);
  ASSERT_TRUE(item) << list.Name() << " entry " << index;
  l->scrollToItem(item);
  QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(item).center());
  settle();
}

void clickTab(vb::TabStrip& strip, int index) {
  QWidget* w = widgetOf(strip);
  QTabBar* tabs = w ? w->findChild<QTabBar*>() : nullptr;
  ASSERT_TRUE(tabs) << strip.Name() << " has no tab bar";
  // The strip counts tabs from 1 and Qt from 0, so tab 1 is tabRect(0).
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index - 1).center());
  settle();
}

namespace {

// The focused control of the window that takes input (the innermost modal
// window, else the active one), or that window when no control holds the
// focus: the keyboard's target as the program sees it.
QWidget* keyTarget() {
  // An open pop-up (a menu, a cell's list) has the keyboard.
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  vb::Form* form = vb::test::inputForm();
  // The widget Qt gives the focus to, when it is in that window: keys go
  // where the window system sends them.
  if (QWidget* focused = QApplication::focusWidget(); focused && form && form->nativeWindow() &&
                                                      focused->window() == static_cast<QWidget*>(form->nativeWindow()))
    return focused;
  // Qt's focus is missing or in another window, so the form's own idea of its active control
  // decides.
  vb::Control* control = form ? form->ActiveControl() : nullptr;
  QWidget* w = control && control->view() ? control->view()->widget() : nullptr;
  if (w) {
    // Composite widgets (grids, combos) take keys in their inner view.
    if (auto* table = w->findChild<QTableView*>()) w = table;
    else if (QWidget* inner = w->focusProxy()) w = inner;
  }
  // Last resorts: whatever Qt has focused, even in another window, and then the form's window.
  if (!w) w = QApplication::focusWidget();
  // No control holds the focus: the window itself gets the keys.
  if (!w && form && form->Visible()) w = static_cast<QWidget*>(form->nativeWindow());
  EXPECT_TRUE(w) << "no widget takes the keys";
  return w;
}

}  // namespace

void type(const std::string& text) {
  // The target is looked up once for the whole text, so the rest of the characters stay with it
  // even if one of them moves the focus.
  if (QWidget* w = keyTarget()) QTest::keyClicks(w, QString::fromStdString(text));
  settle();
}

void activate(vb::Form& form) {
  QWidget* w = windowOf(form);
  w->activateWindow();
  QApplication::setActiveWindow(w);
  settle();
}

void alt(char c) {
  // Takes an upper-case letter or a digit. Digits sort below 'A' in ASCII, so one comparison tells
  // them apart: 'C' gives Key_A + 2, '7' gives Key_0 + 7.
  key(c >= 'A' ? static_cast<Qt::Key>(Qt::Key_A + (c - 'A')) : static_cast<Qt::Key>(Qt::Key_0 + (c - '0')),
      Qt::AltModifier);
}

void key(Qt::Key k, Qt::KeyboardModifiers modifiers) {
  if (QWidget* w = keyTarget()) {
    // Delete carries the text the X server gives it, which QTest leaves out.
    if (k == Qt::Key_Delete) QTest::sendKeyEvent(QTest::Click, w, k, QString(QChar(0x7f)), modifiers);
    else QTest::keyClick(w, k, modifiers);
  }
  settle();
}

namespace {

void namedKey(std::string name) {
  Qt::KeyboardModifiers mods;
  // Each prefix is tried once, in this order, so combined modifiers must be written Alt, Ctrl,
  // Shift: "Ctrl+Shift+Home" works, while "Shift+Ctrl+Home" leaves "Ctrl+Home" and fails as
  // unknown.
  for (const auto& [prefix, mod] : {std::pair{"Alt+", Qt::AltModifier}, std::pair{"Ctrl+", Qt::ControlModifier},
                                    std::pair{"Shift+", Qt::ShiftModifier}}) {
    if (name.rfind(prefix, 0) == 0) {
      mods |= mod;
      name.erase(0, std::string(prefix).size());
    }
  }
  static const std::map<std::string, Qt::Key> named = {
      {"Tab", Qt::Key_Tab},   {"BackTab", Qt::Key_Backtab}, {"Return", Qt::Key_Return}, {"Escape", Qt::Key_Escape},
      {"Up", Qt::Key_Up},     {"Down", Qt::Key_Down},       {"Left", Qt::Key_Left},     {"Right", Qt::Key_Right},
      {"Home", Qt::Key_Home}, {"End", Qt::Key_End},         {"Del", Qt::Key_Delete},    {"Backspace", Qt::Key_Backspace},
      {"F2", Qt::Key_F2},     {"F4", Qt::Key_F4},           {"PgUp", Qt::Key_PageUp},   {"PgDn", Qt::Key_PageDown},
      {"Ins", Qt::Key_Insert}};
  // Qt reports Shift+Tab as Backtab with Shift still held.
  if (name == "BackTab") mods |= Qt::ShiftModifier;
  // Names match by exact case. A single letter or digit is its own key code once in upper case, so
  // "q" gives Key_Q.
  if (auto it = named.find(name); it != named.end()) key(it->second, mods);
  else if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    key(static_cast<Qt::Key>(std::toupper(static_cast<unsigned char>(name[0]))), mods);
  else ADD_FAILURE() << "no key named " << name;
}

}  // namespace

void keys(const std::string& sequence) {
  std::string::size_type pos = 0;
  // For "1{Tab}piece", the first round types "1", sends Tab and moves pos to 6; the second finds
  // no brace, types "piece" and returns. An opening brace always starts a key name, so it cannot
  // be typed as text.
  while (pos < sequence.size()) {
    const auto open = sequence.find('{', pos);
    if (open != pos) {
      type(sequence.substr(pos, open == std::string::npos ? std::string::npos : open - pos));
      if (open == std::string::npos) return;
    }
    const auto close = sequence.find('}', open);
    ASSERT_NE(close, std::string::npos) << sequence;
    namedKey(sequence.substr(open + 1, close - open - 1));
    pos = close + 1;
  }
}

RealModalWindows::RealModalWindows() : previous_(vb::services().modal) {
  // A copy with one member replaced, so the other services stay as the test installed them.
  vb::Services s = vb::services();
  s.modal = vb::productionServices().modal;
  vb::installServices(s);
}

RealModalWindows::~RealModalWindows() {
  // Starts from the services of this moment, so changes made to the others meanwhile survive.
  // Nested objects must end in reverse order, or a stale runner is put back.
  vb::Services s = vb::services();
  s.modal = previous_;
  vb::installServices(s);
}

void chooseMenu(vb::Menu& item) {
  std::vector<vb::Menu*> path;
  // Walks up from the item and inserts at the front, which leaves the menu bar's entry first and
  // the item last.
  for (vb::Menu* m = &item; m; m = m->parentMenu()) path.insert(path.begin(), m);
  QWidget* window = windowOf(item.Parent());
  QMenuBar* bar = window ? window->findChild<QMenuBar*>() : nullptr;
  ASSERT_TRUE(bar) << item.Name() << ": no menu bar";
  QAction* action = nullptr;
  // The top menu is matched by its widget; the levels below are matched by caption without
  // ampersands.
  for (QAction* a : bar->actions())
    if (a->menu() == widgetOf(*path.front())) action = a;
  ASSERT_TRUE(action && action->isVisible()) << path.front()->Name() << " is not on the menu bar";
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
  settle();
  auto plain = [](QString s) { return s.remove('&'); };
  // Each round clicks one entry in the menu opened by the round before. With a path of three, the
  // bar click opens the first menu, round 1 opens the submenu and round 2 clicks the item.
  for (std::size_t i = 1; i < path.size(); ++i) {
    QMenu* open = action->menu();
    // A submenu opens once the mouse rests on its item.
    ASSERT_TRUE(open && QTest::qWaitFor([open] { return open->isVisible(); }))
        << path[i - 1]->Name() << " did not open";
    // Cleared so that a caption not found here fails, rather than reusing the entry of the level
    // above.
    action = nullptr;
    for (QAction* a : open->actions())
      if (plain(a->text()) == plain(QString::fromStdString(path[i]->Caption()))) action = a;
    ASSERT_TRUE(action) << path[i]->Name() << " is not in its menu";
    const QPoint at = open->actionGeometry(action).center();
    QTest::mouseMove(open, at);
    QTest::mouseClick(open, Qt::LeftButton, {}, at);
    settle();
  }
}

namespace {

// Polls for the form on the event loop the modal show runs.
Waiting poll(std::function<vb::Form*()> find, std::function<void(vb::Form&)> act, std::string name, int timeoutMs) {
  auto stop = std::make_shared<bool>(false);
  // On the heap, because this function returns before the first tick; the handler frees both timer
  // and clock when the wait ends.
  auto* timer = new QTimer();
  auto* clock = new QElapsedTimer();
  clock->start();
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [=] {
    vb::Form* f = *stop ? nullptr : find();
    // A form that is loaded and visible but not yet modal is still waited for.
    const bool up = f && f->loaded() && f->Visible() && f->isModal();
    // The time runs from the whenModal call, not from the click that opens the window.
    if (!up && !*stop && clock->elapsed() <= timeoutMs) return;
    // Stopped before act, whose input runs events: another tick would call act again and read the
    // deleted clock. The timer is still emitting, hence deleteLater.
    timer->stop();
    timer->deleteLater();
    delete clock;
    if (up) act(*f);
    else if (!*stop) ADD_FAILURE() << "modal window " << name << " never came";
  });
  timer->start();
  return stop;
}

}  // namespace

Waiting whenModal(const std::string& formName, std::function<void(vb::Form&)> act, int timeoutMs) {
  return poll(
      [formName]() -> vb::Form* {
        for (vb::Form* f : vb::loadedForms())
          if (f->Name() == formName) return f;
        return nullptr;
      },
      std::move(act), formName, timeoutMs);
}

Waiting whenModal(const std::type_info& form, std::function<void(vb::Form&)> act, int timeoutMs) {
  const std::type_index type(form);
  return poll(
      [type]() -> vb::Form* {
        // Compares the exact dynamic type, so a form derived from the wanted one does not match.
        // The template's static_cast depends on this.
        for (vb::Form* f : vb::loadedForms())
          if (std::type_index(typeid(*f)) == type) return f;
        return nullptr;
      },
      std::move(act), form.name(), timeoutMs);
}

}  // namespace user
