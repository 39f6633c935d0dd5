// A received recipe's ingredient units, from an export database and from a
// text recipe file: each is found by name among the units of the recipe's
// language here, or added in that language, so that Maintenance > Units and
// the editor's unit list of that language show it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/globals.h"
#include "exchange/exchange_env.h"
#include "exchange/exchange_state.h"
#include "exchange/fmImport.h"
#include "exchange/inbox_merge.h"
#include "exchange/recipe_export.h"
#include "exchange/txr_import.h"

using Rows = std::vector<std::string>;

namespace {

// A recipe as sent: its language's name, its units in line order.
struct Sent {
  const char* recipe;
  const char* language;
  std::vector<std::string> units;
};
const Sent sent[] = {
    // "g" is English and French here: the French one. "l" is only English
    // here: a French one is added.
    {"Crêpes", "Français", {"g", "l"}},
    // New units, added in German.
    {"Kuchen", "Deutsch", {"Stück", "TL"}},
    // "pz" is new; "g" is no Italian unit here yet.
    {"Pasta", "Italiano", {"pz", "g"}},
};

class ReceivedUnits : public ::testing::Test {
 protected:
  ExchangeEnv env;

  void SetUp() override {
    glngImportCount = 0;
    exec(gdbRecipes, {
        "INSERT INTO Language (Code, Language, Selected, Used) VALUES (1, 'English', Yes, Yes)",
        "INSERT INTO Language (Code, Language, Selected, Used) VALUES (2, 'Français', Yes, Yes)",
        "INSERT INTO Language (Code, Language, Selected, Used) VALUES (3, 'Deutsch', Yes, Yes)",
        "INSERT INTO Language (Code, Language, Selected, Used) VALUES (4, 'Italiano', Yes, Yes)",
        "INSERT INTO Unit (Code, Name, Language, Selected) VALUES (1, 'g', 1, Yes)",
        "INSERT INTO Unit (Code, Name, Language, Selected) VALUES (2, 'l', 1, Yes)",
        "INSERT INTO Unit (Code, Name, Language, Selected) VALUES (3, 'G', 2, Yes)",
    });
  }

  // The sender's collection numbers its languages its own way (Italiano 1,
  // Deutsch 2, Français 3) and holds each unit once, in its first recipe's
  // language; its mailer's export waits in the inbox and is merged.
  void receiveExport() {
    jet::Database receiver = gdbRecipes;
    gdbRecipes = env.createDatabase("sender.cmc");
    exec(gdbRecipes, {"INSERT INTO Language (Code, Language, Selected, Used) VALUES (1, 'Italiano', Yes, Yes)",
                      "INSERT INTO Language (Code, Language, Selected, Used) VALUES (2, 'Deutsch', Yes, Yes)",
                      "INSERT INTO Language (Code, Language, Selected, Used) VALUES (3, 'Français', Yes, Yes)"});
    long recipe = 10, unit = 0, position = 0;
    std::vector<std::string> known;
    for (const Sent& s : sent) {
      const std::string language = s.language[0] == 'I' ? "1" : s.language[0] == 'D' ? "2" : "3";
      exec(gdbRecipes, {"INSERT INTO Recipe (Code, Name, Language, Selected) VALUES (" + std::to_string(++recipe) +
                        ", '" + s.recipe + "', " + language + ", Yes)"});
      for (const std::string& name : s.units) {
        long code = 0;
        for (std::size_t i = 0; i < known.size(); ++i)
          if (known[i] == name) code = static_cast<long>(i) + 1;
        if (code == 0) {
          known.push_back(name);
          code = ++unit;
          exec(gdbRecipes, {"INSERT INTO Unit (Code, Name, Language, Selected) VALUES (" + std::to_string(code) +
                            ", '" + name + "', " + language + ", Yes)"});
        }
        exec(gdbRecipes, {"INSERT INTO Details (CodeRecipe, Name, Qty, Unit, Position) VALUES (" +
                          std::to_string(recipe) + ", 'x', 1, " + std::to_string(code) + ", " +
                          std::to_string(++position) + ")"});
      }
    }
    RecipeExport x;
    x.mstrExportFileName = "sent.cmc";
    x.CreateExportDB();
    gdbRecipes.Close();
    gdbRecipes = receiver;
    ASSERT_FALSE(x.mblnExportError);
    std::filesystem::rename(env.outbox("sent.cmc"), env.inbox("sent.cmc"));
    ASSERT_TRUE(fctShowImportWindow());
    InboxMerge().subProcessInboxFiles({"sent.cmc"});
  }

  // Each recipe as a text recipe file, its language line the number here.
  void receiveTextFiles() {
    for (const Sent& s : sent) {
      const std::string language = s.language[0] == 'F' ? "2" : s.language[0] == 'D' ? "3" : "4";
      std::string content = std::string(s.recipe) + "\r\nCat\r\n4\r\np\r\n\r\n" + language + "\r\n\r\n";
      for (const std::string& unit : s.units) content += "1\r\n" + unit + "\r\nx\r\n";
      content += "-\r\nMix.\r\n";
      env.folder.write("prog/Inbox/r.txr", content);
      ASSERT_EQ(fctImportTxrFile(env.inbox(), "r.txr"), TxrOutcome::Imported) << s.recipe;
    }
  }

  // Every received line's unit and that unit's language, by recipe.
  void expectUnitsInTheRecipesLanguage() {
    Rows expected;
    for (const Sent& s : sent)
      for (const std::string& unit : s.units)
        expected.push_back(std::string(s.recipe) + "|" + (unit == "g" && s.language[0] == 'F' ? "G" : unit) + "|" +
                           s.language);
    EXPECT_EQ(rows(gdbRecipes,
                   "SELECT Recipe.Name, Unit.Name, Language.Language FROM ((Details INNER JOIN Recipe ON "
                   "Details.CodeRecipe = Recipe.Code) LEFT JOIN Unit ON Details.Unit = Unit.Code) LEFT JOIN Language "
                   "ON Unit.Language = Language.Code ORDER BY Recipe.Code, Details.Position"),
              expected);
    // The units here: the three known ones, and one for each name new to
    // its language; none outside a language.
    EXPECT_EQ(rows(gdbRecipes, "SELECT Unit.Name, Language.Language FROM Unit LEFT JOIN Language ON "
                               "Unit.Language = Language.Code ORDER BY Unit.Code"),
              (Rows{"g|English", "l|English", "G|Français", "l|Français", "Stück|Deutsch", "TL|Deutsch",
                    "pz|Italiano", "g|Italiano"}));
  }
};

// Fault: the merge matched a received unit by name in every language and
// added a new one in none: the French "g" and "l" were bound to the English
// units, and "Stück", "TL" and "pz" were in no unit list.
TEST_F(ReceivedUnits, AnExportDatabasesUnitsJoinEachRecipesLanguage) {
  receiveExport();
  EXPECT_EQ(glngImportCount, 3);
  expectUnitsInTheRecipesLanguage();
}

TEST_F(ReceivedUnits, TextRecipeFilesUnitsJoinEachRecipesLanguage) {
  receiveTextFiles();
  expectUnitsInTheRecipesLanguage();
}

}  // namespace
