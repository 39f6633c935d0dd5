#include "data/globals.h"
#include "platform/vb/datetime.h"
#include "platform/forms/render.h"
#include "printing/paper_sizes.h"
#include "printing_env.h"
#include "shell/other_window_hooks.h"

namespace {

class PreviewWindow : public PrintingTest {
 protected:
  // A shopping list long enough for three pages, in its preview.
  fmPreview& threePages() {
    insert("Shop", {{"Code", 11L}, {"Name", "Party"}, {"Date", vb::DateSerial(2026, 3, 14)}});
    for (int i = 1; i <= 150; ++i)
      insert("Shopping", {{"Code", 11L}, {"Item", "Item " + std::to_string(i)}, {"Qty", 1.0}, {"Unit", "kg"}, {"Price", 0.0}, {"Total", 0.0}});
    gintPrintMode = 12;
    glngShopCode = 11;
    fmPreview& f = vb::form<fmPreview>();
    f.Show();
    return f;
  }
  std::string pageStatus(int shown, int count) { return text(1276) + " " + std::to_string(shown) + "/" + std::to_string(count); }
};

TEST_F(PreviewWindow, ToolbarTurnsPagesAndZooms) {
  fmPreview& f = threePages();
  const int count = f.vsPrinter1.PageCount();
  ASSERT_EQ(count, 3);
  EXPECT_EQ(f.Caption(), text(1271));
  EXPECT_EQ(f.sbPreview.Panels(2).Text(), text(1271) + "  100%");
  EXPECT_EQ(f.tlBarList.Buttons("ZoomIn").ToolTipText(), text(2306));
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
  for (int i = 0; i < 12; ++i) f.tlBarList.clickButton("ZoomOut");
  EXPECT_EQ(f.vsPrinter1.Zoom(), 0);
  EXPECT_EQ(f.sbPreview.Panels(2).Text(), text(1271) + " 0%");
}

TEST_F(PreviewWindow, HelpByDocumentAndNoneAfterPrint) {
  fmPreview& f = threePages();
  f.tlBarList.clickButton("Help");
  EXPECT_EQ(fakes.help.lastContext(), 93);
  f.tlBarList.clickButton("Print");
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
  vb::form<fmPreview>();
  gintPrintMode = 2;
  bool shown = false;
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

TEST(PaperSizes, NamesByCode) {
  const std::pair<int, std::string> cases[] = {{1, "Letter, 8\xC2\xBD x 11 in."}, {4, " Ledger, 17 x 11 in."},
                                                {9, "A4, 210 x 297 mm"},          {18, "Note, 8\xC2\xBD x 11 in."},
                                                {19, "Envelopes"},                {39, "Fanfold"},
                                                {41, "Fanfold"},                  {42, ""},
                                                {0, ""},                          {256, "User-defined"}};
  for (const auto& [code, name] : cases) EXPECT_EQ(fctGetPaperSizeName(code), name) << code;
}

}  // namespace
