/*
 * Checks printing from table text down to the finished PDF. Table text is first parsed on its own,
 * then fed to a printer control that lays out pages, with a fake printer and fake file dialogs in
 * place of real ones. A document runs from vpdStartDoc through setTableText calls to vpdEndDoc;
 * ending it outside preview mode sends it to the printer or, when none is installed, to a PDF.
 * Positions on the pages are checked in twips, and in the last test again in the rendered file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cmath>
#include <filesystem>

#include "platform/forms/forms.h"
#include "platform/forms/testing_gtest.h"
#include "platform/print/output.h"
#include "platform/print/table_text.h"
#include "platform/print/testing.h"
#include "platform/print/vs_printer.h"
#include "support/pdf_text.h"
#include "support/temp_folder.h"

namespace {

TEST(TableText, FormatAndRows) {
  // The part before the first semicolon gives the columns: > aligns right, < or no sign aligns
  // left, and the number is the width. Rows follow, each ended by a semicolon. So ">1|<1;;a|;b||c"
  // has two columns of width 1 and the rows {a, empty} and {b, empty, c}: an empty row after the
  // format is dropped, and a row may have more cells than there are columns. A bare carriage
  // return at the end is dropped too.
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
      // Escaped separators belong to the cell; a lone backslash stays.
      {"<1|<1|<1;;a\\|b|c\\;d\\\\|e\\x;", {1, 1, 1}, {prn::Align::Left, prn::Align::Left, prn::Align::Left}, {{"a|b", "c;d\\", "e\\x"}}},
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

TEST(TableText, AnEscapedCellPrintsAsTyped) {
  // The fourth text holds a backslash, both separators and a carriage return, which must all
  // survive once escaped.
  for (const std::string typed : {"Salt; pepper", "A | B", "C:\\", "\\|;\r", "plain"}) {
    const prn::Table t = prn::parseTableText(">500|<1000;;" + prn::escapeCell(typed) + "|" + prn::escapeCell(typed) + ";");
    ASSERT_EQ(t.rows.size(), 1u) << typed;
    EXPECT_EQ(t.rows[0], (std::vector<std::string>{typed, typed}));
    // splitCells has to undo the escaping by itself too, without a table format in front.
    EXPECT_EQ(prn::splitCells(prn::escapeCell(typed) + "|x"), (std::vector<std::string>{typed, "x"}));
  }
}

class PrintControl : public ::testing::Test {
 protected:
  void SetUp() override {
    // In preview mode the end of a document does not go to the printer; tests that want output
    // switch it off before vpdEndDoc.
    p.setPreviewMode(true);
    p.setDocumentAction(prn::vpdStartDoc);
    p.setMarginTop(1000);
    p.setMarginBottom(1000);
    p.setMarginLeft(1000);
    p.setMarginRight(1000);
    // Starts the body exactly at the top margin.
    p.setCurrentY(1000);
    p.setFontName("DejaVu Sans");
    p.setFontSize(10);
  }
  vb::test::GTestFakes fakes;
  prn::test::FakePrinter printer;
  // The control keeps a pointer to the form, so the form is declared first and destroyed last.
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
    // Leaves out the second column, so that joined collects only the wrapped lines of the first.
    if (t.text == "12") continue;
    // The column starts at the left margin of 1000 and is 1500 wide; 40 is the padding and 1
    // allows for rounding.
    EXPECT_LE(t.x + p.MeasureText(t.text), left + 1000 + 1500 + 40 + 1) << t.text;  // may use the right padding
    joined += (joined.empty() ? "" : " ") + t.text;
  }
  // Lines joined by single spaces must give back the text, so wrapping loses, repeats or splits no
  // word.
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
      // rfind with position 0 tests for a prefix, which keeps the header texts out of the check
      // against the bottom margin.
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
  // The fake printer records the document even when it refuses it, so the failure comes from its
  // answer and not from a skipped print.
  ASSERT_EQ(printer.printed.size(), 1u);
  EXPECT_EQ(p.lastOutput(), prn::vsPrinter::Output::PrinterFailed);
  // A new document on the same control must replace the earlier outcome. Preview mode is still off
  // here.
  p.setDocumentAction(prn::vpdStartDoc);
  printer.accepts = true;
  p.setDocumentAction(prn::vpdEndDoc);
  EXPECT_EQ(p.lastOutput(), prn::vsPrinter::Output::Printed);
}

TEST_F(PrintControl, WithoutAPrinterTheDocumentGoesToAPdfFileTheUserNames) {
  printer.installed = false;
  testing_support::TempFolder temp;
  auto print = [&](const std::string& answer) {
    p.setDocumentAction(prn::vpdStartDoc);
    p.setTableText("<3000;;Hello paper;");
    p.setPreviewMode(false);
    p.setFileTitle("Market: 3/14/2026");
    p.setFileDialogCaption("Save it");
    // The answer has to be queued before vpdEndDoc, which is what opens the save dialog.
    fakes.files.expectSave(answer);
    p.setDocumentAction(prn::vpdEndDoc);
  };
  // A name typed without ".pdf" gets it; the file holds the pages.
  print(temp.file("market"));
  EXPECT_TRUE(printer.printed.empty());
  EXPECT_EQ(p.lastOutput(), prn::vsPrinter::Output::Saved);
  EXPECT_EQ(p.lastFile(), temp.file("market.pdf"));
  EXPECT_NE(testing_support::pdfText(temp.file("market.pdf")).find("Hello paper"), std::string::npos);
  ASSERT_EQ(fakes.files.requests().size(), 1u);
  const auto asked = fakes.files.requests()[0];
  EXPECT_EQ(asked.caption, "Save it");
  EXPECT_EQ(asked.suffix, "pdf");
  // The title, made a file name, in the documents folder.
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!QFileInfo(documents).isDir()) documents = QDir::homePath();
  // The colon of the title is dropped and each slash becomes a dash, so "Market: 3/14/2026" turns
  // into "Market 3-14-2026.pdf".
  EXPECT_EQ(asked.suggested, QDir(documents).filePath("Market 3-14-2026.pdf").toStdString());

  print("");  // Cancel
  EXPECT_EQ(p.lastOutput(), prn::vsPrinter::Output::Cancelled);
  // No folder can be created under /proc, so writing the file fails even for root.
  print("/proc/no-such-folder/a.pdf");
  EXPECT_EQ(p.lastOutput(), prn::vsPrinter::Output::FileFailed);
}

// With margins of 0 every text stays inside the part of the paper the
// printer reaches, the footer included, in the pages and in the PDF.
TEST_F(PrintControl, PagesStayInsideThePrintableArea) {
  // An A4 sheet in twips with unreachable edges of 500 left, 300 top, 400 right and 600 bottom.
  // Upright, the printable width is 11906 - 900 = 11006. Turned sideways, the bottom edge becomes
  // the left one and the left edge the top, hence x 600 and y 500 below.
  printer.sheet = {11906, 16838, 500, 300, 400, 600, 9};
  // Both handlers are bound before any document starts and stay bound for both orientations.
  p.HeaderSetup.connect([&] {
    p.setHeaderFontSize(12);
    p.setPageHeader("Left title|Centre|Right");
  });
  p.PageSetup.connect([&] {
    p.setHeaderFontSize(9);
    p.setPageFooter("Printed with Cookvault| | HLX Cookvault");
  });
  for (int orientation : {0, 1}) {
    p.setOrientation(orientation);
    p.setDocumentAction(prn::vpdStartDoc);
    // 56.7 twips are about one millimetre, so the margins are 6 mm at the top and 2 mm at the
    // bottom.
    p.setMarginTop(6 * 56.7);
    p.setMarginBottom(2 * 56.7);
    p.setMarginLeft(0);
    p.setMarginRight(0);
    p.setCurrentY(p.MarginTop() + 100);
    for (int i = 0; i < 120; ++i)
      p.setTableText(">600|<" + std::to_string(p.PageWidth() - 600) + ";;" + std::to_string(i) + "|row " + std::to_string(i) + ";");
    p.setDocumentAction(prn::vpdEndDoc);
    const prn::Document& doc = p.document();
    const prn::Area& area = doc.printable;
    // PageWidth is the printable width, not that of the sheet, so the columns of 600 and
    // PageWidth() - 600 fill it exactly.
    EXPECT_EQ(p.PageWidth(), std::lround(area.width));
    if (orientation == 0) {
      EXPECT_EQ(area.x, 500);
      EXPECT_EQ(area.y, 300);
      EXPECT_EQ(area.width, 11906 - 900);
    } else {
      EXPECT_GT(doc.pageWidth, doc.pageHeight);
      EXPECT_EQ(area.x, 600);
      EXPECT_EQ(area.y, 500);
    }
    ASSERT_GE(doc.pages.size(), 2u);
    for (std::size_t n = 0; n < doc.pages.size(); ++n) {
      const prn::Page& page = doc.pages[n];
      EXPECT_TRUE(page.contains("Printed with Cookvault")) << n;
      // The starting values let a page without body rows pass the comparison below.
      double footerTop = 1e9, bodyBottom = 0;
      for (const prn::TextItem& t : page.texts) {
        EXPECT_TRUE(area.holds(t.x, t.y, t.x + t.width, t.y + t.height)) << t.text << " at " << t.x << "," << t.y;
        if (t.text == "Printed with Cookvault") footerTop = t.y;
        if (t.text.rfind("row ", 0) == 0) bodyBottom = std::max(bodyBottom, t.y + t.height);
      }
      EXPECT_LT(bodyBottom, footerTop) << n;  // the body stops above the footer
    }
    testing_support::TempFolder temp;
    const std::string pdf = temp.file("doc.pdf");
    ASSERT_TRUE(prn::renderPdf(doc, pdf));
    const testing_support::PdfLayout layout = testing_support::pdfLayout(pdf);
    ASSERT_EQ(layout.pages.size(), doc.pages.size());
    // The word counted here stands once in each footer, so the total must equal the number of
    // pages.
    int footers = 0;
    const double pt = 1 / 20.0;  // twips to points
    for (const testing_support::PdfWord& w : layout.words) {
      // The PDF is measured in points: the left edge of 500 twips is 25 points. Half a point is
      // allowed for rounding.
      EXPECT_TRUE(w.xMin >= area.x * pt - 0.5 && w.yMin >= area.y * pt - 0.5 &&
                  w.xMax <= (area.x + area.width) * pt + 0.5 && w.yMax <= (area.y + area.height) * pt + 0.5)
          << w.text << " on page " << w.page << " at " << w.xMin << "," << w.yMin << "-" << w.xMax << "," << w.yMax;
      if (w.text == "HLX") ++footers;
    }
    EXPECT_EQ(footers, static_cast<int>(doc.pages.size()));
  }
}

}  // namespace
