// Focus transitions and the key path: Validate / LostFocus / GotFocus /
// Click order, toolbar and menu clicks that leave the field but keep the
// focus, key preview, KeyAscii codes, Default and Cancel buttons.

#include "forms_fixture.h"

namespace {

using formstest::EventLog;
using formstest::FormsTest;

class fmFocus : public vb::Form {
 public:
  vb::TextBox txA{this, "txA"};
  vb::TextBox txB{this, "txB"};
  vb::CommandButton cmdGo{this, "cmdGo"};
  vb::Toolbar tlbTools{this, "tlbTools"};
  vb::Menu mnuFile{this, "mnuFile"};
  vb::Menu mnuDo{this, "mnuDo", &mnuFile};
  EventLog log;
  bool refuseA = false;
  bool jumpFromB = false;
  bool boxOnClick = false;
  bool swallow = false;
  std::vector<int> keyAscii;
  std::vector<std::pair<int, int>> formKeys, formKeysUp;

 protected:
  void design() override {
    setKeyPreview(true);
    txA.Move(120, 120, 2000, 285);
    txB.Move(120, 500, 2000, 285);
    cmdGo.Move(120, 900, 1200, 375);
    cmdGo.setCaption("&Go");
    tlbTools.addButton("Help");
    mnuFile.setCaption("&File");
    mnuDo.setCaption("&Do");
    VB_ON(txA, Validate);
    VB_ON(txA, LostFocus);
    VB_ON(txA, GotFocus);
    VB_ON(txA, KeyPress);
    VB_ON(txB, GotFocus);
    VB_ON(txB, LostFocus);
    VB_ON(txB, Validate);
    VB_ON(cmdGo, GotFocus);
    VB_ON(cmdGo, Click);
    VB_ON(tlbTools, ButtonClick);
    VB_ON(mnuDo, Click);
  }
  void Form_KeyDown(int& KeyCode, int Shift) override { formKeys.push_back({KeyCode, Shift}); }
  void Form_KeyUp(int& KeyCode, int Shift) override { formKeysUp.push_back({KeyCode, Shift}); }

 private:
  void txA_Validate(bool& Cancel) {
    log.add("txA.Validate");
    Cancel = refuseA;
  }
  void txA_LostFocus() { log.add("txA.LostFocus"); }
  void txA_GotFocus() { log.add("txA.GotFocus"); }
  void txA_KeyPress(int& KeyAscii) {
    keyAscii.push_back(KeyAscii);
    if (swallow) KeyAscii = 0;
  }
  void txB_GotFocus() {
    log.add("txB.GotFocus");
    if (jumpFromB) cmdGo.SetFocus();
  }
  void txB_LostFocus() { log.add("txB.LostFocus"); }
  void txB_Validate(bool&) { log.add("txB.Validate"); }
  void cmdGo_GotFocus() { log.add("cmdGo.GotFocus"); }
  void cmdGo_Click() {
    log.add("cmdGo.Click");
    if (boxOnClick) vb::MsgBox("Hello");
  }
  void tlbTools_ButtonClick(vb::Button& b) { log.add("tlb." + b.Key()); }
  void mnuDo_Click() { log.add("mnuDo.Click"); }
};

class FocusTest : public FormsTest {
 protected:
  void SetUp() override {
    f.Show();
    ASSERT_EQ(f.ActiveControl(), &f.txA);
    f.log.clear();
  }
  fmFocus f;
};

TEST_F(FocusTest, MouseClickRunsValidateLostFocusGotFocusThenClick) {
  f.cmdGo.click();
  EXPECT_EQ(f.log.joined(), "txA.Validate txA.LostFocus cmdGo.GotFocus cmdGo.Click");
  EXPECT_EQ(f.ActiveControl(), &f.cmdGo);
}

TEST_F(FocusTest, CancelKeepsTheFocusAndSwallowsTheClick) {
  f.refuseA = true;
  f.cmdGo.click();
  EXPECT_EQ(f.log.joined(), "txA.Validate");
  EXPECT_EQ(f.ActiveControl(), &f.txA);
  f.log.clear();
  f.txA.pressKey(9);  // Tab is refused the same way
  EXPECT_EQ(f.log.joined(), "txA.Validate");
  EXPECT_EQ(f.ActiveControl(), &f.txA);
  f.refuseA = false;
  f.txA.pressKey(9);
  EXPECT_EQ(f.log.joined(), "txA.Validate txA.Validate txA.LostFocus txB.GotFocus");
}

// A toolbar button or a menu item takes no focus, but its command acts on
// what the field shows: the field is left first, a refusal swallows the
// command, and the field keeps the focus. A second command, or a click
// elsewhere, leaves it again only once the user typed on. A message box
// raises no focus events.
TEST_F(FocusTest, ToolbarAndMenuLeaveTheFieldButKeepTheFocus) {
  f.refuseA = true;
  f.tlbTools.clickButton("Help");
  f.mnuDo.choose();
  EXPECT_EQ(f.log.joined(), "txA.Validate txA.Validate");
  f.log.clear();
  f.refuseA = false;
  f.tlbTools.clickButton("Help");
  f.mnuDo.choose();
  EXPECT_EQ(f.log.joined(), "txA.Validate txA.LostFocus tlb.Help mnuDo.Click");
  EXPECT_EQ(f.ActiveControl(), &f.txA);
  f.log.clear();
  f.txA.typeText("x");
  f.tlbTools.clickButton("Help");
  f.boxOnClick = true;
  fakes.msgbox.expect(vb::vbOKOnly, "Hello");
  f.cmdGo.click();
  EXPECT_EQ(f.log.joined(), "txA.Validate txA.LostFocus tlb.Help cmdGo.GotFocus cmdGo.Click");
  EXPECT_EQ(f.ActiveControl(), &f.cmdGo);
  f.log.clear();
  f.txA.typeText("y");
  f.tlbTools.clickButton("Help");
  f.txA.typeText("z");
  f.txB.click();
  EXPECT_EQ(f.log.joined(), "txA.GotFocus txA.Validate txA.LostFocus tlb.Help txA.Validate txA.LostFocus txB.GotFocus");
}

TEST_F(FocusTest, FocusRequestInsideGotFocusRunsAfterTheCurrentMove) {
  f.jumpFromB = true;
  f.txB.focus();
  EXPECT_EQ(f.log.joined(), "txA.Validate txA.LostFocus txB.GotFocus txB.Validate txB.LostFocus cmdGo.GotFocus");
  EXPECT_EQ(f.ActiveControl(), &f.cmdGo);
}

TEST_F(FocusTest, SetFocusOnHiddenOrDisabledControlRaisesError5) {
  f.txB.setVisible(false);
  try {
    f.txB.SetFocus();
    FAIL() << "no error";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), 5);
  }
  f.txB.setVisible(true);
  f.txB.setEnabled(false);
  EXPECT_THROW(f.txB.SetFocus(), vb::Error);
}

