// The ingredient grid: totals shown, per-serving amounts stored, units by
// name, lines inserted and removed.

#include "data/texts.h"
#include "editor_env.h"

namespace editor_test {
namespace {

constexpr int ColQty = 2, ColUnit = 3, ColName = 4;

// Recipe 11 serves 4 and its lines sit at positions 7, 8 and 12, so grid rows and positions differ
// and the gap shows whether positions are kept or renumbered.
class LinesTest : public EditorTest {
 protected:
  long cup = 0;
  fmEditRecipe& openLines() {
    cup = count("SELECT Min(Code) FROM Unit WHERE Language = 1 AND Name <> ''");
    addRecipe(11, "Pie", 4);
    addLine(11, "flour", 0.375, 7, cup);
    addLine(11, "sugar", 0.3333, 8);
    addLine(11, "salt", 0, 12);
    fmEditRecipe& e = openEditor(11);
    e.tabDetails.clickTab(2);
    return e;
  }
  double qty(long position) {
    return vb::CDbl(value("SELECT Qty FROM Details WHERE CodeRecipe = 11 AND Position = " + std::to_string(position)));
  }
  std::vector<long> positions() {
    std::vector<long> out;
    jet::Recordset rs = gdbRecipes.OpenRecordset("SELECT Position FROM Details WHERE CodeRecipe = 11 ORDER BY Position",
                                                 jet::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) out.push_back(vb::CLng(rs.Fields(0).Value()));
    rs.Close();
    return out;
  }
};

TEST_F(LinesTest, QuantitiesShowAsTotalsAndAreStoredPerServing) {
  fmEditRecipe& e = openLines();
  // Shown amounts are the stored ones times 4 servings: 0.375 gives 1.5, 0.3333 gives 1.3332 and
  // shows two decimals, and 0 shows as an empty cell.
  EXPECT_EQ(e.ssItem.cellDisplay(0, ColQty), "1.5");
  EXPECT_EQ(e.ssItem.cellDisplay(0, ColUnit), vb::CStr(value("SELECT Name FROM Unit WHERE Code = " + std::to_string(cup))));
  EXPECT_EQ(e.ssItem.cellDisplay(1, ColQty), "1.33");
  EXPECT_EQ(e.ssItem.cellDisplay(2, ColQty), "");

  // Text that is no amount is refused; the line keeps its amount.
  struct Case {
    // Typed totals are divided by 4 for storing: 2 1/4 gives 0.5625 and 3/4 gives 0.1875. The
    // refused text must come after the 3/4 case on the same row, since it expects that 0.1875 to
    // be there still.
    long row, position;
    std::string typed;
    double stored;
    bool refused = false;
  } cases[] = {{0, 7, "2 1/4", 0.5625}, {1, 8, "3/4", 0.1875}, {1, 8, "lots", 0.1875, true}};
  for (const Case& c : cases) {
    if (c.refused) fakes.msgbox.expect(vb::vbExclamation, fctGetText(9601));
    e.ssItem.editCell(c.row, ColQty, c.typed);
    e.ssItem.clickRow(c.row == 2 ? 0 : c.row + 1);
    EXPECT_DOUBLE_EQ(qty(c.position), c.stored) << c.typed;
  }
}

TEST_F(LinesTest, RenamingALineKeepsItsStoredAmount) {
  fmEditRecipe& e = openLines();
  e.ssItem.editCell(1, ColName, "brown sugar");
  e.ssItem.clickRow(0);
  EXPECT_EQ(vb::CStr(value("SELECT Name FROM Details WHERE Position = 8")), "brown sugar");
  // Storing the shown 1.33 again would give 0.3325, so this fails if a rename writes the quantity
  // back from the cell.
  EXPECT_DOUBLE_EQ(qty(8), 0.3333);
}

TEST_F(LinesTest, TypedUnitsAreCutAddedOrRefused) {
  fmEditRecipe& e = openLines();
  // The cell takes no more characters than a unit name holds: no message.
  e.ssItem.editCell(0, ColUnit, "tablespoon");
  e.ssItem.clickRow(1);
  const long tables = count("SELECT Code FROM Unit WHERE Language = 1 AND Name = 'tables'");
  EXPECT_GT(tables, 0);
  EXPECT_EQ(vb::CLng(value("SELECT Unit FROM Details WHERE Position = 7")), tables);

  fakes.msgbox.expect(vb::vbOKOnly, "This unit cannot be accepted");
  e.ssItem.editCell(1, ColUnit, "12");
  e.ssItem.clickRow(0);
  EXPECT_EQ(vb::CLng(value("SELECT Unit FROM Details WHERE Position = 8")), schema::emptyUnitCode(1));
}

TEST_F(LinesTest, ForbiddenCharactersAreSwallowed) {
  fmEditRecipe& e = openLines();
  e.ssItem.clickRow(0, ColName);
  // The last key is one character in two UTF-8 bytes, so seven keys give seven beeps and not
  // eight.
  for (const char* key : {"*", "#", "@", "&", "?", "\"", "\xC2\xB6"}) {
    e.ssItem.typeText(key);
  }
  EXPECT_EQ(fakes.beeper.count, 7);
}

TEST_F(LinesTest, InsertGoesBeforeTheCurrentLineAndRemoveKeepsPositions) {
  fmEditRecipe& e = openLines();
  e.ssItem.clickRow(1);
  e.tlbarItem.clickButton("InsertLine");
  // The new line takes position 8 and the later ones move up by one: 8 becomes 9 and 12 becomes
  // 13.
  EXPECT_EQ(positions(), (std::vector<long>{7, 8, 9, 13}));
  EXPECT_EQ(e.ssItem.Row(), 1);
  EXPECT_TRUE(value("SELECT Name FROM Details WHERE Position = 8").isNull());
  EXPECT_EQ(vb::CLng(value("SELECT Unit FROM Details WHERE Position = 8")), schema::emptyUnitCode(1));

  // Being on a row is not enough to remove it: message 2014 comes up and the four lines stay until
  // a row is selected by its header.
  fakes.msgbox.expect(vb::vbOKOnly, fctGetText(2014));
  e.tlbarItem.clickButton("RemoveLine");
  EXPECT_EQ(positions().size(), 4u);

  // Row 2 is now the sugar line at position 9. The others keep their positions, so a gap is left.
  e.ssItem.clickRowHeader(2);
  e.tlbarItem.clickButton("RemoveLine");
  EXPECT_EQ(positions(), (std::vector<long>{7, 8, 13}));
}

TEST_F(LinesTest, NewLineTakesTheNextPositionOfAllRecipes) {
  addRecipe(12, "Other");
  addLine(12, "water", 1, 40);
  fmEditRecipe& e = openLines();
  // Row 3 is the blank row below the three lines. The highest position is 40, in recipe 12, so the
  // new line gets 41 although recipe 11 ends at 12. The typed 2 is stored as 2 / 4 = 0.5.
  e.ssItem.editCell(3, ColName, "pepper");
  e.ssItem.editCell(3, ColQty, "2");
  e.ssItem.clickRow(0);
  EXPECT_DOUBLE_EQ(vb::CDbl(value("SELECT Qty FROM Details WHERE Name = 'pepper' AND CodeRecipe = 11 AND Position = 41")),
                   0.5);
}

TEST_F(LinesTest, RecipeWithoutServingsStoresTheTypedAmount) {
  addRecipe(11, "Pie", 0);
  addLine(11, "flour", 1, 1);
  fmEditRecipe& e = openEditor(11);
  e.tabDetails.clickTab(2);
  // With 0 servings there is nothing to divide by, so the typed 3 is stored unchanged.
  e.ssItem.editCell(0, ColQty, "3");
  e.ssItem.clickRow(1);
  EXPECT_DOUBLE_EQ(qty(1), 3);
}

}  // namespace
}  // namespace editor_test
