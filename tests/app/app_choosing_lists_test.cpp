// The lists that are only for choosing (the mailer's recipes, the search's
// languages and chefs, the category window's languages) take no typing: a
// key on a row, then leaving the row, renames nothing. Space on a row is a
// click, so a tick toggles once. Real key and mouse events, the database
// read back with SQL.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app_env.h"
#include "data/globals.h"
#include "data/settings.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "shell/fmMain.h"
#include "user_input.h"
#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_LISTS) && defined(COOKVAULT_APP_HAS_EXCHANGE)
#define CHOOSING_LISTS
#include "browser/fmRecipe2.h"
#include "browser/fmSearch.h"
#include "exchange/fmMailer.h"
#include "lists/fmCat.h"
#endif

#ifdef CHOOSING_LISTS

namespace {

using Rows = std::vector<std::string>;
using Ticks = std::map<std::string, bool>;

// Every name the lists show, with its code.
Rows names() {
  Rows all = rowsOf("SELECT Code, Name FROM Recipe ORDER BY Code");
  for (const auto& row : rowsOf("SELECT Code, Language FROM Language ORDER BY Code")) all.push_back("lang " + row);
  for (const auto& row : rowsOf("SELECT SourceNum, Source FROM Source ORDER BY SourceNum")) all.push_back("chef " + row);
  return all;
}

struct ChoosingList {
  const char* what;
  // The table whose Selected the list shows (or, for the mailer, leaves alone).
  const char* table;
  const char* nameField;
  // A click and Space toggle the row's tick.
  bool ticks;
  // Opens the window as a user does, runs `act` on the list, and closes it.
  std::function<void(const std::function<void(vb::DataGrid&)>& act)> inWindow;
};

Ticks ticksOf(const ChoosingList& l) {
  Ticks t;
  auto rs = gdbRecipes.OpenRecordset(std::string("SELECT ") + l.nameField + ", Selected FROM " + l.table, jet::dbOpenSnapshot);
  for (; !rs.Eof(); rs.MoveNext()) t[vb::CStr(rs.Fields(0).Value())] = vb::CBool(rs.Fields(1).Value());
  return t;
}

template <class Window>
void inModal(vb::Menu& menu, vb::CommandButton Window::*close, vb::DataGrid Window::*grid,
             const std::function<void(vb::DataGrid&)>& act) {
  bool ran = false;
  user::whenModal<Window>([&](Window& w) {
    ran = true;
    user::activate(w);
    act(w.*grid);
    user::click(w.*close);
  });
  user::chooseMenu(menu);
  EXPECT_TRUE(ran);
}

void inSearch(vb::DataGrid fmSearch::*grid, const std::function<void(vb::DataGrid&)>& act) {
  user::clickToolbarButton(vb::form<fmRecipe2>().tlbarDetails, "Search");
  ASSERT_TRUE(vb::isLoaded<fmSearch>());
  fmSearch& s = vb::form<fmSearch>();
  user::activate(s);
  user::clickTab(s.tbsSearch, 3);
  act(s.*grid);
  user::click(s.cmdExit);
}

const std::vector<ChoosingList>& lists() {
  static const std::vector<ChoosingList> all = {
      {"mailer recipes", "Recipe", "Name", false,
       [](const auto& act) { inModal(vb::form<fmMain>().mnuSendEmail, &fmMailer::cmdExit, &fmMailer::ssList, act); }},
      {"search languages", "Language", "Language", true, [](const auto& act) { inSearch(&fmSearch::ssLang, act); }},
      {"search chefs", "Source", "Source", true, [](const auto& act) { inSearch(&fmSearch::ssChef, act); }},
      {"category languages", "Language", "Language", true,
       [](const auto& act) { inModal(vb::form<fmMain>().mnuCategoryList, &fmCat::cmdOK, &fmCat::ssLang, act); }},
  };
  return all;
}

enum class Leave { Down, Up, ClickOther, Tab };

struct KeyCase {
  const char* what;
  const char* keys;
  Leave leave;
};

const std::vector<KeyCase>& keyCases() {
  static const std::vector<KeyCase> all = {
      {"Space", " ", Leave::ClickOther},
      {"a letter", "a", Leave::Up},
      {"a digit", "7", Leave::Down},
      {"Backspace", "{Backspace}", Leave::Tab},
      {"F2 and a letter", "{F2}x", Leave::Up},
  };
  return all;
}

class ChoosingLists : public AppFlow, public ::testing::WithParamInterface<std::tuple<std::size_t, std::size_t>> {
 protected:
  void SetUp() override {
    AppFlow::SetUp();
    if (!starter) GTEST_SKIP() << "needs the starter database";
    // The mailer opens only with mail settings; nothing is sent.
    writeSettings("[Email]\nPOP=127.0.0.1:1\nSmtp=127.0.0.1:1\nUserName=cook\nPassword=" +
                  vb::CStr(fctEncodeValue(std::string("secret"))) + "\nSenderEmail=cook@home.test\n");
    ASSERT_TRUE(startProgram());
    fillBasket(2);
  }
  user::RealModalWindows modals;
};

TEST_P(ChoosingLists, AKeyOnARowRenamesNothingAndSpaceTogglesOnce) {
  const ChoosingList& list = lists()[std::get<0>(GetParam())];
  const KeyCase& k = keyCases()[std::get<1>(GetParam())];
  SCOPED_TRACE(std::string(list.what) + ", " + k.what);
  const Rows namesBefore = names();
  Ticks expected = ticksOf(list);
  list.inWindow([&](vb::DataGrid& grid) {
    ASSERT_GE(grid.Rows(), 2);
    const long row = k.leave == Leave::Up ? 1 : 0, other = 1 - row;
    const std::string name = grid.cellDisplay(row, 1), otherName = grid.cellDisplay(other, 1);
    user::clickCell(grid, row, 1);
    if (list.ticks) expected[name] = !expected[name];
    EXPECT_EQ(ticksOf(list), expected) << "after the click";
    user::keys(k.keys);
    if (list.ticks && std::string(k.keys) == " ") expected[name] = !expected[name];
    switch (k.leave) {
      case Leave::Down: user::keys("{Down}"); break;
      case Leave::Up: user::keys("{Up}"); break;
      case Leave::Tab: user::keys("{Tab}"); break;
      case Leave::ClickOther:
        user::clickCell(grid, other, 1);
        if (list.ticks) expected[otherName] = !expected[otherName];
        break;
    }
    if (k.leave != Leave::Tab) {
      EXPECT_EQ(grid.Row(), other);
    }
    EXPECT_EQ(grid.cellDisplay(row, 1), name);
    EXPECT_EQ(ticksOf(list), expected) << "after leaving the row";
  });
  EXPECT_EQ(names(), namesBefore);
  EXPECT_EQ(ticksOf(list), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChoosingLists,
                         ::testing::Combine(::testing::Range<std::size_t>(0, lists().size()),
                                            ::testing::Range<std::size_t>(0, keyCases().size())));

}  // namespace

#endif
