// The main toolbar's commands.

#include <QAction>
#include <QTest>
#include <QToolBar>
#include <sqlite3.h>

#include "recipe_window_env.h"
#include "browser/fmSearch.h"
#include "shell/fmLang.h"
#include "data/texts.h"

using browser_test::RecipeWindow;

// Adds a second way to press a button. Most tests call clickButton on the toolbar object;
// clickToolButton goes through the Qt widget, as a user's click does.
class RecipeCommands : public RecipeWindow {
 protected:
  // A mouse click on the tool button of the toolbar button `key`.
  static void clickToolButton(vb::Toolbar& toolbar, const std::string& key) {
    const vb::Button& button = toolbar.Buttons(key);
    // The window has several toolbars and the Qt ones are not tied to their toolbar object by name
    // here, so the right one is recognised by its number of actions and by the tool tip at the
    // button's place.
    for (auto* bar : static_cast<QWidget*>(toolbar.Parent().nativeWindow())->findChildren<QToolBar*>()) {
      const auto actions = bar->actions();
      if (actions.size() != toolbar.buttonCount()) continue;
      // Index counts from 1 and Qt's list from 0. value() gives a null pointer outside the list,
      // which the next line checks.
      QAction* action = actions.value(button.Index() - 1);
      if (!action || action->toolTip() != QString::fromStdString(button.ToolTipText())) continue;
      QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton);
      return;
    }
    // Records a failure without stopping the test, so a missing button is reported even though
    // nothing was clicked.
    ADD_FAILURE() << "no tool button " << key;
  }
};

// The editor is reached through a link that the fixture records, so its opening shows up as a text
// with the recipe's code.
TEST_F(RecipeCommands, NewRecipeOpensTheEditorOnIt) {
  fmRecipe2& f = open();
  f.tlbarDetails.clickButton("NewRecipe");
  EXPECT_EQ(glngCurrentRecipeCode, 11);
  EXPECT_EQ(links.calls, (std::vector<std::string>{"editor 11"}));
  EXPECT_EQ(glngListCount, 1);
  // Lets waiting events run before the caption is read.
  vb::DoEvents();
  EXPECT_EQ(f.lbRecipeName.Caption(), fctGetText(2130));
}

TEST_F(RecipeCommands, NewRecipeAsksTheLanguageWhenSetTo) {
  fmRecipe2& f = open();
  gblnLanguageAsk = true;
  // The dialog is modal and opens inside subAddNewRecipe, so its answer has to be prepared before
  // the call. The handler plays the user: it chooses language 2 and closes the dialog.
  fakes.modal.expect<fmLang>([](fmLang& dialog) {
    glngRecipeLanguage = 2;
    dialog.Unload();
  });
  f.subAddNewRecipe();
  EXPECT_EQ(count("SELECT Count(*) FROM Recipe WHERE Language = 2"), 1);
}

TEST_F(RecipeCommands, FailedNewRecipeSaysSoAndKeepsTheCurrentRecipe) {
  addRecipe(11, "Soup");
  fmRecipe2& f = open();
  // The table is dropped after the window has loaded, so that the creation fails and not the
  // loading.
  gdbRecipes.Execute("DROP TABLE Details");
  fakes.msgbox.expect(vb::vbCritical, fctGetText(9150));
  f.subAddNewRecipe();
  EXPECT_EQ(glngCurrentRecipeCode, 11);
  EXPECT_EQ(gstrRecipeName, "Soup");
  EXPECT_TRUE(links.calls.empty());
}

// The copy becomes the current recipe at once, and the name, grid and list count must follow it.
TEST_F(RecipeCommands, CopyShowsTheCopy) {
  addRecipe(11, "Soup");
  addLine(11, "water", 1, 1);
  fmRecipe2& f = open();
  f.tlbarDetails.clickButton("CopyRecipe");
  EXPECT_EQ(glngCurrentRecipeCode, 12);
  EXPECT_EQ(f.lbRecipeName.Caption(), "Soup (Copy)");
  EXPECT_EQ(f.ssIngredients.Rows(), 1);
  EXPECT_EQ(glngListCount, 2);
}

