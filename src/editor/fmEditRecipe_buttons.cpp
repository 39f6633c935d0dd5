// The picture button and name box, and the buttons that open the reference
// lists beside the category, chef and portion-unit combos.

#include "data/code_tables.h"
#include "data/globals.h"
#include "data/pictures.h"
#include "data/texts.h"
#include "editor/fmEditRecipe.h"
#include "editor/fmPicture.h"
#include "editor/picture_hand_over.h"
#include "platform/jet/sql_text.h"
#include "platform/vb/convert.h"
#include "platform/vb/onerror.h"
#include "platform/vb/strings.h"
#include "shell/other_window_hooks.h"

namespace {
constexpr long TextPictureNotCopied = 9301;
}  // namespace

// sqlString supplies the quotes around the name. An empty name is written as well, which clears
// the recipe's picture.
void fmEditRecipe::subWritePictureName(const std::string& fileName) {
  gdbRecipes.Execute("UPDATE RECIPE SET RECIPE.Picture  =  " + jet::sqlString(fileName) +
                     "  WHERE Code =  " + std::to_string(mlngRecipeCode));
}

// Text set by code goes through here so that mstrShownPictureName matches the box;
// txPictureName_LostFocus relies on that to tell the user's changes.
void fmEditRecipe::subShowPictureName(const std::string& text) {
  mstrShownPictureName = text;
  txPictureName.setText(text);
}

// The dialog hands its result over in gblnPictureCancel and gstrPicturePath, which can still be
// read after the window is released.
void fmEditRecipe::cmdPictureName_Click() {
  vb::form<fmPicture>().Show(vb::vbModal, this);
  vb::release<fmPicture>();
  if (gblnPictureCancel || gstrPicturePath.empty()) return;
  // Pictures are shown from the Photos folder: one chosen elsewhere is
  // copied there.
  const std::string fileName = fctKeepPictureInFolder(gstrPicturePath, gstrProgramPath + "Photos/");
  if (fileName.empty()) {
    vb::MsgBox(fctGetText(TextPictureNotCopied), vb::vbExclamation);
    return;
  }
  // Name box, preview and database write are guarded apart: a picture that cannot be displayed
  // still has its name stored.
  vb::resumeNext([&] { subShowPictureName(fileName); });
  vb::resumeNext([&] {
    const vb::Picture picture = vb::LoadPicture(gstrPicturePath);
    imgDetails.setPicture(picture);
    imgViewSize.setPicture(picture);
    Form_Resize();
  });
  vb::resumeNext([&] { subWritePictureName(fileName); });
}

void fmEditRecipe::txPictureName_KeyPress(int& KeyAscii) {
  if (KeyAscii != 13) return;
  // Enter is used up and stores the name at once; when the box later loses the focus, its text
  // equals the remembered one and nothing is written twice.
  KeyAscii = 0;
  txPictureName_LostFocus();
}

void fmEditRecipe::txPictureName_LostFocus() {
  if (!txPictureName.Enabled()) return;
  // The placeholder of a recipe without a (readable) picture is never a
  // name, and an untouched box keeps the stored name.
  const std::string text = vb::Trim(txPictureName.Text());
  if (text == vb::Trim(mstrShownPictureName) || text == fctGetText(1279)) return;
  subWritePictureName(text);
  // Set after the write, so a write that fails is tried again the next time the box is left.
  mstrShownPictureName = text;
}

// Remembers the chosen row by its code from column 0, not by its text, so an entry renamed in the
// list window comes back under its new name. Without a chosen row the code stays -1 and the box is
// emptied.
void fmEditRecipe::subReopenList(const std::function<void(vb::Form*)>& show, vb::Data& data, vb::DataCombo& combo,
                                 std::string (*nameOf)(long)) {
  long code = -1;
  vb::resumeNext([&] {
    if (combo.currentRow() >= 0) code = vb::CLng(combo.Columns(0).Value());
  });
  runHook(show, this);
  // The rows must be reread before the combo binds to them again.
  vb::resumeNext([&] { data.Refresh(); });
  vb::resumeNext([&] { combo.ReBind(); });
  combo.setText(code == -1 ? std::string() : nameOf(code));
}

void fmEditRecipe::cmdCategory_Click() {
  subReopenList(otherWindowHooks().showCategoryList, dataCategory, sscmbCategory, fctGetCategoryNameByQuery);
}

void fmEditRecipe::cmdPortion_Click() {
  subReopenList(otherWindowHooks().showPortionUnitList, dataServeList, sscmbServe, fctGetPortionUnitName);
}

void fmEditRecipe::cmdChef_Click() {
  subReopenList(otherWindowHooks().showChefList, dataChef, sscmbChef, fctGetSourceName);
}