TEST_F(FocusTest, KeyAsciiIsTheWindows1252Code) {
  const std::vector<std::pair<std::string, int>> cases{
      {"\xC2\xB6", 182}, {"\"", 34}, {"&", 38}, {"\xC3\xA9", 233}, {"a", 97}, {"\xE2\x82\xAC", 128}};
  for (const auto& [typed, code] : cases) {
    f.keyAscii.clear();
    f.txA.typeText(typed);
    ASSERT_EQ(f.keyAscii.size(), 1u) << typed;
    EXPECT_EQ(f.keyAscii[0], code) << typed;
  }
  EXPECT_EQ(f.txA.Text(), "\xC2\xB6\"&\xC3\xA9" "a\xE2\x82\xAC");
}

// A character filter refuses characters, typed or pasted: Ctrl+letter
// commands and Delete never reach KeyPress, so a box that takes no
// character still edits.
TEST_F(FocusTest, SwallowedCharactersDoNotEditButCommandsDo) {
  fakes.clipboard.content = "pasted";
  f.swallow = true;
  f.txA.typeText("abc");
  EXPECT_EQ(f.txA.Text(), "");
  f.txA.pressKey(86, 2);  // Ctrl+V: each character passes KeyPress
  EXPECT_EQ(f.txA.Text(), "");
  EXPECT_EQ(f.keyAscii, (std::vector<int>{97, 98, 99, 112, 97, 115, 116, 101, 100}));
  f.txA.setText("pasted");
  f.txA.pressKey(65, 2);  // Ctrl+A
  f.txA.pressKey(88, 2);  // Ctrl+X
  EXPECT_EQ(f.txA.Text(), "");
  f.txA.setText("pasted");
  f.txA.pressKey(36);
  f.txA.pressKey(46);  // Delete
  EXPECT_EQ(f.txA.Text(), "asted");
  EXPECT_EQ(f.keyAscii.size(), 9u);
  f.swallow = false;
  f.txA.pressKey(35);
  f.txA.pressKey(8);  // Backspace reaches KeyPress as 8
  EXPECT_EQ(f.keyAscii.back(), 8);
  EXPECT_EQ(f.txA.Text(), "aste");
}

