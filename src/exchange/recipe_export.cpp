/*
 * Writes the selected recipes into a new database file, renumbered from 1. CreateExportDB makes
 * the file and its tables, then CopyInfo2DB walks the basket: subCopyRecipeRow begins a recipe row
 * and leaves it open, and subCopyRecipeDetails adds the ingredient lines and saves that row, so
 * the two must run as a pair. NameCarrier turns category, unit and language codes into codes of
 * the new file. Failures are gathered in mblnExportError, which the caller reads afterwards.
 */
#include "exchange/recipe_export.h"

#include <exception>
#include <filesystem>

#include "data/globals.h"
#include "data/photo_files.h"
#include "data/transaction.h"
#include "exchange/carry_by_name.h"
#include "exchange/exchange_state.h"
#include "exchange/pass_over.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/constants.h"
#include "platform/jet/engine.h"
#include "platform/vb/convert.h"

namespace {

// Copies `field` when it is not Null.
void copyWhenSet(const jet::Recordset& from, jet::Recordset& to, const char* field) {
  vb::Variant v = from.Fields(field).Value();
  if (!v.isNull()) to.Fields(field).setValue(v);
}

}  // namespace

std::string RecipeExport::fctExportPath() const { return gstrProgramPath + OutboxFolder + mstrExportFileName; }

void RecipeExport::CreateExportDB() {
  try {
    const std::string path = fctExportPath();
    // A file that is not there sets no error code, so only a file that resists removal stops the
    // export.
    std::error_code ec;
    // A file of that name that cannot be removed is not written into.
    if (std::filesystem::remove(path, ec); ec) throw std::filesystem::filesystem_error("Cannot replace", path, ec);
    mdbExport = jet::DBEngine::CreateDatabase(path, jet::dbLangGeneral);
    // All tables must exist before CopyInfo2DB, which opens Recipe and Details and carries names
    // into the others.
    CreateTableRecipe();
    CreateTableCategory();
    CreateTableLanguage();
    CreateTableDetails();
    CreateTablePortionUnit();
    CreateTableUnit();
    // One transaction: the rows are written to disk once, not row by row.
    inTransaction([&] { CopyInfo2DB(); });
  } catch (const std::exception&) {
    mblnExportError = true;
  }
  // The carrier was made over mdbExport, so it is released before that database is closed.
  mCarrier.reset();
  mBasketLines.clear();
  // Closed at once, also after a failure, so the mailer can delete the file.
  mrsExportRecipe.Close();
  mrsExportDetails.Close();
  mdbExport.Close();
}

// Exceptions end here and become mblnExportError, so a caller has to look at the flag.
void RecipeExport::CopyInfo2DB() {
  try {
    mrsExportRecipe = mdbExport.OpenRecordset("Recipe", jet::dbOpenDynaset);
    mrsExportDetails = mdbExport.OpenRecordset("Details", jet::dbOpenDynaset);
    long number = 0;
    mlngPosition = 0;
    mCarrier = std::make_unique<NameCarrier>(gdbRecipes, mdbExport, CarryLanguage::Keep);
    subReadBasketLines();
    jet::Recordset basket =
        gdbRecipes.OpenRecordset("SELECT * FROM Recipe WHERE Selected = Yes ORDER BY Recipe.Name", jet::dbOpenSnapshot);
    basket.MoveFirst();  // an empty basket is a failure
    while (!basket.Eof()) {
      ++number;
      // subCopyRecipeDetails reports a recipe it could not save only through the flag; the copy
      // then stops before the next one.
      if (mblnExportError) return;
      subCopyRecipeRow(number, basket);
      // Without a properly begun row there is nothing for subCopyRecipeDetails to save.
      if (mblnExportError) return;
      subCopyRecipeDetails(number, basket);
      basket.MoveNext();
    }
    basket.Close();
    mrsExportRecipe.Close();
    mrsExportDetails.Close();
  } catch (const std::exception&) {
    mblnExportError = true;
  }
}

