#include "exchange/recipe_export.h"

#include <exception>
#include <filesystem>

#include "data/globals.h"
#include "data/photo_files.h"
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
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) std::filesystem::remove(path);
    mdbExport = jet::DBEngine::CreateDatabase(path, jet::dbLangGeneral);
    CreateTableRecipe();
    CreateTableCategory();
    CreateTableLanguage();
    CreateTableDetails();
    CreateTablePortionUnit();
    CreateTableUnit();
    CopyInfo2DB();
  } catch (const std::exception&) {
    mblnExportError = true;
  }
  // Closed at once, also after a failure, so the mailer can delete the file.
  mrsExportRecipe.Close();
  mrsExportDetails.Close();
  mdbExport.Close();
}

void RecipeExport::CopyInfo2DB() {
  try {
    mrsExportRecipe = mdbExport.OpenRecordset("Recipe", jet::dbOpenDynaset);
    mrsExportDetails = mdbExport.OpenRecordset("Details", jet::dbOpenDynaset);
    long number = 0;
    jet::Recordset basket =
        gdbRecipes.OpenRecordset("SELECT * FROM Recipe WHERE Selected = Yes ORDER BY Recipe.Name", jet::dbOpenSnapshot);
    basket.MoveFirst();  // an empty basket is a failure
    while (!basket.Eof()) {
      ++number;
      if (mblnExportError) return;
      subCopyRecipeRow(number, basket);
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
  auto carry = [&](CarriedTable table, const char* field) {
    vb::Variant code = source.Fields(field).Value();
    if (!code.isNull())
      mrsExportRecipe.Fields(field).setValue(fctCarryByName(gdbRecipes, mdbExport, table, code, CarryLanguage::Keep));
  };
  try {
    mrsExportRecipe.AddNew();
    mrsExportRecipe.Fields("Code").setValue(number);
    mrsExportRecipe.Fields("Name").setValue(source.Fields("Name").Value());
    carry(CarriedTable::Category, "Category");
    copyWhenSet(source, mrsExportRecipe, "PortionValue");
    carry(CarriedTable::PortionUnit, "PortionUnit");
    vb::Variant note = source.Fields("Note").Value();
    mrsExportRecipe.Fields("Note").setValue(note.isNull() ? vb::Variant("No Procedure") : note);
    carry(CarriedTable::Language, "Language");
    vb::Variant ingredients = source.Fields("Ingredients").Value();
    mrsExportRecipe.Fields("Ingredients").setValue(ingredients.isNull() ? vb::Variant("No Ingredients") : ingredients);
    for (const char* field : {"SourceNum", "Counter", "Value", "Main"})
      mrsExportRecipe.Fields(field).setValue(source.Fields(field).Value());
    vb::Variant picture = source.Fields("Picture").Value();
    if (!picture.isNull()) {
      mrsExportRecipe.Fields("Picture").setValue(picture);
      const std::string path = fctPhotoToSend(vb::CStr(picture));
      if (!path.empty()) mstrAttachments += "," + path;
    }
  } catch (const std::exception&) {
    mblnExportError = true;
  }
}

void RecipeExport::subCopyRecipeDetails(long& number, jet::Recordset& source) {
  jet::Recordset lines;
  long position = 0;
  try {
    lines = gdbRecipes.OpenRecordset("SELECT * FROM Details WHERE CodeRecipe = " +
                                         std::to_string(vb::CLng(source.Fields("Code").Value())),
                                     jet::dbOpenSnapshot);
    jet::Recordset max = mdbExport.OpenRecordset("SELECT MAX(Position) AS MaxPosition FROM Details", jet::dbOpenSnapshot);
    vb::Variant maxPosition = max.Fields("MaxPosition").Value();
    max.Close();
    position = maxPosition.isNull() ? 0 : vb::CLng(maxPosition);
  } catch (const std::exception& e) {
    mblnExportError = true;
    vb::MsgBox(e.what(), vb::vbOKOnly);
    return;
  }
  for (; !lines.Eof(); lines.MoveNext()) {
    ++position;
    fctPassOver([&] { mrsExportDetails.AddNew(); });
    fctPassOver([&] { mrsExportDetails.Fields("CodeRecipe").setValue(number); });
    for (const char* field : {"Name", "Type", "Qty"})
      fctPassOver([&] { mrsExportDetails.Fields(field).setValue(lines.Fields(field).Value()); });
    fctPassOver([&] {
      vb::Variant unit = lines.Fields("Unit").Value();
      if (!unit.isNull())
        mrsExportDetails.Fields("Unit").setValue(
            fctCarryByName(gdbRecipes, mdbExport, CarriedTable::Unit, unit, CarryLanguage::Keep));
    });
    fctPassOver([&] { mrsExportDetails.Fields("Position").setValue(position); });
    fctPassOver([&] { mrsExportDetails.Update(); });
    if (mrsExportDetails.EditMode() != jet::dbEditNone) mrsExportDetails.CancelUpdate();
  }
  lines.Close();
  // A recipe that cannot be saved must not vanish from the mail unnoticed.
  try {
    mrsExportRecipe.Update();
  } catch (const std::exception&) {
    mblnExportError = true;
  }
}
