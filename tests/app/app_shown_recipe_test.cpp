// The recipe window keeps what it shows about the recipe on show: the
// nutrition facts are that recipe's, whichever way it came and whichever
// control had the focus, and the basket, as the list, shows a new name.

#include "app_env.h"
#include "user_input.h"
#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EDITOR)

#include <QTableView>
#include <QWidget>

#include <functional>
#include <vector>

#include "browser/fmRecipe2.h"
#include "browser/fmSearch.h"
#include "data/fixtures/fixtures.h"
#include "data/globals.h"
#include "editor/fmEditRecipe.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "shell/fmMain.h"
#include "shell/fmProcess.h"
#include "support/label_ink.h"
#endif

namespace {

#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EDITOR)

// Two recipes of one serving, next to each other in the list, each with one
// line of 100 g linked to another food: butter and raw onions.
class ShownRecipe : public AppFlow {
 protected:
  void SetUp() override {
    AppFlow::SetUp();
    {
      jet::Database db = jet::DBEngine::OpenDatabase(data + "Recipes.cmc");
      fixtures::addRecipes(db, 2, 1);
      auto rs = db.OpenRecordset("SELECT Max(Code) FROM Recipe", jet::dbOpenSnapshot);
      onions = vb::CLng(rs.Fields(0).Value());
      rs.Close();
      butter = onions - 1;
      link(db, butter, "Facts 1 butter", 1001);
      link(db, onions, "Facts 2 onions", 11282);
      db.Close();
    }
    ASSERT_TRUE(startProgram());
  }
  static void link(jet::Database& db, long code, const std::string& name, long food) {
    db.Execute("UPDATE Recipe SET Name = '" + name + "', PortionValue = 1 WHERE Code = " + std::to_string(code));
    db.Execute("UPDATE Details SET CodeN = " + std::to_string(food) +
               ", MsreNo = 1, Weight = 100, QtyW = 1 WHERE CodeRecipe = " + std::to_string(code));
  }

 public:
  // The ways below act through these.
  fmRecipe2& recipes() { return vb::form<fmRecipe2>(); }
  void choose(const std::string& name) { chooseRecipe(name); }
  // The display row of a recipe in a list grid, -1 when it shows none.
  static long rowOf(vb::DataGrid& grid, long code) {
    for (long r = 0; r < grid.Rows(); ++r)
      if (grid.cellDisplay(r, 0) == std::to_string(code)) return r;
    return -1;
  }
  // The name a list grid shows for a recipe.
  static std::string nameIn(vb::DataGrid& grid, long code) {
    const long row = rowOf(grid, code);
    return row < 0 ? "<none>" : grid.cellDisplay(row, 1);
  }
  // Calories, total fat and carbohydrates per serving as the panel shows them.
  std::string factsShown() {
    fmRecipe2& r = recipes();
    return r.lbCalories(0).Caption() + "|" + r.lbTotFat(0).Caption() + "|" + r.lbCarbs(0).Caption();
  }
  // The same figures computed from the database for a recipe.
  std::string factsOf(long code) {
    const double servings =
        vb::CDbl(scalar("SELECT PortionValue FROM Recipe WHERE Code = " + std::to_string(code)));
    auto perServing = [&](int nutrient) {
      const vb::Variant v = scalar(
          "SELECT Sum(Details.Weight * N_Details.NutVal * Details.QtyW) FROM Details INNER JOIN N_Details ON "
          "Details.CodeN = N_Details.CodeN WHERE Details.MsreNo Is Not Null AND Details.CodeRecipe = " +
          std::to_string(code) + " AND N_Details.NoNut = " + std::to_string(nutrient));
      return vb::formatNumber(v.isNull() ? 0.0 : vb::CDbl(v) / servings / 100, "##0");
    };
    return perServing(208) + "|" + perServing(204) + "g|" + perServing(205) + "g";
  }
  // The user's answers to the delete questions: this recipe, then Yes.
  void answerDelete() {
    user::whenModal<fmProcess>([](fmProcess& p) {
      user::click(p.optProcess(0));
      user::click(p.cmdOK);
    });
    fakes.msgbox.expect(vb::vbYesNo + vb::vbExclamation, text(1142)).answer(vb::vbYes);
    fakes.msgbox.expect(vb::vbInformation, text(1143));
  }
  // The recipes the list shows highlighted.
  std::vector<long> highlighted() {
    vb::DataGrid& list = recipes().ssList;
    std::vector<long> codes;
    for (const QModelIndex& i : user::widgetOf(list)->findChild<QTableView*>()->selectionModel()->selectedRows())
      codes.push_back(vb::CLng(vb::Variant(list.cellDisplay(i.row(), 0))));
    return codes;
  }
  // Replaces a box's text as a user does.
  static void retype(vb::Control& box, const std::string& text) {
    user::click(box);
    user::key(Qt::Key_Home);
    user::key(Qt::Key_End, Qt::ShiftModifier);
    user::type(text);
  }

