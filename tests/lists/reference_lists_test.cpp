#include <gtest/gtest.h>

#include "lists/fmReferenceList.h"
#include "lists_env.h"
#include "platform/jet/error.h"
#include "support/write_fault.h"

namespace {

using Names = std::vector<std::string>;

class ReferenceListTest : public lists_test::ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    // A small unit list: English empty entry, g, gr, kg; French g.
    gdbRecipes.Execute("DELETE FROM Unit");
    for (auto [code, name, language] : std::vector<std::tuple<long, const char*, long>>{
             {1, "", 1}, {2, "g", 1}, {3, "gr", 1}, {4, "kg", 1}, {21, "g", 2}})
      insert("Unit", {{"Code", code}, {"Name", name}, {"Language", vb::Variant::byte(static_cast<uint8_t>(language))},
                      {"Selected", true}});
    addRecipe(11, "Bread");
    addLine(11, "flour", 100, 1, 2);  // g
    addLine(11, "salt", 5, 2, 3);     // gr
  }
  Names units(long language) {
    return column("SELECT Name FROM Unit WHERE Language=" + std::to_string(language) + " ORDER BY Name");
  }
  // Selects the grid rows showing these names.
  void select(vb::DataGrid& grid, const Names& names) {
    grid.clickRow(rowOf(grid, 1, names.front()));
    for (std::size_t i = 1; i < names.size(); ++i) grid.ctrlClickRow(rowOf(grid, 1, names[i]));
  }
};

TEST_F(ReferenceListTest, EachWindowOpensOnItsListAndLanguage) {
  glngDefaultLanguage = 2;
  glngRecipeLanguage = 3;
  fmUnit& unit = open<fmUnit>();
  EXPECT_EQ(unit.Caption(), fctGetText(1365));
  EXPECT_EQ(unit.sscmbLang.Text(), "Français");
  EXPECT_EQ(gridColumn(unit.ssUnit, 1), (Names{"g"}));
  EXPECT_FALSE(unit.ssUnit.Columns(0).Visible());
  EXPECT_EQ(unit.cmdModify.Caption(), fctGetText(1908));
  EXPECT_EQ(unit.HelpContextID(), 72);
  EXPECT_EQ(unit.cmdMerge.WhatsThisHelpID(), 103);
  screenshot(unit, "fmUnit");

  fmPort& port = open<fmPort>();
  EXPECT_EQ(port.sscmbLang.Text(), "Deutsch");
  EXPECT_EQ(gridColumn(port.ssPort, 1), (Names{"", "Personen", "Portionen", "Stück"}));
  screenshot(port, "fmPort");

  fmChef& chef = open<fmChef>();
  EXPECT_FALSE(chef.sscmbLang.Visible());
  EXPECT_EQ(gridColumn(chef.ssChef, 1), (Names{"Cookvault", "Personal"}));
  screenshot(chef, "fmChef");
  chef.cmdOK.click();
  EXPECT_FALSE(vb::isLoaded<fmChef>());
}

TEST_F(ReferenceListTest, AddFindsOrAddsInTheChosenLanguage) {
  fmUnit& f = open<fmUnit>();
  std::string seen = "?";
  answerName("  cup ", &seen);
  f.cmdAdd.click();
  EXPECT_EQ(seen, "");
  answerName("KG");  // exists, ignoring case: nothing added
  f.cmdAdd.click();
  cancelName();
  f.cmdAdd.click();
  EXPECT_EQ(units(1), (Names{"", "cup", "g", "gr", "kg"}));
  EXPECT_EQ(gridColumn(f.ssUnit, 1), (Names{"", "cup", "g", "gr", "kg"}));

  f.sscmbLang.chooseRow(1);  // Français
  EXPECT_EQ(gridColumn(f.ssUnit, 1), (Names{"g"}));
  answerName("cup");
  f.cmdAdd.click();
  EXPECT_EQ(units(2), (Names{"cup", "g"}));
}

TEST_F(ReferenceListTest, RenameRefusesAnExistingNameAndWritesANewOne) {
  fmUnit& f = open<fmUnit>();
  f.ssUnit.clickRow(rowOf(f.ssUnit, 1, "gr"));
  answerName("G");  // another case of g: refused
  fakes.msgbox.expect(vb::vbInformation, fctGetText(1630));
  f.cmdModify.click();
  std::string seen;
  answerName("gram", &seen);
  f.cmdModify.click();
  EXPECT_EQ(seen, "gr");
  EXPECT_EQ(units(1), (Names{"", "g", "gram", "kg"}));
  EXPECT_EQ(units(2), (Names{"g"}));

  // A quote that reaches the name (no key types one) is stored as it stands.
  f.ssUnit.clickRow(rowOf(f.ssUnit, 1, "kg"));
  fakes.modal.expect<fmEdit>([](fmEdit& e) {
    e.txEdit.setText("k\"g");
    e.cmdOK.click();
  });
  f.cmdModify.click();
  EXPECT_EQ(units(1), (Names{"", "g", "gram", "k\"g"}));
}

