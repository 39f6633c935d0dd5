#pragma once
// The search window over the small search database, opened the way the
// Search command opens it, beside a loaded recipe window; scripted message
// boxes, recorded status texts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "browser/fmRecipe2.h"
#include "browser/fmSearch.h"
#include "data/window_hooks.h"
#include "platform/forms/testing_gtest.h"
#include "platform/text/text_server.h"
#include "search_database.h"

namespace search_test {

// The texts this window adds to the catalogue.
inline constexpr const char* SearchTexts =
    "9200\tThe search could not be run.\tLa recherche n'a pas pu être effectuée.\t"
    "Die Suche konnte nicht ausgeführt werden.\n";

// The shipped catalogue with the search window's texts.
inline void useSearchCatalogue(const std::filesystem::path& folder) {
  std::ifstream shipped(std::string(std::getenv("COOKVAULT_SOURCE_DIR")) + "/resources/texts/texts.tsv");
  std::stringstream content;
  content << shipped.rdbuf();
  std::string texts = content.str();
  if (!texts.empty() && texts.back() != '\n') texts += '\n';
  if (texts.find("\n9200\t") == std::string::npos) texts += SearchTexts;
  const std::string path = (folder / "texts.tsv").string();
  std::ofstream(path, std::ios::binary) << texts;
  text::TextServer::useCatalogueFile(path);
}

struct StatusHooks : WindowHooks {
  void setStatusText(const std::string& text) override { status.push_back(text); }
  void setDatabasePanel(const std::string&, const std::string&) override {}
  void enableCloseMenu(bool) override {}
  void setSplashProgress(double) override {}
  void unloadRecipeWindows() override {}
  std::vector<std::string> status;
};

class SearchWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    useSearchCatalogue(db.folder());
    glngUILanguage = 1;
    gstrProgramPath = db.folder().string() + "/";
    setWindowHooks(&hooks);
  }
  void TearDown() override {
    vb::releaseAll();
    setWindowHooks(nullptr);
    text::TextServer::useCatalogueFile("");
  }

  // The Search command of the recipe window.
  fmSearch& openSearch() {
    fmRecipe2& recipes = vb::form<fmRecipe2>();
    recipes.Show();
    recipes.subTlBarSearch();
    return vb::form<fmSearch>();
  }
  fmRecipe2& recipes() { return vb::form<fmRecipe2>(); }

  // The names the recipe list shows, in order.
  std::vector<std::string> listed() {
    vb::DataGrid& list = recipes().ssList;
    std::vector<std::string> names;
    for (long row = 0; row < list.Rows(); ++row) names.push_back(list.cellDisplay(row, 1));
    return names;
  }
  long unwantedRows() { return vb::CLng(gdbRecipes.OpenRecordset("SELECT Count(*) FROM UNWANTED").Fields(0).Value()); }

  SearchDatabase db;
  vb::test::GTestFakes fakes;
  StatusHooks hooks;
};

}  // namespace search_test
