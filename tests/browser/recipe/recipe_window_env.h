#pragma once
// The recipe window on a test database, with scripted dialogs, a recorded
// status bar and recorded calls to the windows of later subsystems.

#include <string>
#include <vector>

#include "browser/fmRecipe2.h"
#include "browser/recipe_window_links.h"
#include "browser_env.h"
#include "data/window_hooks.h"
#include "platform/forms/testing_gtest.h"
#include "shell/fmProcess.h"
#include "support/status_recorder.h"

namespace browser_test {

// Records the windows of later subsystems that the recipe window opens.
struct LinkRecorder {
  void install() {
    RecipeWindowLinks& l = recipeWindowLinks();
    l.showEditRecipe = [this] { calls.push_back("editor " + std::to_string(glngCurrentRecipeCode)); };
    l.showShop = [this] { calls.push_back("shop " + std::to_string(glngShopCode)); };
    l.showShopList = [this] { calls.push_back("shop lists"); };
    l.showEditName = [this](std::string& text) {
      calls.push_back("name " + text);
      text = nextName;
    };
    l.showMailer = [this] { calls.push_back("mailer"); };
    l.showSubmit = [this] { calls.push_back("submit"); };
    l.printRecipeList = [this] { calls.push_back("print list " + std::to_string(gintPrintMode)); };
  }
  static void remove() { recipeWindowLinks() = RecipeWindowLinks(); }
  std::vector<std::string> calls;
  std::string nextName;
};

class RecipeWindow : public RecipeDatabase {
 protected:
  void SetUp() override {
    RecipeDatabase::SetUp();
    setWindowHooks(&status);
    links.install();
  }
  void TearDown() override {
    vb::releaseAll();
    LinkRecorder::remove();
    setWindowHooks(nullptr);
    fakes.verify();
    RecipeDatabase::TearDown();
  }

  // Loads and shows the window at a fixed size.
  fmRecipe2& open(double width = 12000, double height = 8400) {
    fmRecipe2& f = vb::form<fmRecipe2>();
    f.Show();
    f.Move(0, 0, width, height);
    vb::DoEvents();
    return f;
  }
  // The scope dialog answers `choice`.
  void answerScope(int choice) {
    fakes.modal.expect<fmProcess>([choice](fmProcess& f) {
      gintProcessChoice = choice;
      f.Unload();
    });
  }
  std::vector<std::string> steps(fmRecipe2& f) {
    std::vector<std::string> s;
    for (int i = 0; i <= f.lbNoteLines.UBound(); ++i)
      if (f.lbNoteLines(i).Visible()) s.push_back(f.lbBullets(i).Caption() + " " + f.lbNoteLines(i).displayText());
    return s;
  }
  std::vector<std::string> listNames(vb::DataGrid& grid) {
    std::vector<std::string> names;
    for (long r = 0; r < grid.Rows(); ++r) names.push_back(grid.cellDisplay(r, 1));
    return names;
  }

  vb::test::GTestFakes fakes;
  testing_support::StatusRecorder status;
  LinkRecorder links;
};

}  // namespace browser_test
