/*
 * Runs the upgrade of V100 and V110 databases to version 2.0.0 through fctOpenDatabase, the way it
 * happens when a user opens an old file. A test creates the old file, changes it through a
 * separate connection that it closes again, queues the message boxes it expects and only then
 * opens the database. After a success the layout and rows are read through gdbRecipes; after a
 * refusal or failure the tests check that the open returned false, and where an old file was to be
 * converted, that its bytes are unchanged.
 */
#include "data/upgrade.h"

#include <map>

#include "data/connection.h"
#include "data_env.h"
#include "platform/vb/convert.h"

namespace {

constexpr const char* kConverted = "The program has successfully converted your database to the new format";

// Keeps the order of the table definition, because the tests compare column positions as well as
// names.
std::vector<std::string> fieldNames(const char* table) {
  std::vector<std::string> names;
  auto fields = gdbRecipes.TableDefs()[table].Fields();
  for (int i = 0; i < fields.Count(); ++i) names.push_back(fields[i].Name());
  return names;
}

int fieldType(const char* table, const char* field) { return gdbRecipes.TableDefs()[table].Fields(field).Type(); }

// Free keywords of a recipe, in stored order.
std::vector<std::string> freeKeywords(long code) {
  std::vector<std::string> words;
  // There is no ORDER BY, so the rows come as stored, and the tests rely on that to compare
  // keywords in the order they were typed. A free keyword has only a KeyName; its CodeKey, the
  // link to the tree, must be Null.
  auto rs = gdbRecipes.OpenRecordset(
      "SELECT KeyName, CodeKey FROM KeyDetails WHERE CodeRecipe = " + std::to_string(code), jet::dbOpenSnapshot);
  for (; !rs.Eof(); rs.MoveNext()) {
    EXPECT_TRUE(rs.Fields("CodeKey").Value().isNull());
    words.push_back(vb::CStr(rs.Fields("KeyName").Value()));
  }
  return words;
}

}  // namespace

using Upgrade = DataTest;

TEST_F(Upgrade, From100With300RecipesReachesTheFullLayout) {
  makeRecipes(schema::Version::V100, 300);
  makeNutrients();
  {
    // The category is added through a connection of its own, closed before fctOpenDatabase starts
    // the upgrade on the same file.
    auto db = jet::DBEngine::OpenDatabase(recipesPath());
    long desserts = fixtures::addCategory(db, "Desserts, Cakes, Tarts");
    db.Execute("UPDATE Recipe SET Category = " + std::to_string(desserts) + " WHERE Code = 20");
    db.Close();
  }
  expectBox(vb::vbInformation, kConverted);

  ASSERT_TRUE(fctOpenDatabase());
  EXPECT_EQ(vb::CStr(scalar("SELECT Version FROM Version")), "2.0.0");
  // Four reports, each 208.75 further than the last: 2296.25 + 208.75 = 2505, and so on to 2922.5.
  // The upgrade from V110 reports none.
  EXPECT_EQ(hooks.progress, (std::vector<double>{2296.25, 2505, 2713.75, 2922.5}));

  // Re-typed columns come last, then the added ones.
  EXPECT_EQ(fieldNames("Unit"), (std::vector<std::string>{"Name", "Language", "Selected", "Code"}));
  EXPECT_EQ(fieldNames("Details"),
            (std::vector<std::string>{"CodeRecipe", "Name", "Type", "Qty", "Position", "Unit", "SecondCode",
                                      "Preparation", "CodeN", "MsreNo", "Weight", "QtyW"}));
  EXPECT_EQ(fieldNames("Recipe"),
            (std::vector<std::string>{"Code", "Name", "Category", "PortionValue", "PortionUnit", "Note", "Ingredients",
                                      "Language", "Picture", "Selected", "SourceNum", "Counter", "Value", "Main",
                                      "PreparationTime", "CookingTime"}));
  EXPECT_EQ(fieldType("Unit", "Code"), jet::dbLong);
  EXPECT_EQ(fieldType("Details", "Unit"), jet::dbLong);
  EXPECT_EQ(fieldType("Recipe", "SourceNum"), jet::dbLong);
  EXPECT_TRUE(gdbRecipes.TableDefs()["Unit"].Fields("Name").AllowZeroLength());
  EXPECT_EQ(vb::CLng(scalar("SELECT Count(*) FROM Details WHERE Unit = 2 AND SecondCode = 0")), 600);
  // Recipes that were there before the upgrade must hold these values in the columns too; a Null
  // in one of them would lower the count.
  EXPECT_EQ(vb::CLng(scalar("SELECT Count(*) FROM Recipe WHERE Main = Yes AND Counter = 0 AND Value = 0")), 300);

  // Chefs: the first 202 recipes in stored order are the program's.
  EXPECT_EQ(vb::CStr(scalar("SELECT Source FROM Source WHERE SourceNum = 0")), "Cookvault");
  EXPECT_EQ(vb::CStr(scalar("SELECT Source FROM Source WHERE SourceNum = 1")), "Alice Chef");
  EXPECT_EQ(vb::CLng(scalar("SELECT Count(*) FROM Recipe WHERE SourceNum = 0")), 202);
  // The recipe codes start at 11, so the first 202 recipes end at code 212 and the remaining 300 -
  // 202 = 98 belong to the user named in the settings file.
  EXPECT_EQ(vb::CLng(scalar("SELECT Count(*) FROM Recipe WHERE SourceNum = 1 AND Code > 212")), 98);

  // A table enters the map only if it has an index called PrimaryKey, so the comparison fails both
  // for a missing index and for one that is not primary.
  std::map<std::string, bool> primary;
  for (const char* table : {"Unit", "Source", "Shop", "Keyword"})
    for (const auto& index : gdbRecipes.TableDefs()[table].Indexes())
      if (index.Name() == "PrimaryKey") primary[table] = index.Primary();
  EXPECT_EQ(primary, (std::map<std::string, bool>{{"Keyword", true}, {"Shop", true}, {"Source", true}, {"Unit", true}}));
  for (const char* table : {"Shopping", "KeyDetails"}) EXPECT_TRUE(gdbRecipes.TableDefs().contains(table)) << table;
  EXPECT_EQ(vb::CLng(scalar("SELECT Count(*) FROM Keyword")), 444);

  EXPECT_EQ(freeKeywords(20), (std::vector<std::string>{"Cakes", "Tarts"}));
  // Only recipe 20 was given a category with commas, so its two keywords are all the table holds.
  EXPECT_EQ(vb::CLng(scalar("SELECT Count(*) FROM KeyDetails")), 2);
  EXPECT_TRUE(gblnNutrientDB);
  EXPECT_EQ(vb::CLng(scalar("SELECT Count(*) FROM N_Weight")), 4);
}

