/*
 * Exercises the help window against small page folders written per test, then checks the shipped
 * help pages themselves. The window tests ask for a page by context id, by name or as contents,
 * and read currentPage() to see what was shown; the keyboard test works on the live Qt widgets
 * instead. The last test starts at index.html and follows local links through resources/help, so a
 * page that exists but is linked from nowhere fails as well as a link to a missing page.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>

#include <filesystem>
#include <regex>
#include <set>

#include "support/temp_folder.h"
#include "platform/system/help_viewer.h"

using namespace sys;
using testing_support::TempFolder;
namespace fs = std::filesystem;

TEST(HelpWindow, ShowsTheContextPageElseTheIndex) {
  TempFolder dir;
  dir.write("help/index.html", "<html><body>Contents</body></html>");
  dir.write("help/15.html", "<html><body>Search</body></html>");
  HelpWindowViewer viewer(dir.file("help"));
  EXPECT_TRUE(viewer.showContext(15));
  EXPECT_EQ(viewer.currentPage(), "15.html");
  // No 4711.html exists, so the index is shown, and falling back still counts as success.
  EXPECT_TRUE(viewer.showContext(4711));
  EXPECT_EQ(viewer.currentPage(), "index.html");
  EXPECT_TRUE(viewer.showContext(15));
  EXPECT_TRUE(viewer.showContents());
  EXPECT_EQ(viewer.currentPage(), "index.html");
  // A page by its name: a missing one is not replaced by the index.
  dir.write("help/web-home.html", "<html><body>Home</body></html>");
  EXPECT_TRUE(viewer.showPage("web-home.html"));
  EXPECT_EQ(viewer.currentPage(), "web-home.html");
  EXPECT_FALSE(viewer.showPage("web-gone.html"));
  // A refused page leaves the one already on show in place.
  EXPECT_EQ(viewer.currentPage(), "web-home.html");
}

TEST(HelpWindow, MissingHelpIsReportedToTheCaller) {
  TempFolder dir;
  HelpWindowViewer noFolder(dir.file("help"));
  EXPECT_FALSE(noFolder.showContents());
  EXPECT_FALSE(noFolder.showContext(15));
  // Nothing was ever shown, so the current page is empty rather than a page that failed to open.
  EXPECT_EQ(noFolder.currentPage(), "");

  dir.write("help/15.html", "<html></html>");  // a page but no index
  HelpWindowViewer noIndex(dir.file("help"));
  EXPECT_TRUE(noIndex.showContext(15));
  // Neither 16.html nor the index to fall back on exists, so this is the case where showContext
  // itself fails.
  EXPECT_FALSE(noIndex.showContext(16));

  RecordingHelpViewer recorder;
  recorder.showContext(125);
  recorder.showContents();
  // The recorder keeps one list for both calls and notes the contents as 0.
  EXPECT_EQ(recorder.shown, (std::vector<long>{125, 0}));
}

// The help window from the keyboard: its buttons' letters, and Escape
// closes it.
TEST(HelpWindow, LettersPressItsButtonsAndEscapeClosesIt) {
  TempFolder dir;
  dir.write("help/index.html", "<html><body>Contents <a href=\"15.html\">search</a></body></html>");
  dir.write("help/15.html", "<html><body>Search</body></html>");
  HelpWindowViewer viewer(dir.file("help"));
  ASSERT_TRUE(viewer.showContents());
  // Two pages are opened so that the history holds index.html and then 15.html, which the Back and
  // Forward steps need.
  ASSERT_TRUE(viewer.showContext(15));
  QTextBrowser* browser = nullptr;
  // The viewer is not asked for its window; it is found as a visible top-level widget with a text
  // browser inside.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->findChild<QTextBrowser*>()) browser = w->findChild<QTextBrowser*>();
  ASSERT_TRUE(browser);
  // QPointer turns null if closing deletes the window, so the last check can accept a hidden
  // window or a destroyed one without touching freed memory.
  QPointer<QWidget> window = browser->window();
  QApplication::setActiveWindow(window);
  browser->setFocus();
  auto page = [&] { return browser->source().fileName().toStdString(); };
  const struct {
    Qt::Key key;
    std::string shown;
  } steps[] = {{Qt::Key_B, "index.html"}, {Qt::Key_F, "15.html"}, {Qt::Key_C, "index.html"}};
  // The order matters: Alt+B goes back from 15.html to the index, Alt+F forward again to 15.html,
  // and Alt+C to the contents.
  for (const auto& step : steps) {
    QTest::keyClick(QApplication::focusWidget(), step.key, Qt::AltModifier);
    // A button's letter presses it as a click that shows (on a timer).
    EXPECT_TRUE(QTest::qWaitFor([&] { return page() == step.shown; }, 10000)) << page();
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(!window || !window->isVisible());
}

// The shipped pages: one for each help context id the windows set, web
// pages for the Web menu, and no broken links.
TEST(HelpPages, EveryContextHasAPageAndLinksResolve) {
  fs::path help = fs::path(testing_support::sourceDir()) / "resources/help";
  const long contexts[] = {
      1,   2,   4,   5,   6,   7,   8,   9,   11,  12,  13,  14,  15,  16,  17,  25,  29,  30,  33,  34,
      35,  36,  40,  41,  45,  46,  47,  49,  50,  68,  72,  74,  75,  76,  78,  80,  82,  84,  87,  90,
      93,  95,  97,  98,  99,  100, 101, 102, 103, 105, 106, 107, 108, 109, 110, 111, 112, 116, 117, 118,
      119, 120, 121, 122, 123, 125, 126, 130, 132, 200, 300, 301, 302, 303, 304, 305, 306, 380, 381, 382,
      385, 390, 395, 410, 420, 421, 422, 450, 451, 452, 453, 454, 460, 461, 462, 463, 481, 482, 485, 486,
      500, 510, 511, 580, 700, 705};
  for (long id : contexts) EXPECT_TRUE(fs::is_regular_file(help / helpPageName(id))) << "no page for context " << id;
  for (const char* web : {"web-home.html", "web-update.html", "web-recipes.html", "web-feedback.html",
                          "web-gallery.html", "web-costing.html"})
    EXPECT_TRUE(fs::is_regular_file(help / web)) << web;

  // Every page is reachable from the index, and every local link exists.
  static const std::regex href(R"(href="([^"#]*)(#[^"]*)?")");
  // The set marks pages already found, so pages that link to each other are queued once and the
  // walk ends.
  std::set<std::string> reached{"index.html"};
  std::vector<std::string> queue{"index.html"};
  while (!queue.empty()) {
    std::string page = queue.back();
    queue.pop_back();
    std::string html = TempFolder::read((help / page).string());
    EXPECT_NE(html.find("<title>"), std::string::npos) << page << " has no title";
    for (std::sregex_iterator it(html.begin(), html.end(), href), end; it != end; ++it) {
      // Group 1 stops at the hash: 15.html#top gives 15.html, and a bare #top gives an empty
      // target, skipped below as a link within the page.
      std::string target = (*it)[1];
      if (target.empty() || target.rfind("http", 0) == 0 || target.rfind("mailto:", 0) == 0) continue;
      if (!fs::is_regular_file(help / target)) {
        ADD_FAILURE() << page << " links to missing " << target;
        continue;
      }
      if (reached.insert(target).second) queue.push_back(target);
    }
  }
  // Only .html entries directly in the folder are held to this, so images and style sheets need no
  // link.
  for (const auto& entry : fs::directory_iterator(help)) {
    if (entry.path().extension() == ".html") {
      EXPECT_TRUE(reached.count(entry.path().filename().string())) << entry.path().filename() << " is not reachable";
    }
  }
}
