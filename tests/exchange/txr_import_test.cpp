/*
 * Imports small text recipe files and compares the rows they leave in the database. A file is read
 * by position: name, category with keywords, yield, portion unit, picture, language number and one
 * more line, then groups of quantity, unit and ingredient up to a line "-", then the procedure and
 * an optional source. The fixture writes each text to the same inbox file, imports it and queries
 * gdbRecipes. SetUp stores recipe 11, so the first import in a test gets code 12.
 */
#include <gtest/gtest.h>

#include "data/globals.h"
#include "data/texts.h"
#include "exchange/exchange_env.h"
#include "exchange/txr_import.h"
#include "platform/vb/strings.h"
#include "platform/vb/typed_number.h"

using Rows = std::vector<std::string>;

namespace {

class TxrTest : public ::testing::Test {
 protected:
  ExchangeEnv env;

  void SetUp() override {
    exec(gdbRecipes, {"INSERT INTO Language (Code, Language, Selected, Used) VALUES (1, \"English\", Yes, Yes)",
                      "INSERT INTO Recipe (Code, Name, Selected) VALUES (11, \"Mine\", No)"});
  }
  // Any outcome other than Imported counts as false, so the tests of bad files check the reason
  // through the expected message box.
  bool import(const std::string& content) {
    env.folder.write("prog/Inbox/r.txr", content);
    return fctImportTxrFile(env.inbox(), "r.txr") == TxrOutcome::Imported;
  }
  Rows rowsOf(const std::string& sql) const { return rows(gdbRecipes, sql); }
};

TEST_F(TxrTest, ReadsAWholeRecipe) {
  // Windows-1252 text; a lone LF stays inside its line.
  env.fakes.msgbox.expect(vb::vbOKOnly, fctGetText(1310));
  env.folder.write("prog/Inbox/creme.jpg", jpegBytes("creme"));
  // A hex escape takes in every hex digit that follows, so the "e" after \xe9 is written \x65 and
  // the literal is split before "Bake". The three groups are 0.5 cup cream, an empty quantity of g
  // for an ingredient with a line feed inside, and 2 extralong with an empty name.
  ASSERT_TRUE(import("  Cr\xe8me br\xfbl\xe9\x65 \r\n Dessert ,  Sweet,French \r\n6\r\nramekin\r\ncreme.jpg\r\n1\r\n"
                     "spare\r\n0.5\r\ncup\r\ncream\r\n\r\ng\r\nsugar\nfine\r\n2\r\nextralong\r\n\r\n-\r\n"
                     "Heat.\xb6" "Bake.\r\n Julia \r\nignored\r\n"));
  // Ingredients joins the names with a blank; the third, empty one adds nothing. The picture name
  // is kept because creme.jpg was put in the inbox first.
  EXPECT_EQ(rowsOf("SELECT Code, Name, PortionValue, Picture, Language, Note, Ingredients, Selected, [Counter], "
                   "[Value], Main FROM Recipe WHERE Code = 12"),
            Rows{"12|Crème brûlée|6|creme.jpg|1|Heat.¶Bake.|cream sugar\nfine|False|0|0|True"});
  EXPECT_EQ(rowsOf("SELECT Category.Name FROM Recipe INNER JOIN Category ON Recipe.Category = Category.Code "
                   "WHERE Recipe.Code = 12"),
            Rows{"Dessert ,  Sweet,French"});
  EXPECT_EQ(rowsOf("SELECT PortionUnit.PortionUnit FROM Recipe INNER JOIN PortionUnit ON "
                   "Recipe.PortionUnit = PortionUnit.Code WHERE Recipe.Code = 12"),
            Rows{"ramekin"});
  EXPECT_EQ(rowsOf("SELECT Source.Source FROM Recipe INNER JOIN Source ON Recipe.SourceNum = Source.SourceNum "
                   "WHERE Recipe.Code = 12"),
            Rows{"Julia"});
  // Quantities per serving as read, positions from 1, the long unit cut.
  EXPECT_EQ(rowsOf("SELECT Details.Name, Qty, Unit.Name, Position, Type, SecondCode FROM Details INNER JOIN Unit "
                   "ON Details.Unit = Unit.Code WHERE CodeRecipe = 12 ORDER BY Position"),
            (Rows{"cream|0.5|cup|1|1|0", "sugar\nfine|0|g|2|1|0", "NULL|2|extral|3|1|0"}));
  // "french" is in the keyword tree, the others are free keywords.
  EXPECT_EQ(rowsOf("SELECT KeyName FROM KeyDetails WHERE CodeRecipe = 12 AND KeyName Is Not Null ORDER BY KeyName"),
            (Rows{"dessert", "sweet"}));
  // A keyword found in the tree is stored by its code with a Null KeyName, which is why the query
  // before this one leaves it out and this join returns it alone.
  EXPECT_EQ(rowsOf("SELECT Keyword.Name FROM KeyDetails INNER JOIN Keyword ON KeyDetails.CodeKey = Keyword.Code "
                   "WHERE CodeRecipe = 12"),
            Rows{"french"});
}

TEST_F(TxrTest, ShortestFileMakesARecipeWithoutLines) {
  // An empty name becomes "*", and with no line after the procedure the source stays 0. The "-"
  // comes straight after the seventh line, so no group is read.
  ASSERT_TRUE(import("\r\n\r\n2\r\n\r\n\r\n1\r\n\r\n-\r\nJust eat.\r\n"));
  EXPECT_EQ(rowsOf("SELECT Name, SourceNum, Ingredients, Picture, Note FROM Recipe WHERE Code = 12"),
            Rows{"*|0|NULL|NULL|Just eat."});
  EXPECT_EQ(rowsOf("SELECT Count(*) FROM Details"), Rows{"0"});
}

TEST_F(TxrTest, LongNamesAreCut) {
  const std::string name(200, 'n'), ingredient(300, 'i');
  // The limits are 150 characters for a recipe's name and 255 for an ingredient's; the import
  // still succeeds, and the rest is dropped.
  ASSERT_TRUE(import(name + "\r\nC\r\n1\r\np\r\n\r\n1\r\n\r\n1\r\ng\r\n" + ingredient + "\r\n-\r\nx\r\n"));
  EXPECT_EQ(rowsOf("SELECT Name FROM Recipe WHERE Code = 12"), Rows{name.substr(0, 150)});
  EXPECT_EQ(rowsOf("SELECT Name FROM Details"), Rows{ingredient.substr(0, 255)});
}

TEST_F(TxrTest, AByteOrderMarkIsDroppedAndADecimalCommaIsAPoint) {
  // Whatever the locale here: the file's decimal mark is its writer's, and
  // per-serving quantities such as 1,125 are common.
  for (char here : {'.', ','}) {
    SCOPED_TRACE(std::string("decimal mark here: ") + here);
    vb::ScopedTypedDecimalMark mark(here);
    // Removing everything above 11, the Stew of the previous pass included, lets Soup take code 12
    // again.
    exec(gdbRecipes, {"DELETE FROM Details", "DELETE FROM Recipe WHERE Code > 11"});
    ASSERT_TRUE(import("\xEF\xBB\xBFSoup\r\nC\r\n1,5\r\np\r\n\r\n1\r\n\r\n0,25\r\ng\r\nsalt\r\n"
                       "1,000.5\r\ng\r\nwater\r\n2.5\r\ng\r\nrice\r\n1,125\r\ncup\r\nflour\r\n-\r\nCook.\r\n"));
    EXPECT_EQ(rowsOf("SELECT Name, PortionValue FROM Recipe WHERE Code = 12"), Rows{"Soup|1.5"});
    // Times 1000, 1,125 read as 1.125 gives 1125, where a thousands reading would give 1125000. In
    // 1,000.5 both marks occur, so the comma only groups digits: 1000.5 gives 1000500.
    EXPECT_EQ(rowsOf("SELECT Qty * 1000 FROM Details ORDER BY Position"), (Rows{"250", "1000500", "2500", "1125"}));
    ASSERT_TRUE(import("Stew\r\nC\r\n2,500\r\np\r\n\r\n1\r\n\r\n-\r\nCook.\r\n"));
    EXPECT_EQ(rowsOf("SELECT PortionValue FROM Recipe WHERE Name = 'Stew'"), Rows{"2.5"});
  }
}

TEST_F(TxrTest, PictureNamesAreBareAndAReceivedPictureTakesAFreeName) {
  env.folder.write("prog/secret.txt", "TOP SECRET");
  // Seen from the inbox, this name leads to the file just written in the program folder. A name
  // with a path is not taken as a picture: the recipe is imported without one and the file stays
  // as it was.
  ASSERT_TRUE(import("A\r\nC\r\n1\r\np\r\n../secret.txt\r\n1\r\n\r\n-\r\nx\r\n"));
  EXPECT_EQ(rowsOf("SELECT Picture FROM Recipe WHERE Code = 12"), Rows{"NULL"});
  EXPECT_EQ(testing_support::TempFolder::read(env.program + "secret.txt"), "TOP SECRET");

  // The picture came along, and the user has one of that name.
  env.folder.write("prog/Photos/soup.jpg", "mine");
  env.folder.write("prog/Inbox/soup.jpg", jpegBytes("received"));
  ASSERT_TRUE(import("B\r\nC\r\n1\r\np\r\nsoup.jpg\r\n1\r\n\r\n-\r\nx\r\n"));
  // soup.jpg is taken, so the received picture becomes soup1.jpg and the recipe refers to that
  // name. The user's picture keeps its content, and the inbox copy is gone.
  EXPECT_EQ(rowsOf("SELECT Picture FROM Recipe WHERE Code = 13"), Rows{"soup1.jpg"});
  EXPECT_EQ(testing_support::TempFolder::read(env.photos("soup.jpg")), "mine");
  EXPECT_EQ(testing_support::TempFolder::read(env.photos("soup1.jpg")), jpegBytes("received"));
  EXPECT_FALSE(env.exists(env.inbox("soup.jpg")));
}

TEST_F(TxrTest, ABadFileIsReportedAndLeavesNoRows) {
  struct Case {
    const char* what;
    std::string content;
    std::string message;
  } cases[] = {
      {"fewer than 7 lines", "Name\r\nCat\r\n4\r\n", fctGetText(2160) + " (62)"},
      {"dash as unit", "N\r\nCat, kw\r\n4\r\np\r\n\r\n1\r\n\r\n1\r\n-\r\nx\r\n-\r\nP\r\n", fctGetText(2155)},
      {"dash as name", "N\r\nCat\r\n4\r\np\r\n\r\n1\r\n\r\n1\r\ng\r\n-\r\nP\r\n", fctGetText(2155)},
      {"yield not a number", "N\r\nCat\r\nfour\r\np\r\n\r\n1\r\n\r\n-\r\nP\r\n", fctGetText(2160) + " (13)"},
      {"empty yield", "N\r\nCat\r\n\r\np\r\n\r\n1\r\n\r\n-\r\nP\r\n", fctGetText(2160) + " (13)"},
      {"language not a number", "N\r\nCat\r\n4\r\np\r\n\r\nen\r\n\r\n-\r\nP\r\n", fctGetText(2160) + " (13)"},
      {"no procedure after the groups", "N\r\nCat, kw\r\n4\r\np\r\n\r\n1\r\n\r\n1\r\ng\r\nflour\r\n",
       fctGetText(2160) + " (62)"},
  };
  // The number in brackets tells the causes apart: 62 where the lines run out, 13 where a yield or
  // language is no number. Some cases fail only after their keywords and a group could have been
  // read, so the counts show that no part of a recipe stays behind. The one Recipe row is that of
  // SetUp.
  for (const Case& c : cases) {
    env.fakes.msgbox.expect(vb::vbCritical, c.message);
    EXPECT_FALSE(import(c.content)) << c.what;
    EXPECT_EQ(rowsOf("SELECT Count(*) FROM Recipe"), Rows{"1"}) << c.what;
    EXPECT_EQ(rowsOf("SELECT Count(*) FROM Details"), Rows{"0"}) << c.what;
    EXPECT_EQ(rowsOf("SELECT Count(*) FROM KeyDetails"), Rows{"0"}) << c.what;
  }
  // A good file, but no language here to file the recipe and its lists
  // under: nothing is stored in a language that names nothing.
  exec(gdbRecipes, {"DELETE FROM Language"});
  env.fakes.msgbox.expect(vb::vbCritical, fctGetText(2160) + " (0)");
  EXPECT_FALSE(import("N\r\nCat\r\n4\r\np\r\n\r\n1\r\n\r\n-\r\nP\r\n"));
  for (const char* table : {"Recipe", "Category", "PortionUnit"})
    EXPECT_EQ(rowsOf(std::string("SELECT Count(*) FROM ") + table), Rows{table[0] == 'R' ? "1" : "0"}) << table;
}

TEST(Keywords, AreNormalisedAndLinkedToTheTree) {
  ExchangeEnv env;
  const Rows tree = rows(gdbRecipes, "SELECT Code, Name FROM Keyword ORDER BY Code");
  ASSERT_FALSE(tree.empty());
  const std::string known = tree.front().substr(tree.front().find('|') + 1);
  std::string list = "  Free   word ,, " + known + " , Say \"x\"";
  subAddKeywords(12, list);
  // The list is rewritten in place: trimmed, inner blanks reduced to one, lower case, and a comma
  // after each entry, the last included.
  EXPECT_EQ(list, "free word,," + vb::LCase(known) + ",say \"x\",");
  // Four entries give four rows. The empty one between the two commas is kept with an empty
  // KeyName; the one known to the tree has its code and a Null KeyName; the others have a Null
  // code and their text.
  EXPECT_EQ(rows(gdbRecipes, "SELECT CodeKey, KeyName FROM KeyDetails WHERE CodeRecipe = 12"),
            (Rows{"NULL|free word", "NULL|", tree.front().substr(0, tree.front().find('|')) + "|NULL",
                  "NULL|say \"x\""}));
}

}  // namespace
