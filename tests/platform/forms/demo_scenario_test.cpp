// The demonstration: a text box bound through a data control, written when
// the user leaves it; a Yes/No question; a modal dialog whose OK writes a
// row through a bound grid. Also renders both windows to build/screens/.

#include <QImage>

#include <cstdlib>

#include "db_fixture.h"

namespace {

using formstest::DbTest;

// The database the demo's windows open (gstrDatabasePath & gstrDatabaseName).
std::string demoDatabase;

// Modal dialog around one bound grid. Form_Load opens the units, BeforeUpdate numbers a new row,
// and OK writes the row being edited before the form unloads. The caller waits in Show until then
// and releases the form afterwards.
class fmUnitList : public vb::Form {
 public:
  vb::Data dataUnit{this, "dataUnit"};
  vb::Label lbUnits{this, "lbUnits"};
  vb::DataGrid ssUnit{this, "ssUnit"};
  vb::CommandButton cmdOK{this, "cmdOK"};
  vb::CommandButton cmdCancel{this, "cmdCancel"};

 protected:
  void design() override {
    setCaption("Units");
    Move(0, 0, 5200, 4300);
    lbUnits.Move(180, 150, 4700, 255);
    lbUnits.setCaption("&Units of measure:");
    ssUnit.Move(180, 420, 4700, 2700);
    ssUnit.setDataSource(dataUnit);
    ssUnit.setAllowAddNew(true);
    cmdOK.Move(2460, 3360, 1140, 375);
    cmdOK.setCaption("OK");
    cmdOK.setDefault(true);
    cmdCancel.Move(3740, 3360, 1140, 375);
    cmdCancel.setCaption("Cancel");
    cmdCancel.setCancel(true);
    setCloseBoxButton(&cmdCancel);
    VB_ON(ssUnit, InitColumnProps);
    VB_ON(ssUnit, BeforeUpdate);
    VB_ON(cmdOK, Click);
    VB_ON(cmdCancel, Click);
  }
  // demoDatabase must be set before this form loads. Refresh creates the grid's columns and so
  // raises InitColumnProps, whose handler design() has attached by then. The pointer goes back to
  // normal here because the caller sets the hourglass before it opens the dialog.
  void Form_Load() override {
    dataUnit.setDatabaseName(demoDatabase);
    dataUnit.setRecordSource("SELECT Code, Name FROM Unit ORDER BY Code");
    dataUnit.Refresh();
    vb::Screen.setMousePointer(vb::vbDefault);
  }

 private:
  void ssUnit_InitColumnProps() {
    // Code is hidden but must stay in the query, since BeforeUpdate fills it and the record is
    // stored with it.
    ssUnit.Columns(0).setVisible(false);
    ssUnit.Columns(1).setCaption("Unit");
    ssUnit.Columns(1).setWidth(4200);
  }
  // The row being added is not yet in Rows(): with three units it gets 3 + 1 = 4. A row that has
  // its code keeps it.
  void ssUnit_BeforeUpdate(int&) {
    if (ssUnit.Columns(0).Text().empty()) ssUnit.Columns(0).setText(std::to_string(ssUnit.Rows() + 1));
  }
  void cmdOK_Click() {
    ssUnit.Update();
    Unload();
  }
  void cmdCancel_Click() { Unload(); }
};

// Leaving txName runs Validate first and, if that lets go, LostFocus, which writes the box to the
// database through dataRecipe. trace keeps that order for the test.
class fmDemo : public vb::Form {
 public:
  vb::Data dataRecipe{this, "dataRecipe"};
  vb::Frame fraRecipe{this, "fraRecipe"};
  vb::Label lbName{this, "lbName"};
  vb::TextBox txName{this, "txName"};
  vb::Label lbServe{this, "lbServe"};
  vb::TextBox txServe{this, "txServe"};
  vb::CheckBox chkFavourite{this, "chkFavourite"};
  vb::CommandButton cmdUnits{this, "cmdUnits"};
  vb::CommandButton cmdClose{this, "cmdClose"};
  vb::StatusBar sbStatus{this, "sbStatus"};
  std::vector<std::string> trace;

