// Controls: events raised by code-set values, labels, check and option
// buttons, combos, tab strips, toolbars, status bars, arrays, pictures,
// view ports, progress bars.

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "forms_fixture.h"

namespace {

using formstest::EventLog;
using formstest::FormsTest;

// The handlers write to log before they do anything else, so a nested event stands after the one
// that caused it. Tests set values by code or act as the user, then compare the joined log with
// the exact events they expect.
class fmControls : public vb::Form {
 public:
  vb::TextBox txCat{this, "txCat"};
  vb::CheckBox chkWanted{this, "chkWanted"};
  vb::Frame fraQty{this, "fraQty"};
  vb::ControlArray<vb::OptionButton> optQty{this, "optQty"};
  vb::OptionButton optOther{this, "optOther"};
  vb::ComboBox cmbStyle{this, "cmbStyle"};
  vb::TabStrip tabDetails{this, "tabDetails"};
  vb::DirListBox dirList{this, "dirList"};
  vb::Toolbar tlbar{this, "tlbar"};
  vb::StatusBar sbStatus{this, "sbStatus"};
  vb::ControlArray<vb::Label> lbNoteLines{this, "lbNoteLines"};
  vb::ControlArray<vb::TextBox> txMargin{this, "txMargin"};
  EventLog log;
  bool nestTab = false;

 protected:
  void design() override {
    fraQty.Move(100, 100, 3000, 1000);
    optQty.add(0).setContainer(fraQty);
    optQty.add(1).setContainer(fraQty);
    cmbStyle.AddItem("Classic");
    cmbStyle.AddItem("Modern");
    tabDetails.addTab("&Information", "Information");
    tabDetails.addTab("I&ngredients", "Ingredients");
    tabDetails.addTab("&Procedure", "Procedure");
    tlbar.addButton("Save", vb::tbrDefault, 0, "Save");
    tlbar.addButton("", vb::tbrSeparator);
    tlbar.addButton("Bold", vb::tbrCheck);
    tlbar.addButton("Delete");
    sbStatus.addPanel("Status");
    sbStatus.addPanel("");
    // Element 0 is the pattern for elements loaded later: the array test expects the width of
    // 2000, the wrap and the auto-size set here on a new element 3.
    lbNoteLines.add(0).Move(100, 2000, 2000, 255);
    lbNoteLines(0).setWordWrap(true);
    lbNoteLines(0).setAutoSize(true);
    txMargin.add(0);
    txMargin.add(1);
    VB_ON(txCat, Change);
    VB_ON(chkWanted, Click);
    VB_ON_ARRAY(optQty, Click);
    VB_ON(optOther, Click);
    VB_ON(cmbStyle, Click);
    VB_ON(tabDetails, Click);
    VB_ON(dirList, Change);
    VB_ON(tlbar, ButtonClick);
    VB_ON_ARRAY(txMargin, KeyPress);
  }

