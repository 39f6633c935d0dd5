// The recipe window and the editor driven through their widgets, as a user
// does: mouse clicks on grid cells, row headers, tabs and toolbar buttons,
// typed keys, modal windows ended through their own buttons. Each flow
// checks the database afterwards: the recipe that changed, and no other.

#include "app_env.h"
#include "data/globals.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "user_input.h"
#ifdef COOKVAULT_APP_HAS_BROWSER
#include "browser/fmRecipe2.h"
#endif
#ifdef COOKVAULT_APP_HAS_EDITOR
#include "editor/fmEditRecipe.h"
#include "editor/fmPicture.h"
#endif
#ifdef COOKVAULT_APP_HAS_LISTS
#include "lists/fmCat.h"
#include "lists/fmEdit.h"
#include "lists/fmReferenceList.h"
#endif
#ifdef COOKVAULT_APP_HAS_PRINTING
#include "platform/print/testing.h"
#include "printing/fmPreview.h"
#endif
#include <sqlite3.h>

#include <QListWidget>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <map>

#include "browser/fmSearch.h"
#include "data/texts.h"
#include "shell/fmLang.h"
#include "shell/fmMain.h"
#include "shell/fmProcess.h"

namespace {

// Runs SQL on the database file past the program (a test's own set-up).
[[maybe_unused]] bool rawSql(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  const bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EDITOR)

class UserPath : public AppFlow {
 protected:
  void SetUp() override {
    AppFlow::SetUp();
    if (!starter) GTEST_SKIP() << "needs the starter database";
    ASSERT_TRUE(startProgram());
    before = snapshot();
  }
  fmRecipe2& recipes() { return vb::form<fmRecipe2>(); }
  long codeOf(const std::string& name) {
    return vb::CLng(scalar("SELECT Code FROM Recipe WHERE Name = " + quoted(name)));
  }
  static std::string quoted(const std::string& s) { return "'" + s + "'"; }
  // The display row of a recipe in a list grid.
  static long rowOf(vb::DataGrid& grid, const std::string& name) {
    for (long r = 0; r < grid.Rows(); ++r)
      if (grid.cellDisplay(r, 1) == name) return r;
    ADD_FAILURE() << name << " is not in " << grid.Name();
    return 0;
  }
  // The user clicks the recipe in the list.
  long choose(const std::string& name) {
    user::clickCell(recipes().ssList, rowOf(recipes().ssList, name), 1);
    EXPECT_EQ(recipes().lbRecipeName.Caption(), name);
    return codeOf(name);
  }
  // Every recipe's columns as one text per recipe.
  std::map<long, std::string> snapshot() {
    std::map<long, std::string> rows;
    auto rs = gdbRecipes.OpenRecordset(
        "SELECT Code, Name, Category, PortionValue, PortionUnit, Note, Picture, SourceNum, PreparationTime, "
        "CookingTime FROM Recipe",
        jet::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
      std::string row;
      for (int i = 1; i < 10; ++i) row += (rs.Fields(i).Value().isNull() ? "<null>" : vb::CStr(rs.Fields(i).Value())) + "|";
      rows[vb::CLng(rs.Fields(0).Value())] = row;
    }
    return rows;
  }
  // No recipe but `changed` differs from the start of the test.
  void expectOnlyChanged(long changed) {
    const auto now = snapshot();
    for (const auto& [code, row] : before) {
      if (code == changed) continue;
      auto it = now.find(code);
      EXPECT_TRUE(it != now.end() && it->second == row) << "recipe " << code << " changed: " << row << " -> "
                                                        << (it == now.end() ? "gone" : it->second);
    }
  }
  std::string column(long code, const std::string& name) {
    const vb::Variant v = scalar("SELECT " + name + " FROM Recipe WHERE Code = " + std::to_string(code));
    return v.isNull() ? "<null>" : vb::CStr(v);
  }
  // Opens the editor with the toolbar's Modify button; `edit` runs inside
  // it and must close it.
  void modify(std::function<void(fmEditRecipe&)> edit) {
    bool ran = false;
    user::whenModal<fmEditRecipe>([&](fmEditRecipe& e) {
      ran = true;
      edit(e);
    });
    user::clickToolbarButton(recipes().tlbarDetails, "ModifyItem");
    EXPECT_TRUE(ran);
    EXPECT_FALSE(vb::isLoaded<fmEditRecipe>());
  }
  // The editor's line grid of a tab: its rows as "position:qty:name".
  std::vector<std::string> lines(long code) {
    std::vector<std::string> out;
    auto rs = gdbRecipes.OpenRecordset(
        "SELECT Position, Name FROM Details WHERE CodeRecipe = " + std::to_string(code) + " ORDER BY Position",
        jet::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
      out.push_back(rs.Fields(1).Value().isNull() ? std::string() : vb::CStr(rs.Fields(1).Value()));
    return out;
  }
  long otherLines(long code) { return count("Details", "CodeRecipe <> " + std::to_string(code)); }
  // Replaces the text of a box as a user does: click, select the text with
  // Home and Shift+End, type, Enter.
  static void retype(vb::Control& box, const std::string& text) {
    user::click(box);
    user::key(Qt::Key_Home);
    user::key(Qt::Key_End, Qt::ShiftModifier);
    user::type(text);
    user::key(Qt::Key_Return);
  }
  // The picture chooser: picks `file` from the folder shown, then OK.
  static void choosePicture(fmEditRecipe& e, const std::string& folder, const std::string& file) {
    user::whenModal<fmPicture>([&](fmPicture& p) {
      if (!folder.empty()) p.Dir1.setPath(folder);
      int index = -1;
      for (int i = 0; i < p.fileMDB.ListCount(); ++i)
        if (p.fileMDB.List(i) == file) index = i;
      ASSERT_GE(index, 0) << file;
      user::clickListItem(p.fileMDB, index);
      user::click(p.cmdOK);
    });
    user::click(e.cmdPictureName);
  }

  user::RealModalWindows modals;
  std::map<long, std::string> before;
};

// Fault: after the picture chooser the editor wrote into the first recipe
// of the list, and the recipe window switched to it.
TEST_F(UserPath, TheEditorWritesOnlyIntoTheRecipeItWasOpenedFor) {
  const long lentil = choose("Lentil soup");
  modify([&](fmEditRecipe& e) {
    user::clickTab(e.tabDetails, 4);
    choosePicture(e, "", "crepes.png");
    user::clickTab(e.tabDetails, 1);
    retype(e.txPreparationTime, "77 min");
    EXPECT_EQ(glngCurrentRecipeCode, lentil);
    EXPECT_EQ(recipes().lbRecipeName.Caption(), "Lentil soup");
    user::click(e.cmdCancel);
  });
  EXPECT_EQ(column(lentil, "PreparationTime"), "77 min");
  EXPECT_EQ(column(lentil, "Picture"), "crepes.png");
  EXPECT_EQ(column(lentil, "Name"), "Lentil soup");
  expectOnlyChanged(lentil);
  EXPECT_EQ(glngCurrentRecipeCode, lentil);
  EXPECT_EQ(recipes().lbRecipeName.Caption(), "Lentil soup");
  EXPECT_EQ(recipes().ssList.cellDisplay(recipes().ssList.Row(), 1), "Lentil soup");
}

// Fault: opening the search window and closing the preview switched the
// recipe window to the first recipe.
TEST_F(UserPath, SearchAndPreviewLeaveTheChosenRecipeOnShow) {
  const long lentil = choose("Lentil soup");
  auto onShow = [&](const char* step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(glngCurrentRecipeCode, lentil);
    EXPECT_EQ(recipes().lbRecipeName.Caption(), "Lentil soup");
    EXPECT_EQ(recipes().ssList.cellDisplay(recipes().ssList.Row(), 1), "Lentil soup");
  };
#ifdef COOKVAULT_APP_HAS_PRINTING
  user::whenModal<fmProcess>([&](fmProcess& p) {
    user::click(p.optProcess(0));
    user::click(p.cmdOK);
  });
  bool previewed = false;
  user::whenModal<fmPreview>([&](fmPreview& p) {
    previewed = true;
    user::clickToolbarButton(p.tlBarList, "Close");
  });
  user::clickToolbarButton(recipes().tlbarDetails, "Preview");
  EXPECT_TRUE(previewed);
  onShow("preview closed");
#endif
  user::clickToolbarButton(recipes().tlbarDetails, "Search");
  ASSERT_TRUE(vb::isLoaded<fmSearch>());
  onShow("search open");
  user::click(vb::form<fmSearch>().cmdExit);
  onShow("search closed");
}

// Fault: a click on a row header did not make the row current, and Remove
// deleted the line highlighted before.
TEST_F(UserPath, ARowHeaderClickMakesTheLineCurrentForRemove) {
  const long code = choose("Lentil soup");
  const std::vector<std::string> was = lines(code);
  ASSERT_GE(was.size(), 3u);
  const long others = otherLines(code);
  modify([&](fmEditRecipe& e) {
    user::clickTab(e.tabDetails, 2);
    user::clickCell(e.ssItem, 0, 4);
    const long last = e.ssItem.Rows() - 1;
    user::clickRowHeader(e.ssItem, last);
    EXPECT_EQ(e.ssItem.Row(), last);
    user::clickToolbarButton(e.tlbarItem, "RemoveLine");
    user::click(e.cmdCancel);
  });
  std::vector<std::string> expected = was;
  expected.pop_back();
  EXPECT_EQ(lines(code), expected);
  EXPECT_EQ(otherLines(code), others);
  expectOnlyChanged(code);
}

// Fault: Insert re-read the lines without writing the cell being typed.
TEST_F(UserPath, InsertWritesTheCellBeingTypedFirst) {
  const long code = choose("Lentil soup");
  const std::vector<std::string> was = lines(code);
  modify([&](fmEditRecipe& e) {
    user::clickTab(e.tabDetails, 2);
    user::clickCell(e.ssItem, 1, 4);
    user::type("smoked paprika");
    user::clickToolbarButton(e.tlbarItem, "InsertLine");
    user::click(e.cmdCancel);
  });
  std::vector<std::string> expected = was;
  expected[1] = "smoked paprika";
  expected.insert(expected.begin() + 1, "");
  EXPECT_EQ(lines(code), expected);
  expectOnlyChanged(code);
}

// Fault: leaving the picture-name box stored its placeholder over the name
// of a missing file, or into a recipe without a picture.
TEST_F(UserPath, LeavingThePictureBoxKeepsTheStoredName) {
  gdbRecipes.Execute("UPDATE Recipe SET Picture = 'gone.jpg' WHERE Name = 'Lentil soup'");
  before = snapshot();
  for (const char* name : {"Lentil soup", "Guacamole"}) {
    SCOPED_TRACE(name);
    const long code = choose(name);
    modify([&](fmEditRecipe& e) {
      user::clickTab(e.tabDetails, 4);
      EXPECT_EQ(e.txPictureName.Text(), text(1279));
      user::click(e.txPictureName);
      user::key(Qt::Key_Return);
      user::clickTab(e.tabDetails, 1);
      user::click(e.txCookingTime);
      user::click(e.cmdCancel);
    });
    (void)code;
  }
  expectOnlyChanged(-1);
}

// Fault: a picture chosen outside Photos/ was stored by its bare name and
// never shown again. It is copied into Photos/, under a new name when one
// of that name is there.
TEST_F(UserPath, APictureFromElsewhereIsCopiedIntoPhotos) {
  namespace fs = std::filesystem;
  const std::string elsewhere = temp.path().string() + "/elsewhere/";
  fs::create_directories(elsewhere);
  fs::copy_file(program + "Photos/crepes.png", elsewhere + "soup.png");
  fs::copy_file(program + "Photos/crepes.png", elsewhere + "crepes.png");
  const struct {
    const char* recipe;
    const char* file;
    const char* stored;
  } cases[] = {{"Lentil soup", "soup.png", "soup.png"}, {"Guacamole", "crepes.png", "crepes-2.png"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.recipe);
    const long code = choose(c.recipe);
    modify([&](fmEditRecipe& e) {
      user::clickTab(e.tabDetails, 4);
      choosePicture(e, elsewhere, c.file);
      EXPECT_EQ(e.txPictureName.Text(), c.stored);
      user::click(e.cmdCancel);
    });
    EXPECT_EQ(column(code, "Picture"), c.stored);
    EXPECT_TRUE(fs::exists(program + "Photos/" + c.stored));
    // The recipe window shows it from there.
    EXPECT_FALSE(recipes().imgView.Picture().isNone());
  }
}

// Fault: a full path typed into the file box was put after the folder shown
// and refused as "could not be copied"; so was the path chosen last, which
// the box shows at the next opening.
TEST_F(UserPath, APathTypedIntoThePictureChooserIsTakenAsTyped) {
  namespace fs = std::filesystem;
  const std::string elsewhere = temp.path().string() + "/elsewhere/";
  fs::create_directories(elsewhere);
  fs::copy_file(program + "Photos/crepes.png", elsewhere + "soup.png");
  const long lentil = choose("Lentil soup");
  modify([&](fmEditRecipe& e) {
    user::clickTab(e.tabDetails, 4);
    user::whenModal<fmPicture>([&](fmPicture& p) {
      EXPECT_EQ(p.txDbName.Text(), "");
      user::click(p.txDbName);
      user::type(elsewhere + "soup.png");
      user::click(p.cmdOK);
    });
    user::click(e.cmdPictureName);
    EXPECT_EQ(e.txPictureName.Text(), "soup.png");
    user::click(e.cmdCancel);
  });
  EXPECT_EQ(column(lentil, "Picture"), "soup.png");
  EXPECT_TRUE(fs::exists(program + "Photos/soup.png"));
  before = snapshot();

  const long guacamole = choose("Guacamole");
  modify([&](fmEditRecipe& e) {
    user::clickTab(e.tabDetails, 4);
    user::whenModal<fmPicture>([&](fmPicture& p) {
      EXPECT_EQ(p.txDbName.Text(), elsewhere + "soup.png");
      user::click(p.cmdOK);
    });
    user::click(e.cmdPictureName);
    user::click(e.cmdCancel);
  });
  // Copied once more, beside the first copy.
  EXPECT_EQ(column(guacamole, "Picture"), "soup-2.png");
  EXPECT_TRUE(fs::exists(program + "Photos/soup-2.png"));
  expectOnlyChanged(guacamole);
}

// Fault: a click on a folder the list shows only in part scrolled the list,
// so the double-click that followed opened the folder beside it.
TEST_F(UserPath, AClickInThePictureChooserLeavesTheFolderUnderTheMouse) {
  namespace fs = std::filesystem;
  for (int i = 0; i < 30; ++i) fs::create_directories(program + "Photos/album" + std::to_string(100 + i));
  choose("Lentil soup");
  modify([&](fmEditRecipe& e) {
    user::clickTab(e.tabDetails, 4);
    user::whenModal<fmPicture>([&](fmPicture& p) {
      auto* list = qobject_cast<QListWidget*>(user::widgetOf(p.Dir1));
      ASSERT_TRUE(list);
      const QRect shown = list->viewport()->rect();
      // The last row the list shows, cut off by its lower edge.
      QListWidgetItem* cut = nullptr;
      for (int i = 0; i < list->count(); ++i) {
        const QRect r = list->visualItemRect(list->item(i));
        if (r.intersects(shown) && !shown.contains(r)) cut = list->item(i);
      }
      ASSERT_TRUE(cut) << "the folder list does not scroll";
      const QRect visible = list->visualItemRect(cut).intersected(shown);
      const QPoint at(visible.center().x(), visible.top() + 1);
      const std::string folder = fs::path(program + "Photos/").lexically_normal().string() +
                                 cut->text().trimmed().toStdString();
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
      user::settle();
      EXPECT_EQ(list->itemAt(at), cut);
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
      user::settle();
      EXPECT_EQ(p.Dir1.Path(), folder);
      user::click(p.cmdCancel);
    });
    user::click(e.cmdPictureName);
    user::click(e.cmdCancel);
  });
  expectOnlyChanged(-1);
}

// Fault: after a rename in the editor the recipe window came back to the
// former row index, which now holds another recipe.
TEST_F(UserPath, AfterModifyOrNewTheWindowShowsTheEditedRecipe) {
  const long lentil = choose("Lentil soup");
  modify([&](fmEditRecipe& e) {
    retype(e.txRecipeName, "Zucchini soup");
    user::click(e.cmdCancel);
  });
  EXPECT_EQ(glngCurrentRecipeCode, lentil);
  EXPECT_EQ(recipes().lbRecipeName.Caption(), "Zucchini soup");
  EXPECT_EQ(recipes().ssList.cellDisplay(recipes().ssList.Row(), 1), "Zucchini soup");
  expectOnlyChanged(lentil);

  bool ran = false;
  long created = 0;
  user::whenModal<fmEditRecipe>([&](fmEditRecipe& e) {
    ran = true;
    created = e.recipeCode();
    retype(e.txRecipeName, "Apple pie");
    user::click(e.cmdCancel);
  });
  user::clickToolbarButton(recipes().tlbarDetails, "NewRecipe");
  ASSERT_TRUE(ran);
  EXPECT_EQ(glngCurrentRecipeCode, created);
  EXPECT_EQ(recipes().lbRecipeName.Caption(), "Apple pie");
  EXPECT_EQ(recipes().ssList.cellDisplay(recipes().ssList.Row(), 1), "Apple pie");
}

// Cancel in the new-recipe language dialog says that the default language
// will be used and goes on with it.
TEST_F(UserPath, CancelInTheLanguageDialogGoesOnInTheDefaultLanguage) {
  gblnLanguageAsk = true;
  glngDefaultLanguage = 2;
  const long recipesBefore = count("Recipe");
  bool asked = false;
  user::whenModal<fmLang>([&](fmLang& l) {
    asked = true;
    user::click(l.cmdCancel);
  });
  fakes.msgbox.expect(0, "The default language will be selected");
  long created = 0;
  user::whenModal<fmEditRecipe>([&](fmEditRecipe& e) {
    created = e.recipeCode();
    EXPECT_EQ(e.lbLanguageVal.Caption(), vb::CStr(scalar("SELECT Language FROM Language WHERE Code = 2")));
    user::click(e.cmdCancel);
  });
  user::clickToolbarButton(recipes().tlbarDetails, "NewRecipe");
  EXPECT_TRUE(asked);
  EXPECT_EQ(count("Recipe"), recipesBefore + 1);
  ASSERT_NE(created, 0);
  EXPECT_EQ(column(created, "Language"), "2");
  EXPECT_TRUE(gblnLanguageAsk);
  expectOnlyChanged(created);
}

// Fault: the per-serving nutrients followed the servings box although every
// amount scales with it.
TEST_F(UserPath, NutrientsOfOneServingStayWhenTheServingsChange) {
  const long code = choose("Banana bread");
  user::clickTab(recipes().tabProcNutr, 2);
  const std::string calories = recipes().lbCalories(0).Caption();
  ASSERT_NE(calories, "0");
  const std::string bananas = recipes().ssIngredients.cellDisplay(0, 0);
  for (const char* servings : {"8", "4", "10"}) {
    SCOPED_TRACE(servings);
    retype(recipes().txPortionV, servings);
    EXPECT_EQ(column(code, "PortionValue"), servings);
    EXPECT_EQ(recipes().lbCalories(0).Caption(), calories);
    // Shown again from the list, the recipe has the same figures.
    choose("Guacamole");
    choose("Banana bread");
    EXPECT_EQ(recipes().lbCalories(0).Caption(), calories);
  }
  EXPECT_EQ(recipes().ssIngredients.cellDisplay(0, 0), bananas);
}

// Fault: a recipe whose chef or portion unit the database lacks (a received
// one keeps the sender's chef number) was not shown: the window kept the
// recipe before, Modify opened an empty editor, and Delete and Print acted
// on a recipe the user could not see.
TEST_F(UserPath, ARecipeWhoseChefAndPortionUnitAreMissingIsShownEditedPrintedAndDeleted) {
  gdbRecipes.Execute("UPDATE Recipe SET SourceNum = 77, PortionUnit = 77 WHERE Name = 'Lentil soup'");
  before = snapshot();
  choose("Guacamole");
  const long lentil = choose("Lentil soup");
  EXPECT_EQ(glngCurrentRecipeCode, lentil);
  EXPECT_EQ(recipes().lblCatValue.Caption(), "Soups");
  EXPECT_EQ(recipes().lbSourceValue.Caption(), "");
  EXPECT_EQ(recipes().lbPortionU.Caption(), "");
  EXPECT_EQ(recipes().ssIngredients.Rows(), static_cast<long>(lines(lentil).size()));

  modify([&](fmEditRecipe& e) {
    EXPECT_EQ(e.txRecipeName.Text(), "Lentil soup");
    EXPECT_EQ(e.sscmbCategory.Text(), "Soups");
    EXPECT_EQ(e.sscmbChef.Text(), "");
    EXPECT_EQ(e.sscmbServe.Text(), "");
    retype(e.txPreparationTime, "5 min");
    user::click(e.cmdCancel);
  });
  EXPECT_EQ(column(lentil, "PreparationTime"), "5 min");
  EXPECT_EQ(column(lentil, "SourceNum"), "77");
  expectOnlyChanged(lentil);
  EXPECT_EQ(recipes().lbRecipeName.Caption(), "Lentil soup");

#ifdef COOKVAULT_APP_HAS_PRINTING
  prn::test::FakePrinter printer;
  user::whenModal<fmProcess>([&](fmProcess& p) {
    user::click(p.optProcess(0));
    user::click(p.cmdOK);
  });
  user::clickToolbarButton(recipes().tlbarDetails, "Print");
  ASSERT_EQ(printer.printed.size(), 1u);
  EXPECT_TRUE(printer.printed[0].pages[0].contains("Lentil soup"));
  EXPECT_FALSE(printer.printed[0].pages[0].contains("Guacamole"));
#endif

  user::whenModal<fmProcess>([&](fmProcess& p) {
    user::click(p.optProcess(0));
    user::click(p.cmdOK);
  });
  fakes.msgbox.expect(vb::vbYesNo + vb::vbExclamation, text(1142)).answer(vb::vbYes);
  fakes.msgbox.expect(vb::vbInformation, text(1143));
  user::clickToolbarButton(recipes().tlbarDetails, "DeleteItem");
  EXPECT_EQ(count("Recipe", "Code = " + std::to_string(lentil)), 0);
  EXPECT_EQ(count("Recipe"), static_cast<long>(before.size()) - 1);
  EXPECT_EQ(count("Recipe", "Name = 'Guacamole'"), 1);
}

#ifdef COOKVAULT_APP_HAS_LISTS

// The chef window (Maintenance > Chefs) through its own buttons: selects the
// chefs by name (a click, then Ctrl+clicks), merges them into `into`, OK.
void mergeChefs(const std::vector<std::string>& chefs, const std::string& into) {
  bool ran = false;
  user::whenModal<fmChef>([&](fmChef& f) {
    ran = true;
    for (std::size_t i = 0; i < chefs.size(); ++i) {
      long row = -1;
      for (long r = 0; r < f.ssChef.Rows(); ++r)
        if (f.ssChef.cellDisplay(r, 1) == chefs[i]) row = r;
      ASSERT_GE(row, 0) << chefs[i];
      user::clickCell(f.ssChef, row, 1, i == 0 ? Qt::NoModifier : Qt::ControlModifier);
    }
    user::whenModal<fmEdit>([&](fmEdit& name) {
      user::click(name.txEdit);
      user::type(into);
      user::click(name.cmdOK);
    });
    user::click(f.cmdMerge);
    user::click(f.cmdOK);
  });
  vb::form<fmMain>().mnuChef.click();
  EXPECT_TRUE(ran);
}

// Selects the row of `name` in a list window's grid (a click; Ctrl+click
// adds to the selection).
void selectRow(vb::DataGrid& grid, int nameColumn, const std::string& name, bool add = false) {
  long row = -1;
  for (long r = 0; r < grid.Rows(); ++r)
    if (grid.cellDisplay(r, nameColumn) == name) row = r;
  ASSERT_GE(row, 0) << name << " is not in " << grid.Name();
  user::clickCell(grid, row, nameColumn, add ? Qt::ControlModifier : Qt::NoModifier);
}

// Answers the name dialog with `name` in place of the text it shows.
void answerName(const std::string& name) {
  user::whenModal<fmEdit>([name](fmEdit& dialog) {
    user::click(dialog.txEdit);
    user::key(Qt::Key_Home);
    user::key(Qt::Key_End, Qt::ShiftModifier);
    user::type(name);
    user::click(dialog.cmdOK);
  });
}

// Fault: after a rename or a merge in a list window of the Maintenance menu
// the recipe on show kept the former, even deleted, names.
TEST_F(UserPath, TheRecipeOnShowTakesTheNamesTheMaintenanceMenuGives) {
  const long lentil = choose("Lentil soup");
  fmMain& main = vb::form<fmMain>();
  auto inChefs = [&](std::function<void(fmChef&)> act) {
    bool ran = false;
    user::whenModal<fmChef>([&](fmChef& f) {
      ran = true;
      act(f);
      user::click(f.cmdOK);
    });
    user::chooseMenu(main.mnuChef);
    EXPECT_TRUE(ran);
  };

  inChefs([&](fmChef& f) {
    selectRow(f.ssChef, 1, "Cookvault");
    answerName("Grandma");
    user::click(f.cmdModify);
  });
  EXPECT_EQ(recipes().lbSourceValue.Caption(), "Grandma");

  bool renamed = false;
  user::whenModal<fmCat>([&](fmCat& f) {
    renamed = true;
    selectRow(f.ssCategory, 0, "Soups");
    answerName("Potages");
    user::click(f.cmdModify);
    user::click(f.cmdOK);
  });
  user::chooseMenu(main.mnuCategoryList);
  EXPECT_TRUE(renamed);
  EXPECT_EQ(recipes().lblCatValue.Caption(), "Potages");

  fakes.msgbox.expect(vb::vbYesNo, text(1404)).answer(vb::vbYes);
  fakes.msgbox.expect(vb::vbOKOnly, text(1405) + " \"Ann\"");
  inChefs([&](fmChef& f) {
    selectRow(f.ssChef, 1, "Grandma");
    selectRow(f.ssChef, 1, "Personal", true);
    answerName("Ann");
    user::click(f.cmdMerge);
  });
  EXPECT_EQ(recipes().lbSourceValue.Caption(), "Ann");
  EXPECT_EQ(column(lentil, "SourceNum"), vb::CStr(scalar("SELECT SourceNum FROM Source WHERE Source = 'Ann'")));
  EXPECT_EQ(count("Category", "Name = 'Potages'"), 1);
  EXPECT_EQ(glngCurrentRecipeCode, lentil);
}

// The texts of one column of a grid, sorted.
std::vector<std::string> namesIn(vb::DataGrid& grid, int column) {
  std::vector<std::string> names;
  for (long r = 0; r < grid.Rows(); ++r) names.push_back(grid.cellDisplay(r, column));
  std::sort(names.begin(), names.end());
  return names;
}

// Fault: the open search window kept listing renamed, merged-away and
// deleted chefs and categories after the Maintenance menu changed them.
TEST_F(UserPath, TheOpenSearchWindowTakesTheNamesTheMaintenanceMenuGives) {
  gdbRecipes.Execute("INSERT INTO Source (SourceNum, Source, Selected) VALUES (2, 'Bob', True)");
  gdbRecipes.Execute("UPDATE Recipe SET SourceNum = 1 WHERE Name = 'Guacamole' OR Name = 'Lentil soup'");
  gdbRecipes.Execute("UPDATE Recipe SET SourceNum = 2 WHERE Name = 'Quiche lorraine'");
  fmMain& main = vb::form<fmMain>();
  user::clickToolbarButton(recipes().tlbarDetails, "Search");
  ASSERT_TRUE(vb::isLoaded<fmSearch>());
  fmSearch& s = vb::form<fmSearch>();
  user::clickTab(s.tbsSearch, 3);
  user::clickCell(s.ssChef, rowOf(s.ssChef, "Personal"), 1);
  EXPECT_EQ(recipes().ssList.Rows(), 10);

  fakes.msgbox.expect(vb::vbYesNo, text(1404)).answer(vb::vbYes);
  fakes.msgbox.expect(vb::vbOKOnly, text(1405) + " \"Grandma\"");
  bool chefs = false;
  user::whenModal<fmChef>([&](fmChef& f) {
    chefs = true;
    selectRow(f.ssChef, 1, "Personal");
    answerName("Grandma");
    user::click(f.cmdModify);
    selectRow(f.ssChef, 1, "Grandma");
    selectRow(f.ssChef, 1, "Bob", true);
    answerName("Grandma");
    user::click(f.cmdMerge);
    user::click(f.cmdOK);
  });
  user::chooseMenu(main.mnuChef);
  ASSERT_TRUE(chefs);
  EXPECT_EQ(namesIn(s.ssChef, 1), (std::vector<std::string>{"Cookvault", "Grandma"}));
  // She stays the current row with her tick off; Bob's recipe, now hers,
  // leaves the list.
  EXPECT_EQ(s.ssChef.cellDisplay(s.ssChef.Row(), 1), "Grandma");
  EXPECT_EQ(s.ssChef.cellDisplay(rowOf(s.ssChef, "Grandma"), 0), "0");
  EXPECT_EQ(recipes().ssList.Rows(), 9);

  // Only the renamed chef's recipes.
  user::clickCell(s.ssChef, rowOf(s.ssChef, "Cookvault"), 1);
  user::clickCell(s.ssChef, rowOf(s.ssChef, "Grandma"), 1);
  EXPECT_EQ(namesIn(recipes().ssList, 1),
            (std::vector<std::string>{"Guacamole", "Lentil soup", "Quiche lorraine"}));
  EXPECT_EQ(count("Source", "Source = 'Grandma' AND Selected"), 1);

  fakes.msgbox.expect(vb::vbYesNo, vb::RTrim(text(1402)) + " \"Beverages\"?").answer(vb::vbYes);
  bool categories = false;
  user::whenModal<fmCat>([&](fmCat& f) {
    categories = true;
    selectRow(f.ssCategory, 0, "Soups");
    answerName("Potages");
    user::click(f.cmdModify);
    selectRow(f.ssCategory, 0, "Beverages");
    user::click(f.cmdDelete);
    user::click(f.cmdOK);
  });
  user::chooseMenu(main.mnuCategoryList);
  ASSERT_TRUE(categories);
  const std::vector<std::string> listed = namesIn(s.ssCategory, 2);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), "Potages"), 1);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), "Soups"), 0);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), "Beverages"), 0);

  user::clickTab(s.tbsSearch, 2);
  user::click(s.ChkCategory);
  retype(s.txCat(0), "Potages");
  EXPECT_EQ(namesIn(s.ssCategory, 2), std::vector<std::string>{"Potages"});
  EXPECT_EQ(namesIn(recipes().ssList, 1), std::vector<std::string>{"Lentil soup"});
}

