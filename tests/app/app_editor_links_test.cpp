// The editor's links as a user makes them: a USDA food and measure picked in
// the link dialog (by a double-click, on a food without measures, under a
// refused write), keywords picked in the tree by a double-click or by keys,
// and the nutrition facts after a typed number of measures. Real mouse and
// key events on the real windows; the database says what was stored.

#include <QPoint>
#include <QScrollBar>
#include <QWidget>
#include <QTreeWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app_env.h"
#include "data/globals.h"
#include "platform/jet/dao.h"
#include "platform/jet/sql_text.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "support/write_fault.h"
#include "user_input.h"
#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EDITOR)
#define COOKVAULT_EDITOR_LINKS
#include "browser/fmRecipe2.h"
#include "editor/fmEditRecipe.h"
#include "editor/fmUSDANutrient.h"
#include "editor_flow.h"
#endif

namespace {

#ifdef COOKVAULT_EDITOR_LINKS

using user::keys;

constexpr const char* AppTitle = "Cookvault Software ";

class EditorLinks : public LentilSoupFlow {
 protected:
  void SetUp() override {
    LentilSoupFlow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    firstLine = vb::CLng(scalar("SELECT Min(Position) FROM Details WHERE CodeRecipe = " + std::to_string(recipe)));
  }
  std::string firstLineWhere() const {
    return " WHERE CodeRecipe = " + std::to_string(recipe) + " AND Position = " + std::to_string(firstLine);
  }
  std::vector<std::string> link() const { return rowsOf("SELECT CodeN, MsreNo, QtyW FROM Details" + firstLineWhere()); }
  long foodCode(const std::string& name) const {
    return vb::CLng(scalar("SELECT CodeN FROM N_Item WHERE Name = " + jet::sqlString(name)));
  }
  // A food's first measure as the dialog lists it, and its number.
  std::pair<std::string, long> firstMeasure(long food) const {
    const std::string from =
        " FROM N_Weight INNER JOIN N_Measure ON N_Weight.MsreNo = N_Measure.MsreNo WHERE N_Weight.CodeN = " +
        std::to_string(food);
    return {fctShortMeasure(vb::CStr(scalar("SELECT N_Measure.Description" + from))),
            vb::CLng(scalar("SELECT N_Weight.MsreNo" + from))};
  }

  // The link dialog opened from the editor's nutrient tab on the first line,
  // unlinked; `act` runs in it and must close it or leave it to Exit.
  void inLinkDialog(const std::function<void(fmUSDANutrient&)>& act) {
    gdbRecipes.Execute("UPDATE Details SET CodeN = Null, MsreNo = Null, Weight = Null, QtyW = Null" + firstLineWhere());
    inEditor(5, [&](fmEditRecipe& e) {
      user::clickCell(e.ssItemNut, 0, 4);
      user::whenModal<fmUSDANutrient>([&](fmUSDANutrient& d) {
        user::activate(d);
        act(d);
        if (d.loaded()) user::click(d.cmdCancel);
      });
      user::clickToolbarButton(e.tlbarItemNut, "LinkUsda");
    });
  }
  // The search typed into the ingredient box and run by its button.
  void search(fmUSDANutrient& d, const std::string& words) {
    user::click(d.txSearch);
    keys("{Ctrl+A}" + words);
    user::click(d.cmdSearch);
  }
  // A click on the food of that name in the food list.
  void clickFood(fmUSDANutrient& d, const std::string& name) {
    for (long row = 0; row < d.ssNut.Rows(); ++row)
      if (d.ssNut.cellDisplay(row, 1) == name) return user::clickCell(d.ssNut, row, 1);
    ADD_FAILURE() << name << " is not listed";
  }
  // The measure typed into the measure combo, the quantity into its box.
  void chooseMeasureAndQuantity(fmUSDANutrient& d, const std::string& measure, const std::string& quantity) {
    user::click(d.sscmbNutUnit);
    user::type(measure);
    keys("{Tab}");
    user::click(d.txWeight);
    keys("{Ctrl+A}" + quantity);
  }

