// Real widget input (QTest) reaches the same entry points as the tests'
// driver calls: a mouse click on a button, keys into a text box, a tab click.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QAbstractButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

#include "forms_fixture.h"
#include "platform/forms/internal/view.h"
#include "platform/forms/services.h"

namespace {

using formstest::EventLog;
using formstest::FormsTest;

class fmInput : public vb::Form {
 public:
  vb::TextBox txName{this, "txName"};
  vb::CommandButton cmdSave{this, "cmdSave"};
  vb::TabStrip tabPages{this, "tabPages"};
  EventLog log;
  bool refuse = false;

 protected:
  void design() override {
    Move(0, 0, 6000, 4000);
    txName.Move(120, 120, 3000, 315);
    cmdSave.Move(120, 600, 1200, 375);
    cmdSave.setCaption("&Save");
    tabPages.Move(120, 1200, 4000, 400);
    tabPages.addTab("One", "One");
    tabPages.addTab("Two", "Two");
    VB_ON(txName, KeyPress);
    VB_ON(txName, Validate);
    VB_ON(txName, LostFocus);
    VB_ON(cmdSave, Click);
    VB_ON(tabPages, Click);
  }

 private:
  void txName_KeyPress(int& KeyAscii) {
    if (KeyAscii == '*') KeyAscii = 0;
  }
  void txName_Validate(bool& Cancel) {
    log.add("Validate");
    Cancel = refuse;
  }
  void txName_LostFocus() { log.add("LostFocus"); }
  void cmdSave_Click() { log.add("Click " + txName.Text()); }
  void tabPages_Click() { log.add("Tab " + tabPages.SelectedItem().Key()); }
};

template <class W>
W* widgetOf(vb::Control& c) {
  return dynamic_cast<W*>(static_cast<QWidget*>(c.Parent().nativeWindow())->findChildren<W*>().value(0));
}

TEST_F(FormsTest, RealKeysAndMouseReachTheEntryPoints) {
  fmInput f;
  f.Show();
  auto* edit = static_cast<QWidget*>(f.nativeWindow())->findChild<QLineEdit*>();
  auto* button = static_cast<QWidget*>(f.nativeWindow())->findChild<QPushButton*>();
  auto* bar = static_cast<QWidget*>(f.nativeWindow())->findChild<QTabBar*>();
  ASSERT_TRUE(edit && button && bar);

  QTest::keyClicks(edit, "Ab*c");
  EXPECT_EQ(f.txName.Text(), "Abc");
  EXPECT_EQ(edit->text(), "Abc");

  f.refuse = true;
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(f.log.joined(), "Validate");
  EXPECT_EQ(f.ActiveControl(), &f.txName);
  f.refuse = false;
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(f.log.joined(), "Validate Validate LostFocus Click Abc");
  EXPECT_EQ(f.ActiveControl(), &f.cmdSave);

  edit->insert("!");  // as the context menu's Paste does: no KeyPress, Text follows
  EXPECT_EQ(f.txName.Text(), "Abc!");

  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
  EXPECT_EQ(f.tabPages.SelectedItem().Key(), "Two");
  EXPECT_EQ(f.log.entries.back(), "Tab Two");
  EXPECT_EQ(bar->currentIndex(), 1);
}

// Fault: a tab bar too narrow for its tabs shows scroll arrows, and the
// bar's filter took a click on one for a click on the bar at the arrow's
// own coordinates: the tabs never scrolled. The arrow scrolls them, and no
// tab is clicked.
TEST_F(FormsTest, ATabBarsScrollArrowScrollsTheTabsAndClicksNone) {
  fmInput f;
  f.Show();
  for (const char* page : {"Three", "Four", "Five", "Six", "Seven", "Eight"}) f.tabPages.addTab(page, page);
  f.tabPages.Move(120, 1200, 1500, 400);
  auto* bar = static_cast<QWidget*>(f.nativeWindow())->findChild<QTabBar*>();
  ASSERT_TRUE(bar);
  auto* right = bar->findChild<QToolButton*>("ScrollRightButton");
  ASSERT_TRUE(right && right->isVisible()) << "the bar shows no scroll arrows";
  const int first = bar->tabRect(0).left();
  QTest::mouseClick(right, Qt::LeftButton, {}, right->rect().center());
  EXPECT_LT(bar->tabRect(0).left(), first) << "the tabs did not scroll";
  EXPECT_EQ(f.tabPages.SelectedItem().Key(), "One");
  EXPECT_EQ(f.log.joined(), "");
}

class fmGridInput : public vb::Form {
 public:
  vb::DataGrid ssIngr{this, "ssIngr"};
  EventLog log;

