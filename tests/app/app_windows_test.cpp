// The windows a user reaches from the main window's menus and the recipe
// window's toolbars, each opened by the subsystem the program links.

#include "app_env.h"
#include "data/globals.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "shell/fmMain.h"
#include "shell/fmProcess.h"
#ifdef COOKVAULT_APP_HAS_BROWSER
#include "browser/fmRecipe2.h"
#include "browser/fmSearch.h"
#endif
#ifdef COOKVAULT_APP_HAS_EDITOR
#include "editor/fmEditRecipe.h"
#endif
#ifdef COOKVAULT_APP_HAS_LISTS
#include "lists/fmEdit.h"
#include "lists/fmShop.h"
#include "lists/fmShopList.h"
#endif
#ifdef COOKVAULT_APP_HAS_PRINTING
#include "printing/fmPreview.h"
#endif

namespace {

std::string codeText(long code) { return std::to_string(code); }

// ---- Maintenance menu: the reference lists -------------------------------------------

TEST_F(AppFlow, MaintenanceMenuOpensEachReferenceList) {
  REQUIRE_SUBSYSTEM(HasLists, "The list windows");
  ASSERT_TRUE(startProgram());
  fmMain& m = vb::form<fmMain>();
  const struct {
    vb::Menu fmMain::*menu;
    const char* form;
  } cases[] = {{&fmMain::mnuCategoryList, "fmCat"},
               {&fmMain::mnuUnitList, "fmUnit"},
               {&fmMain::mnuServings, "fmPort"},
               {&fmMain::mnuChef, "fmChef"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    bool ran = false;
    fakes.modal.expectNamed(c.form, [&](vb::Form& f) {
      ran = true;
      EXPECT_TRUE(f.loaded());
      f.Unload();
    });
    (m.*c.menu).click();
    EXPECT_TRUE(ran);
    ASSERT_FALSE(fakes.modal.shown().empty());
    EXPECT_EQ(fakes.modal.shown().back(), c.form);
  }
  // The program goes on with the recipe window as it was.
  EXPECT_TRUE(gblnDatabaseOpen);
  EXPECT_TRUE(vb::isLoaded<fmMain>());
}

#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EDITOR)

// ---- Recipe menu: the editor -------------------------------------------------------

TEST_F(AppFlow, ModifyOpensTheEditorOnTheCurrentRecipeAndClosingWritesItsIngredients) {
  ASSERT_TRUE(startProgram());
  fmMain& m = vb::form<fmMain>();
  const long code = glngCurrentRecipeCode;
  ASSERT_NE(code, 0);
  const std::string name = vb::CStr(scalar("SELECT Name FROM Recipe WHERE Code = " + codeText(code)));
  const std::string words = vb::CStr(scalar("SELECT Ingredients FROM Recipe WHERE Code = " + codeText(code)));
  gdbRecipes.Execute("UPDATE Recipe SET Ingredients = '' WHERE Code = " + codeText(code));
  bool ran = false;
  fakes.modal.expect<fmEditRecipe>([&](fmEditRecipe& e) {
    ran = true;
    EXPECT_EQ(glngCurrentRecipeCode, code);
    EXPECT_EQ(e.txRecipeName.Text(), name);
    e.cmdCancel.click();
  });
  m.mnuModifyRecipe.click();
  ASSERT_TRUE(ran);
  EXPECT_FALSE(vb::isLoaded<fmEditRecipe>());
  const std::string written = vb::CStr(scalar("SELECT Ingredients FROM Recipe WHERE Code = " + codeText(code)));
  EXPECT_FALSE(written.empty());
  if (starter) {
    EXPECT_EQ(written, words);
  }
  EXPECT_EQ(vb::form<fmRecipe2>().lbRecipeName.Caption(), name);
}

TEST_F(AppFlow, NewRecipeWithoutTheLanguagePromptCreatesOneAndOpensTheEditor) {
  ASSERT_TRUE(startProgram());
  fmMain& m = vb::form<fmMain>();
  const long before = glngCurrentRecipeCode;
  long edited = 0;
  fakes.modal.expect<fmEditRecipe>([&](fmEditRecipe& e) {
    edited = glngCurrentRecipeCode;
    EXPECT_EQ(count("Recipe"), 13);
    e.cmdCancel.click();
  });
  m.mnuAddRecipe.click();
  ASSERT_NE(edited, 0);
  EXPECT_NE(edited, before);
  EXPECT_EQ(count("Recipe", "Code = " + codeText(edited)), 1);
  EXPECT_EQ(vb::CLng(scalar("SELECT Language FROM Recipe WHERE Code = " + codeText(edited))), 1);
  // Closing the editor wrote the (empty) ingredient words of the new recipe.
  EXPECT_FALSE(scalar("SELECT Ingredients FROM Recipe WHERE Code = " + codeText(edited)).isNull());
  EXPECT_EQ(vb::form<fmRecipe2>().ssList.Rows(), 13);
}

#endif

#ifdef COOKVAULT_APP_HAS_BROWSER

// ---- Recipe menu: search -----------------------------------------------------------

TEST_F(AppFlow, SearchByNameNarrowsTheRecipeList) {
  ASSERT_TRUE(startProgram());
  fmMain& m = vb::form<fmMain>();
  fmRecipe2& r = vb::form<fmRecipe2>();
  m.mnuSearch.click();
  ASSERT_TRUE(vb::isLoaded<fmSearch>());
  fmSearch& s = vb::form<fmSearch>();
  EXPECT_TRUE(s.Visible());
  EXPECT_TRUE(gblnSearchOpen);
  const long soups = count("Recipe", "Name LIKE '*soup*'");
  if (starter) {
    EXPECT_EQ(soups, 2);
  }
  s.txRecName.setText("soup");
  s.cmdSearch.click();
  EXPECT_EQ(r.ssList.Rows(), soups);
  EXPECT_EQ(glngListCount, soups);
  for (long row = 0; row < r.ssList.Rows(); ++row)
    EXPECT_NE(vb::LCase(r.ssList.cellDisplay(row, 1)).find("soup"), std::string::npos) << row;
  s.cmdExit.click();
  EXPECT_FALSE(gblnSearchOpen);
}

#endif

#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_PRINTING)

// ---- Basket and preview --------------------------------------------------------------

TEST_F(AppFlow, PreviewOfTheBasketHasOnePagePerRecipe) {
  ASSERT_TRUE(startProgram());
  fmMain& m = vb::form<fmMain>();
  fmRecipe2& r = vb::form<fmRecipe2>();
  r.tlbBasket.clickButton("AddToBasket");
  m.mnuNextRecipe.click();
  r.tlbBasket.clickButton("AddToBasket");
  ASSERT_EQ(count("Recipe", "Selected = Yes"), 2);
  EXPECT_EQ(r.ssBasket.Rows(), 2);

  fakes.modal.expect<fmProcess>([](fmProcess& p) {
    EXPECT_TRUE(p.optProcess(1).Enabled());
    p.optProcess(1).click();  // the basket
    p.cmdOK.click();
  });
  int pages = -1;
  fakes.modal.expect<fmPreview>([&](fmPreview& p) {
    pages = p.vsPrinter1.PageCount();
    p.Unload();
  });
  m.mnuPreview.click();
  EXPECT_EQ(gintProcessChoice, 2);
  // Every recipe of the basket starts a page; the sample recipes fit on one.
  if (starter) {
    EXPECT_EQ(pages, 2);
  } else {
    EXPECT_GE(pages, 2);
  }
}

#endif

#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_LISTS)

// ---- Shopping lists ----------------------------------------------------------------

TEST_F(AppFlow, ShoppingListsWindowAddsAListAndOpensIt) {
  ASSERT_TRUE(startProgram());
  fmRecipe2& r = vb::form<fmRecipe2>();
  // The shopping panel, with its toolbar, shows from the Recipe menu.
  vb::form<fmMain>().mnuShoppingList.click();
  ASSERT_TRUE(gblnShopPanel);
  long shown = 0;
  fakes.modal.expect<fmShopList>([&](fmShopList& lists) {
    fakes.modal.expect<fmEdit>([](fmEdit& e) {
      e.txEdit.setText("Weekend");
      e.cmdOK.click();
    });
    lists.cmdAdd.click();
    ASSERT_EQ(lists.ssShopList.Rows(), 1);
    lists.ssShopList.MoveFirst();
    fakes.modal.expect<fmShop>([&](fmShop& shop) {
      shown = glngShopCode;
      shop.cmdOK.click();
    });
    lists.cmdShow.click();
    lists.cmdOK.click();
  });
  r.tlbarShop.clickButton("ShopList");
  EXPECT_EQ(count("Shop", "Name = 'Weekend'"), 1);
  EXPECT_EQ(shown, vb::CLng(scalar("SELECT Code FROM Shop WHERE Name = 'Weekend'")));
  EXPECT_FALSE(vb::isLoaded<fmShopList>());
  EXPECT_FALSE(vb::isLoaded<fmShop>());
}

#endif

}  // namespace
