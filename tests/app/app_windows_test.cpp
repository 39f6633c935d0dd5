// The windows a user reaches from the main window's menus and the recipe
// window's toolbars, each opened by the subsystem the program links.

#include "app_env.h"
#include "data/globals.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "shell/fmAbout.h"
#include "shell/fmLang.h"
#include "shell/fmMain.h"
#include "shell/fmProcess.h"
#include "shell/web_sites.h"
#include "user_input.h"

#include <QApplication>
#include <QTextBrowser>

#include <filesystem>
#ifdef COOKVAULT_APP_HAS_BROWSER
#include "browser/fmRecipe2.h"
#include "browser/fmSearch.h"
#endif
#ifdef COOKVAULT_APP_HAS_EDITOR
#include "editor/fmEditRecipe.h"
#endif
#ifdef COOKVAULT_APP_HAS_LISTS
#include "lists/fmEdit.h"
#include "lists/fmReferenceList.h"
#include "lists/fmShop.h"
#include "lists/fmShopList.h"
#endif
#ifdef COOKVAULT_APP_HAS_PRINTING
#include "platform/print/testing.h"
#include "platform/print/vs_printer.h"
#include "printing/fmPreview.h"
#endif

namespace {

[[maybe_unused]] std::string codeText(long code) { return std::to_string(code); }

// ---- Web pages -----------------------------------------------------------------------

// The program's own help window, in place of the fakes' recorder, while alive.
class RealHelpWindow {
 public:
  RealHelpWindow() : previous_(vb::services().help) { install(vb::productionServices().help); }
  ~RealHelpWindow() {
    if (QTextBrowser* b = browser()) b->window()->close();
    install(previous_);
  }
  // The page the help window shows ("" when it is not open).
  static std::string page() {
    QTextBrowser* b = browser();
    return b ? b->source().fileName().toStdString() : std::string();
  }

 private:
  static void install(vb::HelpService* help) {
    vb::Services s = vb::services();
    s.help = help;
    vb::installServices(s);
  }
  static QTextBrowser* browser() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible())
        if (auto* b = w->findChild<QTextBrowser*>()) return b;
    return nullptr;
  }
  vb::HelpService* previous_;
};

// Fault: where the system had no launcher for web pages, the Web menu and
// the about box's link did nothing.
TEST_F(AppFlow, WithoutABrowserTheWebPagesShowInTheHelpWindow) {
  ASSERT_TRUE(startProgram());
  fmMain& m = vb::form<fmMain>();
  fakes.urls.launcher = false;
  user::RealModalWindows modals;
  RealHelpWindow help;

  user::chooseMenu(m.mnuWebCVFeedback);
  EXPECT_EQ(fakes.urls.urls, std::vector<std::string>{fctWebAddress(WebFeedbackPage)});
  EXPECT_EQ(RealHelpWindow::page(), WebFeedbackPage);

  bool about = false;
  user::whenModal<fmAbout>([&](fmAbout& a) {
    about = true;
    user::click(a.lbURL);
    EXPECT_EQ(RealHelpWindow::page(), WebHomePage);
    user::click(a.cmdOK);
  });
  user::chooseMenu(m.mnuHelpAbout);
  EXPECT_TRUE(about);

  // Neither a browser nor the page: the user is told why.
  std::filesystem::remove(program + "help/" + WebCostingPage);
  fakes.msgbox.expect(vb::vbExclamation, text(9104) + "\n" + fctWebAddress(WebCostingPage));
  user::chooseMenu(m.mnuWebOtherMf);
  EXPECT_EQ(RealHelpWindow::page(), WebHomePage);
}

#ifdef COOKVAULT_APP_HAS_LISTS

// ---- Menus opening windows --------------------------------------------------------

// The reference lists of the Maintenance menu, and the options reached from
// the Recipe menu through the recipe window.
TEST_F(AppFlow, MenusOpenTheListWindowsAndTheOptions) {
  ASSERT_TRUE(startProgram());
  fmMain& m = vb::form<fmMain>();
  const struct {
    vb::Menu fmMain::*menu;
    const char* form;
  } cases[] = {{&fmMain::mnuCategoryList, "fmCat"},
               {&fmMain::mnuUnitList, "fmUnit"},
               {&fmMain::mnuServings, "fmPort"},
               {&fmMain::mnuChef, "fmChef"},
               {&fmMain::mnuOptions, "fmOption"}};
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
  EXPECT_TRUE(vb::isLoaded<fmRecipe2>());
}