 protected:
  void design() override {
    Move(0, 0, 6000, 4000);
    ssIngr.Move(120, 120, 5000, 2500);
    ssIngr.addColumn("Ingredient").setWidth(2500);
    ssIngr.addColumn("Qty").setWidth(1200);
    ssIngr.AddItem(std::string("flour") + vb::vbTab + "200");
    ssIngr.AddItem(std::string("milk") + vb::vbTab + "1");
    VB_ON(ssIngr, AfterColUpdate);
    VB_ON(ssIngr, Click);
  }

 private:
  void ssIngr_AfterColUpdate(int ColIndex) { log.add("AfterCol " + std::to_string(ColIndex)); }
  void ssIngr_Click() { log.add("Click"); }
};

TEST_F(FormsTest, RealGridCellEdit) {
  fmGridInput f;
  f.Show();
  auto* table = static_cast<QWidget*>(f.nativeWindow())->findChild<QTableView*>();
  ASSERT_TRUE(table);
  const QRect cell = table->visualRect(table->model()->index(1, 1));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(f.ssIngr.Row(), 1);
  EXPECT_EQ(f.ssIngr.Col(), 1);
  QTest::keyClicks(table, "2.5");
  EXPECT_EQ(table->model()->index(1, 1).data().toString(), "2.5");  // the editor shows
  QTest::keyClick(table, Qt::Key_Return);
  EXPECT_EQ(f.ssIngr.Columns(1).Text(), "2.5");
  EXPECT_EQ(f.log.joined(), "Click AfterCol 1");
}

// Fault: the table's corner button, where the row and column headers meet,
// selected every row on screen while the grid's own selection stayed
// empty. A click there selects nothing.
TEST_F(FormsTest, AClickOnTheGridsCornerSelectsNoRow) {
  fmGridInput f;
  f.Show();
  auto* table = static_cast<QWidget*>(f.nativeWindow())->findChild<QTableView*>();
  ASSERT_TRUE(table);
  QAbstractButton* corner = nullptr;
  for (auto* b : table->findChildren<QAbstractButton*>())
    if (b->parentWidget() == table && b->isVisible()) corner = b;
  if (!corner) GTEST_SKIP() << "the grid shows no corner button";
  QTest::mouseClick(corner, Qt::LeftButton, {}, corner->rect().center());
  EXPECT_TRUE(table->selectionModel()->selectedIndexes().isEmpty());
  EXPECT_EQ(f.ssIngr.SelBookmarks().Count(), 0);
}

class fmBoxes : public vb::Form {
 public:
  vb::TextBox txLine{this, "txLine"};
  vb::TextBox txLines{this, "txLines"};
  vb::ComboBox cmbEdit{this, "cmbEdit"};

