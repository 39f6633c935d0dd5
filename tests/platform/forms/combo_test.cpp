// The two combo styles: the drop-down combo that takes typed text (Text,
// KeyPress, Change) and the drop-down list that only selects.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "forms_fixture.h"
#include "platform/forms/internal/view.h"

namespace {

using formstest::EventLog;
using formstest::FormsTest;

class fmFonts : public vb::Form {
 public:
  vb::ComboBox cmbFont{this, "cmbFont"};
  vb::ComboBox cmbStyle{this, "cmbStyle"};
  EventLog log;

 protected:
  void design() override {
    Move(0, 0, 5000, 2000);
    cmbFont.Move(120, 120, 3000, 315);
    cmbFont.setStyle(0);
    cmbStyle.Move(120, 600, 3000, 315);
    for (const char* f : {"Arial", "Courier", "Times"}) cmbFont.AddItem(f);
    for (const char* s : {"Classic", "Modern", "Minimal"}) cmbStyle.AddItem(s);
    VB_ON(cmbFont, KeyPress);
    VB_ON(cmbFont, Change);
    VB_ON(cmbFont, Click);
    VB_ON(cmbStyle, Click);
  }

 private:
  void cmbFont_KeyPress(int& KeyAscii) {
    log.add("KeyPress " + std::to_string(KeyAscii));
    if (KeyAscii == '*') KeyAscii = 0;
  }
  void cmbFont_Change() { log.add("Change " + cmbFont.Text()); }
  void cmbFont_Click() { log.add("Click " + cmbFont.Text()); }
  void cmbStyle_Click() { log.add("Style " + cmbStyle.Text()); }
};

// The menu a right-click opens, and its Paste chosen by its letter.
void pasteByMenu(QLineEdit* le) {
  QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), le->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(le, &e);
  QWidget* menu = QApplication::activePopupWidget();
  ASSERT_TRUE(menu);
  QTest::keyClick(menu, Qt::Key_P);
}

class ComboTest : public FormsTest {
 protected:
  void SetUp() override { f.Show(); }
  fmFonts f;
};

TEST_F(ComboTest, TypingIntoADropDownComboEditsTextAndRaisesChange) {
  EXPECT_EQ(f.cmbFont.Style(), 0);
  f.cmbFont.typeText("Co*");
  EXPECT_EQ(f.cmbFont.Text(), "Co");
  EXPECT_EQ(f.log.joined(), "KeyPress 67 Change C KeyPress 111 Change Co KeyPress 42");
  f.log.clear();

  f.cmbFont.pressKey(36);  // Home, then Delete and Backspace at the ends
  f.cmbFont.pressKey(46);
  f.cmbFont.pressKey(35);
  f.cmbFont.typeText("\bé");
  EXPECT_EQ(f.cmbFont.Text(), "é");
  EXPECT_EQ(f.cmbFont.ListIndex(), -1);  // typed text is no entry
  EXPECT_EQ(f.log.joined(), "Change o KeyPress 8 Change  KeyPress 233 Change é");
  f.log.clear();

  // Picking an entry puts it into the text (Click, no Change); typing again
  // leaves the entry.
  f.cmbFont.chooseItem(1);
  EXPECT_EQ(f.cmbFont.Text(), "Courier");
  EXPECT_EQ(f.cmbFont.SelLength(), 7);
  f.cmbFont.typeText("M");  // replaces the selected text
  EXPECT_EQ(f.cmbFont.Text(), "M");
  EXPECT_EQ(f.cmbFont.ListIndex(), -1);
  f.cmbFont.pressKey(40);  // Down: the first entry
  EXPECT_EQ(f.cmbFont.Text(), "Arial");
  EXPECT_EQ(f.log.joined(), "Click Courier KeyPress 77 Change M Click Arial");
}

TEST_F(ComboTest, CodeSetTextAndListIndexOfADropDownCombo) {
  f.cmbFont.setText("Times");  // an entry: selected, Change only
  EXPECT_EQ(f.cmbFont.ListIndex(), 2);
  f.cmbFont.setText("Times");  // unchanged: nothing
  f.cmbFont.setText("Garamond");
  EXPECT_EQ(f.cmbFont.ListIndex(), -1);
  EXPECT_EQ(f.cmbFont.Text(), "Garamond");
  f.cmbFont.setListIndex(0);
  f.cmbFont.setListIndex(-1);  // no entry: empty text
  EXPECT_EQ(f.cmbFont.Text(), "");
  EXPECT_EQ(f.log.joined(), "Change Times Change Garamond Click Arial Click ");
}

TEST_F(ComboTest, DropDownListSelectsByInitialAndRefusesOtherText) {
  f.cmbStyle.typeText("mm");  // the next entry starting with the letter
  EXPECT_EQ(f.cmbStyle.Text(), "Minimal");
  f.cmbStyle.typeText("x");
  EXPECT_EQ(f.cmbStyle.ListIndex(), 2);
  try {
    f.cmbStyle.setText("Baroque");
    FAIL();
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), 383);
  }
  f.cmbStyle.setText("");
  EXPECT_EQ(f.cmbStyle.ListIndex(), -1);
  EXPECT_EQ(f.log.joined(), "Style Modern Style Minimal Style ");
}

