#pragma once
// The surroundings of the shell's window tests: a program folder (Inbox,
// help pages, nutrient database) and a data folder in a temporary folder, a
// settings file naming them, the shipped text catalogue with the shell's own
// texts, the window layer's fakes, and a recipe window that only records.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/fixtures/fixtures.h"
#include "platform/forms/forms.h"
#include "platform/forms/testing_gtest.h"
#include "support/temp_folder.h"
#include "shell/recipe_window_hooks.h"

// Stands where the recipe window will be: it shows and unloads as that
// window does (its unload closes the database) and records the calls.
class RecordingRecipeWindow : public RecipeWindowHooks {
 public:
  void showRecipeWindow() override;
  void unloadRecipeWindow() override;
  void unloadSearchWindow() override { calls.push_back("unloadSearch"); }
  void subTlBarOptions() override;
  std::vector<std::string> calls;
};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A recipe database in the data folder, closed.
  std::string makeRecipes(schema::Version version, const std::string& name = "Recipes.cmc", long recipes = 3);
  // Writes the settings file (the program folder and the database are set).
  void writeSettings(const std::string& extra = "");
  // Runs the main window's start-up to its end.
  void startProgram();
  // Renders a window to <build>/screens/<name>.png.
  void screenshot(vb::Form& form, const std::string& name);
  std::string text(long number) const;
  // A value of the first row of `sql` on the open database.
  vb::Variant scalar(const std::string& sql) const;

  testing_support::TempFolder temp;
  std::string program, data;
  vb::test::GTestFakes fakes;
  RecordingRecipeWindow recipeWindow;
};
