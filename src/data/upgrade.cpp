/*
 * Checks the stored schema version and upgrades an old database step by step, 1.0.0 to 1.1.0 and
 * then to 2.0.0. Both steps and the new version row share one transaction, so schema and version
 * change together. Several table builders run under vb::resumeNext and report failure as False;
 * the upgrade turns that into an exception built from vb::Err, which leads to the rollback. Steps
 * that fill a table must come after the one that creates it.
 */
#include "data/upgrade.h"

#include <array>

#include "data/app_title.h"
#include "data/connection.h"
#include "data/globals.h"
#include "data/keyword_tree.h"
#include "data/reference_lists.h"
#include "data/settings.h"
#include "data/texts.h"
#include "data/window_hooks.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/runtime.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "platform/vb/onerror.h"
#include "platform/vb/strings.h"

namespace {

constexpr const char* kConverted = "The program has successfully converted your database to the new format";
// Serves both as the width of KeyDetails.KeyName and as the cut in fctCategoriesToKeywords, so
// that the keywords fit the column.
constexpr long kKeyNameSize = 25;

bool isKnownOldVersion(const std::string& version) { return version == "1.0.0" || version == "1.1.0"; }

// The first row of table Version.
void writeVersion(const std::string& version) {
  // A table without rows raises at MoveFirst; within the upgrade that undoes all the schema
  // changes.
  auto rs = gdbRecipes.OpenRecordset("Version");
  rs.MoveFirst();
  rs.Edit();
  rs.Fields("Version").setValue(version);
  rs.Update();
  rs.Close();
}

void upgradeFrom100() {
  auto& hooks = windowHooks();
  subChangeFieldType("Unit", "Code", "Long", "PrimaryKey", true);
  hooks.setSplashProgress(2296.25);
  // Details.Unit holds codes of Unit, so it gets the same new type as Unit.Code above; the
  // shopping query joins on the two.
  subChangeFieldType("Details", "Unit", "Long", "Unit", false);
  gdbRecipes.Execute("ALTER TABLE Details ADD COLUMN SecondCode LONG");
  gdbRecipes.Execute("ALTER TABLE Details ADD COLUMN Preparation MEMO");
  gdbRecipes.Execute("UPDATE Details SET Details.SecondCode = 0", jet::dbFailOnError);
  hooks.setSplashProgress(2505);
  subChangeFieldType("Recipe", "SourceNum", "Long", "SourceNum", false);
  gdbRecipes.Execute("ALTER TABLE Recipe ADD COLUMN [Counter] LONG");
  gdbRecipes.Execute("ALTER TABLE Recipe ADD COLUMN [Value] BYTE");
  gdbRecipes.Execute("ALTER TABLE Recipe ADD COLUMN Main BIT");
  hooks.setSplashProgress(2713.75);
  // Rows that existed before ADD COLUMN hold Null in the new number columns, so they are given
  // starting values here.
  gdbRecipes.Execute("UPDATE Recipe SET Recipe.Counter = 0", jet::dbFailOnError);
  gdbRecipes.Execute("UPDATE Recipe SET Recipe.Value = 0", jet::dbFailOnError);
  gdbRecipes.Execute("UPDATE Recipe SET Recipe.Main = Yes", jet::dbFailOnError);
  gdbRecipes.Execute("CREATE INDEX [Counter] ON Recipe ([Counter])");
  gdbRecipes.Execute("CREATE INDEX [Value] ON Recipe ([Value])");
  gdbRecipes.Execute("CREATE INDEX Main ON Recipe (Main)");
  hooks.setSplashProgress(2922.5);
  // A half-made schema is never committed: both tables must be created.
  if (!fctCreateTableSource() || !fctCreateTableShop()) throw vb::Error(vb::Err().Number, vb::Err().Description);
  gdbRecipes.TableDefs()["Unit"].Fields("Name").setAllowZeroLength(true);
}

// False when a step failed without an error of its own.
bool upgradeFrom110() {
  gdbRecipes.Execute("ALTER TABLE Details ADD COLUMN [CodeN] INTEGER");
  gdbRecipes.Execute("ALTER TABLE Details ADD COLUMN [MsreNo] INTEGER");
  gdbRecipes.Execute("ALTER TABLE Details ADD COLUMN [Weight] DOUBLE");
  gdbRecipes.Execute("ALTER TABLE Details ADD COLUMN [QtyW] DOUBLE");
  gdbRecipes.Execute("ALTER TABLE Recipe ADD COLUMN [PreparationTime] TEXT(30)");
  gdbRecipes.Execute("ALTER TABLE Recipe ADD COLUMN [CookingTime] TEXT(30)");
  // KeyDetails has to exist before the categories are copied into it. False goes back to
  // fctUpgradeDatabase, which throws and rolls back.
  if (!fctCreateTableKeyword() || !fctCreateTableKeyDetails()) return false;
  fctCategoriesToKeywords();  // best effort: each keyword on its own
  static const std::array<const char*, 4> links = {"N_Details", "N_Item", "N_Measure", "N_Weight"};
  for (const char* table : links) {
    if (!fctLinkTable(table, gstrProgramPath + NutrientDatabaseName)) return false;
  }
  return true;
}

}  // namespace

