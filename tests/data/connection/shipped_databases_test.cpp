// The databases the build ships in resources/: the nutrient database from
// the USDA SR21 files, the workgroup file and the starter recipe database.

#include <cstdlib>
#include <filesystem>

#include "data/connection.h"
#include "data/workgroup.h"
#include "data_env.h"
#include "platform/vb/convert.h"

namespace {

// Without COOKVAULT_BUILD_DIR the path is relative, so the tests then find the files only when
// started in the folder that holds resources/.
std::string resources() {
  const char* build = std::getenv("COOKVAULT_BUILD_DIR");
  return std::string(build ? build : ".") + "/resources/";
}

// Takes the database as an argument, unlike DataTest::scalar, because the plain tests below open
// their files directly and leave gdbRecipes alone.
vb::Variant valueOf(const jet::Database& db, const std::string& sql) {
  auto rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
  rs.MoveFirst();
  return rs.Fields(0).Value();
}

}  // namespace

TEST(ShippedNutrients, HoldTheSr21ValuesOfButterAndOnions) {
  // The last argument asks for read-only access, as in DAO, so the test does not change the file
  // that ships.
  auto db = jet::DBEngine::OpenDatabase(resources() + "Cvs_Nut.mdb", false, true);
  EXPECT_GT(vb::CLng(valueOf(db, "SELECT Count(*) FROM N_Item")), 7000);
  EXPECT_EQ(vb::CStr(valueOf(db, "SELECT Name FROM N_Item WHERE CodeN = 1001")), "Butter, salted");
  EXPECT_EQ(vb::CStr(valueOf(db, "SELECT Name FROM N_Item WHERE CodeN = 11282")), "Onions, raw");
  // Each entry is a food code, a nutrient number and the expected amount: {1001, 203, 0.85}
  // requires the N_Details row with CodeN 1001 and NoNut 203 to hold 0.85. The comparison allows
  // only a few units in the last place of a double, so a value that had passed through single
  // precision would fail.
  struct Value {
    long food, nutrient;
    double per100g;
  } published[] = {
      {1001, 208, 717},  {1001, 203, 0.85}, {1001, 204, 81.11}, {1001, 606, 51.368}, {1001, 601, 215},
      {1001, 307, 576},  {1001, 318, 2499}, {11282, 208, 40},   {11282, 203, 1.10},  {11282, 205, 9.34},
      {11282, 291, 1.7}, {11282, 401, 7.4}, {11282, 301, 23},   {11282, 269, 4.24},
  };
  for (const auto& v : published) {
    EXPECT_DOUBLE_EQ(vb::CDbl(valueOf(db, "SELECT NutVal FROM N_Details WHERE CodeN = " + std::to_string(v.food) +
                                              " AND NoNut = " + std::to_string(v.nutrient))),
                     v.per100g)
        << v.food << "/" << v.nutrient;
  }
  // The grams stand in N_Weight and the wording of the measure in N_Measure, so the two are joined
  // on MsreNo to find what one tablespoon of food 1001 weighs.
  EXPECT_DOUBLE_EQ(vb::CDbl(valueOf(db,
                                    "SELECT N_Weight.Gm_Wt FROM N_Weight INNER JOIN N_Measure ON N_Weight.MsreNo = "
                                    "N_Measure.MsreNo WHERE N_Weight.CodeN = 1001 AND N_Measure.Description = \"1 tbsp\"")),
                   14.2);
  db.Close();
}

TEST(ShippedWorkgroup, HoldsTheWorkgroupUser) {
  auto db = jet::DBEngine::OpenDatabase(resources() + "system.mdw", false, true);
  // Compares with the constants from workgroup.h, so a change to them that is not carried into the
  // shipped file shows up here.
  EXPECT_EQ(vb::CStr(valueOf(db, "SELECT Password FROM Users WHERE Name = \"" + std::string(WorkgroupUser) + "\"")),
            WorkgroupPassword);
  db.Close();
}

using ShippedRecipes = DataTest;

TEST_F(ShippedRecipes, OpenAtVersion200WithLinkedSamples) {
  // A copy: opening links the nutrient tables into the file.
  std::filesystem::copy_file(resources() + "Recipes.cmc", recipesPath());
  // SetUp pointed the program path at an empty temporary folder; the nutrient database to link is
  // the one in resources/.
  gstrProgramPath = resources();
  ASSERT_TRUE(fctOpenDatabase());
  EXPECT_TRUE(gblnNutrientDB);
  EXPECT_EQ(vb::CStr(scalar("SELECT Version FROM Version")), "2.0.0");
  EXPECT_EQ(vb::CLng(scalar("SELECT Count(*) FROM Recipe")), 12);
  EXPECT_EQ(vb::CLng(scalar("SELECT Count(*) FROM Recipe WHERE Language = 2")), 6);
  EXPECT_EQ(vb::CLng(scalar("SELECT Count(*) FROM Keyword")), 444);
  EXPECT_EQ(vb::CStr(scalar("SELECT Source FROM Source WHERE SourceNum = 0")), "Cookvault");

  // Every linked line names a food and a measure of that food, with its grams.
  EXPECT_GT(vb::CLng(scalar("SELECT Count(*) FROM Details WHERE CodeN > 0")), 70);
  // A line counts here only if its food and measure occur together in N_Weight with the same
  // grams. A line with another food's measure, or with a differing weight, drops out of the join
  // and leaves this count below the number of linked lines.
  EXPECT_EQ(vb::CLng(scalar("SELECT Count(*) FROM Details INNER JOIN N_Weight ON (Details.CodeN = N_Weight.CodeN "
                            "AND Details.MsreNo = N_Weight.MsreNo) WHERE Details.Weight = N_Weight.Gm_Wt")),
            vb::CLng(scalar("SELECT Count(*) FROM Details WHERE CodeN > 0")));
  // Tree keywords exist in the tree; each language has its empty entries.
  EXPECT_EQ(vb::CLng(scalar("SELECT Count(*) FROM KeyDetails LEFT JOIN Keyword ON KeyDetails.CodeKey = Keyword.Code "
                            "WHERE KeyDetails.CodeKey Is Not Null AND Keyword.Code Is Null")),
            0);
  EXPECT_EQ(vb::CLng(scalar("SELECT Count(*) FROM Category WHERE Name Is Null")), 3);
  EXPECT_EQ(vb::CLng(scalar("SELECT Count(*) FROM Unit WHERE Name Is Null")), 3);
  EXPECT_EQ(vb::CLng(scalar("SELECT Count(*) FROM PortionUnit WHERE PortionUnit Is Null")), 3);

  auto pictures = gdbRecipes.OpenRecordset("SELECT Picture FROM Recipe WHERE Picture Is Not Null", jet::dbOpenSnapshot);
  EXPECT_EQ(pictures.RecordCount(), 3);
  // Picture holds a name relative to the Photos folder, so each of the three files must ship there
  // as well.
  for (; !pictures.Eof(); pictures.MoveNext())
    EXPECT_TRUE(std::filesystem::exists(resources() + "Photos/" + vb::CStr(pictures.Fields(0).Value())));
}