 protected:
  void design() override {
    setCaption("Recipe");
    Move(0, 0, 6600, 3600);
    fraRecipe.Move(180, 120, 6120, 1860);
    fraRecipe.setCaption("Recipe");
    // The controls join the frame before they are placed, as their positions count from the
    // frame's corner: lbName at 390 lies about 510 below the form's top.
    for (vb::Control* c : std::vector<vb::Control*>{&lbName, &txName, &lbServe, &txServe, &chkFavourite})
      c->setContainer(fraRecipe);
    lbName.Move(180, 390, 1200, 255);
    lbName.setCaption("&Name:");
    txName.Move(1440, 340, 4440, 315);
    lbServe.Move(180, 840, 1200, 255);
    lbServe.setCaption("&Servings:");
    txServe.Move(1440, 790, 900, 315);
    txServe.setText("4");
    chkFavourite.Move(1440, 1260, 3000, 315);
    chkFavourite.setCaption("&Favourite");
    txName.setDataSource(dataRecipe, "Name");
    cmdUnits.Move(3060, 2160, 1500, 375);
    cmdUnits.setCaption("&Units...");
    cmdClose.Move(4800, 2160, 1500, 375);
    cmdClose.setCaption("&Close");
    sbStatus.addPanel("Ready");
    sbStatus.addPanel("", 1800);
    VB_ON(txName, Validate);
    VB_ON(txName, LostFocus);
    VB_ON(cmdUnits, Click);
    VB_ON(cmdClose, Click);
  }
  void Form_Load() override {
    dataRecipe.setDatabaseName(demoDatabase);
    dataRecipe.setRecordSource("SELECT Code, Name FROM Item WHERE Code = 1");
    dataRecipe.Refresh();
  }

 private:
  // Cancel holds the focus in the box when nothing but blanks is left, and LostFocus, with its
  // write, then does not run.
  void txName_Validate(bool& Cancel) {
    trace.push_back("Validate");
    Cancel = vb::Trim(txName.Text()).empty();
  }
  void txName_LostFocus() {
    trace.push_back("LostFocus");
    dataRecipe.UpdateRecord();
    sbStatus.Panels(1).setText("Saved");
  }
  // An answer other than Yes ends here, before the pointer changes. Show returns once the modal
  // form has closed; release then drops the instance that form<> handed out, so the next opening
  // starts with a new one.
  void cmdUnits_Click() {
    if (vb::MsgBox("Open the list of units?", vb::vbYesNo + vb::vbQuestion, "Cookvault Software ") != vb::vbYes) return;
    vb::Screen.setMousePointer(vb::vbHourglass);
    fmUnitList& units = vb::form<fmUnitList>();
    units.Show(vb::vbModal, this);
    vb::release<fmUnitList>();
  }
  void cmdClose_Click() { Unload(); }
};

std::string screensFolder() {
  // getenv gives null for an unset variable, and a std::string must not be built from null; the
  // current folder serves instead.
  const char* build = std::getenv("COOKVAULT_BUILD_DIR");
  return std::string(build ? build : ".") + "/screens";
}

class DemoTest : public DbTest {};

TEST_F(DemoTest, BoundBoxQuestionAndModalGridWriteThroughTheDatabase) {
  demoDatabase = path;
  auto& form = vb::form<fmDemo>();
  form.Show();
  EXPECT_EQ(form.txName.Text(), "Flour");

  // Type, try to leave empty (refused), then leave with a name: written.
  vb::test::replaceText(form.txName, "");
  // Validate refuses, so the button gets neither the focus nor the Click. Had the click gone
  // through, it would have asked its question, and the single MsgBox counted below shows that it
  // did not.
  form.cmdUnits.click();
  EXPECT_EQ(form.ActiveControl(), &form.txName);
  form.txName.typeText("Rye flour");
  vb::test::tab();
  EXPECT_EQ(form.trace, (std::vector<std::string>{"Validate", "Validate", "LostFocus"}));
  EXPECT_EQ(form.ActiveControl(), &form.txServe);
  EXPECT_EQ(text("SELECT Name FROM Item WHERE Code = 1"), "Rye flour");
  EXPECT_EQ(form.sbStatus.Panels(1).Text(), "Saved");

  // Answers are queued before the click, because cmdUnits_Click runs the question and the whole
  // dialog before it returns.
  fakes.msgbox.expect(vb::vbYesNo + vb::vbQuestion, "Open the list of units?").answer(vb::vbYes);
  // Plays the user while the dialog is open. Rows() is 3 and rows count from 0, so row 3 is the
  // blank line for a new unit. The picture is taken before OK, which unloads the form.
  fakes.modal.expect<fmUnitList>([&](fmUnitList& units) {
    EXPECT_EQ(vb::Screen.MousePointer(), vb::vbDefault);
    units.ssUnit.editCell(units.ssUnit.Rows(), 1, "tbsp");
    vb::renderToPng(units, screensFolder() + "/forms_demo_units.png");
    units.cmdOK.click();
  });
  form.cmdUnits.click();

  EXPECT_TRUE(fakes.modal.done());
  EXPECT_EQ(text("SELECT Name FROM Unit WHERE Code = 4"), "tbsp");
  ASSERT_EQ(fakes.msgbox.log().size(), 1u);
  EXPECT_EQ(fakes.msgbox.log()[0].title, "Cookvault Software ");
  EXPECT_FALSE(vb::isLoaded<fmUnitList>());

  const std::string png = screensFolder() + "/forms_demo.png";
  ASSERT_TRUE(vb::renderToPng(form, png));
  const QImage shot(QString::fromStdString(png));
  EXPECT_NEAR(shot.width(), 440, 8);  // 6600 twips less the window frame
  // The code run in the dialog does not check what renderToPng returned, so the file is loaded
  // here to prove that it is an image.
  EXPECT_FALSE(QImage(QString::fromStdString(screensFolder() + "/forms_demo_units.png")).isNull());
}

}  // namespace