 private:
  // Setting the text inside its own Change raises Change again when trimming alters it. From " a "
  // the first run sets "a"; the second sets "a" over "a", and since an equal value raises nothing
  // the chain ends after two entries.
  void txCat_Change() {
    log.add("txCat.Change");
    txCat.setText(vb::Trim(txCat.Text()));  // must terminate
  }
  void chkWanted_Click() { log.add("chk.Click"); }
  void optQty_Click(int Index) { log.add("optQty(" + std::to_string(Index) + ").Click"); }
  void optOther_Click() { log.add("optOther.Click"); }
  void cmbStyle_Click() { log.add("cmb.Click"); }
  // With nestTab on, tab 3 hands over to tab 2 from inside the event. The inner Click finds index
  // 2, so it goes no further; logging first keeps the outer entry ahead of the inner one.
  void tabDetails_Click() {
    log.add("tab.Click " + tabDetails.SelectedItem().Key());
    if (nestTab && tabDetails.SelectedItem().Index() == 3) tabDetails.setSelectedItem(2);
  }
  void dirList_Change() { log.add("dir.Change"); }
  void tlbar_ButtonClick(vb::Button& b) { log.add("tlb." + b.Key()); }
  // KeyAscii comes by reference, and setting it to 0 drops the character. Digits are 48 to 57: "4"
  // (52) stays, "x" (120) becomes 0. The log takes the code before the filter, so refused keys
  // show there too.
  void txMargin_KeyPress(int Index, int& KeyAscii) {
    log.add("txMargin(" + std::to_string(Index) + ")." + std::to_string(KeyAscii));
    if (KeyAscii < 48 || KeyAscii > 57) KeyAscii = 0;
  }
};

class ControlsTest : public FormsTest {
 protected:
  // The log is emptied after Show, so events from loading and first display do not count in a
  // test.
  void SetUp() override {
    f.Show();
    f.log.clear();
  }
  fmControls f;
};

// The cases share one form and depend on their order: a "same" case repeats the value that the
// case before it left. Emptying the log before an action ties the events compared to that action.
TEST_F(ControlsTest, CodeSetValuesRaiseEventsOnlyWhenTheValueChanges) {
  QTemporaryDir dir;
  QDir(dir.path()).mkdir("sub");
  struct Case {
    std::string what;
    std::function<void()> act;
    std::string expected;
  };
  const std::string root = dir.path().toStdString();
  const std::vector<Case> cases{
      {"text new", [&] { f.txCat.setText(" a "); }, "txCat.Change txCat.Change"},
      {"text same", [&] { f.txCat.setText("a"); }, ""},
      {"check on", [&] { f.chkWanted.setValue(vb::vbChecked); }, "chk.Click"},
      {"check same", [&] { f.chkWanted.setValue(vb::vbChecked); }, ""},
      {"option on", [&] { f.optQty(1).setValue(true); }, "optQty(1).Click"},
      {"option same", [&] { f.optQty(1).setValue(true); }, ""},
      {"option other", [&] { f.optQty(0).setValue(true); }, "optQty(0).Click"},
      {"option off", [&] { f.optQty(0).setValue(false); }, ""},
      {"list index", [&] { f.cmbStyle.setListIndex(1); }, "cmb.Click"},
      {"list same", [&] { f.cmbStyle.setListIndex(1); }, ""},
      {"tab", [&] { f.tabDetails.setSelectedItem(2); }, "tab.Click Ingredients"},
      {"tab same", [&] { f.tabDetails.setSelectedItem("Ingredients"); }, ""},
      {"dir", [&] { f.dirList.setPath(root); }, "dir.Change"},
      {"dir same", [&] { f.dirList.setPath(root + "/"); }, ""},
      {"dir sub", [&] { f.dirList.setPath(root + "/sub"); }, "dir.Change"},
  };
  for (const auto& c : cases) {
    f.log.clear();
    c.act();
    EXPECT_EQ(f.log.joined(), c.expected) << c.what;
  }
  EXPECT_EQ(f.txCat.Text(), "a");
}

// Turning one button on turns the other in its container off without a Click for it, so the log
// names just the button acted on.
TEST_F(ControlsTest, OptionGroupsAreContainersAndCheckBoxClicksToggle) {
  f.optOther.setValue(true);  // another container: the frame's group stays
  f.optQty(0).setValue(true);
  EXPECT_TRUE(f.optOther.Value());
  f.optQty(1).click();
  EXPECT_FALSE(f.optQty(0).Value());
  EXPECT_TRUE(f.optQty(1).Value());
  f.chkWanted.click();
  f.chkWanted.click();
  EXPECT_EQ(f.chkWanted.Value(), vb::vbUnchecked);
  EXPECT_EQ(f.log.joined(), "optOther.Click optQty(0).Click optQty(1).Click chk.Click chk.Click");
}

TEST_F(ControlsTest, ComboListIndexTextAddItemClear) {
  EXPECT_EQ(f.cmbStyle.ListIndex(), -1);
  EXPECT_EQ(f.cmbStyle.Text(), "");
  f.cmbStyle.AddItem("Classic");  // duplicates allowed
  EXPECT_EQ(f.cmbStyle.ListCount(), 3);
  // Text that matches a row selects it: "Modern" is row 1. chooseItem then picks row 2, the second
  // "Classic", which its text alone could not tell from row 0.
  f.cmbStyle.setText("Modern");
  EXPECT_EQ(f.cmbStyle.ListIndex(), 1);
  f.cmbStyle.chooseItem(2);
  EXPECT_EQ(f.cmbStyle.Text(), "Classic");
  EXPECT_THROW(f.cmbStyle.setListIndex(5), vb::Error);
  f.cmbStyle.Clear();
  EXPECT_EQ(f.cmbStyle.ListIndex(), -1);
  EXPECT_EQ(f.log.joined(), "cmb.Click cmb.Click");
}

// The selection must be stored before Click is raised. If the control set tab 3 after the handler
// returned, it would overwrite the handler's choice and the index would end at 3 instead of 2.
TEST_F(ControlsTest, TabSelectionNestsFromInsideClick) {
  f.nestTab = true;
  f.tabDetails.clickTab(3);
  EXPECT_EQ(f.log.joined(), "tab.Click Procedure tab.Click Ingredients");
  EXPECT_EQ(f.tabDetails.SelectedItem().Index(), 2);
  EXPECT_EQ(f.ActiveControl(), &f.tabDetails);  // a tab click takes the focus
  EXPECT_EQ(f.tabDetails.TabsCount(), 3);
  EXPECT_THROW(f.tabDetails.Tabs(4), vb::Error);
}

// Buttons count from 1 in the order design() adds them: Save, the separator, Bold, Delete.
TEST_F(ControlsTest, ToolbarButtonsKeysEnabledCheckAndSeparator) {
  EXPECT_EQ(f.tlbar.Buttons(1).Key(), "Save");
  EXPECT_EQ(f.tlbar.Buttons(2).Key(), "");
  f.tlbar.Buttons(2).setWidth(1200);
  EXPECT_EQ(f.tlbar.Buttons(2).Width(), 1200);
  f.tlbar.clickButton(3);
  EXPECT_EQ(f.tlbar.Buttons(3).Value(), vb::tbrPressed);
  f.tlbar.Buttons(3).setValue(vb::tbrUnpressed);  // by code: no event
  f.tlbar.Buttons(4).setEnabled(false);
  f.tlbar.clickButton(4);
  f.tlbar.clickButton(2);  // separators raise nothing
  f.tlbar.clickButton("Save");
  EXPECT_EQ(f.log.joined(), "tlb.Bold tlb.Save");
  EXPECT_EQ(f.ActiveControl(), &f.txCat);  // toolbars never take the focus
}

TEST_F(ControlsTest, StatusPanelsReadAppendAndToolTip) {
  f.sbStatus.Panels(1).setText(f.sbStatus.Panels(1).Text() + " ready");
  f.sbStatus.Panels(2).setToolTipText("tip");
  EXPECT_EQ(f.sbStatus.Panels(1).Text(), "Status ready");
  EXPECT_EQ(f.sbStatus.Panels(2).ToolTipText(), "tip");
  EXPECT_THROW(f.sbStatus.Panels(3), vb::Error);
}

TEST_F(ControlsTest, ControlArraysPassIndexLoadCopiesAndLookupThrows) {
  f.txMargin(1).typeText("4x");
  EXPECT_EQ(f.txMargin(1).Text(), "4");
  EXPECT_EQ(f.log.joined(), "txMargin(1).52 txMargin(1).120");

  // Loading element 3 beside element 0 leaves a gap: UBound is 3, yet index 2 raises an error, and
  // so does loading 3 again. The new element takes its settings from element 0 but starts hidden,
  // so code must show it.
  vb::Label& l = f.lbNoteLines.load(3);
  EXPECT_FALSE(l.Visible());
  EXPECT_TRUE(l.WordWrap());
  EXPECT_TRUE(l.AutoSize());
  EXPECT_EQ(l.Width(), 2000);
  EXPECT_EQ(f.lbNoteLines.UBound(), 3);
  EXPECT_THROW(f.lbNoteLines(2), vb::Error);
  EXPECT_THROW(f.lbNoteLines.load(3), vb::Error);
  EXPECT_EQ(&f.control<vb::Label>("lbNoteLines", 3), &l);
  try {
    f.control<vb::Label>("lbProtein", 1);
    // FAIL leaves the test at once, so the number is checked just when the error was raised; a
    // name that no control has gives 9.
    FAIL();
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), 9);
  }
  EXPECT_THROW(f.control<vb::TextBox>("lbNoteLines", 0), vb::Error);  // wrong type
}

