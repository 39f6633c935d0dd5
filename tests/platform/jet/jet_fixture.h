#pragma once
// A temporary folder with a small recipe database (the 2.0.0 layout), built
// through the layer, and a nutrient database linked into it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/jet/dao.h"
#include "support/temp_folder.h"

namespace jet_test {

using TempFolder = testing_support::TempFolder;

// Creates the tables of the 2.0.0 layout with their indexes.
void createRecipeSchema(jet::Database& db);
// A few rows in every table (see jet_fixture.cpp for the values).
void fillRecipeRows(jet::Database& db);
// Cvs_Nut.mdb with N_Item, N_Details, N_Measure, N_Name, N_Weight.
void createNutrientDatabase(const std::string& path);
void linkNutrientTables(jet::Database& db, const std::string& nutrientPath);

// All rows of a query as text, one line per row, fields tab-separated.
std::string rowsOf(const jet::Database& db, const std::string& sql);
// The single value of a one-row query.
vb::Variant valueOf(const jet::Database& db, const std::string& sql);
long countOf(const jet::Database& db, const std::string& tableAndWhere);
std::string textOf(const vb::Variant& v);

class RecipeDb : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  TempFolder folder;
  std::string path;
  std::string nutrientPath;
  jet::Database db;
};

}  // namespace jet_test
