#pragma once
// A program folder with a 2.0.0 recipe database opened as gdbRecipes, the
// shipped texts, the window layer's fakes, and a printer that keeps what it
// is sent.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/fixtures/fixtures.h"
#include "platform/forms/forms.h"
#include "platform/forms/testing_gtest.h"
#include "platform/print/page_model.h"
#include "platform/print/testing.h"
#include "printing/fmPreview.h"
#include "support/temp_folder.h"

class PrintingTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void insert(const std::string& table, std::initializer_list<std::pair<const char*, vb::Variant>> values);
  // An English recipe; category/portion unit 0 mean the empty entries.
  void addRecipe(long code, const std::string& name, double servings, const vb::Variant& note = vb::Variant::null(),
                 long category = 0, long portionUnit = 0, bool inBasket = false);
  void addLine(long recipe, const vb::Variant& name, const vb::Variant& qty, long position, long unit = 0);
  long code(const std::string& sql);

  // The preview's document, and all its pages' texts in order.
  const prn::Document& shown() { return vb::form<fmPreview>().vsPrinter1.document(); }
  static std::vector<std::string> texts(const prn::Page& page) { return page.lines_of_text(); }
  // Writes every page to <build>/screens/<name>-<page>.png.
  void savePages(const prn::Document& doc, const std::string& name);
  std::string text(long number) const;

  testing_support::TempFolder temp;
  vb::test::GTestFakes fakes;
  prn::test::FakePrinter printer;  // keeps the documents sent to it
};

// True when `texts` holds `wanted` as consecutive entries.
bool inSequence(const std::vector<std::string>& texts, const std::vector<std::string>& wanted);