namespace {

class fmShellChild : public vb::Form {
 public:
  vb::Label lbTitle{this, "lbTitle"};
  vb::ListView lvItems{this, "lvItems"};

 protected:
  void design() override {
    setMDIChild(true);
    setCaption("Pancakes");
    Move(300, 300, 6000, 3600);
    lbTitle.Move(150, 120, 5000, 300);
    lbTitle.setCaption("Ingredients for 4 servings");
    lvItems.Move(150, 480, 5500, 2400);
    lvItems.addColumnHeader("Ingredient", 3000);
    lvItems.addColumnHeader("Quantity", 1500, vb::lvwColumnRight);
    // addItem fills the first column and returns the row, so the second column can be set in the
    // same statement as sub-item 1.
    lvItems.addItem("Flour").setSubItems(1, "200 g");
    lvItems.addItem("Milk").setSubItems(1, "0.5 l");
    lvItems.addItem("Eggs").setSubItems(1, "3");
  }
};

class fmShell : public vb::MDIForm {
 public:
  // Members are built in the order declared, so a menu stands before the items that take its
  // address as their parent.
  vb::Menu mnudb{this, "mnudb"};
  vb::Menu mnudbOpen{this, "mnudbOpen", &mnudb};
  vb::Menu mnudbBar0{this, "mnudbBar0", &mnudb};
  vb::Menu mnuExitProgram{this, "mnuExitProgram", &mnudb};
  vb::Menu mnuRecipe{this, "mnuRecipe"};
  vb::Menu mnuSearch{this, "mnuSearch", &mnuRecipe};
  vb::Menu mnuHelp{this, "mnuHelp"};
  vb::Menu mnuHelpAbout{this, "mnuHelpAbout", &mnuHelp};
  vb::Toolbar tlbMain{this, "tlbMain"};
  vb::StatusBar sbStatusBar{this, "sbStatusBar"};
  vb::TimerControl Timer1{this, "Timer1"};
  std::vector<std::string> clicks;

