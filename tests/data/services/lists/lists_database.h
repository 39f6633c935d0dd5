#pragma once
// A fresh recipe database in gdbRecipes for each test, its tables empty.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include <unistd.h>

#include "data/globals.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "recipe_schema.h"

class ListsDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = std::filesystem::temp_directory_path() /
            ("cookvault-lists-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".cmc");
    std::filesystem::remove(path_);
    // Every table of the current layout, empty.
    gdbRecipes = schema::createRecipeDatabase(path_.string(), schema::Version::V200);
  }

  void TearDown() override {
    gdbRecipes.Close();
    std::filesystem::remove(path_);
  }

  static void run(const std::string& sql) { gdbRecipes.Execute(sql, jet::dbFailOnError); }

  static void runAll(std::initializer_list<const char*> statements) {
    for (const char* sql : statements) run(sql);
  }

  // The single value of a one-row query, as text ("NULL" for Null).
  static std::string value(const std::string& sql) {
    jet::Recordset rs = gdbRecipes.OpenRecordset(sql, jet::dbOpenSnapshot);
    if (rs.Eof()) return "<no row>";
    const vb::Variant v = rs.Fields(0).Value();
    return v.isNull() ? "NULL" : vb::CStr(v);
  }

  static long count(const std::string& tableAndWhere) {
    return vb::CLng(gdbRecipes.OpenRecordset("SELECT Count(*) FROM " + tableAndWhere, jet::dbOpenSnapshot)
                        .Fields(0)
                        .Value());
  }

  // Makes the database unusable for the routines: every statement fails.
  static void breakDatabase() { gdbRecipes.Close(); }

 private:
  std::filesystem::path path_;
};
