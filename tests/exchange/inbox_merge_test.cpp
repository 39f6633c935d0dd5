#include <gtest/gtest.h>
#include <sqlite3.h>

#include "data/globals.h"
#include "data/texts.h"
#include "exchange/exchange_env.h"
#include "exchange/exchange_state.h"
#include "exchange/fmImport.h"
#include "exchange/inbox_merge.h"
#include "platform/jet/dao.h"
#include "platform/mail/file_digest.h"
#include "support/page_limit.h"

#include <functional>

using Rows = std::vector<std::string>;

namespace {

class MergeTest : public ::testing::Test {
 protected:
  ExchangeEnv env;

  void SetUp() override {
    glngImportCount = 0;
    // The receiver knows some names in other spellings and languages.
    exec(gdbRecipes, {
        "INSERT INTO Category (Code, Name, Language, Selected, Used) VALUES (5, \"CAKES\", 1, No, No)",
        "INSERT INTO Language (Code, Language, Selected, Used) VALUES (3, \"english\", No, No)",
        "INSERT INTO Unit (Code, Name, Language, Selected) VALUES (7, \"G\", 3, No)",
        "INSERT INTO Recipe (Code, Name, Selected) VALUES (20, \"Mine\", No)",
        "INSERT INTO Details (CodeRecipe, Name, Position) VALUES (20, \"egg\", 10)",
    });
  }
  void merge(const Rows& files) {
    ASSERT_TRUE(fctShowImportWindow());
    InboxMerge().subProcessInboxFiles(files);
  }
};

TEST_F(MergeTest, AddsEveryRecipeUnderNewCodesWithReferencesByName) {
  env.folder.write("prog/Inbox/banana.jpg", jpegBytes("received"));  // missing.jpg did not come along
  env.receiveExport("a.cmc");
  merge({"a.cmc"});

  EXPECT_EQ(rows(gdbRecipes, "SELECT Code, Name, Category, PortionValue, PortionUnit, Note, Ingredients, Language, "
                             "Picture, Selected, SourceNum, Main FROM Recipe WHERE Code > 20 ORDER BY Code"),
            (Rows{"21|Apple pie|6|NULL|1||apples|4|NULL|False|0|False",
                  "22|Banana bread|7|4|2|No Procedure|No Ingredients|3|banana.jpg|False|0|True",
                  "23|Cherry tart|8|NULL|3|Bake.|cherries|3|NULL|False|0|False",
                  "24|Date cake|9|NULL|3|No Procedure|No Ingredients|3|banana.jpg|False|0|False"}));
  // A category, portion unit or unit is found by name in the recipe's
  // language here ("CAKES" is of another), or added in it. A recipe without a portion unit or with a nameless category gets
  // its language's empty one; the sender's chef 7 is no chef here.
  EXPECT_EQ(rows(gdbRecipes, "SELECT Code, Name, Language, Selected, Used FROM Category ORDER BY Code"),
            (Rows{"5|CAKES|1|False|False", "6|cakes|4|True|True", "7|cakes|3|True|True",
                  "8|Say \"hi\"|3|True|True", "9|NULL|3|True|True"}));
  EXPECT_EQ(rows(gdbRecipes, "SELECT * FROM Language ORDER BY Code"),
            (Rows{"3|english|False|False", "4|Français|True|True"}));
  EXPECT_EQ(rows(gdbRecipes, "SELECT * FROM PortionUnit"), (Rows{"1|NULL|4", "2|piece|3", "3|NULL|3"}));
  EXPECT_EQ(rows(gdbRecipes, "SELECT Code, Name, Language FROM Unit ORDER BY Code"), (Rows{"7|G|3", "8|cup|3"}));
  EXPECT_EQ(rows(gdbRecipes, "SELECT CodeRecipe, Name, Qty, Unit, Position FROM Details WHERE CodeRecipe > 20 "
                             "ORDER BY Position"),
            (Rows{"22|flour|50|7|11", "22|milk|0.25|8|12", "23|cherries|100|7|13", "23|sugar|20|7|14",
                  "23|salt|1|NULL|15"}));
  EXPECT_FALSE(env.exists(env.inbox("a.cmc")));

  fmImport& w = vb::form<fmImport>();
  EXPECT_EQ(glngImportCount, 4);
  EXPECT_EQ(w.lbImport.Caption(), "4 " + fctGetText(1213));
  EXPECT_TRUE(w.cmdOK.Visible());
  EXPECT_FALSE(w.prgbarImport.Visible());
  env.screenshot(w, "fmImport");

  // The same file again: four more recipes, names found again; the nameless
  // category is found as the one the first file added, not added once more.
  env.receiveExport("b.cmc");
  merge({"b.cmc"});
  EXPECT_EQ(rows(gdbRecipes, "SELECT Count(*), Max(Code) FROM Recipe"), Rows{"9|28"});
  EXPECT_EQ(rows(gdbRecipes, "SELECT Count(*) FROM Category"), Rows{"5"});
  EXPECT_EQ(rows(gdbRecipes, "SELECT Category FROM Recipe WHERE Name = 'Date cake' ORDER BY Code"), (Rows{"9", "9"}));
  EXPECT_EQ(rows(gdbRecipes, "SELECT Count(*) FROM Unit"), Rows{"2"});
  EXPECT_EQ(glngImportCount, 8);
}

TEST_F(MergeTest, AnEmptyRecipeDatabaseStartsCodesAtOne) {
  exec(gdbRecipes, {"DELETE * FROM Recipe", "DELETE * FROM Category", "DELETE * FROM Details"});
  env.receiveExport("a.cmc");
  merge({"a.cmc"});
  EXPECT_EQ(rows(gdbRecipes, "SELECT Code, Category FROM Recipe ORDER BY Code"),
            (Rows{"1|1", "2|2", "3|3", "4|4"}));
  EXPECT_EQ(rows(gdbRecipes, "SELECT Min(Position) FROM Details"), Rows{"1"});
}

// A received recipe gets what a new recipe gets where the file leaves a
// reference empty or names a chef unknown here: every list and search joins
// the recipe to its category, language and chef.
TEST_F(MergeTest, EveryReceivedRecipeNamesRowsOfThisDatabase) {
  exec(gdbRecipes, {"INSERT INTO Source (SourceNum, Source, Selected) VALUES (3, \"Anna\", Yes)"});
  jet::Database file = jet::DBEngine::OpenDatabase(env.receiveExport("a.cmc"));
  exec(file, {"UPDATE Recipe SET Language = Null, Category = Null, PortionUnit = Null, SourceNum = 3 "
              "WHERE Name = 'Banana bread'",
              "UPDATE Recipe SET SourceNum = 9 WHERE Name = 'Cherry tart'"});
  file.Close();
  merge({"a.cmc"});
  // Language 3, the only one here before the merge, is the lowest.
  EXPECT_EQ(rows(gdbRecipes, "SELECT Recipe.Name, Recipe.Language, Category.Name, Category.Language, "
                             "PortionUnit.PortionUnit, PortionUnit.Language, Source.Source FROM ((Recipe "
                             "INNER JOIN Category ON Recipe.Category = Category.Code) INNER JOIN PortionUnit ON "
                             "Recipe.PortionUnit = PortionUnit.Code) INNER JOIN Source ON Recipe.SourceNum = "
                             "Source.SourceNum WHERE Recipe.Code > 20 ORDER BY Recipe.Name"),
            (Rows{"Apple pie|4|cakes|4|NULL|4|Cookvault", "Banana bread|3|NULL|3|NULL|3|Anna",
                  "Cherry tart|3|Say \"hi\"|3|NULL|3|Cookvault", "Date cake|3|NULL|3|NULL|3|Cookvault"}));
}

TEST_F(MergeTest, MovesPicturesAndRenamesTakenOnes) {
  env.folder.write("prog/Photos/banana.jpg", "mine");
  env.folder.write("prog/Photos/banana1.jpg", "mine too");
  env.folder.write("prog/Inbox/banana.jpg", jpegBytes("received"));
  env.receiveExport("a.cmc");
  merge({"a.cmc"});
  // Moved as banana12.jpg; both recipes naming banana.jpg follow it, and
  // the user's own pictures stay.
  EXPECT_EQ(testing_support::TempFolder::read(env.photos("banana12.jpg")), jpegBytes("received"));
  EXPECT_EQ(testing_support::TempFolder::read(env.photos("banana.jpg")), "mine");
  EXPECT_EQ(testing_support::TempFolder::read(env.photos("banana1.jpg")), "mine too");
  EXPECT_EQ(rows(gdbRecipes, "SELECT Code, Picture FROM Recipe WHERE Picture Like \"banana*\" ORDER BY Code"),
            (Rows{"22|banana12.jpg", "24|banana12.jpg"}));
  EXPECT_FALSE(env.exists(env.inbox("banana.jpg")));

  // The same picture received again is the one already there: no new name.
  env.folder.write("prog/Inbox/banana.jpg", jpegBytes("received"));
  env.receiveExport("b.cmc");
  merge({"b.cmc"});
  EXPECT_EQ(rows(gdbRecipes, "SELECT Count(*) FROM Recipe WHERE Picture = \"banana12.jpg\""), Rows{"4"});
  EXPECT_FALSE(env.exists(env.photos("banana121.jpg")));
  EXPECT_FALSE(env.exists(env.inbox("banana.jpg")));
}

TEST_F(MergeTest, AReceivedFileIsReadWithoutTrustingIt) {
  // A picture name that climbs out of Photos/, and a link to another file
  // on this machine in place of the file's units.
  env.folder.write("prog/secret.txt", "TOP SECRET");
  jet::Database secret = env.createDatabase("secret.cmc");
  exec(secret, {"INSERT INTO Unit (Code, Name, Language, Selected) VALUES (1, \"SECRET\", 1, No)",
                "INSERT INTO Unit (Code, Name, Language, Selected) VALUES (2, \"SECRET\", 1, No)"});
  secret.Close();
  env.receiveExport("a.cmc");
  jet::Database file = jet::DBEngine::OpenDatabase(env.inbox("a.cmc"));
  exec(file, {"UPDATE Recipe SET Picture = \"../secret.txt\" WHERE Code = 2", "DROP TABLE Unit"});
  jet::TableDef link = file.CreateTableDef("Unit");
  link.setConnect(";Database=" + env.program + "secret.cmc");
  link.setSourceTableName("Unit");
  file.TableDefs().Append(link);
  file.Close();
  merge({"a.cmc"});

  EXPECT_EQ(rows(gdbRecipes, "SELECT Picture FROM Recipe WHERE Name = \"Banana bread\""), Rows{"NULL"});
  EXPECT_EQ(testing_support::TempFolder::read(env.program + "secret.txt"), "TOP SECRET");
  EXPECT_FALSE(env.exists(env.photos("secret.txt")));
  // The lines come without units: the link is not followed.
  EXPECT_EQ(rows(gdbRecipes, "SELECT Count(*) FROM Unit WHERE Name = \"SECRET\""), Rows{"0"});
  EXPECT_EQ(rows(gdbRecipes, "SELECT Count(*) FROM Details WHERE CodeRecipe > 20 AND Unit Is Null"), Rows{"5"});
}

TEST_F(MergeTest, ListsFilesLeftInTheInboxOnce) {
  env.folder.write("prog/Inbox/stray.jpg", jpegBytes("x"));
  env.folder.write("prog/Inbox/other.jpeg", jpegBytes("x"));
  env.receiveExport("a.cmc");
  env.fakes.msgbox.expect(vb::vbExclamation, fctGetText(9520) + "\r\r" + fctGetText(9527) + "\r" +
                                                 env.inbox("other.jpeg") + "\r" + env.inbox("stray.jpg"));
  merge({"a.cmc"});

  // Only what was not reported before.
  env.folder.write("prog/Inbox/new.jpg", jpegBytes("x"));
  env.fakes.msgbox.expect(vb::vbExclamation,
                          fctGetText(9520) + "\r\r" + fctGetText(9527) + "\r" + env.inbox("new.jpg"));
  merge({});
  merge({});
}

TEST_F(MergeTest, AFailedFileKeepsWhatWasMergedAndIsSetAsideAndReported) {
  // The third recipe names a category the file lacks: the first two stay,
  // the rest of that file is dropped.
  env.receiveExport("broken.cmc");
  jet::Database file = jet::DBEngine::OpenDatabase(env.inbox("broken.cmc"));
  exec(file, {"UPDATE Recipe SET Category = 99 WHERE Code = 3"});
  file.Close();
  env.folder.write("prog/Inbox/broken.cmc.failed", "set aside before");
  env.folder.write("prog/Inbox/junk.cmc", "not a database");
  env.receiveExport("good.cmc");
  env.fakes.msgbox.expect(vb::vbExclamation, fctGetText(9520) + "\r\r" + fctGetText(9524) + "\r" +
                                                 env.inbox("broken.cmc.2.failed") + "\r" +
                                                 env.inbox("junk.cmc.failed"));
  merge({"broken.cmc", "good.cmc", "junk.cmc"});

  EXPECT_EQ(rows(gdbRecipes, "SELECT Name FROM Recipe WHERE Code > 20 ORDER BY Code"),
            (Rows{"Apple pie", "Banana bread", "Apple pie", "Banana bread", "Cherry tart", "Date cake"}));
  EXPECT_EQ(glngImportCount, 6);
  // The failed files are kept whole under a name no later run picks up; an
  // older one of the same name is not overwritten.
  for (const char* f : {"broken.cmc", "good.cmc", "junk.cmc"}) EXPECT_FALSE(env.exists(env.inbox(f))) << f;
  EXPECT_EQ(testing_support::TempFolder::read(env.inbox("broken.cmc.failed")), "set aside before");
  EXPECT_EQ(testing_support::TempFolder::read(env.inbox("junk.cmc.failed")), "not a database");
  jet::Database kept = jet::DBEngine::OpenDatabase(env.inbox("broken.cmc.2.failed"));
  EXPECT_EQ(rows(kept, "SELECT Count(*) FROM Recipe"), Rows{"4"});
  kept.Close();
}

TEST_F(MergeTest, AReceivedCodeThatIsTextEndsTheFileWithoutLeavingATransactionOpen) {
  env.receiveExport("text.cmc");
  sqlite3* file = nullptr;
  ASSERT_EQ(sqlite3_open(env.inbox("text.cmc").c_str(), &file), SQLITE_OK);
  // Written past the layout's own checks, as a foreign program could.
  const char* const textCode =
      "PRAGMA ignore_check_constraints = 1; "
      "UPDATE Recipe SET Code = 'three' WHERE Name = 'Cherry tart' COLLATE BINARY";
  ASSERT_EQ(sqlite3_exec(file, textCode, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(file);
  env.fakes.msgbox.expect(vb::vbExclamation, env.inbox("text.cmc.failed")).containing();
  merge({"text.cmc"});
  EXPECT_FALSE(jet::DBEngine::Workspaces(0).inTransaction());
  EXPECT_EQ(rows(gdbRecipes, "SELECT Name FROM Recipe WHERE Code > 20 ORDER BY Code"),
            (Rows{"Apple pie", "Banana bread"}));

  // What is written afterwards is kept.
  exec(gdbRecipes, {"UPDATE Recipe SET Name = \"Edited\" WHERE Code = 20"});
  gdbRecipes.Close();
  gdbRecipes = jet::DBEngine::OpenDatabase(env.program + "recipes.cmc");
  EXPECT_EQ(rows(gdbRecipes, "SELECT Name FROM Recipe WHERE Code = 20"), Rows{"Edited"});
}

TEST_F(MergeTest, AFileThatMeetsALockedOrFullDatabaseStaysForALaterTickAndSaysWhy) {
  struct Case {
    const char* fault;
    std::function<std::function<void()>()> make;  // makes the fault, returns its end
    long text;
  };
  const Case cases[] = {
      {"another program's lock",
       [&] {
         sqlite3* other = nullptr;
         sqlite3_open((env.program + "recipes.cmc").c_str(), &other);
         sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
         return std::function<void()>([other] {
           sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
           sqlite3_close(other);
         });
       },
       9521},
      {"a full disk",
       [&] {
         // Procedures that need pages of their own, and no page to spare.
         sqlite3* file = nullptr;
         sqlite3_open(env.inbox("a.cmc").c_str(), &file);
         sqlite3_exec(file, "UPDATE Recipe SET Note = hex(randomblob(8000))", nullptr, nullptr, nullptr);
         sqlite3_close(file);
         testing_support::capPages(gdbRecipes, 0);
         return std::function<void()>([] { testing_support::uncapPages(gdbRecipes); });
       },
       9522},
  };
  long recipes = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    env.receiveExport("a.cmc");
    const std::function<void()> end = c.make();
    // Said once, without advice to delete a file kept for a retry.
    env.fakes.msgbox.expect(vb::vbExclamation,
                            fctGetText(9520) + "\r\r" + fctGetText(c.text) + "\r" + env.inbox("a.cmc"));
    merge({"a.cmc"});
    merge({"a.cmc"});
    EXPECT_FALSE(jet::DBEngine::Workspaces(0).inTransaction());
    end();
    EXPECT_EQ(rows(gdbRecipes, "SELECT Count(*) FROM Recipe"), Rows{std::to_string(recipes)});

    merge({"a.cmc"});
    recipes += 4;
    EXPECT_EQ(rows(gdbRecipes, "SELECT Count(*) FROM Recipe"), Rows{std::to_string(recipes)});
    EXPECT_FALSE(env.exists(env.inbox("a.cmc")));
  }
}

TEST_F(MergeTest, NothingMergedClosesTheWindowAndKeepsTheCount) {
  glngImportCount = 3;
  env.folder.write("prog/Inbox/junk.cmc", "not a database");
  jet::Database empty = env.createDatabase("Inbox/empty.cmc");
  empty.Close();
  // An export without recipes has nothing to keep; the unreadable one is
  // set aside and reported.
  env.fakes.msgbox.expect(vb::vbExclamation,
                          fctGetText(9520) + "\r\r" + fctGetText(9524) + "\r" + env.inbox("junk.cmc.failed"));
  merge({"empty.cmc", "junk.cmc"});
  EXPECT_FALSE(vb::isLoaded<fmImport>());
  EXPECT_EQ(glngImportCount, 3);
  EXPECT_FALSE(env.exists(env.inbox("empty.cmc")));
  EXPECT_TRUE(env.exists(env.inbox("junk.cmc.failed")));
}

TEST(ImportWindow, OkResetsTheCountAndTheNextShowStartsFresh) {
  ExchangeEnv env;
  glngImportCount = 1;
  ASSERT_TRUE(fctShowImportWindow());
  fmImport& w = vb::form<fmImport>();
  w.subShowImportCount();
  EXPECT_EQ(w.lbImport.Caption(), "1 " + fctGetText(1212));
  w.cmdOK.click();
  EXPECT_EQ(glngImportCount, 0);
  EXPECT_FALSE(vb::isLoaded<fmImport>());

  ASSERT_TRUE(fctShowImportWindow());
  fmImport& again = vb::form<fmImport>();
  EXPECT_EQ(again.lbImport.Caption(), fctGetText(1171) + "...");
  EXPECT_FALSE(again.cmdOK.Visible());
  EXPECT_EQ(again.Caption(), fctGetText(1180));
  EXPECT_EQ(again.HelpContextID(), 78);
}

TEST(PictureName, TakesTheCodeAndTheExtension) {
  std::string name = "  cake.jpg ";
  EXPECT_EQ(InboxMerge::ChangePicName(name, 12), "12.jpg");
  EXPECT_EQ(name, "cake.jpg");
  std::string bare = "cake";
  EXPECT_EQ(InboxMerge::ChangePicName(bare, 12), "");
}

// A note of the earlier layout names no file, so it cannot tell the file it
// was written for from the same export sent again: it goes, and the file is
// merged whole.
TEST_F(MergeTest, ANoteOfTheEarlierLayoutIsNotTrusted) {
  const std::string file = env.receiveExport("a.cmc");
  exec(gdbRecipes, {"CREATE TABLE ReceivedFile (Digest TEXT(64), Recipes LONG)",
                    "INSERT INTO ReceivedFile (Digest, Recipes) VALUES (\"" + mail::fileDigest(file) + "\", 4)"});
  merge({"a.cmc"});
  EXPECT_EQ(rows(gdbRecipes, "SELECT Count(*) FROM Recipe WHERE Code > 20"), Rows{"4"});
  EXPECT_TRUE(gdbRecipes.TableDefs()["ReceivedFile"].Fields().contains("Name"));
  EXPECT_EQ(rows(gdbRecipes, "SELECT Count(*) FROM ReceivedFile"), Rows{"0"});
}

}  // namespace
