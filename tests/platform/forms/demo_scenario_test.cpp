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
  void Form_Load() override {
    dataUnit.setDatabaseName(demoDatabase);
    dataUnit.setRecordSource("SELECT Code, Name FROM Unit ORDER BY Code");
    dataUnit.Refresh();
    vb::Screen.setMousePointer(vb::vbDefault);
  }

 private:
  void ssUnit_InitColumnProps() {
    ssUnit.Columns(0).setVisible(false);
    ssUnit.Columns(1).setCaption("Unit");
    ssUnit.Columns(1).setWidth(4200);
  }
  void ssUnit_BeforeUpdate(int&) {
    if (ssUnit.Columns(0).Text().empty()) ssUnit.Columns(0).setText(std::to_string(ssUnit.Rows() + 1));
  }
  void cmdOK_Click() {
    ssUnit.Update();
    Unload();
  }
  void cmdCancel_Click() { Unload(); }
};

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
  void txName_Validate(bool& Cancel) {
    trace.push_back("Validate");
    Cancel = vb::Trim(txName.Text()).empty();
  }
  void txName_LostFocus() {
    trace.push_back("LostFocus");
    dataRecipe.UpdateRecord();
    sbStatus.Panels(1).setText("Saved");
  }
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
  form.txName.focus();
  form.txName.setSelStart(0);
  form.txName.setSelLength(vb::Len(form.txName.Text()));
  form.txName.pressKey(46);
  form.cmdUnits.click();
  EXPECT_EQ(form.ActiveControl(), &form.txName);
  form.txName.typeText("Rye flour");
  form.txServe.click();
  EXPECT_EQ(form.trace, (std::vector<std::string>{"Validate", "Validate", "LostFocus"}));
  EXPECT_EQ(text("SELECT Name FROM Item WHERE Code = 1"), "Rye flour");
  EXPECT_EQ(form.sbStatus.Panels(1).Text(), "Saved");

  fakes.msgbox.expect(vb::vbYesNo + vb::vbQuestion, "Open the list of units?").answer(vb::vbYes);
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
  EXPECT_EQ(shot.width(), 440);
  EXPECT_FALSE(QImage(QString::fromStdString(screensFolder() + "/forms_demo_units.png")).isNull());
}

}  // namespace
