// Recipes received from a collection that numbers its languages its own way:
// each lands with the category and portion unit of its language here, where
// the editor and Maintenance > Portion units show them.

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <map>

#include "app_env.h"
#include "data/globals.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "recipe_schema.h"
#include "shell/fmMain.h"
#include "user_input.h"
#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EDITOR) && \
    defined(COOKVAULT_APP_HAS_EXCHANGE) && defined(COOKVAULT_APP_HAS_LISTS)
#define COOKVAULT_RECEIVED_LANGUAGE_WINDOWS
#include "editor_flow.h"
#include "exchange/recipe_export.h"
#include "lists/fmReferenceList.h"
#endif

namespace {

#ifdef COOKVAULT_RECEIVED_LANGUAGE_WINDOWS

using Rows = std::vector<std::string>;

// The sender's collection: Italiano is its language 2 (Français here), Suomi
// its 9 (no language here), and one language has no name. Here: English 1,
// Français 2, Deutsch 3, and the settings' default language is English.
void fillSender(const jet::Database& db) {
  for (const char* sql : {
           "INSERT INTO Language (Code, Language, Selected, Used) VALUES (1, 'English', Yes, Yes)",
           "INSERT INTO Language (Code, Language, Selected, Used) VALUES (2, 'Italiano', Yes, Yes)",
           "INSERT INTO Language (Code, Language, Selected, Used) VALUES (9, 'Suomi', Yes, Yes)",
           "INSERT INTO Language (Code, Language, Selected, Used) VALUES (6, Null, Yes, Yes)",
           "INSERT INTO Category (Code, Name, Language, Selected, Used) VALUES (1, 'Soups', 1, Yes, Yes)",
           "INSERT INTO Category (Code, Name, Language, Selected, Used) VALUES (2, 'Primi', 2, Yes, Yes)",
           "INSERT INTO Category (Code, Name, Language, Selected, Used) VALUES (3, 'Desserts', 2, Yes, Yes)",
           "INSERT INTO Category (Code, Name, Language, Selected, Used) VALUES (4, 'Keitot', 9, Yes, Yes)",
           "INSERT INTO Category (Code, Name, Language, Selected, Used) VALUES (5, 'Misc', 6, Yes, Yes)",
           "INSERT INTO Category (Code, Name, Language, Selected, Used) VALUES (6, Null, 2, Yes, Yes)",
           "INSERT INTO PortionUnit (Code, PortionUnit, Language) VALUES (1, 'porzioni', 2)",
           "INSERT INTO PortionUnit (Code, PortionUnit, Language) VALUES (2, 'annosta', 9)",
           // The sender keeps "g" as an English unit; "pz" is Italian there.
           "INSERT INTO Unit (Code, Name, Language, Selected) VALUES (1, 'pz', 2, Yes)",
           "INSERT INTO Unit (Code, Name, Language, Selected) VALUES (2, 'g', 1, Yes)",
           "INSERT INTO Details (CodeRecipe, Name, Qty, Unit, Position) VALUES (11, 'zucchine', 0.5, 1, 1)",
           "INSERT INTO Details (CodeRecipe, Name, Qty, Unit, Position) VALUES (11, 'pasta', 50, 2, 2)",
           "INSERT INTO Recipe (Code, Name, Category, PortionUnit, Language, Selected) "
           "VALUES (11, 'Minestrone', 2, 1, 2, Yes)",
           "INSERT INTO Recipe (Code, Name, Category, PortionUnit, Language, Selected) "
           "VALUES (12, 'Tiramisu', 3, 1, 2, Yes)",
           "INSERT INTO Recipe (Code, Name, Category, Language, Selected) VALUES (13, 'Risotto', 6, 2, Yes)",
           "INSERT INTO Recipe (Code, Name, Category, PortionUnit, Language, Selected) "
           "VALUES (14, 'Lohikeitto', 4, 2, 9, Yes)",
           "INSERT INTO Recipe (Code, Name, Category, Language, Selected) VALUES (15, 'Pea soup', 1, 1, Yes)",
           "INSERT INTO Recipe (Code, Name, Category, Language, Selected) VALUES (16, 'Mystery', 5, 6, Yes)",
       })
    db.Execute(sql, jet::dbFailOnError);
}

class ReceivedLanguage : public AppFlow {
 protected:
  // The rows with each language code (fields 1, 3, 5) given as its name;
  // "?" for a code that names no language.
  Rows withLanguageNames(const Rows& rows) {
    std::map<std::string, std::string> names{{"<null>", "?"}};
    for (const std::string& row : rowsOf("SELECT Code, Language FROM Language"))
      names[row.substr(0, row.find('|'))] = row.substr(row.find('|') + 1);
    Rows named;
    for (const std::string& row : rows) {
      std::vector<std::string> fields;
      for (std::size_t start = 0, bar = 0; bar != std::string::npos; start = bar + 1)
        fields.push_back(row.substr(start, (bar = row.find('|', start)) - start));
      for (std::size_t i = 1; i < fields.size(); i += 2)
        fields[i] = names.count(fields[i]) ? names[fields[i]] : "?";
      std::string line;
      for (const std::string& f : fields) line += (line.empty() ? "" : "|") + f;
      named.push_back(line);
    }
    return named;
  }
  void SetUp() override {
    AppFlow::SetUp();
    if (!starter) GTEST_SKIP() << "needs the starter database";
    // The sender's export, as its mailer makes it, waits in the inbox.
    gstrProgramPath = program;
    jet::Database sender = schema::createRecipeDatabase(temp.path().string() + "/sender.cmc", schema::Version::V200);
    fillSender(sender);
    gdbRecipes = sender;
    RecipeExport sent;
    sent.mstrExportFileName = "sent.cmc";
    sent.CreateExportDB();
    sender.Close();
    ASSERT_FALSE(sent.mblnExportError);
    std::filesystem::rename(program + "Outbox/sent.cmc", program + "Inbox/sent.cmc");
    ASSERT_TRUE(startProgram());
  }
  user::RealModalWindows modals;
};

// Fault: the recipe's language was found by name, but its category kept the
// sender's language number and its portion unit none. The Italian category
// was filed under Français, Suomi's under a number that names nothing here,
// the portion units under no language, and a nameless language was added.
TEST_F(ReceivedLanguage, CategoryAndPortionUnitLandInTheRecipesLanguageHere) {
  const long before = vb::CLng(scalar("SELECT Max(Code) FROM Recipe"));
  fakes.clock.advance(10'000);  // the inbox tick merges the file
  // Recipe | its language | category | the category's language | portion
  // unit | the portion unit's language (found by name in that language, or
  // added there; the empty entry where the sender names none).
  EXPECT_EQ(withLanguageNames(rowsOf(
                "SELECT Recipe.Name, Recipe.Language, Category.Name, Category.Language, PortionUnit.PortionUnit, "
                "PortionUnit.Language FROM (Recipe LEFT JOIN Category ON Recipe.Category = Category.Code) "
                "LEFT JOIN PortionUnit ON Recipe.PortionUnit = PortionUnit.Code WHERE Recipe.Code > " +
                std::to_string(before) + " ORDER BY Recipe.Name")),
            (Rows{
                // Suomi's number 9 names nothing here: Suomi is added by name.
                "Lohikeitto|Suomi|Keitot|Suomi|annosta|Suomi",
                // Italiano is 2 there, Français here.
                "Minestrone|Italiano|Primi|Italiano|porzioni|Italiano",
                // A nameless language is none: the default language here.
                "Mystery|English|Misc|English|<null>|English",
                // Found among the English categories here, not added.
                "Pea soup|English|Soups|English|<null>|English",
                // The sender's empty category: the empty one of Italiano here.
                "Risotto|Italiano|<null>|Italiano|<null>|Italiano",
                // Desserts here are English and French: an Italian one is added.
                "Tiramisu|Italiano|Desserts|Italiano|porzioni|Italiano",
            }));
  EXPECT_EQ(rowsOf("SELECT Language FROM Language ORDER BY Code"),
            (Rows{"English", "Français", "Deutsch", "Suomi", "Italiano"}));
  EXPECT_EQ(count("Category", "Name = 'Soups'"), 1);
  // Every category and portion unit is in some language's list.
  for (const char* table : {"Category", "PortionUnit"})
    EXPECT_EQ(rowsOf(std::string("SELECT Count(*) FROM ") + table + " LEFT JOIN Language ON " + table +
                     ".Language = Language.Code WHERE Language.Code Is Null"),
              Rows{"0"})
        << table;

  // The editor lists the Italian categories with the Italian recipe.
  chooseRecipe("Minestrone");
  inEditor(0, [](fmEditRecipe& e) {
    EXPECT_EQ(e.sscmbCategory.Text(), "Primi");
    Rows listed;
    for (long row = 0; row < e.sscmbCategory.Rows(); ++row) listed.push_back(e.sscmbCategory.list().displayOf(row));
    EXPECT_EQ(listed, (Rows{"", "Desserts", "Primi"}));
  });
  // Maintenance > Portion units shows the Italian portion unit, on the
  // recipe's language.
  bool shown = false;
  user::whenModal<fmPort>([&](fmPort& f) {
    shown = true;
    EXPECT_EQ(f.sscmbLang.Text(), "Italiano");
    Rows listed;
    for (long row = 0; row < f.ssPort.Rows(); ++row) listed.push_back(f.ssPort.cellDisplay(row, 1));
    EXPECT_EQ(listed, (Rows{"", "porzioni"}));
    user::click(f.cmdOK);
  });
  user::chooseMenu(vb::form<fmMain>().mnuServings);
  EXPECT_TRUE(shown);
}

// Fault: a received unit was found by name in any language and added in
// none: the Italian recipe's "g" was the English one, "pz" was in no unit
// list, so Maintenance > Units could not show it and the editor's Italian
// unit list lacked it, and the first edit of the line moved it to a new unit
// of the same name, leaving the old row behind.
TEST_F(ReceivedLanguage, IngredientUnitsLandInTheRecipesLanguageHere) {
  fakes.clock.advance(10'000);  // the inbox tick merges the file
  const long minestrone = chooseRecipe("Minestrone");
  const std::string lines = "SELECT Unit.Name, Unit.Language, Details.Unit FROM Details LEFT JOIN Unit ON "
                            "Details.Unit = Unit.Code WHERE Details.CodeRecipe = " + std::to_string(minestrone) +
                            " ORDER BY Details.Position";
  const Rows received = rowsOf(lines);
  Rows named;
  for (const std::string& row : withLanguageNames(received)) named.push_back(row.substr(0, row.rfind('|')));
  EXPECT_EQ(named, (Rows{"pz|Italiano", "g|Italiano"}));
  EXPECT_EQ(rowsOf("SELECT Count(*) FROM Unit LEFT JOIN Language ON Unit.Language = Language.Code "
                   "WHERE Language.Code Is Null"),
            Rows{"0"});
  const long units = count("Unit");

  // Maintenance > Units shows both once Italiano is chosen in its list of
  // languages (opened with F4, chosen with the keys).
  bool shown = false;
  user::whenModal<fmUnit>([&](fmUnit& f) {
    shown = true;
    auto* languages = qobject_cast<QComboBox*>(user::widgetOf(f.sscmbLang));
    ASSERT_TRUE(languages);
    f.sscmbLang.SetFocus();
    user::settle();
    user::key(Qt::Key_F4);
    ASSERT_TRUE(languages->view()->isVisible());
    for (int i = 0; i < languages->count() && f.sscmbLang.list().displayOf(languages->view()->currentIndex().row()) !=
                                                  "Italiano"; ++i)
      QTest::keyClick(languages->view(), Qt::Key_Down);
    QTest::keyClick(languages->view(), Qt::Key_Return);
    user::settle();
    ASSERT_EQ(f.sscmbLang.Text(), "Italiano");
    Rows listed;
    for (long row = 0; row < f.ssUnit.Rows(); ++row) listed.push_back(f.ssUnit.cellDisplay(row, 1));
    EXPECT_NE(std::find(listed.begin(), listed.end(), "pz"), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), "g"), listed.end());
    user::click(f.cmdOK);
  });
  user::chooseMenu(vb::form<fmMain>().mnuUnitList);
  EXPECT_TRUE(shown);

  // The editor lists them for the Italian recipe, and a typed quantity
  // keeps each line on its unit.
  inEditor(2, [&](fmEditRecipe& e) {
    Rows listed;
    for (long row = 0; row < e.ssDropUnit.Rows(); ++row) listed.push_back(e.ssDropUnit.list().displayOf(row));
    EXPECT_NE(std::find(listed.begin(), listed.end(), "pz"), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), "g"), listed.end());
    user::clickCell(e.ssItem, 0, 2);
    user::type("3");
    user::clickCell(e.ssItem, 1, 2);
    user::type("70");
    user::clickCell(e.ssItem, 0, 4);
  });
  EXPECT_EQ(rowsOf(lines), received);
  EXPECT_EQ(count("Unit"), units);
}

#endif

}  // namespace