 protected:
  void design() override {
    Move(0, 0, 6000, 4000);
    txLine.Move(120, 120, 3000, 315);
    txLines.setMultiLine(true);
    txLines.Move(120, 600, 3000, 1200);
    cmbEdit.setStyle(0);
    cmbEdit.Move(120, 2000, 3000, 315);
  }
};

// Caret keys as in any edit box: the end the caret is at moves with Shift,
// the other end stays; a multi-line box moves by lines.
TEST_F(FormsTest, ShiftCaretKeysSelectFromTheCaretInEveryEditBox) {
  fmBoxes f;
  f.Show();
  auto* window = static_cast<QWidget*>(f.nativeWindow());
  QWidget* line = window->findChild<QLineEdit*>();
  QWidget* lines = window->findChild<QPlainTextEdit*>();
  QWidget* combo = window->findChild<QComboBox*>()->lineEdit();
  struct Case {
    vb::Control& box;
    QWidget* widget;
    std::string text;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    std::string typed, after;
  } cases[] = {
      {f.txLine, line, "12", {{Qt::Key_End, {}}, {Qt::Key_Home, Qt::ShiftModifier}}, "6", "6"},
      {f.txLine, line, "abc", {{Qt::Key_End, {}}, {Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Left, Qt::ShiftModifier},
                               {Qt::Key_Right, Qt::ShiftModifier}}, "X", "abX"},
      {f.txLine, line, "abc", {{Qt::Key_Home, {}}, {Qt::Key_Right, {}}, {Qt::Key_End, Qt::ShiftModifier},
                               {Qt::Key_Left, {}}}, "X", "aXbc"},
      {f.txLine, line, "abc", {{Qt::Key_End, {}}, {Qt::Key_Home, Qt::ShiftModifier}, {Qt::Key_Delete, Qt::ShiftModifier},
                               {Qt::Key_Insert, Qt::ShiftModifier}, {Qt::Key_Insert, Qt::ShiftModifier}}, "", "abcabc"},
      {f.txLines, lines, "one\r\ntwo", {{Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_End, {}}, {Qt::Key_Home, Qt::ShiftModifier}},
       "x", "x\r\ntwo"},
      {f.txLines, lines, "one\r\ntwo", {{Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_Down, {}}, {Qt::Key_End, {}},
                                         {Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Up, Qt::ShiftModifier}}, "", "one\r\ntwo"},
      {f.cmbEdit, combo, "12", {{Qt::Key_End, {}}, {Qt::Key_Home, Qt::ShiftModifier}}, "6", "6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " then " + c.typed);
    ASSERT_TRUE(c.widget);
    c.box.SetFocus();
    if (auto* t = dynamic_cast<vb::TextBox*>(&c.box)) t->setText(c.text);
    else static_cast<vb::ComboBox&>(c.box).setText(c.text);
    for (const auto& [key, mods] : c.keys) QTest::keyClick(c.widget, key, mods);
    QTest::keyClicks(c.widget, QString::fromStdString(c.typed));
    const std::string text = dynamic_cast<vb::TextBox*>(&c.box) ? static_cast<vb::TextBox&>(c.box).Text()
                                                                : static_cast<vb::ComboBox&>(c.box).Text();
    EXPECT_EQ(text, c.after);
  }
  // Shift+Up from the second line's end selects back to the same column
  // above: the widget shows that selection.
  EXPECT_EQ(f.txLines.SelText(), "e\r\ntwo");
  EXPECT_EQ(static_cast<QPlainTextEdit*>(lines)->textCursor().selectedText().size(), 5);
}

// A note window: a one-line and a multi-line box and three buttons; Send
// is the default button where the window has one.
class fmNote : public vb::Form {
 public:
  vb::TextBox txLine{this, "txLine"};
  vb::TextBox txNote{this, "txNote"};
  vb::CommandButton cmdSend{this, "cmdSend"};
  vb::CommandButton cmdHelp{this, "cmdHelp"};
  vb::CommandButton cmdExit{this, "cmdExit"};
  EventLog log;
  bool withDefault = true;

 protected:
  void design() override {
    Move(0, 0, 6000, 4000);
    txLine.Move(120, 120, 3000, 315);
    txNote.setMultiLine(true);
    txNote.Move(120, 600, 3000, 1200);
    cmdSend.Move(120, 2000, 1200, 375);
    cmdSend.setCaption("&Send");
    cmdSend.setDefault(withDefault);
    cmdHelp.Move(1440, 2000, 1200, 375);
    cmdHelp.setCaption("&Help");
    cmdExit.Move(2760, 2000, 1200, 375);
    cmdExit.setCaption("E&xit");
    cmdExit.setCancel(true);
    VB_ON(cmdSend, Click);
    VB_ON(cmdHelp, Click);
    VB_ON(cmdExit, Click);
  }

 private:
  void cmdSend_Click() { log.add("Send"); }
  void cmdHelp_Click() { log.add("Help"); }
  void cmdExit_Click() { log.add("Exit"); }
};

QWidget* viewOf(const vb::Control& c) { return c.view()->widget(); }

// A click where the window system delivers it: a multi-line box's viewport.
void click(const vb::Control& c) {
  QWidget* w = viewOf(c);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) w = area->viewport();
  QTest::mouseClick(w, Qt::LeftButton);
}

// A key as the window system gives it: to the widget of the focused control.
void key(vb::Form& f, Qt::Key k, Qt::KeyboardModifiers mods = {}) {
  ASSERT_TRUE(f.ActiveControl());
  QTest::keyClick(viewOf(*f.ActiveControl()), k, mods);
}

// The buttons that show the default frame, by name.
std::string framed(fmNote& f) {
  std::string names;
  for (vb::CommandButton* b : {&f.cmdSend, &f.cmdHelp, &f.cmdExit})
    if (static_cast<QPushButton*>(viewOf(*b))->isDefault()) names += (names.empty() ? "" : " ") + b->Name();
  return names;
}

// Return in every form (Ctrl, Shift, the keypad's Enter) is a line break in
// a multi-line box and presses no button, with or without a default button;
// Escape still presses Cancel, and a one-line box still presses the default
// button.
TEST_F(FormsTest, ReturnInAMultiLineBoxBreaksTheLineWhateverTheDefaultButton) {
  for (bool withDefault : {true, false}) {
    SCOPED_TRACE(withDefault ? "default button" : "no default button");
    fmNote f;
    f.withDefault = withDefault;
    f.Show();
    click(f.txNote);
    ASSERT_EQ(f.ActiveControl(), &f.txNote);
    QTest::keyClicks(viewOf(f.txNote), "a");
    key(f, Qt::Key_Return);
    key(f, Qt::Key_Return, Qt::ControlModifier);
    key(f, Qt::Key_Return, Qt::ShiftModifier);
    key(f, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClicks(viewOf(f.txNote), "b");
    EXPECT_EQ(f.txNote.Text(), "a\r\n\r\n\r\n\r\nb");
    EXPECT_EQ(f.log.joined(), "");
    key(f, Qt::Key_Escape);
    EXPECT_EQ(f.log.joined(), "Exit");
    f.log.clear();

    f.txLine.SetFocus();
    key(f, Qt::Key_Return);
    key(f, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(f.log.joined(), withDefault ? "Send Send" : "");
    EXPECT_EQ(f.txLine.Text(), "");
  }
}

// The default frame is on the button Return presses: a focused button, else
// the default one. In a multi-line box Return presses none; the frame stays
// on the default button, as in any dialog.
TEST_F(FormsTest, TheDefaultFrameIsOnTheButtonThatReturnPresses) {
  fmNote f;
  f.Show();
  ASSERT_EQ(f.ActiveControl(), &f.txLine);
  struct Step {
    const char* how;
    std::function<void()> act;
    vb::Control& focus;
    const char* framed;
    const char* returnPresses;
  } steps[] = {
      {"opening", [] {}, f.txLine, "cmdSend", "Send"},
      {"Tab", [&] { key(f, Qt::Key_Tab); }, f.txNote, "cmdSend", ""},
      {"Tab", [&] { key(f, Qt::Key_Tab); }, f.cmdSend, "cmdSend", "Send"},
      {"Tab", [&] { key(f, Qt::Key_Tab); }, f.cmdHelp, "cmdHelp", "Help"},
      {"Tab", [&] { key(f, Qt::Key_Tab); }, f.cmdExit, "cmdExit", "Exit"},
      {"Shift+Tab", [&] { key(f, Qt::Key_Backtab, Qt::ShiftModifier); }, f.cmdHelp, "cmdHelp", "Help"},
      {"click", [&] { click(f.txLine); }, f.txLine, "cmdSend", "Send"},
      {"access key", [&] { key(f, Qt::Key_X, Qt::AltModifier); }, f.cmdExit, "cmdExit", "Exit"},
      {"click", [&] { click(f.txNote); }, f.txNote, "cmdSend", ""},
      {"click", [&] { click(f.cmdHelp); }, f.cmdHelp, "cmdHelp", "Help"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.how) + " to " + s.focus.Name());
    s.act();
    ASSERT_EQ(f.ActiveControl(), &s.focus);
    EXPECT_EQ(framed(f), s.framed);
    f.log.clear();
    key(f, Qt::Key_Return);
    EXPECT_EQ(f.log.joined(), s.returnPresses);
  }

  // Without a default button only a focused button is framed.
  fmNote plain;
  plain.withDefault = false;
  plain.Show();
  EXPECT_EQ(framed(plain), "");
  key(plain, Qt::Key_Tab);
  key(plain, Qt::Key_Tab);
  EXPECT_EQ(framed(plain), "cmdSend");
  key(plain, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(framed(plain), "");
}

// Keys still queued when a message box comes were typed for the window
// under it: none lands in the box or presses its buttons (Return would
// press Yes, the default one). The box is answered No by a click once up.
TEST_F(FormsTest, AMessageBoxTakesNoKeyQueuedBeforeItShowed) {
  fmInput f;
  f.Show();
  auto* edit = static_cast<QWidget*>(f.nativeWindow())->findChild<QLineEdit*>();
  ASSERT_TRUE(edit);
  // Delivered as the window system does: to the window that has the keys
  // when they are read.
  QMetaObject::invokeMethod(
      qApp,
      [edit] {
        QWidget* to = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : edit;
        QTest::keyClicks(to, QStringLiteral("x"));
        QTest::keyClick(to, Qt::Key_Return);
      },
      Qt::QueuedConnection);
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&answer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    answer.stop();
    for (QAbstractButton* b : box->buttons())
      if (b->text() == QStringLiteral("&No")) b->click();
  });
  answer.start(20);
  EXPECT_EQ(vb::productionServices().msgbox->show("Go on?", vb::vbYesNo, "Input"), vb::vbNo);
  EXPECT_EQ(f.txName.Text(), "");
}

// A box that comes while another one drops the queued keys (the inbox
// timer opens one) is answered by the user's key as any other: a Yes/No box
// has no Escape, so a box deaf to keys would hang the program. Each box is
// answered by Return on its default button.
TEST_F(FormsTest, ABoxShownWhileAnotherDropsQueuedKeysTakesKeys) {
  fmInput f;
  f.Show();
  int second = 0;
  QMetaObject::invokeMethod(
      qApp, [&second] { second = vb::productionServices().msgbox->show("Second?", vb::vbYesNo | vb::vbDefaultButton2, "Input"); },
      Qt::QueuedConnection);
  std::vector<std::string> answered;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    answered.push_back(box->text().toStdString());
    if (answered.size() == 2) answer.stop();
    QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    // A box the key did not reach is closed on its other button, so that
    // the test fails instead of hanging.
    if (box->isVisible()) box->buttons().value(0)->click();
  });
  answer.start(20);
  EXPECT_EQ(vb::productionServices().msgbox->show("First?", vb::vbYesNo, "Input"), vb::vbYes);
  EXPECT_EQ(second, vb::vbNo);
  EXPECT_EQ(answered, (std::vector<std::string>{"Second?", "First?"}));
}

}  // namespace