// Merge deletes every chef merged away, chef 0 too; the editor that opened
// the chef window shows no merged-away name. A new recipe, whose default chef
// is not in the list, gets chef 0, whose row comes back with it.
TEST_F(UserPath, MergeDeletesChefZeroAndANewRecipeBringsItBack) {
  const long lentil = choose("Lentil soup");
  fakes.msgbox.expect(vb::vbYesNo, text(1404)).answer(vb::vbYes);
  fakes.msgbox.expect(vb::vbOKOnly, text(1405) + " \"Grandma\"");
  modify([&](fmEditRecipe& e) {
    ASSERT_EQ(e.sscmbChef.Text(), "Cookvault");
    bool merged = false;
    user::whenModal<fmChef>([&](fmChef& f) {
      merged = true;
      selectRow(f.ssChef, 1, "Cookvault");
      selectRow(f.ssChef, 1, "Personal", true);
      answerName("Grandma");
      user::click(f.cmdMerge);
      user::click(f.cmdOK);
    });
    user::click(e.cmdChef);
    EXPECT_TRUE(merged);
    EXPECT_EQ(e.sscmbChef.Text(), "");
    user::click(e.cmdCancel);
  });
  const std::string grandma = vb::CStr(scalar("SELECT SourceNum FROM Source WHERE Source = 'Grandma'"));
  EXPECT_EQ(count("Source"), 1);
  EXPECT_EQ(count("Recipe", "SourceNum = " + grandma), 12);
  EXPECT_EQ(column(lentil, "SourceNum"), grandma);
  EXPECT_EQ(recipes().lbSourceValue.Caption(), "Grandma");

  user::whenModal<fmEditRecipe>([&](fmEditRecipe& e) {
    EXPECT_EQ(e.sscmbChef.Text(), "Cookvault");
    user::click(e.cmdCancel);
  });
  user::clickToolbarButton(recipes().tlbarDetails, "NewRecipe");
  EXPECT_EQ(column(glngCurrentRecipeCode, "SourceNum"), "0");
  EXPECT_EQ(recipes().lbSourceValue.Caption(), "Cookvault");
  EXPECT_EQ(count("Source"), 2);
  EXPECT_EQ(count("Recipe"), 13);
}