#endif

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

// A new recipe is created in the default language, or in the one chosen
// when the options ask for it, and opens in the editor.
TEST_F(AppFlow, NewRecipeIsCreatedInItsLanguageAndOpensTheEditor) {
  ASSERT_TRUE(startProgram());
  fmMain& m = vb::form<fmMain>();
  const struct {
    bool ask;
    long language;
  } cases[] = {{false, 1}, {true, 2}};
  long recipes = count("Recipe");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ask);
    gblnLanguageAsk = c.ask;  // as the options window leaves it
    if (c.ask) {
      fakes.modal.expect<fmLang>([&](fmLang& l) {
        l.sscmbLang.chooseRow(c.language - 1);
        l.cmdOK.click();
      });
    }
    const long before = glngCurrentRecipeCode;
    long edited = 0;
    fakes.modal.expect<fmEditRecipe>([&](fmEditRecipe& e) {
      edited = glngCurrentRecipeCode;
      EXPECT_EQ(count("Recipe"), recipes + 1);
      e.cmdCancel.click();
    });
    m.mnuAddRecipe.click();
    ++recipes;
    ASSERT_NE(edited, 0);
    EXPECT_NE(edited, before);
    EXPECT_EQ(vb::CLng(scalar("SELECT Language FROM Recipe WHERE Code = " + codeText(edited))), c.language);
    // Closing the editor wrote the (empty) ingredient words of the new recipe.
    EXPECT_FALSE(scalar("SELECT Ingredients FROM Recipe WHERE Code = " + codeText(edited)).isNull());
    EXPECT_EQ(vb::form<fmRecipe2>().ssList.Rows(), recipes);
  }
}

#ifdef COOKVAULT_APP_HAS_LISTS

// The editor reaches the list windows through the same hooks as the main
// window; a chef added there is offered by the editor at once.
TEST_F(AppFlow, AChefAddedFromTheEditorIsOfferedByIt) {
  ASSERT_TRUE(startProgram());
  long offered = -1;
  fakes.modal.expect<fmEditRecipe>([&](fmEditRecipe& e) {
    const long before = e.sscmbChef.Rows();
    fakes.modal.expect<fmChef>([&](fmChef& chefs) {
      fakes.modal.expect<fmEdit>([](fmEdit& name) {
        name.txEdit.setText("Julia");
        name.cmdOK.click();
      });
      chefs.cmdAdd.click();
      chefs.cmdOK.click();
    });
    e.cmdChef.click();
    offered = e.sscmbChef.Rows() - before;
    e.cmdCancel.click();
  });
  vb::form<fmMain>().mnuModifyRecipe.click();
  EXPECT_EQ(count("Source", "Source = 'Julia'"), 1);
  EXPECT_EQ(offered, 1);
}

#endif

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

#ifdef COOKVAULT_APP_HAS_BROWSER

// ---- Deleting ------------------------------------------------------------------------

// Deleting the basket takes its recipes with their lines and keywords; the
// lists and the counts follow.
TEST_F(AppFlow, DeletingTheBasketRemovesItsRecipesWithLinesAndKeywords) {
  ASSERT_TRUE(startProgram());
  fmMain& m = vb::form<fmMain>();
  fmRecipe2& r = vb::form<fmRecipe2>();
  fillBasket(2);
  std::vector<long> codes;
  auto rows = gdbRecipes.OpenRecordset("SELECT Code FROM Recipe WHERE Selected = Yes", jet::dbOpenSnapshot);
  for (; !rows.Eof(); rows.MoveNext()) codes.push_back(vb::CLng(rows.Fields(0).Value()));
  rows.Close();
  ASSERT_EQ(codes.size(), 2u);
  long keywords = 0;
  for (long code : codes) keywords += count("KeyDetails", "CodeRecipe = " + codeText(code));
  if (starter) {
    EXPECT_GT(keywords, 0);
  }

  fakes.modal.expect<fmProcess>([](fmProcess& p) {
    p.optProcess(1).click();  // the basket
    p.cmdOK.click();
  });
  fakes.msgbox.expect(vb::vbYesNo + vb::vbExclamation, text(2071)).answer(vb::vbYes);
  fakes.msgbox.expect(vb::vbInformation, text(1143));
  m.mnuDelRecipe.click();
  EXPECT_EQ(count("Recipe"), 10);
  for (long code : codes) {
    const std::string of = "CodeRecipe = " + codeText(code);
    EXPECT_EQ(count("Details", of), 0) << code;
    EXPECT_EQ(count("KeyDetails", of), 0) << code;
  }
  EXPECT_EQ(r.ssList.Rows(), 10);
  EXPECT_EQ(r.ssBasket.Rows(), 0);
  EXPECT_EQ(m.sbStatusBar.Panels(1).Text(), "10" + text(1289) + "/ 0" + text(1290));
}