// The text before the first comma yields no keyword. The other parts are trimmed, blank ones are
// skipped and long ones are cut to 25 characters, which is why the last case ends in "tha". The
// apostrophe and the double quotes must arrive unchanged, although either can end a string literal
// in SQL.
TEST_F(Upgrade, CategoryPartsBecomeFreeKeywordsAsTyped) {
  makeRecipes(schema::Version::V110, 4);
  makeNutrients();
  struct Case {
    long recipe;
    const char* category;
    std::vector<std::string> keywords;
  } cases[] = {
      {11, "Desserts, Cakes , ,Tarts,", {"Cakes", "Tarts"}},
      {12, "Irish, O'Brien's stew", {"O'Brien's stew"}},
      {13, "Party, the \"big\" one, X", {"the \"big\" one", "X"}},
      {14, "Misc, a keyword much longer than twenty-five letters, next", {"a keyword much longer tha", "next"}},
  };
  {
    auto db = jet::DBEngine::OpenDatabase(recipesPath());
    for (const auto& c : cases) {
      long category = fixtures::addCategory(db, c.category);
      db.Execute("UPDATE Recipe SET Category = " + std::to_string(category) + " WHERE Code = " +
                 std::to_string(c.recipe));
    }
    db.Close();
  }
  expectBox(vb::vbInformation, kConverted);
  ASSERT_TRUE(fctOpenDatabase());
  for (const auto& c : cases) EXPECT_EQ(freeKeywords(c.recipe), c.keywords) << c.category;
}

TEST_F(Upgrade, From110LeavesUnitSourceAndShopAlone) {
  makeRecipes(schema::Version::V110, 250);
  makeNutrients();
  {
    auto db = jet::DBEngine::OpenDatabase(recipesPath());
    // Planted before the upgrade: the row is still there afterwards only if Shop is neither
    // recreated nor emptied.
    db.Execute("INSERT INTO Shop (Code, Name) VALUES (11, \"Market\")");
    db.Close();
  }
  expectBox(vb::vbInformation, kConverted);
  ASSERT_TRUE(fctOpenDatabase());
  EXPECT_EQ(fieldNames("Unit"), (std::vector<std::string>{"Name", "Language", "Selected", "Code"}));
  EXPECT_EQ(vb::CLng(scalar("SELECT Count(*) FROM Source")), 2);
  // The settings file names Alice Chef, but a V110 file already has its Source table and keeps the
  // name stored there.
  EXPECT_EQ(vb::CStr(scalar("SELECT Source FROM Source WHERE SourceNum = 1")), "Personal");
  // 250 recipes are more than the 202 the V100 upgrade assigns to the program, so a split made
  // here by mistake would show.
  EXPECT_EQ(vb::CLng(scalar("SELECT Count(*) FROM Recipe WHERE SourceNum = 1")), 250);  // no new split
  EXPECT_EQ(vb::CStr(scalar("SELECT Name FROM Shop")), "Market");
  EXPECT_TRUE(hooks.progress.empty());
}

