// Return, Space and the default button on the real windows, with real key
// events: a multi-line box takes Return as a line break in every window, and
// the button framed as default is the one Return presses.

#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "all_windows.h"
#include "app_env.h"
#include "shell/fmMain.h"
#include "user_input.h"
#ifdef COOKVAULT_APP_HAS_LISTS
#include "lists/fmReferenceList.h"
#endif

namespace {

using user::activate;

#ifdef COOKVAULT_ALL_WINDOWS

using allwindows::AllWindows;
using allwindows::Window;

// Fault: in the mail window's Message box Return, Ctrl+Return, Shift+Return
// and keypad Enter pressed Send, which sent a half-written mail. Every
// multi-line box of every window takes them as line breaks (a locked one
// ignores them) and presses no button.
TEST_F(AllWindows, ReturnInEveryMultiLineBoxBreaksTheLineAndPressesNoButton) {
  allwindows::Surroundings around;
  std::vector<std::string> boxes;
  for (const Window& w : allwindows::windows()) {
    SCOPED_TRACE(w.form);
    visit(w, around, [&](vb::Form& f) {
      activate(f);
      auto pressed = std::make_shared<std::string>();
      for (vb::Control* c : f.Controls())
        if (auto* b = dynamic_cast<vb::CommandButton*>(c)) b->Click.connect([pressed, b] { *pressed += " " + b->Name(); });
      std::vector<vb::TextBox*> tried;
      allwindows::eachPage(f, [&](const std::string&, int) {
        for (vb::Control* c : f.Controls()) {
          auto* box = dynamic_cast<vb::TextBox*>(c);
          if (!box || !box->MultiLine() || !box->isShown() || !box->isEnabledInTree() ||
              std::find(tried.begin(), tried.end(), box) != tried.end())
            continue;
          tried.push_back(box);
          const std::string name = f.Name() + "." + box->Name();
          SCOPED_TRACE(name);
          user::click(*box);
          // A box that hands the focus on at once is listed with the control it hands it to.
          if (f.ActiveControl() != box) {
            boxes.push_back(name + ">" + allwindows::nameOf(f.ActiveControl()));
            continue;
          }
          boxes.push_back(name);
          user::key(Qt::Key_End, Qt::ControlModifier);
          const std::string before = box->Text();
          user::key(Qt::Key_Return);
          user::key(Qt::Key_Return, Qt::ControlModifier);
          user::key(Qt::Key_Return, Qt::ShiftModifier);
          user::key(Qt::Key_Enter, Qt::KeypadModifier);
          EXPECT_EQ(box->Text(), box->Locked() ? before : before + "\r\n\r\n\r\n\r\n");
          EXPECT_EQ(*pressed, "");
          EXPECT_TRUE(f.loaded() && f.Visible());
        }
      });
    });
    if (HasFatalFailure()) return;
    if (w.modeless && std::string(w.form) != "fmRecipe2")
      for (vb::Form* loaded : vb::loadedForms())
        if (loaded->Name() == w.form) loaded->Unload();
  }
  EXPECT_EQ(boxes, (std::vector<std::string>{"fmMailer.eMessage", "fmGetEmail.eMessage", "fmSubmit.txAgreement>cmdYes",
                                             "fmEditRecipe.txProcedure"}));
}

#endif

#ifdef COOKVAULT_APP_HAS_LISTS

// The buttons of the window that show the default frame.
std::string framed(vb::Form& f) {
  std::string names;
  for (vb::Control* c : f.Controls())
    if (auto* b = dynamic_cast<vb::CommandButton*>(c);
        b && static_cast<QPushButton*>(user::widgetOf(*b))->isDefault())
      names += (names.empty() ? "" : " ") + b->Name();
  return names;
}

// Fault: after Alt+P in a list window Return purged again while OK still
// showed the default frame. The frame is on the button that holds the
// focus, else back on OK; Return and Space press the focused button.
TEST_F(AppFlow, AListWindowFramesTheButtonThatReturnPresses) {
  ASSERT_TRUE(startProgram());
  fmMain& m = vb::form<fmMain>();
  fakes.modal.expect<fmUnit>([&](fmUnit& u) {
    activate(u);
    EXPECT_EQ(framed(u), "cmdOK");
    ASSERT_EQ(u.accessKeyOwner(U'P'), &u.cmdPurge);
    std::size_t asked = 0;
    auto purgeAsks = [&] {
      fakes.msgbox.expectAny().answer(vb::vbNo);
      ++asked;
    };
    purgeAsks();
    user::alt('P');
    ASSERT_EQ(u.ActiveControl(), &u.cmdPurge);
    EXPECT_EQ(framed(u), "cmdPurge");
    screenshot(u, "unit-list-purge-focused");
    purgeAsks();
    user::key(Qt::Key_Return);
    purgeAsks();
    user::key(Qt::Key_Enter, Qt::KeypadModifier);
    purgeAsks();
    user::key(Qt::Key_Space);
    EXPECT_TRUE(fakes.msgbox.done());
    EXPECT_EQ(fakes.msgbox.log().size(), asked);

    user::key(Qt::Key_Tab);
    ASSERT_EQ(u.ActiveControl(), &u.cmdHelp);
    EXPECT_EQ(framed(u), "cmdHelp");
    fakes.help.requests.clear();
    user::key(Qt::Key_Space);
    EXPECT_EQ(fakes.help.requests.size(), 1u);
    user::key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(framed(u), "cmdPurge");

    user::clickCell(u.ssList, 0, 1);
    ASSERT_EQ(u.ActiveControl(), &u.ssList);
    EXPECT_EQ(framed(u), "cmdOK");
    screenshot(u, "unit-list-list-focused");
    user::key(Qt::Key_Return);
    EXPECT_FALSE(u.loaded());
    EXPECT_EQ(fakes.msgbox.log().size(), asked);
  });
  m.mnuUnitList.click();
  EXPECT_TRUE(fakes.modal.done());
}

#endif

}  // namespace
