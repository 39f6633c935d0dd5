/*
 * Checks the export of the selected recipes to a database file in Outbox/, from the making of its
 * name to the flag that reports failure. The fixture seeds a sender database into gdbRecipes,
 * which the exporter reads, and the tests then open the finished file separately and compare its
 * rows as text. New codes, default texts and the attachment list are compared literally, so the
 * expected rows depend on the data of fillSenderDatabase.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "data/globals.h"
#include "exchange/exchange_env.h"
#include "exchange/export_file_name.h"
#include "exchange/recipe_export.h"
#include "platform/jet/engine.h"

using Rows = std::vector<std::string>;

// Slashes and colons go and single digits are padded, so 3/9/2001 becomes 03092001 and 2:05:07
// becomes 020507. An upper-case AM or PM is dropped, which gives morning and afternoon the same
// name, while dots and a lower-case pm stay in it.
TEST(ExportFileName, FollowsTheRegionalTexts) {
  struct Case {
    const char* date;
    const char* time;
    const char* name;
  } cases[] = {
      {"3/9/2001", "2:05:07 PM", "03092001020507.cmc"},
      {"3/9/2001", "2:05:07 AM", "03092001020507.cmc"},
      {"09/03/2001", "14:05:07", "09032001140507.cmc"},
      {"09.03.2001", "14:05:07", "09.03.2001140507.cmc"},
      {"09/03/2001", "140507", "09032001140507.cmc"},
      {"3/9/2001", "2:05:07 pm", "03092001020507 pm.cmc"},
  };
  for (const Case& c : cases) EXPECT_EQ(fctMakeExportFileName(c.date, c.time), c.name) << c.date << " " << c.time;
}

class ExportDatabase : public ::testing::Test {
 protected:
  // Declared before exporter, so the environment is set up first and torn down last.
  ExchangeEnv env;
  RecipeExport exporter;

  // The attachment list starts as the path of the export file itself; the export appends pictures
  // to it after a comma.
  void SetUp() override {
    fillSenderDatabase(gdbRecipes);
    exporter.mstrExportFileName = "09032001140507.cmc";
    exporter.mstrAttachments = exporter.fctExportPath();
  }
  jet::Database openExport() { return jet::DBEngine::OpenDatabase(env.outbox("09032001140507.cmc")); }
};

TEST_F(ExportDatabase, CopiesTheBasketWithReferencesCarriedByName) {
  // Only banana.jpg is written. The name missing.jpg still travels in its recipe row but must not
  // show up among the attachments.
  env.folder.write("prog/Photos/banana.jpg", "jpeg");
  exporter.CreateExportDB();
  ASSERT_FALSE(exporter.mblnExportError);

  jet::Database db = openExport();
  // Codes are given anew in name order: 12, 11, 13 and 14 become 1 to 4, and the unselected
  // Zucchini is left out. A Null note turns into "No Procedure", while Apple pie's empty note
  // stays empty.
  EXPECT_EQ(rows(db, "SELECT Code, Name, Category, PortionValue, PortionUnit, Note, Ingredients, Language, Picture, "
                     "Selected, SourceNum, [Counter], [Value], Main FROM Recipe"),
            (Rows{"1|Apple pie|1|NULL|NULL||apples|1|missing.jpg|False|NULL|NULL|NULL|False",
                  "2|Banana bread|1|4|1|No Procedure|No Ingredients|2|banana.jpg|False|7|3|2|True",
                  "3|Cherry tart|2|NULL|NULL|Bake.|cherries|2|NULL|False|NULL|NULL|NULL|False",
                  "4|Date cake|3|NULL|NULL|No Procedure|No Ingredients|2|banana.jpg|False|NULL|NULL|NULL|False"}));
  // "cakes" (Français) came first and takes "Cakes" too; a nameless category
  // gets a row of its own.
  EXPECT_EQ(rows(db, "SELECT Code, Name, Language, Selected, Used FROM Category"),
            (Rows{"1|cakes|2|True|True", "2|Say \"hi\"|1|True|True", "3|NULL|1|True|True"}));
  // Languages are numbered as the recipes first need them: Apple pie comes first, so Français gets
  // 1 and English 2.
  EXPECT_EQ(rows(db, "SELECT Code, Language, Selected, Used FROM Language"),
            (Rows{"1|Français|True|True", "2|English|True|True"}));
  EXPECT_EQ(rows(db, "SELECT * FROM PortionUnit"), (Rows{"1|piece|1"}));
  EXPECT_EQ(rows(db, "SELECT * FROM Unit"), (Rows{"1|g|1|False", "2|cup|2|False"}));
  // Positions run over the file; the recipe without lines leaves no gap.
  EXPECT_EQ(rows(db, "SELECT CodeRecipe, SecondCode, Name, Qty, Unit, Position, Preparation FROM Details"),
            (Rows{"2|NULL|flour|50|1|1|NULL", "2|NULL|milk|0.25|2|2|NULL", "3|NULL|cherries|100|1|3|NULL",
                  "3|NULL|sugar|20|1|4|NULL", "3|NULL|salt|1|NULL|5|NULL"}));
  db.Close();

  // A picture that exists is attached; two recipes share this one, so it goes once.
  const std::string picture = env.photos("banana.jpg");
  EXPECT_EQ(exporter.mstrAttachments, env.outbox("09032001140507.cmc") + "," + picture);
}

// The old content is no database, so opening the file and counting the four selected recipes shows
// that it was replaced.
TEST_F(ExportDatabase, ReplacesAnOlderFileOfTheSameName) {
  env.folder.write("prog/Outbox/09032001140507.cmc", "old");
  exporter.CreateExportDB();
  ASSERT_FALSE(exporter.mblnExportError);
  jet::Database db = openExport();
  EXPECT_EQ(rows(db, "SELECT Count(*) FROM Recipe"), Rows{"4"});
  db.Close();
}

// Category 3 belongs to Cherry tart, the third recipe by name, so that case fails when two recipes
// have already been handled.
TEST_F(ExportDatabase, FailuresSetTheErrorFlagAndLeaveTheFileClosed) {
  struct Case {
    const char* what;
    std::function<void(ExchangeEnv&)> arrange;
  } cases[] = {
      {"empty basket", [](ExchangeEnv&) { exec(gdbRecipes, {"UPDATE Recipe SET Selected = No"}); }},
      {"missing Outbox", [](ExchangeEnv& e) { std::filesystem::remove_all(e.outbox()); }},
      {"category row missing", [](ExchangeEnv&) { exec(gdbRecipes, {"DELETE * FROM Category WHERE Code = 3"}); }},
  };
  for (const Case& c : cases) {
    // A fresh environment takes over gdbRecipes and the program path, so one case's damage does
    // not reach the next. It must be filled before arrange changes it.
    ExchangeEnv e;
    fillSenderDatabase(gdbRecipes);
    c.arrange(e);
    RecipeExport x;
    x.mstrExportFileName = "x.cmc";
    x.CreateExportDB();
    EXPECT_TRUE(x.mblnExportError) << c.what;
    // The mailer deletes the partial file when it closes: it must be free.
    std::error_code ec;
    // Removing a file that does not exist sets no error, so the case without an Outbox passes this
    // check as well.
    std::filesystem::remove(e.outbox("x.cmc"), ec);
    EXPECT_FALSE(ec) << c.what;
  }
}