TEST_F(FocusTest, KeyPreviewSeesCtrlTabMasksAndCtrlQOnKeyUp) {
  f.txA.pressKey(9, 2);
  f.txA.pressKey(9, 3);
  f.txA.pressKey(81, 2);
  ASSERT_EQ(f.formKeys.size(), 3u);
  EXPECT_EQ(f.formKeys[0], std::make_pair(9, 2));
  EXPECT_EQ(f.formKeys[1], std::make_pair(9, 3));
  EXPECT_EQ(f.formKeysUp.back(), std::make_pair(81, 2));
  EXPECT_EQ(f.ActiveControl(), &f.txA);  // Ctrl+Tab is not a focus move
  EXPECT_TRUE(f.keyAscii.empty());       // Ctrl+Q is no typed character
}

class fmDialog : public vb::Form {
 public:
  vb::TextBox txEdit{this, "txEdit"};
  vb::CommandButton cmdOK{this, "cmdOK"};
  vb::CommandButton cmdCancel{this, "cmdCancel"};
  EventLog log;

 protected:
  void design() override {
    cmdOK.setDefault(true);
    cmdCancel.setCancel(true);
    VB_ON(txEdit, LostFocus);
    VB_ON(txEdit, KeyPress);
    VB_ON(cmdOK, Click);
    VB_ON(cmdCancel, Click);
  }

 private:
  void txEdit_LostFocus() { log.add("LostFocus"); }
  void txEdit_KeyPress(int& k) { log.add("KeyPress " + std::to_string(k)); }
  void cmdOK_Click() { log.add("OK"); }
  void cmdCancel_Click() { log.add("Cancel"); }
};

TEST_F(FormsTest, EnterPressesDefaultAndEscCancelWithoutFocusEvents) {
  fmDialog d;
  d.Show();
  d.txEdit.pressKey(13);
  d.txEdit.pressKey(27);
  // Escape is the Cancel button's: the box's character filter never sees it.
  EXPECT_EQ(d.log.joined(), "KeyPress 13 OK Cancel");
  EXPECT_EQ(d.ActiveControl(), &d.txEdit);
  EXPECT_EQ(d.txEdit.Text(), "");
}

TEST_F(FormsTest, EnterInOneLineBoxWithoutDefaultInsertsNothing) {
  fmFocus f;
  f.Show();
  f.txA.typeText("ab\r");
  EXPECT_EQ(f.keyAscii.back(), 13);
  EXPECT_EQ(f.txA.Text(), "ab");
}

TEST_F(FormsTest, TextBoxMaxLengthMultiLineAndPassword) {
  fmFocus f;
  f.Show();
  f.txA.setMaxLength(3);
  f.txA.typeText("abcdef");
  EXPECT_EQ(f.txA.Text(), "abc");
  f.txA.setText("longer than three");  // code may exceed it
  EXPECT_EQ(f.txA.Text(), "longer than three");

  f.txB.setMultiLine(true);
  f.txB.setText("one\r\ntwo");
  f.txB.focus();
  f.txB.setSelStart(vb::Len(f.txB.Text()));
  f.txB.typeText("\rthree");
  EXPECT_EQ(f.txB.Text(), "one\r\ntwo\r\nthree");
  f.txB.pressKey(8);
  f.txB.pressKey(8);
  f.txB.pressKey(8);
  f.txB.pressKey(8);
  f.txB.pressKey(8);
  f.txB.pressKey(8);  // the CR LF goes as one
  EXPECT_EQ(f.txB.Text(), "one\r\ntwo");

  f.txA.setMaxLength(0);
  f.txA.setText("abcdef");
  f.txA.setSelStart(1);
  f.txA.pressKey(39, 1);
  f.txA.pressKey(39, 1);  // Shift+Right selects
  f.txA.typeText("X");
  EXPECT_EQ(f.txA.Text(), "aXdef");

  f.txA.setPasswordChar("*");
  f.txA.setText("secret");
  EXPECT_EQ(f.txA.Text(), "secret");
  EXPECT_EQ(f.txA.displayText(), "******");
}

}  // namespace

namespace {

class fmClose : public vb::Form {
 public:
  vb::Label lbName{this, "lbName"};
  vb::TextBox txName{this, "txName"};
  vb::TextBox txOther{this, "txOther"};
  vb::CommandButton cmdGo{this, "cmdGo"};
  vb::CommandButton cmdCancel{this, "cmdCancel"};
  vb::CommandButton cmdDone{this, "cmdDone"};  // ends an edit, not the window
  formstest::EventLog log;
  bool refuse = false;
  bool failWrite = false;        // LostFocus writes to a database that refuses it
  bool failUnloadWrite = false;  // so does Form_Unload
  bool useCancelButton = true;