TEST_F(ComboTest, RealKeysReachTheEditTextAndTheWidgetShowsIt) {
  auto* box = qobject_cast<QComboBox*>(f.cmbFont.view()->widget());
  ASSERT_TRUE(box && box->lineEdit());
  f.cmbFont.SetFocus();
  QTest::keyClicks(box->lineEdit(), "Ti*");
  EXPECT_EQ(f.cmbFont.Text(), "Ti");
  EXPECT_EQ(box->lineEdit()->text(), "Ti");
  f.cmbFont.setListIndex(1);
  EXPECT_EQ(box->lineEdit()->text(), "Courier");
  EXPECT_EQ(box->currentIndex(), 1);
  const char* build = std::getenv("COOKVAULT_BUILD_DIR");
  EXPECT_TRUE(vb::renderToPng(f, std::string(build ? build : ".") + "/screens/forms_combo.png"));
}

// A paste into a drop-down combo is typed: each character passes KeyPress
// (which refuses "*" here), a tab as a blank, by keys or by the widget's own
// menu; a paste that brings nothing leaves the text and its selection.
TEST_F(ComboTest, APastePassesKeyPressAndAPasteOfNothingChangesNothing) {
  auto* box = qobject_cast<QComboBox*>(f.cmbFont.view()->widget());
  ASSERT_TRUE(box && box->lineEdit());
  QLineEdit* le = box->lineEdit();
  auto menuPaste = [le] { pasteByMenu(le); };
  auto ctrlV = [le] { QTest::keyClick(le, Qt::Key_V, Qt::ControlModifier); };
  auto shiftInsert = [le] { QTest::keyClick(le, Qt::Key_Insert, Qt::ShiftModifier); };
  struct Case {
    std::string clipboard;
    std::function<void()> paste;
    std::string after;
    long selLength;
  } cases[] = {
      {"Ti*m*es", ctrlV, "ArTimes", 0}, {"Ti*m*es", shiftInsert, "ArTimes", 0}, {"Ti*m*es", menuPaste, "ArTimes", 0},
      {"**", ctrlV, "Arial", 3},         {"**", menuPaste, "Arial", 3},          {"", ctrlV, "Arial", 3},
      {"Ti\tmes", ctrlV, "ArTi mes", 0}, {"Ti\tmes", menuPaste, "ArTi mes", 0},
  };
  for (const Case& c : cases) {
    f.cmbFont.setText("Arial");
    f.cmbFont.SetFocus();
    f.cmbFont.setSelStart(2);
    f.cmbFont.setSelLength(3);
    vb::Clipboard.SetText(c.clipboard);
    QGuiApplication::clipboard()->setText(QString::fromStdString(c.clipboard));
    f.log.clear();
    c.paste();
    EXPECT_EQ(f.cmbFont.Text(), c.after) << c.clipboard;
    EXPECT_EQ(le->text().toStdString(), c.after) << c.clipboard;
    EXPECT_EQ(f.cmbFont.SelLength(), c.selLength) << c.clipboard;
    const auto changes = std::count_if(f.log.entries.begin(), f.log.entries.end(),
                                       [](const std::string& e) { return e.rfind("Change", 0) == 0; });
    EXPECT_EQ(changes, c.after == "Arial" ? 0 : 1) << c.clipboard;
  }
}

// A limited combo counts characters, as the text box does: one beyond the
// 16-bit range (an emoji) is one, typed, pasted by keys or by the widget's
// own menu, and the box shows all that the combo holds.
TEST_F(ComboTest, ALimitCountsAnEmojiAsOneCharacter) {
  const std::string smile = "\xF0\x9F\x98\x80";
  auto* box = qobject_cast<QComboBox*>(f.cmbFont.view()->widget());
  ASSERT_TRUE(box && box->lineEdit());
  QLineEdit* le = box->lineEdit();
  auto menuPaste = [le] { pasteByMenu(le); };
  struct Case {
    const char* name;
    std::string before, clipboard;
    std::function<void()> act;
    std::string after;
  } cases[] = {
      {"typed", "", "", [le, &smile] {
         QTest::keyClicks(le, "abcde");
         QTest::sendKeyEvent(QTest::Click, le, Qt::Key_unknown, QString::fromStdString(smile), Qt::NoModifier);
         QTest::keyClicks(le, "x");
       }, "abcde" + smile},
      {"Ctrl+V", "", "ab" + smile + "cdefg", [le] { QTest::keyClick(le, Qt::Key_V, Qt::ControlModifier); },
       "ab" + smile + "cde"},
      {"menu", smile, "abcdef", menuPaste, smile + "abcde"},
      {"menu over two emoji", smile + smile + "abcd", "wxyz", [this, &menuPaste] {
         f.cmbFont.setSelStart(0);
         f.cmbFont.setSelLength(2);
         menuPaste();
       }, "wxabcd"},
  };
  f.cmbFont.setMaxLength(6);
  for (const Case& c : cases) {
    f.cmbFont.setText(c.before);
    f.cmbFont.SetFocus();
    f.cmbFont.setSelStart(static_cast<long>(vb::Len(c.before)));
    // The layer's keys read the program's clipboard, the widget's menu the
    // toolkit's; both hold the text, as on the desktop.
    vb::Clipboard.SetText(c.clipboard);
    QGuiApplication::clipboard()->setText(QString::fromStdString(c.clipboard));
    c.act();
    EXPECT_EQ(f.cmbFont.Text(), c.after) << c.name;
    EXPECT_EQ(le->text().toStdString(), c.after) << c.name;
  }
}

}  // namespace
