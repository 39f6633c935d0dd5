// The number boxes edited as any text box: real keys on the real windows
// (select all, delete, selections made with Shift), and the value the
// program stores afterwards.

#include <QTest>

#include <vector>

#include "app_env.h"
#include "data/globals.h"
#include "platform/settings/registry.h"
#include "platform/vb/convert.h"
#include "shell/fmMain.h"
#include "user_input.h"
#ifdef COOKVAULT_APP_HAS_BROWSER
#include "browser/fmRecipe2.h"
#endif
#ifdef COOKVAULT_APP_HAS_EDITOR
#include "editor/fmEditRecipe.h"
#endif

namespace {

#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EDITOR)

// One key, or typed text when `text` is set.
struct Step {
  Qt::Key key = Qt::Key_unknown;
  Qt::KeyboardModifiers mods = Qt::NoModifier;
  // A null pointer marks a key step. When text is set, run() types it and ignores key and mods.
  const char* text = nullptr;
};
Step k(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { return {key, mods, nullptr}; }
Step t(const char* text) { return {Qt::Key_unknown, Qt::NoModifier, text}; }
// These must stay above the cases table: both are namespace-scope objects set up in order of
// definition, and the table copies these steps while it is being built.
const Step ctrlA = k(Qt::Key_A, Qt::ControlModifier), end = k(Qt::Key_End), home = k(Qt::Key_Home),
           shiftHome = k(Qt::Key_Home, Qt::ShiftModifier), shiftLeft = k(Qt::Key_Left, Qt::ShiftModifier),
           del = k(Qt::Key_Delete), backspace = k(Qt::Key_Backspace), ctrlC = k(Qt::Key_C, Qt::ControlModifier),
           ctrlX = k(Qt::Key_X, Qt::ControlModifier), ctrlV = k(Qt::Key_V, Qt::ControlModifier);

void run(const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    if (s.text) user::type(s.text);
    else user::key(s.key, s.mods);
  }
}

enum class Box { EditorServings, RecipeServings, TopMargin };

// The edit helpers store `before` first and check that the box shows it, then send the keys.
// `stored` is compared as text with what is read back after the box or window is left.
struct Case {
  Box box;
  const char* before;
  std::vector<Step> keys;
  const char* stored;
};

// With "12", End and Shift+Left select only the 2, so typing 6 gives "16". Typing "1 1/2" over a
// selection keeps 1, 1 and 2, hence "112". In the copy row, End drops the selection before the
// paste, so the second 7 is added behind the first: "77".
const std::vector<Case> cases = {
    {Box::EditorServings, "4", {ctrlA, t("6")}, "6"},
    {Box::EditorServings, "4", {end, backspace, t("6")}, "6"},
    {Box::EditorServings, "4", {home, del, t("6")}, "6"},
    {Box::EditorServings, "4", {end, shiftHome, t("6")}, "6"},
    {Box::EditorServings, "12", {end, shiftLeft, t("6")}, "16"},
    {Box::RecipeServings, "4", {ctrlA, t("6")}, "6"},
    {Box::RecipeServings, "4", {end, backspace, t("6")}, "6"},
    {Box::RecipeServings, "4", {home, del, t("6")}, "6"},
    {Box::RecipeServings, "4", {end, shiftHome, del, t("3")}, "3"},
    // Servings take digits and a decimal mark only: no blank, slash or "½".
    {Box::EditorServings, "4", {ctrlA, t("1 1/2")}, "112"},
    {Box::EditorServings, "4", {ctrlA, t("½3")}, "3"},
    {Box::RecipeServings, "4", {ctrlA, t("1 1/2")}, "112"},
    {Box::RecipeServings, "4", {ctrlA, t("½3")}, "3"},
    {Box::TopMargin, "7", {ctrlA, t("12")}, "12"},
    {Box::TopMargin, "7", {home, del, t("5")}, "5"},
    {Box::TopMargin, "7", {end, shiftHome, t("3")}, "3"},
    {Box::TopMargin, "7", {ctrlA, ctrlC, end, ctrlV}, "77"},
    {Box::TopMargin, "7", {end, ctrlA, ctrlX, t("1"), ctrlV}, "17"},
    // Backspace is a character the margin filter itself refuses.
    {Box::TopMargin, "7", {end, backspace, t("1")}, "71"},
};

void activate(vb::Form& f) {
  auto* w = static_cast<QWidget*>(f.nativeWindow());
  w->activateWindow();
  QApplication::setActiveWindow(w);
  user::settle();
}

class NumberBoxes : public AppFlow {
 protected:
  // The recipe current after the start is the one that the SQL helpers below change and read. A
  // failed start ends here, and the test body is not run.
  void SetUp() override {
    AppFlow::SetUp();
    ASSERT_TRUE(startProgram());
    recipe = glngCurrentRecipeCode;
  }
  // The value goes into the SQL unquoted, so it must be a plain number such as "4".
  void setServings(const char* value) {
    gdbRecipes.Execute("UPDATE Recipe SET PortionValue = " + std::string(value) + " WHERE Code = " + std::to_string(recipe));
  }
  std::string storedServings() {
    return vb::CStr(scalar("SELECT PortionValue FROM Recipe WHERE Code = " + std::to_string(recipe)));
  }
  // The recipe shown anew after its servings changed behind the window.
  void reshow() {
    // The click on the second row moves off the recipe so that the click on the first loads it
    // again. This relies on the recipe being in row 0, which the last line checks; a failure there
    // returns from reshow() only, and its caller carries on.
    fmRecipe2& r = vb::form<fmRecipe2>();
    user::clickCell(r.ssList, 1, 1);
    user::clickCell(r.ssList, 0, 1);
    ASSERT_EQ(glngCurrentRecipeCode, recipe);
  }