// A copy is a new recipe on show, with the ingredient lines of the original
// (its keywords stay with the original).
TEST_F(AppFlow, CopyingShowsANewRecipeWithTheOriginalsLines) {
  ASSERT_TRUE(startProgram());
  fmMain& m = vb::form<fmMain>();
  const long original = glngCurrentRecipeCode;
  m.mnuCopyRecipe.click();
  const long copy = glngCurrentRecipeCode;
  ASSERT_NE(copy, original);
  EXPECT_EQ(count("Recipe"), 13);
  EXPECT_EQ(vb::form<fmRecipe2>().ssList.Rows(), 13);
  const long lines = count("Details", "CodeRecipe = " + codeText(original));
  EXPECT_GT(lines, 0);
  EXPECT_EQ(count("Details", "CodeRecipe = " + codeText(copy)), lines);
  EXPECT_EQ(vb::form<fmRecipe2>().ssIngredients.Rows(), lines);
}

#endif

#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_PRINTING)

// ---- Basket and preview --------------------------------------------------------------

TEST_F(AppFlow, PreviewOfTheBasketHasOnePagePerRecipe) {
  ASSERT_TRUE(startProgram());
  fmMain& m = vb::form<fmMain>();
  fmRecipe2& r = vb::form<fmRecipe2>();
  fillBasket(2);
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

// Print (no preview) of the current recipe sends one document to the
// printer and leaves no preview window behind.
TEST_F(AppFlow, PrintingTheCurrentRecipeSendsOneDocumentToThePrinter) {
  prn::test::FakePrinter printer;
  ASSERT_TRUE(startProgram());
  fakes.modal.expect<fmProcess>([](fmProcess& p) {
    p.optProcess(0).click();  // the recipe on show
    p.cmdOK.click();
  });
  vb::form<fmMain>().mnuPrint.click();
  ASSERT_EQ(printer.printed.size(), 1u);
  EXPECT_EQ(printer.printed[0].pages.size(), 1u);
  EXPECT_FALSE(vb::isLoaded<fmPreview>());
}

#endif

#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_LISTS) && defined(COOKVAULT_APP_HAS_PRINTING)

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

// The shopping panel of the recipe window: a new list, the current
// recipe's ingredients added to it, the list shown and previewed.
TEST_F(AppFlow, ARecipeAddedToANewShoppingListIsShownAndPreviewed) {
  ASSERT_TRUE(startProgram());
  fmRecipe2& r = vb::form<fmRecipe2>();
  vb::form<fmMain>().mnuShoppingList.click();
  ASSERT_TRUE(gblnShopPanel);
  fakes.modal.expect<fmEdit>([](fmEdit& e) {
    e.txEdit.setText("Weekend");
    e.cmdOK.click();
  });
  r.tlbarShop.clickButton("CreateShop");
  ASSERT_EQ(count("Shop", "Name = 'Weekend'"), 1);
  const long shop = vb::CLng(scalar("SELECT Code FROM Shop WHERE Name = 'Weekend'"));
  EXPECT_EQ(r.sscmbShopList.Columns(0).Text(), std::to_string(shop));

  fakes.msgbox.expect(vb::vbOKOnly, text(2171)).containing();
  r.tlbarShop.clickButton("AddToShop");
  const long items = count("Shopping", "Code = " + std::to_string(shop));
  EXPECT_GT(items, 0);

  long listed = -1;
  fakes.modal.expect<fmShop>([&](fmShop& f) {
    EXPECT_EQ(glngShopCode, shop);
    listed = f.ssShop.Rows();
    f.cmdOK.click();
  });
  r.tlbarShop.clickButton("ShowShop");
  EXPECT_EQ(listed, items);

  int pages = -1;
  fakes.modal.expect<fmPreview>([&](fmPreview& p) {
    pages = p.vsPrinter1.PageCount();
    p.Unload();
  });
  r.tlbarShop.clickButton("PrintShop");
  EXPECT_EQ(pages, 1);
}

#endif

}  // namespace