TEST_F(Upgrade, FewerThan202RecipesKeepTheirChef) {
  makeRecipes(schema::Version::V100, 5);
  makeNutrients();
  // Replaces the settings file from SetUp, which has a user name; without one, source 1 is called
  // "Personal".
  settings::useSettingsFile(temp.write("Empty.ini", ""));
  expectBox(vb::vbInformation, kConverted);
  ASSERT_TRUE(fctOpenDatabase());
  EXPECT_EQ(vb::CStr(scalar("SELECT Source FROM Source WHERE SourceNum = 1")), "Personal");
  // Five recipes are fewer than 202, so none is assigned to the program and all stay with source
  // 1.
  EXPECT_EQ(vb::CLng(scalar("SELECT Count(*) FROM Recipe WHERE SourceNum = 1")), 5);
}

// A failure anywhere rolls the whole upgrade back: the file keeps every byte.
TEST_F(Upgrade, AFailedUpgradeLeavesTheFileAsItWas) {
  struct Case {
    const char* what;
    schema::Version version;
    const char* prepare;  // a statement that plants the fault
    bool nutrients;
  } cases[] = {
      {"index of Details.Unit missing", schema::Version::V100, "DROP INDEX Unit ON Details", true},
      {"Shop exists already", schema::Version::V100, "CREATE TABLE Shop (Code LONG)", true},
      {"KeyDetails exists already", schema::Version::V110, "CREATE TABLE KeyDetails (Code LONG)", true},
      {"no nutrient database to link", schema::Version::V110, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(recipesPath());
    // An earlier case leaves its nutrient database behind, and the last case needs the file to be
    // absent.
    std::filesystem::remove(gstrProgramPath + "Cvs_Nut.mdb");
    makeRecipes(c.version, 210);
    if (c.nutrients) makeNutrients();
    if (c.prepare) {
      auto db = jet::DBEngine::OpenDatabase(recipesPath());
      db.Execute(c.prepare);
      db.Close();
    }
    // Read after the fault is planted and the connection closed, so the comparison covers only
    // what the failed upgrade does.
    const std::string before = fixtures::fileBytes(recipesPath());

    fakes.msgbox.expect(vb::vbCritical);  // the error's own text
    expectBox(vb::vbCritical, "T2120");
    expectBox(vb::vbExclamation, "T1211");
    EXPECT_FALSE(fctOpenDatabase());
    EXPECT_FALSE(gblnDatabaseOpen);
    // False and the empty panel text are the initial values of the recording hooks, so a failed
    // open must not have announced an open database.
    EXPECT_FALSE(hooks.closeMenu);
    EXPECT_EQ(hooks.panel2, "");
    // Compared inside EXPECT_TRUE so that a mismatch does not print two whole database files.
    EXPECT_TRUE(fixtures::fileBytes(recipesPath()) == before);
  }
}

// The version must match a known one exactly: "1.0", an empty text and Null are refused just as
// the newer "3.0.0" is. Unlike a failed upgrade, a refusal shows no box with an error text of its
// own before T2120 and T1211.
TEST_F(Upgrade, UnknownVersionsAreRefusedUntouched) {
  for (const vb::Variant& version : {vb::Variant("3.0.0"), vb::Variant("1.0"), vb::Variant(""), vb::Variant::null()}) {
    SCOPED_TRACE(version.isNull() ? std::string("Null") : version.rawString());
    std::filesystem::remove(recipesPath());
    makeRecipes(schema::Version::V100, 3);
    setVersion(recipesPath(), version);
    const std::string before = fixtures::fileBytes(recipesPath());
    expectBox(vb::vbCritical, "T2120");
    expectBox(vb::vbExclamation, "T1211");
    EXPECT_FALSE(fctOpenDatabase());
    EXPECT_TRUE(fixtures::fileBytes(recipesPath()) == before);
  }
}

// With no Version row at all, even a file in the current layout is not opened, and T1211 is the
// only box; T2120, shown for an unknown version, does not appear.
TEST_F(Upgrade, AnEmptyVersionTableFailsWithoutAMessageOfItsOwn) {
  makeRecipes(schema::Version::V200);
  {
    auto db = jet::DBEngine::OpenDatabase(recipesPath());
    db.Execute("DELETE * FROM Version");
    db.Close();
  }
  expectBox(vb::vbExclamation, "T1211");
  EXPECT_FALSE(fctOpenDatabase());
}