  user::RealModalWindows modals;
  long butter = 0, onions = 0;
};

struct Way {
  const char* name;
  const char* from;  // the recipe on show before
  bool showsAnother;
  std::function<void(ShownRecipe&)> act;
};

// The ways the recipe on show changes, or is shown again.
const std::vector<Way>& ways() {
  static const std::vector<Way> all = {
      {"toolbar Next", "Facts 1 butter", true,
       [](ShownRecipe& t) { user::clickToolbarButton(t.recipes().tlbarDetails, "NextRecipe"); }},
      {"menu Previous", "Facts 2 onions", true,
       [](ShownRecipe&) { user::chooseMenu(vb::form<fmMain>().mnuPreviousRecipe); }},
      {"list click", "Facts 1 butter", true, [](ShownRecipe& t) { t.choose("Facts 2 onions"); }},
      {"search", "Facts 1 butter", true,
       [](ShownRecipe& t) {
         user::clickToolbarButton(t.recipes().tlbarDetails, "Search");
         fmSearch& s = vb::form<fmSearch>();
         user::activate(s);
         ShownRecipe::retype(s.txRecName, "Facts 2");
         user::click(s.cmdSearch);
       }},
      {"new recipe", "Facts 1 butter", true,
       [](ShownRecipe& t) {
         user::whenModal<fmEditRecipe>([](fmEditRecipe& e) { user::click(e.cmdCancel); });
         user::clickToolbarButton(t.recipes().tlbarDetails, "NewRecipe");
       }},
      {"editor closing", "Facts 1 butter", false,
       [](ShownRecipe& t) {
         user::whenModal<fmEditRecipe>([](fmEditRecipe& e) {
           ShownRecipe::retype(e.txServe, "4");
           user::click(e.cmdSaveExit);
         });
         user::clickToolbarButton(t.recipes().tlbarDetails, "ModifyItem");
       }},
      {"delete", "Facts 1 butter", true,
       [](ShownRecipe& t) {
         t.answerDelete();
         user::clickToolbarButton(t.recipes().tlbarDetails, "DeleteItem");
       }},
  };
  return all;
}

// Fault: with the focus in the servings box, Next (toolbar) and Previous
// (menu) showed the next recipe with the facts of the one before.
TEST_F(ShownRecipe, TheFactsAreThoseOfTheRecipeShownAfterEveryWayItChanges) {
  ASSERT_NE(factsOf(butter), factsOf(onions));
  user::clickTab(recipes().tabProcNutr, 2);
  for (const Way& way : ways()) {
    SCOPED_TRACE(way.name);
    choose(way.from);
    const long before = glngCurrentRecipeCode;
    const std::string factsBefore = factsShown();
    ASSERT_EQ(factsBefore, factsOf(before));
    user::click(recipes().txPortionV);
    way.act(*this);
    EXPECT_EQ(glngCurrentRecipeCode != before, way.showsAnother) << recipes().lbRecipeName.Caption();
    EXPECT_EQ(factsShown(), factsOf(glngCurrentRecipeCode)) << recipes().lbRecipeName.Caption();
    EXPECT_NE(factsShown(), factsBefore);
    if (vb::isLoaded<fmSearch>() && vb::form<fmSearch>().Visible()) {
      user::click(vb::form<fmSearch>().cmdNewSearch);
      user::click(vb::form<fmSearch>().cmdExit);
    }
    user::activate(recipes());
  }
}

// Fault: a recipe in the basket renamed in the editor kept its old name in
// the basket until the program started again.
TEST_F(ShownRecipe, TheBasketShowsANameChangedInTheEditor) {
  for (const bool chosenInBasket : {false, true}) {
    SCOPED_TRACE(chosenInBasket ? "chosen in the basket" : "chosen in the list");
    const std::string name = chosenInBasket ? "Facts 2 onions" : "Facts 1 butter";
    const std::string renamed = chosenInBasket ? "Facts 2 shallots" : "Facts 1 ghee";
    const long code = chosenInBasket ? onions : butter;
    choose(name);
    user::clickToolbarButton(recipes().tlbBasket, "AddToBasket");
    if (chosenInBasket) {
      ASSERT_GE(rowOf(recipes().ssBasket, code), 0);
      user::clickCell(recipes().ssBasket, rowOf(recipes().ssBasket, code), 1);
      ASSERT_EQ(gbytActiveGrid, 2);
    }
    user::whenModal<fmEditRecipe>([&](fmEditRecipe& e) {
      retype(e.txRecipeName, renamed);
      user::click(e.cmdSaveExit);
    });
    user::clickToolbarButton(recipes().tlbarDetails, "ModifyItem");
    EXPECT_EQ(vb::CStr(scalar("SELECT Name FROM Recipe WHERE Code = " + std::to_string(code))), renamed);
    EXPECT_EQ(nameIn(recipes().ssBasket, code), renamed);
    EXPECT_EQ(nameIn(recipes().ssList, code), renamed);
    EXPECT_EQ(recipes().lbRecipeName.Caption(), renamed);
  }
}

// Fault: after New recipe or Delete the list highlighted no row while the
// panel showed a recipe. The list highlights the recipe on show, whichever
// way it came, as after a search.
TEST_F(ShownRecipe, TheListHighlightsTheRecipeOnShow) {
  EXPECT_EQ(highlighted(), std::vector<long>{glngCurrentRecipeCode}) << "at start";
  for (const Way& way : ways()) {
    SCOPED_TRACE(way.name);
    choose(way.from);
    ASSERT_EQ(highlighted(), std::vector<long>{glngCurrentRecipeCode});
    user::click(recipes().txPortionV);  // the list has not the focus
    way.act(*this);
    EXPECT_EQ(highlighted(), std::vector<long>{glngCurrentRecipeCode}) << recipes().lbRecipeName.Caption();
    if (vb::isLoaded<fmSearch>() && vb::form<fmSearch>().Visible()) {
      user::click(vb::form<fmSearch>().cmdNewSearch);
      user::click(vb::form<fmSearch>().cmdExit);
    }
    user::activate(recipes());
  }
}

// Fault: with the main window maximised at 1280 pixels, "Press into an oiled
// 30 x 40 cm pan, dimple with your fingers, rise 30 minutes more." ended at
// "rise 30 minutes": the step's label was a line short at some widths. As
// the user widens the window, every step shows whole.
TEST_F(ShownRecipe, EveryProcedureStepShowsWholeAtEveryWindowWidth) {
  const std::vector<std::string> steps = {
      "Mix the flour, water, yeast and salt into a shaggy dough and rest 10 minutes.",
      "Knead until smooth, then leave covered in a warm place until doubled, about 1 hour.",
      "Press into an oiled 30 x 40 cm pan, dimple with your fingers, rise 30 minutes more.",
      "Drizzle with oil, scatter rosemary and salt flakes, and bake at 220 C for 20 minutes.",
      "Warm the brine over a low heat until the salt dissolves; do not boil",
  };
  std::string note;
  for (const std::string& step : steps) note += (note.empty() ? "" : "\xC2\xB6") + step;
  gdbRecipes.Execute("UPDATE Recipe SET [Note] = '" + note + "' WHERE Code = " + std::to_string(butter));
  choose("Facts 1 butter");
  fmRecipe2& r = recipes();
  QWidget* window = user::windowOf(vb::form<fmMain>());
  int cut = 0;
  for (int width = 1001; width <= 1400 && cut < 5; width += 3) {
    window->resize(width, 900);
    user::settle();
    for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
      QWidget* label = user::widgetOf(r.lbNoteLines(i));
      ASSERT_EQ(label->property("text").toString().toStdString(), steps[static_cast<std::size_t>(i)]);
      const testing_support::LabelInk ink = testing_support::labelInk(label);
      if (ink.rowsBelow == 0) continue;
      ++cut;
      ADD_FAILURE() << "window " << width << " px: step " << i + 1 << " loses its last line at " << label->width()
                    << " px";
    }
  }
}

#endif

}  // namespace
