/*
 * Drives the preview window as a user would, through its toolbar buttons, and compares the shown
 * page, the status bar, the help requests and the written PDF. The document comes from rows
 * inserted into the test database and from globals such as gintPrintMode, which are set before the
 * form is first asked for. The window tests share the fakes for help, file dialogs, modal windows
 * and printer that PrintingTest owns. Paper size names are checked separately, without a window.
 */
#include <filesystem>

#include "data/globals.h"
#include "platform/vb/datetime.h"
#include "platform/forms/render.h"
#include "printing/paper_sizes.h"
#include "printing_env.h"
#include "shell/other_window_hooks.h"
#include "support/pdf_text.h"

namespace {

// Adds the shopping list preview that the toolbar and help tests start from.
class PreviewWindow : public PrintingTest {
 protected:
  // A shopping list long enough for three pages, in its preview.
  fmPreview& threePages() {
    insert("Shop", {{"Code", 11L}, {"Name", "Party"}, {"Date", vb::DateSerial(2026, 3, 14)}});
    for (int i = 1; i <= 150; ++i)
      insert("Shopping", {{"Code", 11L}, {"Item", "Item " + std::to_string(i)}, {"Qty", 1.0}, {"Unit", "kg"}, {"Price", 0.0}, {"Total", 0.0}});
    // The mode and the list's code have to be in place before vb::form creates the window, which
    // takes its document from them. The returned reference holds until the form is released, at
    // the latest in TearDown.
    gintPrintMode = 12;
    glngShopCode = 11;
    fmPreview& f = vb::form<fmPreview>();
    f.Show();
    return f;
  }
  // Builds the text expected in the first status panel: the caption, then for example "2/3" for
  // the second of three pages.
  std::string pageStatus(int shown, int count) { return text(1276) + " " + std::to_string(shown) + "/" + std::to_string(count); }
};

TEST_F(PreviewWindow, ToolbarTurnsPagesAndZooms) {
  fmPreview& f = threePages();
  const int count = f.vsPrinter1.PageCount();
  ASSERT_EQ(count, 3);
  EXPECT_EQ(f.Caption(), text(1271));
  EXPECT_EQ(f.sbPreview.Panels(2).Text(), text(1271) + "  100%");
  EXPECT_EQ(f.tlBarList.Buttons("ZoomIn").ToolTipText(), text(2306));
  // Each row starts on the page the row before it left. The first "Previous" has to stay on page 1
  // and the second "Next" on page 3, so both ends are covered.
  const struct {
    const char* key;
    int shown;
  } steps[] = {{"Previous", 1}, {"Next", 2}, {"Last", 3}, {"Next", 3}, {"First", 1}};
  for (const auto& s : steps) {
    f.tlBarList.clickButton(s.key);
    EXPECT_EQ(f.vsPrinter1.ShownPage(), s.shown) << s.key;
    EXPECT_EQ(f.sbPreview.Panels(1).Text(), pageStatus(s.shown, count)) << s.key;
  }
  f.tlBarList.clickButton("ZoomIn");
  EXPECT_EQ(f.sbPreview.Panels(2).Text(), text(1271) + " 110%");
  // ZoomIn added 10 points. At the same step down, eleven clicks bring 110 to 0 and the twelfth
  // must leave it there rather than go below.
  for (int i = 0; i < 12; ++i) f.tlBarList.clickButton("ZoomOut");
  EXPECT_EQ(f.vsPrinter1.Zoom(), 0);
  EXPECT_EQ(f.sbPreview.Panels(2).Text(), text(1271) + " 0%");
}

TEST_F(PreviewWindow, HelpByDocumentAndNoneAfterPrint) {
  fmPreview& f = threePages();
  f.tlBarList.clickButton("Help");
  EXPECT_EQ(fakes.help.lastContext(), 93);
  f.tlBarList.clickButton("Print");
  // Counted after Print, so the comparison below sees only what the second Help click adds, which
  // must be nothing.
  const std::size_t requests = fakes.help.requests.size();
  f.tlBarList.clickButton("Help");
  EXPECT_EQ(fakes.help.requests.size(), requests);
}

TEST_F(PreviewWindow, MainWindowEntryShowsAFreshPreviewModally) {
  addRecipe(11, "Onion soup", 4);
  glngCurrentRecipeCode = 11;
  gintProcessChoice = 1;
  // A window left loaded by an earlier print holds no document.
  gintPrintMode = 1;
  // Loads the form in mode 1 and leaves it loaded. The entry point below must not show this
  // instance as it stands, since the recipe asked for in mode 2 would not be in it.
  vb::form<fmPreview>();
  gintPrintMode = 2;
  bool shown = false;
  // The expectation is set up before showPreview, which runs the callback while the window is
  // modal. The callback has to close the window itself, and the flag proves afterwards that it ran
  // at all.
  fakes.modal.expect<fmPreview>([&](fmPreview& f) {
    shown = true;
    EXPECT_TRUE(f.vsPrinter1.document().pages.at(0).contains("Onion soup"));
    EXPECT_EQ(f.HelpContextID(), 132);
    EXPECT_EQ(f.sbPreview.Panels(4).Text(), text(1274));
    f.vsPrinter1.setZoom(0);
    EXPECT_TRUE(vb::renderToPng(f, std::string(std::getenv("COOKVAULT_BUILD_DIR")) + "/screens/fmPreview.png"));
    f.tlBarList.clickButton("Close");
  });
  vb::Form owner;
  otherWindowHooks().showPreview(owner);
  EXPECT_TRUE(shown);
  EXPECT_FALSE(vb::isLoaded<fmPreview>());
}

// Without a printer the Print button asks for a file, proposing the
// document's title in the documents folder, and writes the pages shown.
// With margins of 0 every text, the footer included, stays on the paper.
TEST_F(PreviewWindow, WithoutAPrinterPrintWritesTheShownPagesToAPdf) {
  printer.installed = false;
  gintMarginTop = gintMarginBottom = gintMarginLeft = gintMarginRight = 0;
  const long cup = code("SELECT Code FROM Unit WHERE Name = 'cup' AND Language = 1");
  const long g = code("SELECT Code FROM Unit WHERE Name = 'g' AND Language = 1");
  std::string note;
  // Each step ends in a pilcrow, the separator between steps. Seventy of them are enough to push
  // the recipe past one page, which the assertion on the page count relies on.
  for (int i = 1; i <= 70; ++i) note += "Stir the pot, step " + std::to_string(i) + "\xC2\xB6";
  addRecipe(11, "Onion soup", 4, note);
  addLine(11, "onions", 0.5, 1, cup);
  addLine(11, "butter", 12.5, 2, g);
  gblnNutritionFacts = true;
  glngCurrentRecipeCode = 11;
  gintProcessChoice = 1;
  gintPrintMode = 2;
  fmPreview& f = vb::form<fmPreview>();
  f.Show();
  // Taken as a copy, not a reference, so the pages seen before Print can still be compared with
  // those the form holds afterwards.
  const prn::Document shownPages = f.vsPrinter1.document();
  ASSERT_GE(shownPages.pages.size(), 2u);
  const std::string pdf = temp.file("soup.pdf");
  // The file dialog's answer must be queued before the click that opens the dialog.
  fakes.files.expectSave(pdf);
  f.tlBarList.clickButton("Print");

  ASSERT_EQ(fakes.files.requests().size(), 1u);
  EXPECT_EQ(fakes.files.requests()[0].caption, text(9401));
  EXPECT_EQ(std::filesystem::path(fakes.files.requests()[0].suggested).filename(), "Onion soup.pdf");
  EXPECT_TRUE(printer.printed.empty());
  EXPECT_EQ(f.sbPreview.Panels(4).Text(), text(9403) + " " + pdf);
  const prn::Document& printedPages = f.vsPrinter1.document();
  ASSERT_EQ(printedPages.pages.size(), shownPages.pages.size());
  for (std::size_t n = 0; n < shownPages.pages.size(); ++n)
    EXPECT_EQ(texts(printedPages.pages[n]), texts(shownPages.pages[n])) << n;

  const std::string words = testing_support::pdfText(pdf);
  // Quantities are stored per serving and printed for the recipe's 4: 0.5 x 4 gives "2 cup" and
  // 12.5 x 4 gives "50 g".
  for (const char* wanted : {"Onion soup", "2 cup onions", "50 g butter", "Stir the pot, step 70", "Nutrition Facts",
                             "Printed with Cookvault", "HLX Cookvault"})
    EXPECT_NE(words.find(wanted), std::string::npos) << wanted;

  // Inside the printable area: the preview's texts and the PDF's words.
  const prn::Area& area = shownPages.printable;
  // The printable area must begin inside the paper's edge, or the check with margins of 0 would
  // show nothing.
  EXPECT_GT(area.x, 0);
  for (const prn::Page& page : shownPages.pages) {
    EXPECT_TRUE(page.contains(text(1277)));
    for (const prn::TextItem& t : page.texts) EXPECT_TRUE(area.holds(t.x, t.y, t.x + t.width, t.y + t.height)) << t.text;
  }
  const testing_support::PdfLayout layout = testing_support::pdfLayout(pdf);
  ASSERT_EQ(layout.pages.size(), shownPages.pages.size());
  int footers = 0;
  for (const testing_support::PdfWord& w : layout.words) {
    const testing_support::PdfPage& box = layout.pages[static_cast<std::size_t>(w.page)];
    EXPECT_TRUE(w.xMin >= 0 && w.yMin >= 0 && w.xMax <= box.width && w.yMax <= box.height) << w.text << " on page " << w.page;
    // The word stands for one footer, so the count has to equal the number of pages.
    if (w.text == "HLX") ++footers;
  }
  EXPECT_EQ(footers, static_cast<int>(layout.pages.size()));
}

// 39 and 41 share one name, 0 and 42 give an empty text, and 256 is named although it lies far
// beyond the other codes. The leading space of code 4 is part of the expected name.
TEST(PaperSizes, NamesByCode) {
  const std::pair<int, std::string> cases[] = {{1, "Letter, 8\xC2\xBD x 11 in."}, {4, " Ledger, 17 x 11 in."},
                                                {9, "A4, 210 x 297 mm"},          {18, "Note, 8\xC2\xBD x 11 in."},
                                                {19, "Envelopes"},                {39, "Fanfold"},
                                                {41, "Fanfold"},                  {42, ""},
                                                {0, ""},                          {256, "User-defined"}};
  for (const auto& [code, name] : cases) EXPECT_EQ(fctGetPaperSizeName(code), name) << code;
}

}  // namespace