TEST_F(FormsTest, LabelCaptionsAutoSizeAndWordWrap) {
  fmControls f;
  f.Load();
  vb::Label& l = f.lbNoteLines(0);
  // Element 0 comes with wrap on. With wrap off, auto-size changes the width; with it on again,
  // below, the width is fixed and the height grows.
  l.setWordWrap(false);
  l.setCaption("Salt && Pepper");
  EXPECT_EQ(l.Caption(), "Salt && Pepper");
  EXPECT_EQ(l.displayText(), "Salt & Pepper");
  EXPECT_EQ(vb::captionDisplayText("&Save && Exit"), "Save & Exit");
  EXPECT_EQ(vb::captionAccessKey("&Save && Exit"), U'S');
  const double shortWidth = l.Width();
  l.setCaption("Salt && Pepper and a much longer text");
  EXPECT_GT(l.Width(), shortWidth);  // auto-size: width readable at once

  l.setWordWrap(true);
  l.setWidth(1500);
  l.setCaption("one");
  const double oneLine = l.Height();
  l.setCaption("a long step text that needs several lines in a narrow label");
  EXPECT_EQ(l.Width(), 1500);
  EXPECT_GT(l.Height(), 2 * oneLine);
}

TEST_F(FormsTest, PicturesLoadErrorsNaturalSizeAndStretch) {
  QTemporaryDir dir;
  const std::string png = dir.filePath("p.png").toStdString();
  // 40 by 20 pixels at 15 twips a pixel give the 600 by 300 expected of the auto-sized box below.
  QImage(40, 20, QImage::Format_RGB32).save(QString::fromStdString(png));
  const std::string bad = dir.filePath("bad.jpg").toStdString();
  QFile f(QString::fromStdString(bad));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a picture");
  f.close();

  try {
    vb::LoadPicture(dir.filePath("missing.bmp").toStdString());
    FAIL();
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), 53);
  }
  try {
    vb::LoadPicture(bad);
    FAIL();
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), 481);
  }
  EXPECT_TRUE(vb::LoadPicture("").isNone());

  // Declared before the controls placed on it, so it outlives them: locals are destroyed in
  // reverse order.
  fmControls form;
  vb::PictureBox holder{&form, "imgViewSize"};
  holder.setAutoSize(true);
  holder.setPicture(vb::LoadPicture(png));
  EXPECT_EQ(holder.Width(), 600);
  EXPECT_EQ(holder.Height(), 300);

  vb::Image img{&form, "imgView"};
  img.setStretch(true);
  img.Move(0, 0, 3000, 3000);
  img.setPicture(vb::LoadPicture(png));
  EXPECT_EQ(img.Width(), 3000);  // stretched: keeps its size
  form.setIcon(vb::LoadResPicture(101, vb::vbResBitmap));
  img.setPicture(form.Icon());
  EXPECT_FALSE(img.Picture().isNone());
}

