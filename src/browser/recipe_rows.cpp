/*
 * Reads and changes whole recipes through the shared database gdbRecipes. Creating, copying and
 * deleting each open their own engine transaction, commit as the last database step and roll back
 * on an exception, so a recipe and its detail lines change together. Creating also moves the
 * global current-recipe values, which have to be put back by hand since a rollback does not reach
 * them. The look-ups open a snapshot, read one value and close it again.
 */
#include "browser/recipe_rows.h"

#include "data/code_tables.h"
#include "data/connection.h"
#include "data/globals.h"
#include "data/reference_lists.h"
#include "data/list_queries.h"
#include "data/texts.h"
#include "data/transaction.h"
#include "platform/jet/dao.h"
#include "platform/jet/sql_text.h"
#include "platform/vb/convert.h"
#include "platform/vb/onerror.h"
#include "platform/vb/strings.h"

namespace browser {

namespace {

std::string n(long v) { return std::to_string(v); }

// A look-up that failed inside a transaction ends it like an error.
struct LookupFailed {};

// Rolls the engine's transaction back, ignoring a failure of the rollback.
void rollBack() {
  vb::resumeNext([] { jet::DBEngine::Rollback(); });
}

}  // namespace

long fctGetOneSourceForNewRecipe() { return fctSourceForNewRecipe(); }

long fctGetFirstRecipeCode() {
  // In an empty table both queries find no name, MoveFirst then fails for want of a record, and
  // that error becomes the 0.
  return vb::valueOr(
      [] {
        // The first recipe by name, without sorting them all: one with no
        // name sorts first, else the lowest name.
        jet::Recordset first = gdbRecipes.OpenRecordset(
            "SELECT Count(*) - Count(Name) AS Unnamed, Min(Name) AS Lowest FROM Recipe", jet::dbOpenSnapshot);
        // Count(*) counts every row but Count(Name) leaves out Nulls, so their difference is the
        // number of unnamed recipes. Min skips Nulls as well and is Null itself only when no
        // recipe has a name; that case also goes to the Name Is Null query.
        const vb::Variant lowest = first.Fields("Lowest").Value();
        const bool unnamed = lowest.isNull() || vb::CLng(first.Fields("Unnamed").Value()) > 0;
        first.Close();
        jet::Recordset rs = gdbRecipes.OpenRecordset(
            "SELECT Code FROM Recipe WHERE " + (unnamed ? std::string("Name Is Null") : "Name = " + jet::sqlString(vb::CStr(lowest))),
            jet::dbOpenSnapshot);
        rs.MoveFirst();
        const long code = vb::CLng(rs.Fields("Code").Value());
        rs.Close();
        return code;
      },
      0L);
}

std::string fctGetUnitStr(long unitCode) {
  if (unitCode == 0) return {};
  jet::Recordset rs = gdbRecipes.OpenRecordset("SELECT Name FROM Unit WHERE Code=" + n(unitCode), jet::dbOpenSnapshot);
  // The blank stays only when no row is found, which lets a caller tell a missing unit from one
  // whose name is Null.
  std::string name = " ";
  if (!rs.Eof()) name = vb::CStr(vb::nullTo(rs.Fields("Name").Value(), ""));
  rs.Close();
  return name;
}

std::string fctGetSourceText(long sourceNum) {
  jet::Recordset rs =
      gdbRecipes.OpenRecordset("SELECT Source FROM Source WHERE SourceNum=" + n(sourceNum), jet::dbOpenSnapshot);
  std::string name = " ";
  if (!rs.Eof()) name = vb::CStr(vb::nullTo(rs.Fields("Source").Value(), ""));
  rs.Close();
  return name;
}

bool fctCreateNewRecipeCode() {
  // The globals are overwritten while the fields are being filled, long before the commit, so
  // their old values are kept for a failure.
  const long oldCode = glngCurrentRecipeCode;
  const std::string oldName = gstrRecipeName, oldCategory = gstrCategoryName;
  const double oldServings = gdblServings;
  bool ok = false;
  try {
    jet::DBEngine::BeginTrans();
    // The inner try starts only after BeginTrans has succeeded. If BeginTrans fails, no Rollback
    // runs, which could otherwise end a transaction opened by a caller.
    try {
      jet::Recordset recipe = gdbRecipes.OpenRecordset("RECIPE", jet::dbOpenDynaset);
      recipe.AddNew();
      glngCurrentRecipeCode = fctNewRecipeCode();
      recipe.Fields("Code").setValue(glngCurrentRecipeCode);
      recipe.Fields("Name").setValue(fctGetText(2130));
      gstrRecipeName = fctGetText(2130);
      // Looked up inside the transaction, so that an empty category added for this recipe
      // disappears with it on a rollback.
      const long category = fctEmptyCategory(glngRecipeLanguage);
      recipe.Fields("Category").setValue(category);
      gstrCategoryName = fctGetCategoryName(category);
      recipe.Fields("Picture").setValue(vb::Variant::null());
      recipe.Fields("Language").setValue(glngRecipeLanguage);
      recipe.Fields("PortionValue").setValue(10.0);
      gdblServings = 10.0;
      const long portion = fctEmptyPortionUnit(glngRecipeLanguage);
      recipe.Fields("PortionUnit").setValue(portion);
      recipe.Fields("Note").setValue(vb::Variant::null());
      recipe.Fields("Ingredients").setValue(vb::Variant::null());
      const long chef = fctGetOneSourceForNewRecipe();
      // -1 is the look-up's failure value. Throwing sends it to the rollback instead of storing it
      // as the chef's number.
      if (chef == -1) throw LookupFailed{};
      recipe.Fields("SourceNum").setValue(chef);
      recipe.Fields("Selected").setValue(false);
      recipe.Fields("Counter").setValue(0L);
      recipe.Fields("Value").setValue(0L);
      recipe.Fields("Main").setValue(true);
      recipe.Update();
      recipe.Close();

      // The recipe's one empty line, tied to it by CodeRecipe. A failure from here on also takes
      // back the recipe row already written above.
      jet::Recordset line = gdbRecipes.OpenRecordset("DETAILS", jet::dbOpenDynaset);
      line.AddNew();
      line.Fields("CodeRecipe").setValue(glngCurrentRecipeCode);
      line.Fields("SecondCode").setValue(0L);
      line.Fields("Name").setValue(vb::Variant::null());
      line.Fields("Qty").setValue(0.0);
      const long unit = fctFindOrAddEmptyUnit(glngRecipeLanguage);
      if (unit == -1) throw LookupFailed{};
      line.Fields("Unit").setValue(unit);
      line.Fields("Position").setValue(fctNewDetailPosition());
      line.Fields("Type").setValue(1L);
      line.Fields("Preparation").setValue(vb::Variant::null());
      line.Update();
      line.Close();
      jet::DBEngine::CommitTrans();
      ok = true;
    } catch (...) {
      rollBack();
    }
  } catch (...) {
    // BeginTrans itself failed: nothing was written.
  }
  // The rollback restores only the database; without this the globals would name a recipe that
  // does not exist.
  if (!ok) {
    glngCurrentRecipeCode = oldCode;
    gstrRecipeName = oldName;
    gstrCategoryName = oldCategory;
    gdblServings = oldServings;
  }
  // Run once the transaction has ended, and each on its own, so that a failure in one neither
  // stops the other nor changes the result.
  vb::resumeNext([] { fctUpdateLanguageUsed(); });
  vb::resumeNext([] { fctUpdateCategoryUsed(); });
  return ok;
}

long fctCopyRecipeRows(long code) {
  constexpr long NameSize = 150;
  const std::string copyMark = " (Copy)";
  long copy = -1;
  try {
    // Kept apart from the main try, so that a failed start returns without a Rollback.
    jet::DBEngine::BeginTrans();
  } catch (...) {
    return -1;
  }
  try {
    jet::Recordset source =
        gdbRecipes.OpenRecordset("SELECT * FROM Recipe WHERE Code = " + n(code), jet::dbOpenSnapshot);
    if (source.Eof()) {
      source.Close();
      // Nothing was written, but the transaction still has to be ended before returning.
      jet::DBEngine::CommitTrans();
      return 0;
    }
    jet::Recordset target = gdbRecipes.OpenRecordset("RECIPE", jet::dbOpenDynaset);
    target.AddNew();
    copy = fctNewRecipeCode();
    target.Fields("Code").setValue(copy);
    const std::string name = vb::CStr(vb::nullTo(source.Fields("Name").Value(), ""));
    // The name is shortened to make room for the mark: " (Copy)" has 7 characters, so at most 143
    // of the original are kept and the result fits in 150.
    target.Fields("Name").setValue(vb::Left(name, NameSize - vb::Len(copyMark)) + copyMark);
    for (const char* field : {"Category", "PortionValue", "PortionUnit", "Note", "Language", "Ingredients", "Picture",
                              "SourceNum", "Counter", "Value", "Main"})
      target.Fields(field).setValue(source.Fields(field).Value());
    // The basket flag is not carried over: a copy of a recipe in the basket starts outside it.
    target.Fields("Selected").setValue(false);
    target.Update();
    target.Close();
    source.Close();

    jet::Recordset lines = gdbRecipes.OpenRecordset(
        "SELECT Name, Type, Qty, Unit, Position FROM Details WHERE CodeRecipe = " + n(code) + " ORDER BY Position",
        jet::dbOpenSnapshot);
    // A recipe without lines is copied as its row alone.
    if (!lines.Eof()) {
      jet::Recordset newLines = gdbRecipes.OpenRecordset("DETAILS", jet::dbOpenDynaset);
      for (; !lines.Eof(); lines.MoveNext()) {
        newLines.AddNew();
        newLines.Fields("CodeRecipe").setValue(copy);
        for (const char* field : {"Name", "Type", "Qty", "Unit", "Position"})
          newLines.Fields(field).setValue(lines.Fields(field).Value());
        newLines.Update();
      }
      newLines.Close();
    }
    lines.Close();
    jet::DBEngine::CommitTrans();
    return copy;
  } catch (...) {
    rollBack();
    return -1;
  }
}

bool fctDeleteRecipeRows(long code) {
  try {
    jet::DBEngine::BeginTrans();
  } catch (...) {
    return false;
  }
  try {
    // With dbFailOnError a statement that cannot delete all its rows raises an error. Without it
    // Jet could skip locked rows silently, and the commit would leave a recipe half deleted.
    gdbRecipes.Execute("DELETE * FROM Recipe WHERE Code = " + n(code), jet::dbFailOnError);
    gdbRecipes.Execute("DELETE * FROM Details WHERE CodeRecipe = " + n(code), jet::dbFailOnError);
    gdbRecipes.Execute("DELETE * FROM KeyDetails WHERE CodeRecipe = " + n(code), jet::dbFailOnError);
    jet::DBEngine::CommitTrans();
    return true;
  } catch (...) {
    rollBack();
    return false;
  }
}

FlagChange fctSetBasketFlag(long code, bool inBasket) {
  jet::Recordset rs = gdbRecipes.OpenRecordset("SELECT Code, Selected FROM Recipe", jet::dbOpenDynaset);
  rs.FindFirst("Code = " + n(code));
  if (rs.NoMatch()) {
    rs.Close();
    return FlagChange::NoRecipe;
  }
  const vb::Variant current = rs.Fields("Selected").Value();
  // A Null flag counts as neither state, so it is written even when the recipe is to be outside
  // the basket.
  if (!current.isNull() && vb::CBool(current) == inBasket) {
    rs.Close();
    return FlagChange::AlreadySet;
  }
  // DAO accepts new field values only between Edit and Update.
  rs.Edit();
  rs.Fields("Selected").setValue(inBasket);
  rs.Update();
  rs.Close();
  return FlagChange::Changed;
}

long fctBasketCount() {
  return vb::valueOr(
      [] {
        jet::Recordset rs = gdbRecipes.OpenRecordset(
            "SELECT Count(Recipe.Selected) AS CountOfSelected From Recipe WHERE (((Recipe.Selected)=Yes));",
            jet::dbOpenSnapshot);
        rs.MoveFirst();
        const long count = vb::CLng(rs.Fields("CountOfSelected").Value());
        rs.Close();
        return count;
      },
      -1L);
}

// The servings and the linked numbers of measures that follow them go
// together: a refused write leaves both as they were.
void subStoreServings(long code, double servings) {
  inTransaction([&] {
    jet::Recordset rs =
        gdbRecipes.OpenRecordset("SELECT Code, PortionValue FROM Recipe WHERE Code = " + n(code), jet::dbOpenDynaset);
    // Stays 0 when the recipe is missing or its PortionValue is Null, and the scaling below is
    // then skipped.
    double before = 0;
    if (!rs.Eof()) {
      before = vb::CDbl(vb::nullTo(rs.Fields("PortionValue").Value(), 0.0));
      rs.Edit();
      rs.Fields("PortionValue").setValue(servings);
      rs.Update();
    }
    rs.Close();
    // Needs the old value, read before the write. Going from 4 to 6 servings multiplies by 1.5, so
    // a QtyW of 200 becomes 300. The tests keep out a division by zero and a factor of 0, which
    // would wipe the numbers for good, and spare an update that changes nothing.
    if (before > 0 && servings > 0 && servings != before)
      gdbRecipes.Execute("UPDATE Details SET QtyW = QtyW * " + jet::sqlNumber(servings / before) +
                         " WHERE CodeRecipe = " + n(code) + " AND QtyW Is Not Null");
  });
}

long fctShopItemCount(long shopCode) {
  jet::Recordset rs = gdbRecipes.OpenRecordset(
      "SELECT Count(Shopping.Code) AS CountOfCode From Shopping WHERE (((Shopping.Code)=" + n(shopCode) + "));",
      jet::dbOpenSnapshot);
  const long count = rs.Eof() ? 0 : vb::CLng(vb::nullTo(rs.Fields("CountOfCode").Value(), 0L));
  rs.Close();
  return count;
}

}  // namespace browser