namespace {

// The box's own right-click menu pastes no more than MaxLength leaves room
// for, as Ctrl+V does, counting characters, over a selection too.
TEST_F(FormsTest, ABoxMenuPasteKeepsToMaxLength) {
  const std::string smile = "\xF0\x9F\x98\x80";
  fmInput f;
  f.Show();
  auto* le = qobject_cast<QLineEdit*>(f.txName.view()->widget());
  ASSERT_TRUE(le);
  struct Case {
    std::string before;
    long selStart, selLength;
    std::string clipboard, after;
  } cases[] = {
      {"ab", 2, 0, "cdefgh", "abcdef"},
      {smile + "bcd", 1, 2, "xyz" + smile + "w", smile + "xyz" + smile + "d"},
      {"abcdef", 6, 0, "g", "abcdef"},
      {"abcd", 0, 4, "12345678", "123456"},
  };
  f.txName.setMaxLength(6);
  for (const Case& c : cases) {
    f.txName.setText(c.before);
    f.txName.SetFocus();
    f.txName.setSelStart(c.selStart);
    f.txName.setSelLength(c.selLength);
    QGuiApplication::clipboard()->setText(QString::fromStdString(c.clipboard));
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), le->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(le, &e);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_TRUE(menu);
    QTest::keyClick(menu, Qt::Key_P);
    EXPECT_EQ(f.txName.Text(), c.after) << c.clipboard;
    EXPECT_EQ(le->text().toStdString(), c.after) << c.clipboard;
  }
}


// Text dropped on a box goes in as typed: the box's filter refuses "*" and
// MaxLength cuts the rest.
TEST_F(FormsTest, TextDroppedOnABoxGoesInAsTyped) {
  fmInput f;
  f.Show();
  auto* le = qobject_cast<QLineEdit*>(f.txName.view()->widget());
  ASSERT_TRUE(le);
  f.txName.setMaxLength(6);
  f.txName.setText("ab");
  f.txName.SetFocus();
  QMimeData data;
  data.setText(QStringLiteral("x*yz1234"));
  const QPoint at(le->width() - 4, le->height() / 2);  // past the end of the text
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(le, &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(le, &move);
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(le, &drop);
  EXPECT_EQ(f.txName.Text(), "abxyz1");
  EXPECT_EQ(le->text().toStdString(), "abxyz1");
}

}  // namespace