// Without a resource folder the built-in stand-ins answer; unknown numbers
// raise 326, which callers handle.
TEST_F(FormsTest, ResourcePicturesFallBackToBuiltInsWithoutAFolder) {
  vb::setResourceFolder("");
  struct Case {
    int id, type;
    double size;  // twips; 0 = error 326
  };
  // Number and type together pick a picture: 101 is both a bitmap of 240 twips (16 pixels) and a
  // cursor of 480 (32 pixels), while 102 is a bitmap but no cursor and gives the error.
  for (const Case& c : {Case{101, vb::vbResBitmap, 240}, Case{102, vb::vbResBitmap, 240}, Case{103, vb::vbResBitmap, 240},
                        Case{104, vb::vbResBitmap, 240}, Case{101, vb::vbResCursor, 480}, Case{105, vb::vbResBitmap, 0},
                        Case{102, vb::vbResCursor, 0}}) {
    const std::string what = std::to_string(c.id) + "/" + std::to_string(c.type);
    if (c.size == 0) {
      try {
        vb::LoadResPicture(c.id, c.type);
        // ADD_FAILURE records the miss and goes on, where FAIL would end the test and leave the
        // later cases untried.
        ADD_FAILURE() << what;
      } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 326) << what;
      }
      continue;
    }
    const vb::Picture p = vb::LoadResPicture(c.id, c.type);
    EXPECT_EQ(p.Width(), c.size) << what;
    EXPECT_EQ(p.Height(), c.size) << what;
  }
}

TEST_F(FormsTest, ViewPortChildrenUseContentCoordinates) {
  fmControls form;
  vb::ViewPort vp{&form, "vsvpNote"};
  vb::Label inside{&form, "lbInside"};
  vp.Move(0, 0, 3000, 2000);
  vp.setVirtualWidth(2690);
  vp.setVirtualHeight(9000);
  inside.setContainer(vp);
  // Top 8000 lies far below the port's own height of 2000 but inside the content height of 9000.
  // It must read back unchanged, since it counts from the content and not from the visible part.
  inside.Move(0, 8000, 1000, 300);
  EXPECT_EQ(inside.Top(), 8000);
  EXPECT_EQ(vp.VirtualHeight(), 9000);
  form.Show();
  vp.scrollTo(0, 7000);
  EXPECT_GT(vp.scrollY(), 0);
  vp.setVisible(false);
  EXPECT_FALSE(inside.isShown());
}

TEST_F(FormsTest, ProgressBarRefusesValuesAboveMax) {
  fmControls form;
  vb::ProgressBar p{&form, "prgbarImport"};
  p.setMax(3);
  // The limit itself is allowed: 3 of 3 passes and 4 raises 380. Max must go up to 5 before the
  // value 5 is accepted.
  p.setValue(3);
  try {
    p.setValue(4);
    FAIL();
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), 380);
  }
  p.setMax(p.Max() + 2);
  p.setValue(5);
  EXPECT_EQ(p.Value(), 5);
}

}  // namespace
