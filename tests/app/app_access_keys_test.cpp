// Access keys of every window, in each language: every caption's marked
// letter, pressed as Alt+letter on the real window, reaches its control (a
// button or box is clicked, a label hands the focus on, a tab is chosen),
// and no letter is marked twice where both can be seen.

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "all_windows.h"
#include "app_env.h"
#include "data/globals.h"
#include "data/settings.h"
#include "data/texts.h"
#include "platform/forms/internal/tab_order.h"
#include "platform/vb/convert.h"
#include "shell/fmMain.h"
#include "user_input.h"
#ifdef COOKVAULT_ALL_WINDOWS
#include "browser/fmRecipe2.h"
#include "browser/fmSearch.h"
#include "editor/fmEditRecipe.h"
#include "editor/fmUSDANutrient.h"
#include "exchange/fmGetEmail.h"
#endif

namespace {

#ifdef COOKVAULT_ALL_WINDOWS

using allwindows::eachPage;
using allwindows::nameOf;
using allwindows::Surroundings;
using allwindows::Window;
using allwindows::windows;
using user::activate;
using user::alt;

vb::Control* findControl(vb::Form& f, const std::string& name) {
  for (vb::Control* c : f.Controls())
    if (nameOf(c) == name) return c;
  return nullptr;
}

// One marked letter: on which page of which tab strip it shows (none:
// always shown), the control that marks it, and for a tab strip's own
// letter the tab.
struct Letter {
  std::string strip;
  int page = 0;
  char key = 0;
  std::string owner;
  int tab = 0;
};

// The letters each page shows; a letter marked twice on one page is a fault.
std::vector<Letter> lettersOf(vb::Form& f, std::string& doubled) {
  std::vector<Letter> out;
  auto collect = [&](const std::string& strip, int page) {
    for (char k : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
      int tab = 0;
      const std::vector<vb::Control*> owners = f.accessKeyOwners(static_cast<char32_t>(k), &tab);
      if (owners.empty()) continue;
      if (owners.size() > 1) {
        doubled += std::string(" ") + (strip.empty() ? "" : "[" + strip + " " + std::to_string(page) + "] ") + k + ":";
        for (vb::Control* c : owners) doubled += nameOf(c) + (c == owners.back() ? "" : ",");
      }
      const std::string owner = nameOf(owners.front());
      if (std::none_of(out.begin(), out.end(), [&](const Letter& l) { return l.key == k && l.owner == owner; }))
        out.push_back({strip, page, k, owner, tab});
    }
  };
  eachPage(f, collect);
  return out;
}

// The control a label or frame hands the focus to: the next in Tab order.
vb::Control* labelled(vb::Form& f, vb::Control* label) {
  const std::vector<vb::Control*> order = vb::detail::tabOrder(f.Controls());
  auto it = std::find(order.begin(), order.end(), label);
  for (++it; it < order.end(); ++it)
    if ((*it)->canTakeFocus() && (*it)->TabStop() && (*it)->isShown() && (*it)->isEnabledInTree()) return *it;
  return nullptr;
}

// Presses the letter on the shown window: "" when it reached its control,
// else what went wrong; nothing when an earlier letter changed the window
// so that this one no longer marks that control (it needs a fresh window).
std::optional<std::string> pressLetter(vb::Form& f, const Letter& l) {
  activate(f);
  if (!l.strip.empty()) user::clickTab(f.control<vb::TabStrip>(l.strip), l.page);
  vb::Control* owner = findControl(f, l.owner);
  if (!owner || f.accessKeyOwner(static_cast<char32_t>(l.key)) != owner) return std::nullopt;
  auto clicked = std::make_shared<bool>(false);
  auto probe = [clicked] { *clicked = true; };
  if (auto* b = dynamic_cast<vb::CommandButton*>(owner)) b->Click.connect(probe);
  else if (auto* k = dynamic_cast<vb::CheckBox*>(owner)) k->Click.connect(probe);
  else if (auto* o = dynamic_cast<vb::OptionButton*>(owner)) o->Click.connect(probe);
  // A tab strip's letter: from another tab, its tab is chosen.
  auto* strip = dynamic_cast<vb::TabStrip*>(owner);
  if (strip) user::clickTab(*strip, l.tab == 1 ? strip->TabsCount() : 1);
  vb::Control* target = dynamic_cast<vb::Label*>(owner) || dynamic_cast<vb::Frame*>(owner) ? labelled(f, owner) : owner;
  alt(l.key);
  if (strip) return f.loaded() && strip->SelectedItem().Index() == l.tab ? "" : "tab not chosen";
  if (dynamic_cast<vb::CommandButton*>(owner) || dynamic_cast<vb::CheckBox*>(owner) || dynamic_cast<vb::OptionButton*>(owner))
    return *clicked ? "" : "not clicked";
  if (!f.loaded()) return "window closed";
  return f.ActiveControl() == target ? "" : "focus on " + nameOf(f.ActiveControl()) + ", not " + nameOf(target);
}

// Letters marked twice in one menu or in the menu bar, as "Recipe:S".
std::string doubledMenuKeys(vb::Form& f) {
  std::string out;
  std::function<void(const QString&, const QList<QAction*>&)> check = [&](const QString& where, const QList<QAction*>& actions) {
    std::vector<QKeySequence> seen;
    for (QAction* a : actions) {
      if (a->isSeparator() || !a->isVisible()) continue;
      const QKeySequence k = QKeySequence::mnemonic(a->text());
      if (!k.isEmpty() && std::find(seen.begin(), seen.end(), k) != seen.end())
        out += " " + where.toStdString() + ":" + k.toString().toStdString();
      seen.push_back(k);
      if (QMenu* sub = a->menu()) check(sub->title().remove('&'), sub->actions());
    }
  };
  if (QMenuBar* bar = static_cast<QWidget*>(f.nativeWindow())->findChild<QMenuBar*>()) check("bar", bar->actions());
  return out;
}

class AccessKeys : public allwindows::AllWindows, public ::testing::WithParamInterface<int> {};

TEST_P(AccessKeys, EveryMarkedLetterReachesItsControlAndNoneIsMarkedTwice) {
  fmMain& m = vb::form<fmMain>();
  if (GetParam() == 1) {
    EXPECT_EQ(doubledMenuKeys(m), "");
  }
  // The main window starts in English; the windows below load their texts
  // in the language under test when they open.
  glngUILanguage = GetParam();
  Surroundings around;
  for (const Window& w : windows()) {
    SCOPED_TRACE(w.form);
    std::vector<Letter> letters;
    std::size_t next = 0;
    bool listed = false;
    auto walk = [&](vb::Form& f) {
      if (!listed) {
        std::string doubled;
        letters = lettersOf(f, doubled);
        EXPECT_EQ(doubled, "");
        listed = true;
      }
      // Each letter while the window stays; one that closes or changes it
      // lets the window come again for the next.
      for (bool fresh = true; next < letters.size() && f.loaded() && f.Visible(); fresh = false) {
        const Letter& l = letters[next];
        const std::optional<std::string> reached = pressLetter(f, l);
        if (!reached && !fresh) {
          f.Unload();
          break;
        }
        ++next;
        EXPECT_EQ(reached.value_or("letter gone"), "") << "Alt+" << l.key << " for " << l.owner;
      }
    };
    for (int round = 0; round < 30 && (!listed || next < letters.size()); ++round) {
      visit(w, around, walk);
      if (HasFatalFailure()) return;
    }
    EXPECT_TRUE(listed);
    EXPECT_EQ(next, letters.size());
    closeToolWindow(w);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, AccessKeys, ::testing::Values(1, 2, 3));

// The letters users reach for first: Exit and Help of the nutrient dialog
// do their work; the receive window's Cancel, captioned without a letter,
// is pressed by Escape in each language.
TEST_F(AccessKeys, NutrientDialogExitAndHelpAndReceiveWindowCancel) {
  fmMain& m = vb::form<fmMain>();
  Surroundings around;
  for (const char letter : {'H', 'E'}) {
    SCOPED_TRACE(letter);
    fakes.help.requests.clear();
    bool closed = false;
    around.expect("fmUSDANutrient", [&](vb::Form& d) {
      activate(d);
      alt(letter);
      closed = !d.loaded() || !d.Visible();
    }, "fmEditRecipe", [](vb::Form& f) {
      auto& e = static_cast<fmEditRecipe&>(f);
      user::clickTab(e.tabDetails, 5);
      user::clickToolbarButton(e.tlbarItemNut, "LinkUsda");
    });
    m.mnuModifyRecipe.click();
    ASSERT_TRUE(around.checked());
    if (letter == 'H') {
      EXPECT_EQ(fakes.help.lastContext(), 700);
      EXPECT_FALSE(closed);
    } else {
      EXPECT_TRUE(closed);
    }
  }
  for (int language : {1, 2, 3}) {
    SCOPED_TRACE(language);
    glngUILanguage = language;
    bool closed = false;
    around.expect("fmGetEmail", [&](vb::Form& f) {
      auto& r = static_cast<fmGetEmail&>(f);
      activate(r);
      EXPECT_EQ(r.cmdCancel.Caption(), fctGetText(1064));
      user::key(Qt::Key_Escape);
      closed = !r.loaded() || !r.Visible();
    });
    activate(m);
    m.mnuGetEmail.click();
    ASSERT_TRUE(around.checked());
    EXPECT_TRUE(closed);
  }
}

#endif

}  // namespace