// The disk refuses the third line of the copy: nothing of the copy stays,
// the user is told, and the window keeps the recipe it showed.
TEST_F(RecipeCommands, ACopyThatFailsPartwayLeavesNoHalfRecipe) {
  addRecipe(11, "Soup");
  for (long line = 1; line <= 4; ++line) addLine(11, "line " + std::to_string(line), 1, line);
  {
    // A separate connection puts the trigger into the database file, where it also applies to the
    // program's own connection. It is closed again before the window opens.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "Recipes.cmc").c_str(), &raw), SQLITE_OK);
    // The trigger counts the lines already stored for the new code: the first two pass, and the
    // third finds 2 and is aborted. Code 11 is exempt, so the source recipe is not affected.
    ASSERT_EQ(sqlite3_exec(raw,
                           "CREATE TRIGGER third_line_fails BEFORE INSERT ON Details "
                           "WHEN NEW.CodeRecipe <> 11 AND "
                           "(SELECT count(*) FROM Details WHERE CodeRecipe = NEW.CodeRecipe) >= 2 "
                           "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
  }
  fmRecipe2& f = open();
  ASSERT_EQ(glngCurrentRecipeCode, 11);
  fakes.msgbox.expect(vb::vbCritical, fctGetText(9151));
  clickToolButton(f.tlbarDetails, "CopyRecipe");
  EXPECT_EQ(count("SELECT Count(*) FROM Recipe"), 1);
  EXPECT_EQ(count("SELECT Count(*) FROM Details"), 4);
  // Checked apart from the total, as lines without a recipe would belong to whatever recipe got
  // that code next.
  EXPECT_EQ(count("SELECT Count(*) FROM Details WHERE CodeRecipe <> 11"), 0);
  EXPECT_EQ(glngCurrentRecipeCode, 11);
  EXPECT_EQ(f.lbRecipeName.Caption(), "Soup");
  EXPECT_EQ(f.ssList.Rows(), 1);
}

TEST_F(RecipeCommands, CopyWithoutRecipeAsksToChooseOne) {
  fmRecipe2& f = open();
  fakes.msgbox.expect(vb::vbInformation, fctGetText(1313));
  f.subTlBarCopyRecipe();
}

// Scope 1 means the recipe on show. The answers are queued in the order the command asks: scope,
// question, then the closing message. Afterwards the remaining recipe becomes current.
TEST_F(RecipeCommands, DeleteOneRecipe) {
  addRecipe(11, "Apple pie");
  addRecipe(12, "Bread", 4, vb::Variant::null(), vb::Variant::null(), true);
  fmRecipe2& f = open();
  ASSERT_EQ(glngCurrentRecipeCode, 11);
  answerScope(1);
  fakes.msgbox.expect(vb::vbYesNo + vb::vbExclamation, fctGetText(1142)).answer(vb::vbYes);
  fakes.msgbox.expect(vb::vbInformation, fctGetText(1143));
  f.tlbarDetails.clickButton("DeleteItem");
  EXPECT_EQ(count("SELECT Count(*) FROM Recipe"), 1);
  EXPECT_EQ(glngCurrentRecipeCode, 12);
  EXPECT_EQ(glngListCount, 1);
  // The name of the deleted recipe is kept in its own global, since the current name already
  // belongs to the next recipe.
  EXPECT_EQ(gstrProcessRecipeName, "Apple pie");
  EXPECT_EQ(status.status, "1 recipes / 1 in basket");
}

// There are two ways out. Scope 0 ends the command before the question, so no message is expected
// for it; with scope 1 the question comes and No ends it.
TEST_F(RecipeCommands, DeleteAnsweredNoOrCancelledDeletesNothing) {
  addRecipe(11, "Apple pie");
  fmRecipe2& f = open();
  answerScope(0);
  f.subTlBarDeleteItem();
  answerScope(1);
  fakes.msgbox.expect(vb::vbYesNo + vb::vbExclamation, fctGetText(1142)).answer(vb::vbNo);
  f.subTlBarDeleteItem();
  EXPECT_EQ(count("SELECT Count(*) FROM Recipe"), 1);
}

TEST_F(RecipeCommands, DeleteTheOnlyRecipeLeavesNoCurrentRecipe) {
  addRecipe(11, "Apple pie");
  fmRecipe2& f = open();
  answerScope(1);
  fakes.msgbox.expect(vb::vbYesNo + vb::vbExclamation, fctGetText(1142)).answer(vb::vbYes);
  fakes.msgbox.expect(vb::vbInformation, fctGetText(1143));
  f.subTlBarDeleteItem();
  // The current code must go back to 0. If it kept 11, later commands would work on a recipe that
  // is gone.
  EXPECT_EQ(glngCurrentRecipeCode, 0);
  EXPECT_EQ(glngListCount, 0);
  EXPECT_EQ(f.lbRecipeName.Caption(), "");
  // With an empty list the Delete key only says so.
  fakes.msgbox.expect(vb::vbInformation, fctGetText(1312));
  f.ssList.pressKey(46);
}

TEST_F(RecipeCommands, FailedDeleteSaysSoAndRecounts) {
  addRecipe(11, "Apple pie");
  fmRecipe2& f = open();
  // Without KeyDetails the deletion fails. The recipe must survive it, and the counts and current
  // recipe must still match the table.
  gdbRecipes.Execute("DROP TABLE KeyDetails");
  answerScope(1);
  fakes.msgbox.expect(vb::vbYesNo + vb::vbExclamation, fctGetText(1142)).answer(vb::vbYes);
  fakes.msgbox.expect(vb::vbCritical, fctGetText(9152));
  f.subTlBarDeleteItem();
  EXPECT_EQ(count("SELECT Count(*) FROM Recipe"), 1);
  EXPECT_EQ(glngListCount, 1);
  EXPECT_EQ(glngCurrentRecipeCode, 11);
}

// Scope 2 means the basket and has its own question, text 2071. The current recipe is among those
// deleted, so the one left over, Bread, has to take its place.
TEST_F(RecipeCommands, DeleteTheBasket) {
  addRecipe(11, "Apple pie", 4, vb::Variant::null(), vb::Variant::null(), true);
  addRecipe(12, "Bread");
  addRecipe(13, "Cake", 4, vb::Variant::null(), vb::Variant::null(), true);
  fmRecipe2& f = open();
  answerScope(2);
  fakes.msgbox.expect(vb::vbYesNo + vb::vbExclamation, fctGetText(2071)).answer(vb::vbYes);
  fakes.msgbox.expect(vb::vbInformation, fctGetText(1143));
  f.subTlBarDeleteItem();
  EXPECT_EQ(count("SELECT Count(*) FROM Recipe"), 1);
  EXPECT_EQ(glngListCount, 1);
  EXPECT_EQ(glngBasketCount, 0);
  EXPECT_EQ(glngCurrentRecipeCode, 12);
}

// At either end of the list the current recipe stays and a beep is given. With the sound off the
// count must stay at 2, although the command is refused just the same.
TEST_F(RecipeCommands, PreviousAndNextBeepAtTheEnds) {
  addRecipe(11, "Apple pie");
  addRecipe(12, "Bread");
  fmRecipe2& f = open();
  f.tlbarDetails.clickButton("PreviousRecipe");
  EXPECT_EQ(fakes.beeper.count, 1);
  EXPECT_EQ(glngCurrentRecipeCode, 11);
  f.tlbarDetails.clickButton("NextRecipe");
  EXPECT_EQ(glngCurrentRecipeCode, 12);
  EXPECT_EQ(f.lbRecipeName.Caption(), "Bread");
  f.tlbarDetails.clickButton("NextRecipe");
  EXPECT_EQ(fakes.beeper.count, 2);
  EXPECT_EQ(glngCurrentRecipeCode, 12);
  gblnSound = false;
  f.tlbarDetails.clickButton("NextRecipe");
  EXPECT_EQ(fakes.beeper.count, 2);
  f.tlbarDetails.clickButton("PreviousRecipe");
  EXPECT_EQ(glngCurrentRecipeCode, 11);
}

TEST_F(RecipeCommands, CtrlQCopiesTheRecipeOnShow) {
  addRecipe(11, "Apple pie");
  addRecipe(12, "Bread", 4, vb::Variant::null(), vb::Variant::null(), true);
  fmRecipe2& f = open();
  // Choosing the row in the basket makes Bread current while Apple pie is first in the list, so
  // the test shows that the copy follows the current recipe.
  f.ssBasket.clickRow(0);
  ASSERT_EQ(glngCurrentRecipeCode, 12);
  f.pressKey(81, 1 | 2);  // Ctrl+Shift+Q: nothing
  EXPECT_EQ(fakes.clipboard.content, "");
  // 81 is the Q key and 2 the mask for Ctrl. The copied text carries the name in capitals, which
  // is why "BREAD" is searched for.
  f.pressKey(81, 2);
  EXPECT_NE(fakes.clipboard.content.find("BREAD"), std::string::npos);
}

// The clipboard belongs to the user, so without a recipe it must not even be emptied.
TEST_F(RecipeCommands, CtrlQWithoutRecipeDoesNothing) {
  fmRecipe2& f = open();
  fakes.clipboard.content = "kept";
  f.pressKey(81, 2);
  EXPECT_EQ(fakes.clipboard.content, "kept");
}

TEST_F(RecipeCommands, SearchWindowOpenDisablesWhatChangesRecipes) {
  addRecipe(11, "Apple pie");
  fmRecipe2& f = open();
  f.tlbarDetails.clickButton("Search");
  EXPECT_TRUE(vb::isLoaded<fmSearch>());
  EXPECT_TRUE(gblnSearchOpen);
  const std::vector<std::string> enabledOpen = {"Search", "PreviousRecipe", "NextRecipe", "Sound", "CookvaultSite",
                                                "Help"};
  // Collects the enabled buttons in toolbar order. Buttons count from 1, and those without a key
  // are skipped because they are no commands.
  auto enabled = [&] {
    std::vector<std::string> keys;
    for (int i = 1; i <= f.tlbarDetails.buttonCount(); ++i) {
      const vb::Button& b = f.tlbarDetails.Buttons(i);
      if (!b.Key().empty() && b.Enabled()) keys.push_back(b.Key());
    }
    return keys;
  };
  EXPECT_EQ(enabled(), enabledOpen);
  // Resets the flag by hand and asks for a fresh evaluation: subToolBarControl derives the state
  // of the buttons from it. The three commands for ingredient lines remain off even then.
  gblnSearchOpen = false;
  f.subToolBarControl();
  const std::vector<std::string> all = enabled();
  EXPECT_EQ(all.size(), 17u);
  for (const char* key : {"InsertLine", "RemoveLine", "LinkUsda"})
    EXPECT_FALSE(f.tlbarDetails.Buttons(key).Enabled()) << key;
}

TEST_F(RecipeCommands, ShoppingCommandTwiceRestoresTheButton) {
  fmRecipe2& f = open();
  vb::Button& b = f.tlbarDetails.Buttons("Shopping");
  // Taken before the panel opens, as the frame must shrink by 735 to make room for it.
  const double frameHeight = f.fraRecipe2.Height();
  f.tlbarDetails.clickButton("Shopping");
  EXPECT_TRUE(gblnShopPanel);
  EXPECT_TRUE(f.fraShop.Visible());
  EXPECT_EQ(b.ToolTipText(), fctGetText(1541));
  EXPECT_EQ(b.Value(), vb::tbrPressed);
  EXPECT_EQ(f.fraRecipe2.Height(), frameHeight - 735);
  f.tlbarDetails.clickButton("Shopping");
  EXPECT_FALSE(gblnShopPanel);
  EXPECT_FALSE(f.fraShop.Visible());
  EXPECT_EQ(b.ToolTipText(), fctGetText(1540));
  EXPECT_EQ(b.Value(), vb::tbrUnpressed);
}

// The mode combines scope and command: scope 3 gives 21 for printing and 22 for the preview. With
// an empty basket the mode is still set, to 2, but the user gets a message.
TEST_F(RecipeCommands, PrintAndPreviewScopes) {
  addRecipe(11, "Apple pie");
  fmRecipe2& f = open();
  answerScope(3);
  f.tlbarDetails.clickButton("Print");
  EXPECT_EQ(gintPrintMode, 21);
  EXPECT_EQ(links.calls, (std::vector<std::string>{"print list 21"}));
  answerScope(3);
  f.tlbarDetails.clickButton("Preview");
  EXPECT_EQ(gintPrintMode, 22);
  answerScope(2);  // the basket is empty
  fakes.msgbox.expect(vb::vbOKOnly, fctGetText(1314));
  f.tlbarDetails.clickButton("Preview");
  EXPECT_EQ(gintPrintMode, 2);
}

// No message is expected either: the command ends silently, unlike copying without a recipe.
TEST_F(RecipeCommands, ModifyWithoutRecipeDoesNothing) {
  fmRecipe2& f = open();
  f.tlbarDetails.clickButton("ModifyItem");
  EXPECT_TRUE(links.calls.empty());
}

// A recipe exists but is not in the basket, so the message shows that sending works from the
// basket and not from the current recipe.
TEST_F(RecipeCommands, SendNeedsABasket) {
  addRecipe(11, "Apple pie");
  fmRecipe2& f = open();
  fakes.msgbox.expect(vb::vbInformation, fctGetText(1315) + "\r\r" + fctGetText(1316));
  f.tlbarDetails.clickButton("SendEmail");
  EXPECT_TRUE(links.calls.empty());
}

TEST_F(RecipeCommands, HelpButtonsOpenTheirTopics) {
  // Set before the window loads, so that it opens with the shop panel whose help button is pressed
  // below.
  gblnShopPanel = true;
  fmRecipe2& f = open();
  f.tlbarDetails.clickButton("Help");
  EXPECT_EQ(fakes.help.lastContext(), 125);
  f.tlbBasket.clickButton("BasketHelp");
  EXPECT_EQ(fakes.help.lastContext(), 126);
  f.tlbarShop.clickButton("HelpShop");
  EXPECT_EQ(fakes.help.lastContext(), 90);
}

// One missing server is enough for the message, here the outgoing one.
TEST_F(RecipeCommands, ReceiveNeedsTheMailSettings) {
  fmRecipe2& f = open();
  gstrPOPServer = "pop.example.org";
  gstrSmtpServer.clear();
  fakes.msgbox.expect(vb::vbExclamation, fctGetText(1373) + "\r" + fctGetText(1374));
  f.tlbarDetails.clickButton("CheckEmail");
  // The setting is global and outlives the window, so the test clears it.
  gstrPOPServer.clear();
}