TEST_F(ReferenceListTest, RenameOnAnEmptyListOnlyBeeps) {
  gdbRecipes.Execute("DELETE FROM Source");
  fmChef& f = open<fmChef>();
  f.cmdModify.click();
  EXPECT_EQ(fakes.beeper.count, 1);
}

// Three selected units, one in use: one refusal and two questions; the
// unit answered No stays.
TEST_F(ReferenceListTest, DeleteRefusesUnitsInUseAndAsksForEachOther) {
  fmUnit& f = open<fmUnit>();
  select(f.ssUnit, {"g", "kg", ""});
  fakes.msgbox.expect(vb::vbOKOnly, fctGetText(1600) + "\"g\". " + fctGetText(1601));
  fakes.msgbox.expect(vb::vbYesNo, "Do you really want to delete \"kg\"?").answer(vb::vbNo);
  fakes.msgbox.expect(vb::vbYesNo, "Do you really want to delete \"\"?").answer(vb::vbYes);
  f.cmdDelete.click();
  EXPECT_EQ(units(1), (Names{"g", "gr", "kg"}));
  EXPECT_EQ(gridColumn(f.ssUnit, 1), (Names{"g", "gr", "kg"}));
}

TEST_F(ReferenceListTest, ChefDeleteNeverRemovesCodeZero) {
  fmChef& f = open<fmChef>();
  gdbRecipes.Execute("DELETE FROM Recipe");
  select(f.ssChef, {"Cookvault", "Personal"});
  fakes.msgbox.expect(vb::vbYesNo, "Do you really want to delete \"Cookvault\"?").answer(vb::vbYes);
  fakes.msgbox.expect(vb::vbYesNo, "Do you really want to delete \"Personal\"?").answer(vb::vbYes);
  f.cmdDelete.click();
  EXPECT_EQ(column("SELECT Source FROM Source"), (Names{"Cookvault"}));

  addRecipe(12, "Soup", -1, 0);
  f.ssChef.clickRow(0);
  fakes.msgbox.expect(vb::vbOKOnly, fctGetText(1400) + " (Cookvault)." + fctGetText(1401));
  f.cmdDelete.click();
}

// g and gr merged into a typed G: g (found ignoring case) is the target,
// the lines of gr move to it, gr goes, and the target is written as typed.
TEST_F(ReferenceListTest, MergeMovesTheLinesOntoTheFoundTarget) {
  fmUnit& f = open<fmUnit>();
  select(f.ssUnit, {"g", "gr"});
  fakes.msgbox.expect(vb::vbYesNo, fctGetText(1604)).answer(vb::vbYes);
  answerName("G");
  fakes.msgbox.expect(vb::vbOKOnly, fctGetText(1605) + " \"G\"");
  f.cmdMerge.click();
  EXPECT_EQ(units(1), (Names{"", "G", "kg"}));
  EXPECT_EQ(count("SELECT Count(*) FROM Details WHERE Unit=2"), 2);
  EXPECT_EQ(gridColumn(f.ssUnit, 1), (Names{"", "G", "kg"}));
}

TEST_F(ReferenceListTest, MergeIntoANewNameAddsItFirst) {
  addRecipe(12, "Stew", 3, 1);  // portion unit 3 (persons), chef 1
  fmChef& f = open<fmChef>();
  select(f.ssChef, {"Cookvault", "Personal"});
  fakes.msgbox.expect(vb::vbYesNo, fctGetText(1404)).answer(vb::vbYes);
  answerName("  Grandma  ");
  fakes.msgbox.expect(vb::vbOKOnly, fctGetText(1405) + " \"Grandma\"");
  f.cmdMerge.click();
  // Cookvault goes too, though new recipes got it.
  EXPECT_EQ(column("SELECT Source FROM Source ORDER BY Source"), (Names{"Grandma"}));
  EXPECT_EQ(count("SELECT Count(*) FROM Recipe WHERE SourceNum=2"), 2);
}

