// Printing on a machine without a printer: each way to print writes the
// document to a PDF file the user names.

#include "app_env.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_PRINTING)

#include "browser/fmRecipe2.h"
#include "data/globals.h"
#include "platform/jet/dao.h"
#include "platform/print/testing.h"
#include "platform/vb/convert.h"
#include "printing/fmPreview.h"
#include "shell/fmMain.h"
#include "shell/fmProcess.h"
#include "support/pdf_text.h"
#include "user_input.h"
#ifdef COOKVAULT_APP_HAS_LISTS
#include "lists/fmShop.h"
#include "shop_flow.h"
#endif

namespace {

class PrintingWithoutAPrinter : public AppFlow {
 protected:
  void SetUp() override {
    AppFlow::SetUp();
    printer.installed = false;
  }
  // Answers the scope question with option `choice` (0 the recipe on show,
  // 2 the list of recipes) and the file dialog with `pdf`.
  void answer(int choice, const std::string& pdf) {
    fakes.modal.expect<fmProcess>([choice](fmProcess& p) {
      p.optProcess(choice).click();
      p.cmdOK.click();
    });
    fakes.files.expectSave(pdf);
  }
  // The recipe's name, each ingredient line as unit and name, and the footer.
  void expectRecipeIn(const std::string& pdf, long recipe) {
    const std::string words = testing_support::pdfText(pdf);
    EXPECT_NE(words.find(vb::CStr(scalar("SELECT Name FROM Recipe WHERE Code = " + std::to_string(recipe)))), std::string::npos);
    auto lines = gdbRecipes.OpenRecordset(
        "SELECT Details.Name, Unit.Name FROM Details LEFT JOIN Unit ON Details.Unit = Unit.Code WHERE Details.CodeRecipe = " +
            std::to_string(recipe),
        jet::dbOpenSnapshot);
    int count = 0;
    for (; !lines.Eof(); lines.MoveNext(), ++count) {
      const vb::Variant unit = lines.Fields(1).Value();
      const std::string name = vb::CStr(lines.Fields(0).Value());
      const std::string line = unit.isNull() || vb::CStr(unit).empty() ? name : vb::CStr(unit) + " " + name;
      EXPECT_NE(words.find(line), std::string::npos) << line << " in\n" << words;
    }
    EXPECT_GT(count, 0);
    expectFooterIn(words);
  }
  void expectFooterIn(const std::string& words) {
    EXPECT_NE(words.find(text(1277)), std::string::npos);
    EXPECT_NE(words.find(text(1278)), std::string::npos);
  }

