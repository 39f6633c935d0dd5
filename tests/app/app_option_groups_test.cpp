// Option buttons as every desktop has them, on every window that shows
// them, with real keys: a group is one stop of Tab and Shift+Tab, at its
// checked button; the arrow keys move among its buttons and check the one
// they reach, Space checks the one that has the focus; that one shows it.

#include <QImage>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "all_windows.h"
#include "app_env.h"
#include "platform/forms/internal/tab_order.h"
#include "shell/fmMain.h"
#include "user_input.h"

namespace {

#ifdef COOKVAULT_ALL_WINDOWS

using allwindows::AllWindows;
using allwindows::nameOf;

// The buttons of `o`'s group (its container's) that take the focus, in tab
// order.
std::vector<vb::OptionButton*> groupOf(vb::Form& f, vb::OptionButton& o) {
  std::vector<vb::OptionButton*> group;
  for (vb::Control* c : vb::detail::tabOrder(f.Controls()))
    if (auto* b = dynamic_cast<vb::OptionButton*>(c);
        b && b->container() == o.container() && b->TabStop() && b->isShown() && b->isEnabledInTree())
      group.push_back(b);
  return group;
}

QImage look(vb::Control& c) { return user::widgetOf(c)->grab().toImage(); }

// Fault: in the print and preview scope dialog Tab seemed to cycle OK and
// Cancel only: it stopped on each option button, and none showed the focus;
// the arrow keys did nothing there.
TEST_F(AllWindows, TabReachesEachOptionGroupOnceAtItsCheckedButtonAndTheArrowsMoveWithinIt) {
  std::vector<std::string> groups;
  visitAll([&](vb::Form& f) {
    user::activate(f);
    std::vector<const vb::Container*> tried;
    allwindows::eachPage(f, [&](const std::string&, int) {
      for (vb::Control* c : f.Controls()) {
        auto* o = dynamic_cast<vb::OptionButton*>(c);
        if (!o || !o->isShown() || !o->isEnabledInTree() ||
            std::find(tried.begin(), tried.end(), o->container()) != tried.end())
          continue;
        tried.push_back(o->container());
        const std::vector<vb::OptionButton*> group = groupOf(f, *o);
        auto in = [&](vb::Control* a) { return std::find(group.begin(), group.end(), a) != group.end(); };
        auto it = std::find_if(group.begin(), group.end(), [](vb::OptionButton* b) { return b->Value(); });
        vb::OptionButton* checked = it != group.end() ? *it : group.front();
        const std::string name = f.Name() + "." + nameOf(checked);
        SCOPED_TRACE(name);
        groups.push_back(name);

        checked->SetFocus();
        user::settle();
        const QImage focused = look(*checked);
        // Tab leaves the group; Shift+Tab comes back to its checked button,
        // and goes on out of it; Tab comes back to it.
        user::key(Qt::Key_Tab);
        vb::Control* after = f.ActiveControl();
        EXPECT_FALSE(in(after)) << "Tab went to " << nameOf(after);
        EXPECT_NE(look(*checked), focused) << "the focus did not show";
        user::key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(f.ActiveControl(), checked) << nameOf(f.ActiveControl());
        user::key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_FALSE(in(f.ActiveControl())) << "Shift+Tab went to " << nameOf(f.ActiveControl());
        user::key(Qt::Key_Tab);
        EXPECT_EQ(f.ActiveControl(), checked) << nameOf(f.ActiveControl());
        if (group.size() < 2) continue;
        // The arrows go round the group, each button they reach checked.
        const auto at = static_cast<std::size_t>(std::find(group.begin(), group.end(), checked) - group.begin());
        vb::OptionButton* next = group[(at + 1) % group.size()];
        vb::OptionButton* previous = group[(at + group.size() - 1) % group.size()];
        for (const auto& [key, reached] : {std::pair{Qt::Key_Down, next}, std::pair{Qt::Key_Up, checked},
                                           std::pair{Qt::Key_Left, previous}, std::pair{Qt::Key_Right, checked}}) {
          user::key(key);
          EXPECT_EQ(f.ActiveControl(), reached) << "key " << key << " went to " << nameOf(f.ActiveControl());
          EXPECT_TRUE(reached->Value()) << "key " << key;
        }
        // Space checks the button that has the focus.
        next->SetFocus();
        user::key(Qt::Key_Space);
        EXPECT_TRUE(next->Value());
      }
    });
  });
  EXPECT_EQ(groups, (std::vector<std::string>{"fmSearch.OptAny", "fmOption.optQty(0)", "fmMailer.optSendAs(0)",
                                              "fmProcess.optProcess(0)"}));
}

#endif

}  // namespace
