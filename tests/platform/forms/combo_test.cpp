// The two combo styles: the drop-down combo that takes typed text (Text,
// KeyPress, Change) and the drop-down list that only selects.

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <cstdlib>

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

}  // namespace