bool fctCheckDatabaseVersion() {
  try {
    auto rs = gdbRecipes.OpenRecordset("Version");
    rs.MoveFirst();  // no row: an error, so False without a message
    vb::Variant stored = rs.Fields("Version").Value();
    // Closed before the upgrade, which opens the same table again to rewrite this row.
    rs.Close();
    std::string version = stored.isNull() ? std::string() : vb::CStr(stored);
    if (version == "2.0.0") return true;
    // A failed upgrade falls through to the refusal below, so the user sees the error's own
    // message first and then text 2120.
    if (isKnownOldVersion(version) && fctUpgradeDatabase(version)) {
      vb::MsgBox(kConverted, vb::vbInformation, AppTitle);
      return true;
    }
    // An unknown version (empty or Null included) is refused untouched.
    vb::MsgBox(fctGetText(2120), vb::vbCritical, AppTitle);
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

bool fctUpgradeDatabase(std::string& version) {
  if (!isKnownOldVersion(version)) return false;
  // Later throws take their number and description from vb::Err, so an error left from earlier
  // work must not be reported as this upgrade's.
  vb::Err().Clear();
  bool began = false;
  try {
    jet::DBEngine::BeginTrans();
    // Set only after BeginTrans has succeeded; otherwise the handler would roll back a transaction
    // this function never opened.
    began = true;
    // The steps chain: a 1.0.0 database runs both, a 1.1.0 database only the second.
    if (version == "1.0.0") {
      upgradeFrom100();
      version = "1.1.0";
    }
    if (!upgradeFrom110()) throw vb::Error(vb::Err().Number, vb::Err().Description);
    version = "2.0.0";
    writeVersion(version);
    jet::DBEngine::CommitTrans();
  } catch (const std::exception& e) {
    vb::MsgBox(e.what(), vb::vbCritical, AppTitle);
    // Run under resumeNext so that a failing rollback cannot raise out of the handler; the caller
    // still gets False.
    if (began) vb::resumeNext([] { jet::DBEngine::Rollback(); });
    return false;
  }
  if (gblnSound) vb::Beep();
  return true;
}

// Adds AlterTempField, copies the values into it, drops the old column and gives the new one its
// name. The index goes first because Jet does not drop a column that an index uses. Table, field
// and index names appear partly without brackets, so they must be valid as plain SQL names.
void subChangeFieldType(const std::string& table, const std::string& field, const std::string& type,
                        const std::string& index, bool primary) {
  gdbRecipes.Execute("DROP INDEX " + index + " ON " + table);
  // The empty name makes a temporary query that is not saved in the database. Its first SQL text
  // is replaced before anything is executed.
  auto query = gdbRecipes.CreateQueryDef("", "Select * from " + table);
  query.setSQL("ALTER TABLE [" + table + "] ADD COLUMN AlterTempField " + type);
  query.Execute();
  query.setSQL("UPDATE DISTINCTROW [" + table + "] SET AlterTempField = [" + field + "]");
  query.Execute();
  query.setSQL("ALTER TABLE [" + table + "] DROP COLUMN [" + field + "]");
  query.Execute();
  gdbRecipes.TableDefs()[table].Fields("AlterTempField").setName(field);
  gdbRecipes.Execute("CREATE INDEX " + index + " ON " + table + " (" + field + ")" + (primary ? " WITH PRIMARY" : ""));
}

// The table definition must be appended before the index statements, which need an existing table.
// The other builders follow the same order.
void createTableSource(const jet::Database& db) {
  auto table = db.CreateTableDef("Source");
  table.Fields().Append(table.CreateField("SourceNum", jet::dbLong));
  table.Fields().Append(table.CreateField("Source", jet::dbText, 50));
  table.Fields().Append(table.CreateField("Selected", jet::dbBoolean));
  db.TableDefs().Append(table);
  db.Execute("CREATE INDEX PrimaryKey ON Source (SourceNum) WITH PRIMARY");
  db.Execute("CREATE INDEX SourceNum ON Source (SourceNum)");
  db.Execute("CREATE INDEX Selected ON Source (Selected)");
}

bool fctCreateTableSource() {
  return vb::resumeNext([] {
    createTableSource(gdbRecipes);
    std::string user = fctGetSetting("User", "Name");
    if (vb::Trim(user).empty()) user = "Personal";
    auto rs = gdbRecipes.OpenRecordset("Source");
    // The user's name is cut to 50 characters, the width of Source.Source.
    for (const auto& [num, name] : {std::pair<long, std::string>{0, ChefZeroName}, {1, vb::Left(user, 50)}}) {
      rs.AddNew();
      rs.Fields("SourceNum").setValue(vb::Variant(num));
      rs.Fields("Source").setValue(name);
      rs.Fields("Selected").setValue(true);
      rs.Update();
    }
    rs.Close();

    // The code of the 202nd recipe in stored order; fewer recipes: no split.
    vb::Variant split;
    // Move(201) from the first row reaches the 202nd. With fewer rows the read of Code raises, and
    // only this inner block ends.
    bool enough = vb::resumeNext([&] {
      auto recipes = gdbRecipes.OpenRecordset("SELECT Code FROM Recipe", jet::dbOpenSnapshot);
      recipes.MoveFirst();
      recipes.Move(201);
      split = recipes.Fields("Code").Value();
      recipes.Close();
    });
    if (!enough || split.isNull()) {
      // Too few recipes is a normal case; an error left here could be reported later for a step
      // that returns False.
      vb::Err().Clear();
      return;
    }
    // The split compares codes, not positions: if the 202nd row has code 350, recipes up to 350
    // get chef 0 and those from 351 get chef 1.
    std::string x = std::to_string(vb::CLng(split));
    gdbRecipes.Execute("UPDATE RECIPE SET RECIPE.SourceNum = 0  WHERE Recipe.Code < " + x + "  OR Recipe.Code = " + x,
                       jet::dbFailOnError);
    gdbRecipes.Execute("UPDATE RECIPE SET RECIPE.SourceNum = 1 WHERE Code > " + x, jet::dbFailOnError);
  });
}

void createTableShop(const jet::Database& db) {
  auto shop = db.CreateTableDef("Shop");
  shop.Fields().Append(shop.CreateField("Code", jet::dbLong));
  shop.Fields().Append(shop.CreateField("Name", jet::dbText, 40));
  shop.Fields().Append(shop.CreateField("Date", jet::dbDate));
  db.TableDefs().Append(shop);
  db.Execute("CREATE INDEX PrimaryKey ON Shop (Code) WITH PRIMARY");
  db.Execute("CREATE INDEX Code ON Shop (Code)");
  auto shopping = db.CreateTableDef("Shopping");
  shopping.Fields().Append(shopping.CreateField("Code", jet::dbLong));
  // Must stay in step with ItemSize in shopping.cpp, which cuts names to this length before
  // searching and storing.
  shopping.Fields().Append(shopping.CreateField("Item", jet::dbText, 50));
  shopping.Fields().Append(shopping.CreateField("Qty", jet::dbDouble));
  shopping.Fields().Append(shopping.CreateField("Unit", jet::dbText, 6));
  shopping.Fields().Append(shopping.CreateField("Price", jet::dbDouble));
  shopping.Fields().Append(shopping.CreateField("Total", jet::dbDouble));
  db.TableDefs().Append(shopping);
  // Not a primary index: Code is the list's code and repeats for each item of that list.
  db.Execute("CREATE INDEX Code ON Shopping (Code)");
}

bool fctCreateTableShop() {
  return vb::resumeNext([] { createTableShop(gdbRecipes); });
}

void createTableKeyDetails(const jet::Database& db) {
  auto table = db.CreateTableDef("KeyDetails");
  table.Fields().Append(table.CreateField("CodeRecipe", jet::dbLong));
  table.Fields().Append(table.CreateField("CodeKey", jet::dbLong));
  table.Fields().Append(table.CreateField("KeyName", jet::dbText, kKeyNameSize));
  db.TableDefs().Append(table);
  db.Execute("CREATE INDEX CodeRecipe ON KeyDetails (CodeRecipe)");
}

bool fctCreateTableKeyDetails() {
  return vb::resumeNext([] { createTableKeyDetails(gdbRecipes); });
}

// The category "Soups, Winter, ,Quick" gives the keywords "Winter" and "Quick": part 0 is skipped
// by the loop's start and the blank part by the empty test. CodeKey is not set on these rows.
bool fctCategoriesToKeywords() {
  return vb::resumeNext([] {
    auto rs = gdbRecipes.OpenRecordset(
        "SELECT Recipe.Code, Category.Name FROM Recipe INNER JOIN Category ON Recipe.Category = Category.Code "
        "WHERE Category.Name Like \"*,*\"",
        jet::dbOpenSnapshot);
    auto keywords = gdbRecipes.OpenRecordset("KeyDetails");
    // MoveFirst raises on an empty result; then `more` is False and the loop does not start.
    for (bool more = vb::resumeNext([&] { rs.MoveFirst(); }); more && !rs.Eof(); rs.MoveNext()) {
      vb::Variant code = rs.Fields("Code").Value();
      vb::Variant name = rs.Fields("Name").Value();
      auto parts = vb::Split(name.isNull() ? std::string() : vb::CStr(name), ",");
      for (std::size_t i = 1; i < parts.size(); ++i) {
        std::string part = vb::Left(vb::Trim(parts[i]), kKeyNameSize);
        if (part.empty()) continue;
        // Stored as typed; a part that cannot be stored does not stop the others.
        vb::resumeNext([&] {
          keywords.AddNew();
          keywords.Fields("CodeRecipe").setValue(code);
          keywords.Fields("KeyName").setValue(part);
          keywords.Update();
        });
        // A failure between AddNew and Update leaves the new record pending. It is dropped here so
        // that the next part starts its own.
        if (keywords.EditMode() != jet::dbEditNone) keywords.CancelUpdate();
      }
    }
    keywords.Close();
    rs.Close();
  });
}
