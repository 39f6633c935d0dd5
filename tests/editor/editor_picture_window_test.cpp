// The picture chooser, alone and from the editor's picture button.

#include "browser/toolbar_icons.h"
#include "editor/fmPicture.h"
#include "editor/picture_hand_over.h"
#include "editor_env.h"
#include "platform/forms/render.h"

namespace editor_test {
namespace {

class PictureTest : public EditorTest {
 protected:
  // The path and the cancel flag outlive the windows, so each test starts with them cleared.
  // Photos gets one picture and one text file, and a second picture goes in a folder of its own.
  void SetUp() override {
    EditorTest::SetUp();
    gstrPicturePath.clear();
    gblnPictureCancel = false;
    std::filesystem::copy_file(browser::fctToolbarIconFolder() + "help.png", folder / "Photos" / "cake.png");
    std::ofstream(folder / "Photos" / "notes.txt") << "not a picture";
    std::filesystem::create_directories(folder / "Elsewhere");
    std::filesystem::copy_file(browser::fctToolbarIconFolder() + "link.png", folder / "Elsewhere" / "far.png");
  }
  std::string photos() { return gstrProgramPath + "Photos"; }
};

TEST_F(PictureTest, ChooserStartsInPhotosAndHandsBackThePath) {
  fmPicture& p = vb::form<fmPicture>();
  p.Show();
  EXPECT_EQ(p.lbPath.Caption(), photos());
  // The list holds picture files only, so notes.txt is left out.
  ASSERT_EQ(p.fileMDB.ListCount(), 1);
  EXPECT_EQ(p.fileMDB.List(0), "cake.png");
  EXPECT_EQ(p.txDbName.Text(), "");
  EXPECT_TRUE(p.imgPreview.Picture().isNone());
  p.fileMDB.clickItem(0);
  EXPECT_FALSE(p.imgPreview.Picture().isNone());
  vb::renderToPng(p, screens() + "/fmPicture.png");
  p.cmdOK.click();
  // photos() has no final slash, so the chooser has to add one between folder and file name.
  EXPECT_EQ(gstrPicturePath, photos() + "/cake.png");
  EXPECT_FALSE(gblnPictureCancel);
}

TEST_F(PictureTest, CancelKeepsThePathAndEmptyBoxGivesNothing) {
  // A path from an earlier choice fills the box on opening. Clicking a file and then Cancel leaves
  // that path as it was; the flag is what tells the caller of the cancel.
  gstrPicturePath = "/old/path.png";
  fmPicture& p = vb::form<fmPicture>();
  p.Show();
  EXPECT_EQ(p.txDbName.Text(), "/old/path.png");
  p.fileMDB.clickItem(0);
  p.cmdCancel.click();
  EXPECT_EQ(gstrPicturePath, "/old/path.png");
  EXPECT_TRUE(gblnPictureCancel);
  // Drops the first window, so that the second is loaded afresh.
  vb::release<fmPicture>();

  fmPicture& again = vb::form<fmPicture>();
  again.Show();
  vb::test::replaceText(again.txDbName, "");
  again.cmdOK.click();
  EXPECT_EQ(gstrPicturePath, "");
}

TEST_F(PictureTest, EditorStoresTheBareNameOfAPictureFromAnywhere) {
  addRecipe(11, "Pie");
  fmEditRecipe& e = openEditor(11);
  e.tabDetails.clickTab(4);
  fakes.modal.expect<fmPicture>([&](fmPicture& p) {
    // Elsewhere holds a single picture, so item 0 is far.png. The double click chooses it without
    // a click on OK.
    p.Dir1.setPath(gstrProgramPath + "Elsewhere");
    p.fileMDB.dblClickItem(0);
  });
  e.cmdPictureName.click();
  EXPECT_EQ(e.txPictureName.Text(), "far.png");
  EXPECT_EQ(vb::CStr(value("SELECT Picture FROM Recipe WHERE Code = 11")), "far.png");
  EXPECT_FALSE(e.imgDetails.Picture().isNone());
  vb::renderToPng(e, screens() + "/fmEditRecipe-picture.png");

  // After a cancel the editor must leave the stored name alone, whatever path the global still
  // holds.
  fakes.modal.expect<fmPicture>([](fmPicture& p) { p.cmdCancel.click(); });
  e.cmdPictureName.click();
  EXPECT_EQ(vb::CStr(value("SELECT Picture FROM Recipe WHERE Code = 11")), "far.png");

  // A typed name is stored as typed, apostrophe included.
  vb::test::replaceText(e.txPictureName, "Mom's.jpg");
  e.txPictureName.pressKey(13);
  EXPECT_EQ(vb::CStr(value("SELECT Picture FROM Recipe WHERE Code = 11")), "Mom's.jpg");
}

TEST_F(PictureTest, StoredPictureShowsWhenTheEditorOpens) {
  // The recipe holds a bare name, and the set-up has put that file in Photos.
  addRecipe(11, "Pie", 4, vb::Variant::null(), vb::Variant("cake.png"));
  fmEditRecipe& e = openEditor(11);
  EXPECT_EQ(e.txPictureName.Text(), "cake.png");
  EXPECT_FALSE(e.imgDetails.Picture().isNone());
}

}  // namespace
}  // namespace editor_test
