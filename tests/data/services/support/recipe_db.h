#pragma once
// A 2.0.0 recipe database opened as gdbRecipes, with a program folder and the
// test text catalogue, for the routines that read recipes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/globals.h"
#include "data/fixtures/fixtures.h"
#include "platform/forms/testing.h"
#include "platform/jet/dao.h"
#include "starter_rows.h"
#include "test_catalogue.h"

class RecipeDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    useTestCatalogue(folder);
    glngUILanguage = 1;
    gstrProgramPath = folder.file("program/");
    std::filesystem::create_directories(gstrProgramPath + "Photos");
    gdbRecipes = fixtures::createRecipeDatabase(folder.file("Recipes.cmc"), schema::Version::V200);
  }
  void TearDown() override {
    gdbRecipes.Close();
    gdbRecipes = jet::Database();
    text::TextServer::useCatalogueFile("");
  }
  void insert(const std::string& table, std::initializer_list<std::pair<const char*, vb::Variant>> values) {
    schema::insertRow(gdbRecipes, table, values);
  }

  TempFolder folder;
  vb::test::Fakes fakes;
};