  std::string editInEditor(const Case& c) {
    setServings(c.before);
    // The handler has to be in place before the menu click below, because it does the editing
    // while the modal window is open. The database is read only after that click returns.
    fakes.modal.expect<fmEditRecipe>([&](fmEditRecipe& e) {
      activate(e);
      user::click(e.txServe);
      EXPECT_EQ(e.txServe.Text(), c.before);
      run(c.keys);
      user::key(Qt::Key_Tab);  // leaving the box writes it
      user::click(e.cmdSaveExit);
    });
    vb::form<fmMain>().mnuModifyRecipe.click();
    EXPECT_TRUE(fakes.modal.done());
    return storedServings();
  }

  std::string editInRecipeWindow(const Case& c) {
    setServings(c.before);
    reshow();
    fmRecipe2& r = vb::form<fmRecipe2>();
    // The recipe window is not modal here, so no handler is needed: the main window is activated
    // and the keys are sent directly.
    activate(vb::form<fmMain>());
    user::click(r.txPortionV);
    EXPECT_EQ(r.txPortionV.Text(), c.before);
    run(c.keys);
    user::key(Qt::Key_Return);
    user::clickCell(r.ssList, 0, 1);  // leaves the box
    return storedServings();
  }

  std::string editMargin(const Case& c) {
    EXPECT_TRUE(settings::writeSetting("Print\\Margin", "Top", c.before));
    // The program is already running, so the starting margin is set in its global as well as in
    // the settings.
    gintMarginTop = vb::CInt(vb::Variant(std::string(c.before)));
    // The options window is matched by name and its controls are fetched by name, type and index,
    // so its own class is not needed here.
    fakes.modal.expectNamed("fmOption", [&](vb::Form& f) {
      activate(f);
      user::clickTab(f.control<vb::TabStrip>("tbsOptions"), 3);
      auto& box = f.control<vb::TextBox>("txMargin", 0);
      user::click(box);
      EXPECT_EQ(box.Text(), c.before);
      run(c.keys);
      user::click(f.control<vb::CommandButton>("cmdOK"));
    });
    vb::form<fmMain>().mnuOptions.click();
    EXPECT_TRUE(fakes.modal.done());
    return settings::readSetting("Print\\Margin", "Top");
  }

  long recipe = 0;
};

// All cases share one running program, so each helper sets its own starting value first. The trace
// gives the zero-based row of the table: "case 4" is the one starting from "12".
TEST_F(NumberBoxes, EditingKeysWorkAndOnlyRefusedCharactersAreRefused) {
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i));
    const std::string stored = c.box == Box::EditorServings   ? editInEditor(c)
                               : c.box == Box::RecipeServings ? editInRecipeWindow(c)
                                                              : editMargin(c);
    EXPECT_EQ(stored, c.stored);
  }
}

#endif

}  // namespace