 protected:
  void design() override {
    lbName.setCaption("&Name:");
    cmdGo.setCaption("&Go");
    cmdCancel.setCaption("Cancel");
    cmdCancel.setCancel(true);
    if (useCancelButton) setCloseBoxButton(&cmdCancel);
    cmdDone.setEndsEdit(true);
    VB_ON(txName, Validate);
    VB_ON(txName, LostFocus);
    VB_ON(txOther, GotFocus);
    VB_ON(cmdGo, Click);
    VB_ON(cmdCancel, Click);
  }
  void Form_Unload(int& Cancel) override {
    log.add("Unload");
    if (failUnloadWrite && !goesOnWithout(vb::Error(3026, "Not enough space on disk."))) Cancel = 1;
  }

 private:
  void txName_Validate(bool& Cancel) {
    log.add("Validate");
    Cancel = refuse;
  }
  void txName_LostFocus() {
    log.add("LostFocus");
    if (failWrite) throw vb::Error(3026, "Not enough space on disk.");
  }
  void txOther_GotFocus() { log.add("txOther.GotFocus"); }
  void cmdGo_Click() { log.add("Go"); }
  void cmdCancel_Click() {
    log.add("Cancel");
    Unload();
  }
};

// A close box that acts as a Cancel button discards, as the button does:
// the field is not checked. Without one, the field is left first.
TEST_F(FormsTest, CloseBoxActingAsCancelDiscardsAndOtherwiseLeavesTheField) {
  fmClose f;
  f.Show();
  f.refuse = true;
  f.closeBox();
  EXPECT_EQ(f.log.joined(), "Cancel Unload");
  EXPECT_FALSE(f.loaded());

  fmClose plain;
  plain.useCancelButton = false;
  plain.Show();
  plain.refuse = true;
  plain.closeBox();
  EXPECT_TRUE(plain.loaded());
  plain.refuse = false;
  plain.closeBox();
  EXPECT_EQ(plain.log.joined(), "Validate Validate LostFocus Unload");
  EXPECT_FALSE(plain.loaded());
}

// Escape, a click on Cancel: no Validate, whatever the field holds.
TEST_F(FormsTest, EscapeAndACancelClickDiscardWithoutCheckingTheField) {
  for (bool byClick : {false, true}) {
    fmClose f;
    f.Show();
    f.refuse = true;
    if (byClick) f.cmdCancel.click();
    else f.pressKey(27);
    EXPECT_FALSE(f.loaded());
    EXPECT_EQ(f.log.joined(), byClick ? "LostFocus Cancel Unload" : "Cancel Unload");
  }
}

// An Unload from code leaves the field once; a field that refuses keeps
// the window open, and the next close leaves it again.
TEST_F(FormsTest, UnloadLeavesTheFocusedFieldOnceAndARefusalKeepsTheFormLoaded) {
  fmClose f;
  f.Show();
  f.refuse = true;
  f.Unload();
  EXPECT_TRUE(f.loaded());
  f.refuse = false;
  f.Unload();
  EXPECT_EQ(f.log.joined(), "Validate Validate LostFocus Unload");
  EXPECT_FALSE(f.loaded());
}

class fmCloseMain : public vb::MDIForm {
 public:
  bool unloaded = false;