 protected:
  void design() override {
    setCaption("Cookvault Software ");
    Move(0, 0, 10500, 7200);
    mnudb.setCaption("&Database");
    mnudbOpen.setCaption("&Open...");
    mnudbBar0.setCaption("-");
    mnuExitProgram.setCaption("E&xit");
    mnuRecipe.setCaption("&Recipe");
    mnuSearch.setCaption("&Search...");
    mnuHelp.setCaption("&Help");
    mnuHelpAbout.setCaption("&About...");
    tlbMain.setAlign(1);
    tlbMain.addButton("Open", vb::tbrDefault, 0, "Open a recipe database").setCaption("Open");
    tlbMain.addButton("Search", vb::tbrDefault, 0, "Search").setCaption("Search");
    tlbMain.addButton("", vb::tbrSeparator);
    tlbMain.addButton("Print", vb::tbrDefault, 0, "Print").setCaption("Print");
    // The panels hold fixed text, so the rendered picture does not change with the clock.
    sbStatusBar.addPanel("Status");
    sbStatusBar.addPanel("Recipes.cmc", 2400);
    sbStatusBar.addPanel("2024-03-15", 1500);
    sbStatusBar.addPanel("10:30", 900);
    VB_ON(mnuSearch, Click);
  }

 private:
  void mnuSearch_Click() { clicks.push_back("search"); }
};

// The main window is shown before its MDI child, which needs a parent to live in. demoDatabase is
// not set, as neither form reads data.
TEST_F(DemoTest, MainWindowWithMenuToolbarStatusBarAndChildRenders) {
  auto& main = vb::form<fmShell>();
  main.Show();
  vb::form<fmShellChild>().Show();
  main.mnuSearch.choose();
  EXPECT_EQ(main.clicks, std::vector<std::string>{"search"});
  main.mnuRecipe.setEnabled(false);  // a disabled menu disables its items
  EXPECT_FALSE(main.mnuSearch.choose());
  // Turned on again before the rendering, or the picture would show the menu disabled.
  main.mnuRecipe.setEnabled(true);
  const std::string png = screensFolder() + "/forms_demo_main.png";
  ASSERT_TRUE(vb::renderToPng(main, png));
  EXPECT_NEAR(QImage(QString::fromStdString(png)).width(), 700, 8);
}

}  // namespace

namespace {

// A dialog made to be rendered: it puts many kinds of control on a page below a tab strip and
// fills them with fixed values. tbsOptions has no handler here, so choosing a tab does not change
// the page.
class fmGallery : public vb::Form {
 public:
  vb::TabStrip tbsOptions{this, "tbsOptions"};
  vb::PictureBox picPage{this, "picPage"};
  vb::Frame fraQty{this, "fraQty"};
  vb::ControlArray<vb::OptionButton> optQty{this, "optQty"};
  vb::Frame fraStyle{this, "fraStyle"};
  vb::Label lbStyle{this, "lbStyle"};
  vb::ComboBox cmbStyleRecipe{this, "cmbStyleRecipe"};
  vb::CheckBox chkSound{this, "chkSound"};
  vb::Label lbPassword{this, "lbPassword"};
  vb::TextBox txPassword{this, "txPassword"};
  vb::Data dataUnit{this, "dataUnit"};
  vb::DataGrid ssUnit{this, "ssUnit"};
  vb::TreeView tvKeywords{this, "tvKeywords"};
  vb::ProgressBar prgbar{this, "prgbar"};
  vb::CommandButton cmdOK{this, "cmdOK"};
  vb::CommandButton cmdCancel{this, "cmdCancel"};