void RecipeExport::subCopyRecipeRow(long& number, jet::Recordset& source) {
  // Codes differ between the two databases, so the code is translated, never copied. A Null code
  // leaves the new field unset.
  auto carry = [&](CarriedTable table, const char* field) {
    vb::Variant code = source.Fields(field).Value();
    if (!code.isNull())
      mrsExportRecipe.Fields(field).setValue(mCarrier->carry(table, code));
  };
  try {
    // Opens the row that subCopyRecipeDetails later saves with Update.
    mrsExportRecipe.AddNew();
    mrsExportRecipe.Fields("Code").setValue(number);
    mrsExportRecipe.Fields("Name").setValue(source.Fields("Name").Value());
    carry(CarriedTable::Category, "Category");
    copyWhenSet(source, mrsExportRecipe, "PortionValue");
    carry(CarriedTable::PortionUnit, "PortionUnit");
    // A Null note is replaced by a fixed text, as are Null ingredients below.
    vb::Variant note = source.Fields("Note").Value();
    mrsExportRecipe.Fields("Note").setValue(note.isNull() ? vb::Variant("No Procedure") : note);
    carry(CarriedTable::Language, "Language");
    vb::Variant ingredients = source.Fields("Ingredients").Value();
    mrsExportRecipe.Fields("Ingredients").setValue(ingredients.isNull() ? vb::Variant("No Ingredients") : ingredients);
    for (const char* field : {"SourceNum", "Counter", "Value", "Main"})
      mrsExportRecipe.Fields(field).setValue(source.Fields(field).Value());
    vb::Variant picture = source.Fields("Picture").Value();
    if (!picture.isNull() && mblnWithPictures) {
      // The name is stored even when no file is found for it; only the attachment depends on the
      // path.
      mrsExportRecipe.Fields("Picture").setValue(picture);
      // A picture that several recipes share goes once.
      const std::string path = fctPhotoToSend(vb::CStr(picture));
      if (!path.empty() && (mstrAttachments + ",").find("," + path + ",") == std::string::npos)
        mstrAttachments += "," + path;
    }
  } catch (const std::exception&) {
    mblnExportError = true;
  }
}

void RecipeExport::subReadBasketLines() {
  mBasketLines.clear();
  // Sorting by Position over the whole basket also keeps each recipe's own lines in order, since
  // they are appended as they come. The selected columns after CodeRecipe must follow the member
  // order of BasketLine, because they are filled in by index.
  jet::Recordset lines = gdbRecipes.OpenRecordset(
      "SELECT Details.CodeRecipe, Details.Name, Details.Type, Details.Qty, Details.Unit FROM Details INNER JOIN "
      "Recipe ON Details.CodeRecipe = Recipe.Code WHERE Recipe.Selected = Yes ORDER BY Details.Position",
      jet::dbOpenSnapshot);
  for (; !lines.Eof(); lines.MoveNext())
    mBasketLines[vb::CLng(lines.Fields(0).Value())].push_back(
        {lines.Fields(1).Value(), lines.Fields(2).Value(), lines.Fields(3).Value(), lines.Fields(4).Value()});
  lines.Close();
}

void RecipeExport::subCopyRecipeDetails(long& number, jet::Recordset& source) {
  const std::vector<BasketLine>* lines = nullptr;
  try {
    // Looks up by the recipe's code in the user's database, not by number: recipe 57 exported
    // second has its lines under 57, and they are written with CodeRecipe 2.
    const auto found = mBasketLines.find(vb::CLng(source.Fields("Code").Value()));
    // A recipe without lines leaves the pointer null; the loop is then empty and the recipe is
    // still saved.
    if (found != mBasketLines.end()) lines = &found->second;
  } catch (const std::exception& e) {
    mblnExportError = true;
    vb::MsgBox(e.what(), vb::vbOKOnly);
    return;
  }
  // The file is private to this export: its largest position is the last
  // one written.
  for (const BasketLine& line : lines ? *lines : std::vector<BasketLine>()) {
    // Counts on across recipes: after a first recipe with 3 lines, the second starts at 4.
    ++mlngPosition;
    // Each step is guarded by itself, so a field that cannot be set is left out while the rest of
    // the line is still written.
    fctPassOver([&] { mrsExportDetails.AddNew(); });
    fctPassOver([&] { mrsExportDetails.Fields("CodeRecipe").setValue(number); });
    fctPassOver([&] { mrsExportDetails.Fields("Name").setValue(line.name); });
    fctPassOver([&] { mrsExportDetails.Fields("Type").setValue(line.type); });
    fctPassOver([&] { mrsExportDetails.Fields("Qty").setValue(line.qty); });
    fctPassOver([&] {
      if (!line.unit.isNull()) mrsExportDetails.Fields("Unit").setValue(mCarrier->carry(CarriedTable::Unit, line.unit));
    });
    fctPassOver([&] { mrsExportDetails.Fields("Position").setValue(mlngPosition); });
    fctPassOver([&] { mrsExportDetails.Update(); });
    // If Update failed, the row is still being edited; it is dropped here so that the next AddNew
    // starts afresh.
    if (mrsExportDetails.EditMode() != jet::dbEditNone) mrsExportDetails.CancelUpdate();
  }
  // A recipe that cannot be saved must not vanish from the mail unnoticed.
  try {
    // Saves the row begun in subCopyRecipeRow; it could stay open during the loop because the
    // lines go through a recordset of their own.
    mrsExportRecipe.Update();
  } catch (const std::exception&) {
    mblnExportError = true;
  }
}