 protected:
  void MDIForm_Unload(int&) override { unloaded = true; }
};

class fmCloseChild : public fmClose {
 protected:
  void design() override {
    fmClose::design();
    setMDIChild(true);
  }
};

// The main window's close leaves the field that holds the focus in every
// other window first; one that refuses keeps the main window open too.
TEST_F(FormsTest, TheMainWindowsUnloadLeavesTheFieldsOfTheOtherWindows) {
  auto& main = vb::form<fmCloseMain>();
  main.Show();
  auto& child = vb::form<fmCloseChild>();
  child.Show();
  child.refuse = true;
  main.Unload();
  EXPECT_TRUE(main.loaded());
  EXPECT_FALSE(main.unloaded);
  child.refuse = false;
  main.Unload();
  EXPECT_TRUE(main.unloaded);
  EXPECT_EQ(child.log.joined(), "Validate Validate LostFocus");
  vb::releaseAll();
}

// A write that fails as a window closes asks whether to close without the
// value: No keeps the window open, and it leaves its field again at the
// next close; Yes closes it. The main window's close (the program's end) and
// a window that goes with its owner close without the value, and say so.
TEST_F(FormsTest, AWriteRefusedAsAWindowClosesAsksOrTells) {
  std::vector<vb::CloseFault> reports;
  bool answer = false;
  vb::setCloseFaultReport([&](const std::exception&, vb::CloseFault what) {
    reports.push_back(what);
    return answer;
  });
  using F = vb::CloseFault;
  auto& main = vb::form<fmCloseMain>();
  main.Show();
  auto& child = vb::form<fmCloseChild>();
  child.Show();
  child.failWrite = true;
  child.Unload();
  EXPECT_TRUE(child.loaded());
  EXPECT_EQ(reports, std::vector<F>{F::Ask});
  main.Unload();
  EXPECT_TRUE(main.unloaded);
  EXPECT_EQ(reports, (std::vector<F>{F::Ask, F::ProgramEnds}));
  EXPECT_EQ(child.log.joined(), "Validate LostFocus Validate LostFocus");
  vb::releaseAll();

  for (bool owner : {false, true}) {
    SCOPED_TRACE(owner ? "with its owner" : "answered Yes");
    reports.clear();
    answer = true;
    auto& again = vb::form<fmCloseChild>();
    again.Show();
    again.failWrite = true;
    owner ? again.unloadWithOwner() : again.Unload();
    EXPECT_FALSE(again.loaded());
    EXPECT_EQ(reports, std::vector<F>{owner ? F::WindowCloses : F::Ask});
    vb::releaseAll();
  }
  vb::setCloseFaultReport(nullptr);
}

// What a refused write asks or tells follows what the close ends: the
// window (asked), its edit (a Done button: asked in its own words), or the
// window with its owner (told). A write Form_Unload runs itself is the same.
TEST_F(FormsTest, ARefusedWriteSaysWhatTheCloseEnds) {
  using F = vb::CloseFault;
  std::vector<F> reports;
  vb::setCloseFaultReport([&](const std::exception&, F what) {
    reports.push_back(what);
    return false;
  });
  struct Case {
    const char* name;
    bool inUnload;
    std::function<void(fmClose&)> close;
    F said;
    bool stays;
  };
  const std::vector<Case> cases = {
      {"Done", false, [](fmClose& f) { f.cmdDone.click(); }, F::AskEndingEdit, true},
      {"Unload", false, [](fmClose& f) { f.Unload(); }, F::Ask, true},
      {"with its owner", false, [](fmClose& f) { f.unloadWithOwner(); }, F::WindowCloses, false},
      {"Form_Unload's write", true, [](fmClose& f) { f.Unload(); }, F::Ask, true},
      {"Form_Unload's write with its owner", true, [](fmClose& f) { f.unloadWithOwner(); }, F::WindowCloses, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reports.clear();
    fmClose f;
    f.useCancelButton = false;
    f.Show();
    (c.inUnload ? f.failUnloadWrite : f.failWrite) = true;
    c.close(f);
    EXPECT_EQ(reports, std::vector<F>{c.said});
    EXPECT_EQ(f.loaded(), c.stays);
  }
  vb::setCloseFaultReport(nullptr);
}

// While a modal window is open, the main window's close box changes
// nothing (the window system sends no close request past a modal window):
// the modal window keeps its field, unleft. Once it is closed, the main
// window's close box works.
TEST_F(FormsTest, TheMainWindowsCloseBoxUnderAModalWindowChangesNothing) {
  auto& main = vb::form<fmCloseMain>();
  main.Show();
  fakes.modal.expect<fmClose>([&](fmClose& f) {
    main.closeBox();
    EXPECT_TRUE(main.loaded());
    EXPECT_FALSE(main.unloaded);
    EXPECT_TRUE(f.loaded());
    EXPECT_EQ(f.log.joined(), "");
    f.cmdCancel.click();
  });
  vb::form<fmClose>().Show(vb::vbModal);
  EXPECT_TRUE(fakes.modal.done());
  main.closeBox();
  EXPECT_TRUE(main.unloaded);
  vb::releaseAll();
}

TEST_F(FormsTest, AccessKeysFocusTheLabelledControlAndPressButtons) {
  fmClose f;
  f.Show();
  f.txOther.focus();
  f.log.clear();
  f.pressKey(78, 4);  // Alt+N: the label hands the focus to txName
  EXPECT_EQ(f.ActiveControl(), &f.txName);
  f.pressKey(71, 4);  // Alt+G: focus to the button, then its click
  EXPECT_EQ(f.log.joined(), "Validate LostFocus Go");
  EXPECT_EQ(f.ActiveControl(), &f.cmdGo);
}

}  // namespace