// A database that cannot take the new entry (its disk full) is named as the
// reason; nothing is added or moved, and the window goes on.
TEST_F(ReferenceListTest, AddAndMergeMetByAFullDiskSayWhy) {
  fmUnit& f = open<fmUnit>();
  testing_support::failAddingTo(gdbRecipes, "Unit", testing_support::WriteFault::DiskFull);
  const std::string refused = fctGetText(1403) + "\r\r" + jet::errorText(jet::err::DiskFull);
  answerName("cup");
  fakes.msgbox.expect(vb::vbCritical, refused);
  f.cmdAdd.click();
  select(f.ssUnit, {"g", "gr"});
  fakes.msgbox.expect(vb::vbYesNo, fctGetText(1604)).answer(vb::vbYes);
  answerName("cup");
  fakes.msgbox.expect(vb::vbCritical, refused);
  f.cmdMerge.click();
  testing_support::clearWriteFault(gdbRecipes);
  EXPECT_EQ(units(1), (Names{"", "g", "gr", "kg"}));
  EXPECT_EQ(gridColumn(f.ssUnit, 1), (Names{"", "g", "gr", "kg"}));
  EXPECT_EQ(count("SELECT Count(*) FROM Details WHERE Unit=2"), 1);
  EXPECT_EQ(count("SELECT Count(*) FROM Details WHERE Unit=3"), 1);
}

TEST_F(ReferenceListTest, MergeNeedsASelectionAndAYes) {
  fmPort& f = open<fmPort>();
  fakes.msgbox.expect(vb::vbOKOnly, fctGetText(1706));
  f.cmdMerge.click();
  select(f.ssPort, {"persons", "pieces"});
  fakes.msgbox.expect(vb::vbYesNo, fctGetText(1704)).answer(vb::vbNo);
  f.cmdMerge.click();
  fakes.msgbox.expect(vb::vbYesNo, fctGetText(1704)).answer(vb::vbYes);
  cancelName();
  f.cmdMerge.click();
  EXPECT_EQ(count("SELECT Count(*) FROM PortionUnit WHERE Language=1"), 4);
}

// Purge removes the unused entries of every language, then shows all the
// chosen language's entries again.
TEST_F(ReferenceListTest, PurgeRemovesUnusedEntriesOfEveryLanguage) {
  fmUnit& f = open<fmUnit>();
  fakes.msgbox.expect(vb::vbYesNo, fctGetText(1620)).answer(vb::vbYes);
  f.cmdPurge.click();
  EXPECT_EQ(units(1), (Names{"g", "gr"}));
  EXPECT_EQ(units(2), Names{});
  EXPECT_EQ(gridColumn(f.ssUnit, 1), (Names{"g", "gr"}));

  fakes.msgbox.expect(vb::vbOKOnly, fctGetText(1407));
  f.cmdPurge.click();
  EXPECT_EQ(gridColumn(f.ssUnit, 1), (Names{"g", "gr"}));
}

TEST_F(ReferenceListTest, PurgeAnsweredNoKeepsEverything) {
  fmChef& f = open<fmChef>();
  fakes.msgbox.expect(vb::vbYesNo, fctGetText(1420)).answer(vb::vbNo);
  f.cmdPurge.click();
  EXPECT_EQ(gridColumn(f.ssChef, 1), (Names{"Cookvault", "Personal"}));
  fakes.msgbox.expect(vb::vbYesNo, fctGetText(1420)).answer(vb::vbYes);
  f.cmdPurge.click();  // chef 0 goes too when no recipe names it
  EXPECT_EQ(gridColumn(f.ssChef, 1), (Names{"Cookvault"}));
}

// The chef new recipes get is no exception: with no recipe naming it, the
// purge removes it like any other unused chef.
TEST_F(ReferenceListTest, PurgeRemovesTheChefWithCodeZeroWhenNoRecipeNamesIt) {
  gdbRecipes.Execute("DELETE FROM Source");
  gdbRecipes.Execute("INSERT INTO Source (SourceNum, Source) VALUES (0, 'Nobody')");
  gdbRecipes.Execute("INSERT INTO Source (SourceNum, Source) VALUES (7, 'Grandma')");
  gdbRecipes.Execute("UPDATE Recipe SET SourceNum = 7");
  fmChef& f = open<fmChef>();
  fakes.msgbox.expect(vb::vbYesNo, fctGetText(1420)).answer(vb::vbYes);
  f.cmdPurge.click();
  EXPECT_EQ(column("SELECT Source FROM Source"), Names{"Grandma"});
}

}  // namespace