  prn::test::FakePrinter printer;
};

TEST_F(PrintingWithoutAPrinter, TheRecipeWindowsPrintWritesTheRecipeOnShow) {
  ASSERT_TRUE(startProgram());
  const std::string pdf = temp.file("recipe.pdf");
  answer(0, pdf);
  vb::form<fmRecipe2>().tlbarDetails.clickButton("Print");
  ASSERT_EQ(fakes.files.requests().size(), 1u);
  EXPECT_TRUE(printer.printed.empty());
  expectRecipeIn(pdf, glngCurrentRecipeCode);
  EXPECT_FALSE(vb::isLoaded<fmPreview>());
}

// Fault: Recipe > Print after 2 was typed into the servings box printed the
// stored servings. The typed value is stored first and printed.
TEST_F(PrintingWithoutAPrinter, PrintTakesTheServingsTypedIntoTheBox) {
  ASSERT_TRUE(startProgram());
  long recipe = glngCurrentRecipeCode;
  gdbRecipes.Execute("UPDATE Recipe SET PortionValue = 10 WHERE Code = " + std::to_string(recipe));
  fmRecipe2& r = vb::form<fmRecipe2>();
  r.subShowIngredients(recipe);
  user::activate(vb::form<fmMain>());
  user::click(r.txPortionV);
  user::keys("{Ctrl+A}2");
  const std::string pdf = temp.file("two.pdf");
  answer(0, pdf);
  user::chooseMenu(vb::form<fmMain>().mnuPrint);
  ASSERT_EQ(fakes.files.requests().size(), 1u);
  const std::string words = testing_support::pdfText(pdf);
  const std::string unit = vb::CStr(scalar("SELECT PortionUnit.PortionUnit FROM Recipe INNER JOIN PortionUnit ON "
                                           "Recipe.PortionUnit = PortionUnit.Code WHERE Recipe.Code = " +
                                           std::to_string(recipe)));
  EXPECT_NE(words.find(text(1281) + " 2 " + unit), std::string::npos) << words;
  EXPECT_EQ(vb::CDbl(scalar("SELECT PortionValue FROM Recipe WHERE Code = " + std::to_string(recipe))), 2);
}

// Fault: every ";" of the procedure printed as ".". The steps print as
// typed in each recipe style, one row each, with ";" and "|" in them.
TEST_F(PrintingWithoutAPrinter, TheProcedurePrintsAsTyped) {
  ASSERT_TRUE(startProgram());
  const std::string recipe = std::to_string(glngCurrentRecipeCode);
  gdbRecipes.Execute("UPDATE Recipe SET [Note] = 'Line the tart tin; blind-bake\xC2\xB6Score it 1|2 deep\xC2\xB6"
                     "Bake; cool' WHERE Code = " + recipe);
  vb::form<fmRecipe2>().subShowIngredients(glngCurrentRecipeCode);
  for (int style : {0, 1, 2}) {
    SCOPED_TRACE(style);
    gintStyleRecipe = style;
    const std::string pdf = temp.file("steps" + std::to_string(style) + ".pdf");
    answer(0, pdf);
    user::activate(vb::form<fmMain>());
    user::clickToolbarButton(vb::form<fmRecipe2>().tlbarDetails, "Print");
    const std::string words = testing_support::pdfText(pdf);
    const auto first = words.find("1. Line the tart tin; blind-bake\n");
    const auto second = words.find("2. Score it 1|2 deep\n");
    const auto third = words.find("3. Bake; cool\n");
    EXPECT_NE(first, std::string::npos) << words;
    EXPECT_NE(second, std::string::npos) << words;
    EXPECT_NE(third, std::string::npos) << words;
    EXPECT_TRUE(first < second && second < third) << words;
  }
}

TEST_F(PrintingWithoutAPrinter, TheRecipeListIsWrittenWithEveryRecipe) {
  ASSERT_TRUE(startProgram());
  const std::string pdf = temp.file("list.pdf");
  answer(2, pdf);
  vb::form<fmMain>().mnuPrint.click();
  ASSERT_EQ(fakes.files.requests().size(), 1u);
  EXPECT_NE(fakes.files.requests()[0].suggested.find("Recipe List.pdf"), std::string::npos);
  const std::string words = testing_support::pdfText(pdf);
  EXPECT_NE(words.find("Recipe Name"), std::string::npos);
  auto recipes = gdbRecipes.OpenRecordset("SELECT Name FROM Recipe", jet::dbOpenSnapshot);
  for (; !recipes.Eof(); recipes.MoveNext()) {
    const std::string name = vb::CStr(recipes.Fields(0).Value());
    EXPECT_NE(words.find(name), std::string::npos) << name;
  }
  expectFooterIn(words);
}

TEST_F(PrintingWithoutAPrinter, ThePreviewsPrintWritesThePagesShown) {
  ASSERT_TRUE(startProgram());
  const long recipe = glngCurrentRecipeCode;
  const std::string pdf = temp.file("preview.pdf");
  answer(0, pdf);
  std::size_t shown = 0;
  fakes.modal.expect<fmPreview>([&](fmPreview& p) {
    shown = p.vsPrinter1.document().pages.size();
    p.tlBarList.clickButton("Print");
    p.tlBarList.clickButton("Close");
  });
  vb::form<fmMain>().mnuPreview.click();
  ASSERT_EQ(fakes.files.requests().size(), 1u);
  EXPECT_EQ(testing_support::pdfLayout(pdf).pages.size(), shown);
  expectRecipeIn(pdf, recipe);
}

// The user cancels the file dialog, then presses Print again: the dialog
// comes back, and once the file is written the status bar names it.
TEST_F(PrintingWithoutAPrinter, ACancelledFileDialogLeavesPrintReady) {
  ASSERT_TRUE(startProgram());
  const long recipe = glngCurrentRecipeCode;
  const std::string pdf = temp.file("second try.pdf");
  fakes.modal.expect<fmProcess>([](fmProcess& p) { p.cmdOK.click(); });
  fakes.modal.expect<fmPreview>([&](fmPreview& p) {
    fakes.files.expectSave("");  // Cancel
    user::clickToolbarButton(p.tlBarList, "Print");
    EXPECT_FALSE(std::filesystem::exists(pdf));
    fakes.files.expectSave(pdf);
    user::clickToolbarButton(p.tlBarList, "Print");
    EXPECT_EQ(p.sbPreview.Panels(4).Text(), text(9403) + " " + pdf);
    user::clickToolbarButton(p.tlBarList, "Close");
  });
  vb::form<fmMain>().mnuPreview.click();
  EXPECT_TRUE(fakes.modal.done());
  EXPECT_EQ(fakes.files.requests().size(), 2u);
  expectRecipeIn(pdf, recipe);
}

#ifdef COOKVAULT_APP_HAS_LISTS
// Fault: a recipe added to a shopping list at a third per serving for three
// servings printed "0.999999999999999". The printed list shows each amount as
// the shopping list window does.
TEST_F(PrintingWithoutAPrinter, TheShoppingListPrintsAmountsAsItsWindowShowsThem) {
  ASSERT_TRUE(startProgram());
  const std::string recipe = std::to_string(glngCurrentRecipeCode);
  gdbRecipes.Execute("UPDATE Recipe SET PortionValue = 3 WHERE Code = " + recipe);
  gdbRecipes.Execute("UPDATE Details SET Qty = 0.333333333333333 WHERE CodeRecipe = " + recipe);
  fmRecipe2& r = chooseEmptyList(11);
  fakes.msgbox.expect(vb::vbOKOnly);  // the lines added
  r.tlbarShop.clickButton("AddToShop");
  ASSERT_GT(count("Shopping"), 0);

  std::vector<std::pair<std::string, std::string>> shown;  // item, quantity
  fakes.modal.expect<fmShop>([&](fmShop& f) {
    for (long row = 0; row < f.ssShop.Rows(); ++row) shown.emplace_back(f.ssShop.cellDisplay(row, 1), f.ssShop.cellDisplay(row, 2));
    f.cmdOK.click();
  });
  r.tlbarShop.clickButton("ShowShop");
  std::vector<std::string> printed;
  fakes.modal.expect<fmPreview>([&](fmPreview& p) {
    for (const prn::Page& page : p.vsPrinter1.document().pages)
      for (const std::string& t : page.lines_of_text()) printed.push_back(t);
    p.tlBarList.clickButton("Close");
  });
  r.tlbarShop.clickButton("PrintShop");

  ASSERT_FALSE(shown.empty());
  for (const auto& [item, qty] : shown) {
    EXPECT_EQ(qty, "1.00") << item;
    // The row: quantity, the unit when there is one, the item.
    const auto at = std::find(printed.begin(), printed.end(), item);
    ASSERT_NE(at, printed.end()) << item;
    const auto from = at - std::min<std::ptrdiff_t>(2, at - printed.begin());
    EXPECT_NE(std::find(from, at, qty), at) << item << ": its quantity is not printed as shown";
  }
  for (const std::string& t : printed) EXPECT_EQ(t.find("0.999"), std::string::npos) << t;
}
#endif

}  // namespace

#endif
