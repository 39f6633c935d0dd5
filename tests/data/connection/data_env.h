#pragma once
// The surroundings of the connection tests: a program folder and a database
// folder in a temporary folder, a settings file, a text catalogue where text
// n reads "Tn", scripted message boxes and recording window hooks.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/globals.h"
#include "data/window_hooks.h"
#include "data/fixtures/fixtures.h"
#include "platform/forms/testing.h"
#include "platform/jet/dao.h"
#include "platform/forms/runtime.h"
#include "platform/settings/registry.h"
#include "support/temp_folder.h"

struct RecordingHooks : WindowHooks {
  void setStatusText(const std::string& text) override { status.push_back(text); }
  void setDatabasePanel(const std::string& text, const std::string& toolTip) override {
    panel2 = text;
    panel2ToolTip = toolTip;
  }
  void enableCloseMenu(bool enabled) override { closeMenu = enabled; }
  void setSplashProgress(double width) override { progress.push_back(width); }
  void unloadRecipeWindows() override { ++unloads; }

  std::vector<std::string> status;
  std::string panel2, panel2ToolTip;
  bool closeMenu = false;
  std::vector<double> progress;
  int unloads = 0;
};

class DataTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // data/Recipes.cmc at `version` with the starter rows and `recipes` recipes; closed.
  std::string makeRecipes(schema::Version version, long recipes = 0);
  // program/Cvs_Nut.mdb, the tiny nutrient database.
  void makeNutrients();
  // Sets the first Version row.
  void setVersion(const std::string& path, const vb::Variant& version);

  std::string recipesPath() const { return gstrDatabasePath + "Recipes.cmc"; }
  // Expects an information, warning or error box whose prompt is `prompt`.
  void expectBox(int style, const std::string& prompt) { fakes.msgbox.expect(style, prompt); }
  // A value of the first row of `sql` on the open database.
  vb::Variant scalar(const std::string& sql) const;

  testing_support::TempFolder temp;
  vb::test::Fakes fakes;
  RecordingHooks hooks;
};
