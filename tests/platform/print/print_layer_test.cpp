#include <gtest/gtest.h>

#include <filesystem>

#include "platform/forms/forms.h"
#include "platform/forms/testing_gtest.h"
#include "platform/print/output.h"
#include "platform/print/table_text.h"
#include "platform/print/testing.h"
#include "platform/print/vs_printer.h"
#include "support/temp_folder.h"

namespace {

TEST(TableText, FormatAndRows) {
  const struct {
    std::string text;
    std::vector<double> widths;
    std::vector<prn::Align> aligns;
    std::vector<std::vector<std::string>> rows;
  } cases[] = {
      {">500|<1200|<3000;;2|cup|flour;", {500, 1200, 3000}, {prn::Align::Right, prn::Align::Left, prn::Align::Left}, {{"2", "cup", "flour"}}},
      {"<2000;Procedure:", {2000}, {prn::Align::Left}, {{"Procedure:"}}},
      {"4000|<2000;|Procedure:\r", {4000, 2000}, {prn::Align::Left, prn::Align::Left}, {{"", "Procedure:"}}},
      {">1|<1;;a|;b||c", {1, 1}, {prn::Align::Right, prn::Align::Left}, {{"a", ""}, {"b", "", "c"}}},
      {"", {}, {}, {}},
  };
  for (const auto& c : cases) {
    const prn::Table t = prn::parseTableText(c.text);
    ASSERT_EQ(t.columns.size(), c.widths.size()) << c.text;
    for (std::size_t i = 0; i < c.widths.size(); ++i) {
      EXPECT_EQ(t.columns[i].width, c.widths[i]) << c.text;
      EXPECT_EQ(t.columns[i].align, c.aligns[i]) << c.text;
    }
    EXPECT_EQ(t.rows, c.rows) << c.text;
  }
}

class PrintControl : public ::testing::Test {
 protected:
  void SetUp() override {
    p.setPreviewMode(true);
    p.setDocumentAction(prn::vpdStartDoc);
    p.setMarginTop(1000);
    p.setMarginBottom(1000);
    p.setMarginLeft(1000);
    p.setMarginRight(1000);
    p.setCurrentY(1000);
    p.setFontName("DejaVu Sans");
    p.setFontSize(10);
  }
  vb::test::GTestFakes fakes;
  prn::test::FakePrinter printer;
  vb::Form form;
  prn::vsPrinter p{&form, "vsPrinter1"};
};

TEST_F(PrintControl, CellsWrapInTheirColumnAndRowsFlowOntoNewPages) {
  const std::string words = "a rather long text that cannot stand on one line of a narrow column";
  p.setTableText("<1500|>1000;;" + words + "|12;");
  const prn::Page& first = p.document().pages[0];
  std::string joined;
  const double left = p.document().printable.x;  // positions count from the printable area
  for (const prn::TextItem& t : first.texts) {
    if (t.text == "12") continue;
    EXPECT_LE(t.x + p.MeasureText(t.text), left + 1000 + 1500 + 40 + 1) << t.text;  // may use the right padding
    joined += (joined.empty() ? "" : " ") + t.text;
  }
  EXPECT_EQ(joined, words);
  for (int i = 0; i < 200; ++i) p.setTableText("<3000;;row " + std::to_string(i) + ";");
  int headers = 0;
  p.HeaderSetup.connect([&] {
    ++headers;
    p.setPageHeader("Title|Middle|p");
  });
  p.setDocumentAction(prn::vpdEndDoc);
  const prn::Document& doc = p.document();
  ASSERT_GE(doc.pages.size(), 2u);
  EXPECT_EQ(headers, 1);  // only the last page closed after the handler was bound
  EXPECT_TRUE(doc.pages.back().contains("Middle"));
  EXPECT_TRUE(doc.pages.back().contains("row 199"));
  for (const prn::Page& page : doc.pages)
    for (const prn::TextItem& t : page.texts) {
      if (t.text.rfind("row", 0) == 0) {
        EXPECT_LE(t.y + t.height, doc.pageHeight - 1000);
      }
    }
}

TEST_F(PrintControl, PrinterOutcomeIsReported) {
  p.setTableText("<3000;;Hello;");
  p.setPreviewMode(false);
  printer.accepts = false;
  p.setDocumentAction(prn::vpdEndDoc);
  ASSERT_EQ(printer.printed.size(), 1u);
  EXPECT_EQ(p.lastOutput(), prn::vsPrinter::Output::PrinterFailed);
  p.setDocumentAction(prn::vpdStartDoc);
  printer.accepts = true;
  p.setDocumentAction(prn::vpdEndDoc);
  EXPECT_EQ(p.lastOutput(), prn::vsPrinter::Output::Printed);
}

}  // namespace