 protected:
  void design() override {
    setCaption("Option");
    Move(0, 0, 9300, 6300);
    tbsOptions.Move(120, 120, 9000, 5000);
    tbsOptions.addTab("&General", "General");
    tbsOptions.addTab("&Printing", "Printing");
    tbsOptions.addTab("&E-mail", "Email");
    picPage.Move(210, 480, 8800, 4540);
    picPage.setBorderStyle(0);
    // Containers nest: these go on picPage, and the option buttons below go into fraQty, so a
    // position counts from the nearest container.
    for (vb::Control* c : std::vector<vb::Control*>{&fraQty, &fraStyle, &chkSound, &lbPassword, &txPassword, &ssUnit,
                                                    &tvKeywords, &prgbar})
      c->setContainer(picPage);
    fraQty.Move(120, 60, 3900, 1100);
    fraQty.setCaption("Quantities");
    optQty.add(0).setContainer(fraQty);
    optQty(0).Move(180, 330, 3500, 300);
    optQty(0).setCaption("&Decimal (1.5)");
    optQty.add(1).setContainer(fraQty);
    optQty(1).Move(180, 660, 3500, 300);
    optQty(1).setCaption("&Fraction (1 1/2)");
    optQty(1).setValue(true);
    fraStyle.Move(4200, 60, 4400, 1100);
    fraStyle.setCaption("Recipe style");
    lbStyle.setContainer(fraStyle);
    lbStyle.Move(180, 420, 900, 255);
    lbStyle.setCaption("&Style:");
    cmbStyleRecipe.setContainer(fraStyle);
    cmbStyleRecipe.Move(1100, 360, 3100, 315);
    cmbStyleRecipe.AddItem("Classic");
    cmbStyleRecipe.AddItem("Modern");
    cmbStyleRecipe.setListIndex(0);
    chkSound.Move(120, 1280, 3000, 300);
    chkSound.setCaption("Play &sounds");
    chkSound.setValue(vb::vbChecked);
    lbPassword.Move(4200, 1320, 1100, 255);
    lbPassword.setCaption("Pass&word:");
    txPassword.Move(5300, 1260, 2000, 315);
    txPassword.setPasswordChar("*");
    txPassword.setText("secret");
    ssUnit.Move(120, 1700, 4400, 2000);
    ssUnit.setDataSource(dataUnit);
    ssUnit.setCaption("&Units");
    tvKeywords.Move(4700, 1700, 3900, 2000);
    prgbar.Move(120, 3900, 8480, 255);
    // Max comes before the value, since a bar refuses a value above its maximum; 6 of 10 shows it
    // a little over half full.
    prgbar.setMax(10);
    prgbar.setValue(6);
    cmdOK.Move(6540, 5340, 1200, 375);
    cmdOK.setCaption("OK");
    cmdOK.setDefault(true);
    cmdCancel.Move(7860, 5340, 1200, 375);
    cmdCancel.setCaption("Cancel");
    VB_ON(ssUnit, InitColumnProps);
    VB_ON(ssUnit, RowLoaded);
  }
  void Form_Load() override {
    dataUnit.setDatabaseName(demoDatabase);
    // By name the order is cup, g, Pinch, so case does not count and "g" is row 1.
    dataUnit.setRecordSource("SELECT Code, Name FROM Unit ORDER BY Name");
    dataUnit.Refresh();
    vb::StyleSet& ok = ssUnit.addStyleSet("Linked");
    ok.Picture = vb::LoadResPicture(103, vb::vbResBitmap);
    // The root comes first because the child nodes name it by its key R1; EnsureVisible on C2
    // opens the root, so its sibling C1 shows as well.
    tvKeywords.addRoot("R1", "Cuisine");
    tvKeywords.addNode("R1", vb::tvwChild, "C1", "French");
    tvKeywords.addNode("R1", vb::tvwChild, "C2", "Italian");
    tvKeywords.Nodes("C2").EnsureVisible();
  }

 private:
  void ssUnit_InitColumnProps() {
    ssUnit.Columns(0).setWidth(900);
    ssUnit.Columns(0).setAlignment(vb::ssCaptionAlignmentRight);
    ssUnit.Columns(1).setWidth(2800);
  }
  // Tests the Name column but styles the Code cell, so the picture marks the number beside "g".
  void ssUnit_RowLoaded(const vb::Bookmark&) {
    if (ssUnit.Columns(1).Text() == "g") ssUnit.Columns(0).setCellStyleSet("Linked");
  }
};

TEST_F(DemoTest, DialogWithTabsFramesListsAndGridRenders) {
  demoDatabase = path;
  auto& g = vb::form<fmGallery>();
  g.Show();
  const std::string png = screensFolder() + "/forms_demo_controls.png";
  ASSERT_TRUE(vb::renderToPng(g, png));
  EXPECT_FALSE(QImage(QString::fromStdString(png)).isNull());
  EXPECT_EQ(g.ssUnit.cellStyle(1, 0), "Linked");  // "g" sorts after "cup"
}

}  // namespace