// Fault: with every recipe deleted, the chef purge removed chef 0 as well;
// New Recipe then failed for good, and a text recipe without a chef, given
// chef 0, was left out of every list. Both now bring chef 0 back.
TEST_F(UserPath, AfterTheChefsArePurgedNewAndReceivedRecipesHaveChefZero) {
  for (const char* table : {"KeyDetails", "Details", "Recipe"}) gdbRecipes.Execute(std::string("DELETE FROM ") + table);
  gstrDefaultChef = "Nobody";
  fakes.msgbox.expect(vb::vbYesNo, text(1420)).answer(vb::vbYes);
  bool purged = false;
  user::whenModal<fmChef>([&](fmChef& f) {
    purged = true;
    user::click(f.cmdPurge);
    user::click(f.cmdOK);
  });
  user::chooseMenu(vb::form<fmMain>().mnuChef);
  ASSERT_TRUE(purged);
  ASSERT_EQ(count("Source"), 0);

  temp.write("program/Inbox/soda.txr",
             "Lemon soda\r\nDrinks\r\n2\r\nglass\r\n\r\n1\r\n\r\n1\r\ncup\r\nlemon juice\r\n-\r\nStir.\r\n");
  fakes.clock.advance(10'000);
  EXPECT_EQ(count("Recipe", "Name = 'Lemon soda' AND SourceNum = 0"), 1);
  EXPECT_EQ(namesIn(recipes().ssList, 1), std::vector<std::string>{"Lemon soda"});

  gdbRecipes.Execute("DELETE FROM Source");
  bool created = false;
  user::whenModal<fmEditRecipe>([&](fmEditRecipe& e) {
    created = true;
    retype(e.txRecipeName, "Apple pie");
    user::click(e.cmdSaveExit);
  });
  user::clickToolbarButton(recipes().tlbarDetails, "NewRecipe");
  ASSERT_TRUE(created);
  EXPECT_EQ(count("Recipe", "Name = 'Apple pie' AND SourceNum = 0"), 1);
  EXPECT_EQ(rowsOf("SELECT SourceNum, Source, Selected FROM Source"), std::vector<std::string>{"0|Cookvault|True"});
  EXPECT_EQ(namesIn(recipes().ssList, 1), (std::vector<std::string>{"Apple pie", "Lemon soda"}));
}

// Fault: Merge deleted an entry although moving its recipes failed.
TEST_F(UserPath, MergeKeepsAChefWhoseRecipesCouldNotBeMoved) {
  // The database refuses to move recipes away from Personal.
  gdbRecipes.Execute("UPDATE Recipe SET SourceNum = 1 WHERE Name = 'Guacamole'");
  ASSERT_TRUE(rawSql(data + "Recipes.cmc",
                                      "CREATE TRIGGER keep_personal BEFORE UPDATE OF SourceNum ON Recipe "
                                      "WHEN OLD.SourceNum = 1 BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
  fakes.msgbox.expect(vb::vbYesNo, text(1404)).answer(vb::vbYes);
  fakes.msgbox.expect(std::nullopt, text(9300) + " \"Personal\"");
  fakes.msgbox.expect(vb::vbOKOnly, text(1405) + " \"Grandma\"");
  mergeChefs({"Cookvault", "Personal"}, "Grandma");
  EXPECT_EQ(count("Source", "Source = 'Personal'"), 1);
  EXPECT_EQ(column(codeOf("Guacamole"), "SourceNum"), "1");
}

#endif

#endif

}  // namespace