  long firstLine = 0;
  user::RealModalWindows modals;
};

// ---- The USDA link dialog ------------------------------------------------------

// Fault: the first click of a double-click on a food grew the dialog and
// centred it again, the window moved under the pointer, and the second click
// chose another food, which was linked. Here the user has moved the dialog
// aside first.
TEST_F(EditorLinks, ADoubleClickedFoodIsTheOneLinked) {
  std::string chosen;
  inLinkDialog([&](fmUSDANutrient& d) {
    search(d, "lentils");
    ASSERT_GE(d.ssNut.Rows(), 5);
    QWidget* window = user::windowOf(d);
    window->move(window->pos() + QPoint(40, 60));
    user::settle();
    const QPoint put = window->pos();
    chosen = d.ssNut.cellDisplay(1, 1);
    user::doubleClickCell(d.ssNut, 1, 1);
    ASSERT_TRUE(d.fraWeight.Visible());
    EXPECT_EQ(d.fraWeight.Caption(), "Quantity of " + chosen);
    EXPECT_EQ(window->pos(), put) << "the dialog moved under the pointer";
    chooseMeasureAndQuantity(d, firstMeasure(foodCode(chosen)).first, "2");
    user::click(d.cmdLink);
    EXPECT_FALSE(d.loaded());
  });
  const long food = foodCode(chosen);
  EXPECT_EQ(link(), (std::vector<std::string>{std::to_string(food) + "|" +
                                              std::to_string(firstMeasure(food).second) + "|2"}));
}

// Fault: a "[" in the search gave the library's "Invalid pattern string",
// and a "#" found every food with a digit. The words are searched for as
// typed, as the search window does; "?" alone stands for any one letter.
TEST_F(EditorLinks, TheSearchFindsBracketsAndHashesAsTyped) {
  inLinkDialog([&](fmUSDANutrient& d) {
    for (const char* words : {"[", "lentils,[", "#", "[raw]", "2%"}) {
      SCOPED_TRACE(words);
      search(d, words);
      EXPECT_TRUE(fakes.msgbox.done());
      for (long row = 0; row < d.ssNut.Rows(); ++row)
        for (const std::string& word : vb::Split(words, ","))
          EXPECT_NE(vb::LCase(d.ssNut.cellDisplay(row, 1)).find(vb::LCase(word)), std::string::npos)
              << d.ssNut.cellDisplay(row, 1);
    }
    search(d, "2%");
    EXPECT_GT(d.ssNut.Rows(), 0) << "a literal search finds what it names";
  });
}

// Fault: Link on a food without measures said "Error 13 - Type mismatch" and
// closed the dialog; with no measure chosen, the same. It says why, in the
// user's words, and stays on the choice; the link is then made.
TEST_F(EditorLinks, LinkWithoutAMeasureSaysSoAndStays) {
  const long without = vb::CLng(scalar(
      "SELECT Min(N_Item.CodeN) FROM N_Item LEFT JOIN N_Weight ON N_Item.CodeN = N_Weight.CodeN "
      "WHERE N_Weight.CodeN Is Null"));
  const std::string withoutName = vb::CStr(scalar("SELECT Name FROM N_Item WHERE CodeN = " + std::to_string(without)));
  const long lentils = foodCode("Lentils, raw");
  inLinkDialog([&](fmUSDANutrient& d) {
    search(d, withoutName);
    clickFood(d, withoutName);
    ASSERT_EQ(d.fraWeight.Caption(), "Quantity of " + withoutName);
    EXPECT_EQ(d.sscmbNutUnit.Rows(), 0);
    user::click(d.txWeight);
    keys("3");
    fakes.msgbox.expect(vb::vbExclamation, text(9620)).title(AppTitle);
    user::click(d.cmdLink);
    ASSERT_TRUE(d.loaded());
    EXPECT_EQ(d.ActiveControl(), &d.ssNut);
    EXPECT_EQ(d.txWeight.Text(), "3");

    search(d, "lentils,raw");
    clickFood(d, "Lentils, raw");
    ASSERT_EQ(d.fraWeight.Caption(), "Quantity of Lentils, raw");
    fakes.msgbox.expect(vb::vbExclamation, text(9621)).title(AppTitle);
    user::click(d.cmdLink);
    ASSERT_TRUE(d.loaded());
    EXPECT_EQ(d.ActiveControl(), &d.sscmbNutUnit);
    EXPECT_EQ(link(), (std::vector<std::string>{"<null>|<null>|<null>"}));

    chooseMeasureAndQuantity(d, firstMeasure(lentils).first, "3");
    user::click(d.cmdLink);
    EXPECT_FALSE(d.loaded());
  });
  EXPECT_EQ(link(), (std::vector<std::string>{std::to_string(lentils) + "|" +
                                              std::to_string(firstMeasure(lentils).second) + "|3"}));
}

// Fault: Link under a refused write said "Error 3218 - Could not update;
// currently locked." and closed, dropping the food, measure and quantity.
// It gives the database's reason as the program's other windows do, stays
// open on the choice, and links once the refusal has passed.
TEST_F(EditorLinks, ARefusedLinkKeepsTheChoiceAndLinksLater) {
  for (const bool lock : {true, false}) {
    SCOPED_TRACE(lock ? "another program's lock" : "a failing disk");
    const long lentils = foodCode("Lentils, raw");
    inLinkDialog([&](fmUSDANutrient& d) {
      search(d, "lentils,raw");
      clickFood(d, "Lentils, raw");
      chooseMeasureAndQuantity(d, firstMeasure(lentils).first, "4");
      std::optional<testing_support::OtherProgramHoldingWrites> held;
      if (lock) {
        held.emplace(data + "Recipes.cmc");
        ASSERT_TRUE(held->held());
      } else {
        testing_support::failWriting(gdbRecipes, "UPDATE", "Details", testing_support::WriteFault::DiskError);
      }
      fakes.msgbox.expect(vb::vbExclamation, text(9700)).containing().title(AppTitle);
      user::click(d.cmdLink);
      ASSERT_TRUE(fakes.msgbox.done()) << "the refusal was not said";
      const std::string said = fakes.msgbox.log().back().prompt;
      EXPECT_EQ(said.find("Error "), std::string::npos) << said;
      EXPECT_NE(said.find(lock ? "currently locked" : "Disk or network error"), std::string::npos) << said;
      ASSERT_TRUE(d.loaded());
      EXPECT_EQ(d.fraWeight.Caption(), "Quantity of Lentils, raw");
      EXPECT_EQ(d.sscmbNutUnit.Text(), firstMeasure(lentils).first);
      EXPECT_EQ(d.txWeight.Text(), "4");
      EXPECT_EQ(link(), (std::vector<std::string>{"<null>|<null>|<null>"}));

      if (held) held->release();
      testing_support::clearWriteFault(gdbRecipes);
      user::click(d.cmdLink);
      EXPECT_FALSE(d.loaded());
    });
    EXPECT_EQ(link(), (std::vector<std::string>{std::to_string(lentils) + "|" +
                                                std::to_string(firstMeasure(lentils).second) + "|4"}));
  }
}

// ---- A re-link and the line's amount -------------------------------------------

// Fault: a re-link that returned another number of measures scaled the
// line's quantity by new over old, also for another food or another measure,
// where the two numbers count different things: "1 pinch salt", linked by
// mistake to 0.02 tbsp of margarine and re-linked to 1 dash of table salt,
// was saved as "50 pinch salt". Only another number of the same measure of
// the same food moves the amount.
TEST_F(EditorLinks, AReLinkMovesTheAmountOnlyForAnotherNumberOfTheSameMeasure) {
  const long tbsp = vb::CLng(scalar("SELECT Min(MsreNo) FROM N_Measure WHERE Description = '1 tbsp'"));
  const long margarine = vb::CLng(scalar(
      "SELECT Min(N_Item.CodeN) FROM N_Item INNER JOIN N_Weight ON N_Item.CodeN = N_Weight.CodeN WHERE N_Item.Name "
      "Like 'Margarine, regular*' AND N_Weight.MsreNo = " + std::to_string(tbsp)));
  const std::string margarineName = vb::CStr(scalar("SELECT Name FROM N_Item WHERE CodeN = " + std::to_string(margarine)));
  const std::string otherMeasure = fctShortMeasure(vb::CStr(scalar(
      "SELECT Min(N_Measure.Description) FROM N_Weight INNER JOIN N_Measure ON N_Weight.MsreNo = N_Measure.MsreNo "
      "WHERE N_Weight.CodeN = " + std::to_string(margarine) + " AND N_Weight.MsreNo <> " + std::to_string(tbsp))));
  const std::string language = vb::CStr(scalar("SELECT Language FROM Recipe WHERE Code = " + std::to_string(recipe)));
  const std::string pinchHere = "SELECT Min(Code) FROM Unit WHERE Name = 'pinch' AND Language = " + language;
  if (scalar(pinchHere).isNull())
    gdbRecipes.Execute("INSERT INTO Unit (Code, Name, Language, Selected) VALUES (" +
                       std::to_string(vb::CLng(scalar("SELECT Max(Code) FROM Unit")) + 1) + ", 'pinch', " + language +
                       ", Yes)");
  const long pinch = vb::CLng(scalar(pinchHere));
  gdbRecipes.Execute("UPDATE Recipe SET PortionValue = 4 WHERE Code = " + std::to_string(recipe));
  // What the user picks in the dialog ("" keeps the food or measure on
  // show), the number typed, and the amount saved for the four servings.
  struct Case {
    const char* what;
    const char* food;
    std::string measure;
    const char* number;
    double amount;
  };
  const Case cases[] = {
      {"the same food and measure, another number", "", "", "0.04", 2},
      {"another food and measure: the table salt of the report", "Salt, table", "dash", "1", 1},
      {"another food, the same measure", "Salt, table", "tbsp", "0.04", 1},
      {"the same food, another measure", "", otherMeasure, "0.04", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // 1 pinch salt, linked to 0.02 tbsp of margarine.
    gdbRecipes.Execute("UPDATE Details SET Name = 'salt', Qty = 0.25, Unit = " + std::to_string(pinch) +
                       ", CodeN = " + std::to_string(margarine) + ", MsreNo = " + std::to_string(tbsp) +
                       ", Weight = 14.2, QtyW = 0.02" + firstLineWhere());
    const std::vector<std::string> others = rowsOf("SELECT Position, Qty, Unit, CodeN, QtyW FROM Details WHERE CodeRecipe = " +
                                                   std::to_string(recipe) + " AND Position <> " + std::to_string(firstLine));
    inEditor(5, [&](fmEditRecipe& e) {
      user::clickCell(e.ssItemNut, 0, 4);
      ASSERT_EQ(e.ssItemNut.cellDisplay(0, 2), "1");
      user::whenModal<fmUSDANutrient>([&](fmUSDANutrient& d) {
        user::activate(d);
        ASSERT_EQ(d.fraWeight.Caption(), "Quantity of " + margarineName);
        if (*c.food) {
          search(d, "salt,table");
          clickFood(d, c.food);
        }
        if (!c.measure.empty()) {
          user::click(d.sscmbNutUnit);
          keys("{Ctrl+A}" + c.measure + "{Tab}");
          ASSERT_EQ(d.sscmbNutUnit.Text(), c.measure);
        }
        user::click(d.txWeight);
        keys(std::string("{Ctrl+A}") + c.number);
        user::click(d.cmdLink);
        EXPECT_FALSE(d.loaded());
      });
      user::clickToolbarButton(e.tlbarItemNut, "LinkUsda");
    });
    EXPECT_EQ(vb::CDbl(scalar("SELECT QtyW FROM Details" + firstLineWhere())), vb::CDbl(std::string(c.number)))
        << "the link was not made";
    EXPECT_NEAR(vb::CDbl(scalar("SELECT Qty * 4 FROM Details" + firstLineWhere())), c.amount, 1e-9);
    EXPECT_EQ(vb::CLng(scalar("SELECT Unit FROM Details" + firstLineWhere())), pinch);
    EXPECT_EQ(rowsOf("SELECT Position, Qty, Unit, CodeN, QtyW FROM Details WHERE CodeRecipe = " + std::to_string(recipe) +
                     " AND Position <> " + std::to_string(firstLine)),
              others);
  }
}

// ---- The keyword tree ----------------------------------------------------------

class KeywordTree : public EditorLinks {
 protected:
  QTreeWidget* treeOf(fmEditRecipe& e) { return qobject_cast<QTreeWidget*>(user::widgetOf(e.tvKeywords)); }
  std::vector<std::string> assigned() const {
    return rowsOf("SELECT CodeKey FROM KeyDetails WHERE CodeRecipe = " + std::to_string(recipe) + " ORDER BY CodeKey");
  }
  long keyword(const std::string& name) const {
    return vb::CLng(scalar("SELECT Code FROM Keyword WHERE Name = " + jet::sqlString(name)));
  }
  void SetUp() override {
    EditorLinks::SetUp();
    if (IsSkipped()) return;
    gdbRecipes.Execute("DELETE FROM KeyDetails WHERE CodeRecipe = " + std::to_string(recipe));
  }
};

// Fault: the first click of a double-click on a keyword cut off at the
// bottom of the tree scrolled it into view, and the second click landed on
// the keyword below it, which was added.
TEST_F(KeywordTree, ADoubleClickedKeywordIsTheOneAdded) {
  std::string name;
  inEditor(1, [&](fmEditRecipe& e) {
    QTreeWidget* t = treeOf(e);
    ASSERT_TRUE(t);
    t->verticalScrollBar()->setValue(0);
    user::settle();
    // The first node that the tree's lower edge cuts.
    const int bottom = t->viewport()->height();
    QTreeWidgetItem* cut = nullptr;
    for (QTreeWidgetItem* i = t->topLevelItem(0); i && !cut; i = t->itemBelow(i)) {
      const QRect r = t->visualItemRect(i);
      if (r.top() < bottom && r.bottom() >= bottom) cut = i;
    }
    ASSERT_TRUE(cut) << "no keyword is cut off at the bottom of the tree";
    ASSERT_TRUE(t->itemBelow(cut));
    name = cut->text(0).toStdString();
    const QRect r = t->visualItemRect(cut);
    user::doubleClickAt(t->viewport(), QPoint(r.left() + 30, (r.top() + bottom) / 2));
    EXPECT_EQ(t->visualItemRect(cut).top(), r.top()) << "the click scrolled the tree under the pointer";
  });
  EXPECT_EQ(assigned(), std::vector<std::string>{std::to_string(keyword(name))});
}

// Fault: the tree ignored the keyboard. Keys choose the node as in any
// tree, and Add Keyword with an empty box adds it.
TEST_F(KeywordTree, KeysChooseTheKeywordThatAddAdds) {
  struct Case {
    const char* keys;
    const char* keyword;
  };
  const Case cases[] = {
      {"{Home}", "Type of cuisine"},
      {"{Home}{Down}{Down}", "Type of dish"},
      {"{Home}{Right}{Right}", "african"},
      {"{Home}{Right}{Down}{Down}{Left}", "Type of cuisine"},
      {"{Home}{Right}{Left}{Down}", "Type of diet"},
      {"{Home}{Left}", "Type of cuisine"},  // a folded top node has no parent to go to
      {"{Home}o", "Occasion/Season"},
      {"{End}", "Misc."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    gdbRecipes.Execute("DELETE FROM KeyDetails WHERE CodeRecipe = " + std::to_string(recipe));
    inEditor(1, [&](fmEditRecipe& e) {
      user::click(e.tvKeywords);
      keys(c.keys);
      user::click(e.cmdAddKey);
    });
    EXPECT_EQ(assigned(), std::vector<std::string>{std::to_string(keyword(c.keyword))});
  }
}

// ---- The nutrition facts -----------------------------------------------------------

// Fault: a number of measures typed and left by Tab recomputed the facts
// from the line not yet written, and the line's write did not recompute
// them: the panel showed the old facts until the editor closed.
TEST_F(EditorLinks, TheFactsFollowATypedNumberOfMeasures) {
  auto calories = [](fmEditRecipe& e) { return e.control<vb::Label>("lbCalories", 1).Caption(); };
  std::string before, shown, reopened;
  inEditor(5, [&](fmEditRecipe& e) {
    before = calories(e);
    user::clickCell(e.ssItemNut, 0, 9);
    keys("6{Tab}");
    user::clickCell(e.ssItemNut, 2, 4);
    shown = calories(e);
  });
  EXPECT_EQ(rowsOf("SELECT QtyW FROM Details" + firstLineWhere()), std::vector<std::string>{"6"});
  inEditor(5, [&](fmEditRecipe& e) { reopened = calories(e); });
  EXPECT_NE(reopened, before);
  EXPECT_EQ(shown, reopened);
}

#endif

}  // namespace
