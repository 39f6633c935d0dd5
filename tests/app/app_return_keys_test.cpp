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
#include "platform/settings/registry.h"
#include "platform/vb/strings.h"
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
  std::vector<std::string> boxes;
  visitAll([&](vb::Form& f) {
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
  EXPECT_EQ(boxes, (std::vector<std::string>{"fmMailer.eMessage", "fmGetEmail.eMessage", "fmSubmit.txAgreement>cmdYes",
                                             "fmEditRecipe.txProcedure"}));
}

// Fault: Return in the submission's Name box sent it half-filled, and Return
// in the link dialog's quantity box searched again, which hid the quantity
// and dropped it. Where a button would drop what was typed, Return and Escape
// press none: the window stays with the typed text, and nothing is sent.
TEST_F(AllWindows, ReturnAndEscapeInATypedBoxPressNoButtonThatDropsIt) {
  struct Row {
    const char* form;
    const char* box;
    Qt::Key key;
  };
  const Row rows[] = {
      {"fmSubmit", "txName", Qt::Key_Return},         {"fmSubmit", "txAddress", Qt::Key_Return},
      {"fmSubmit", "txCity", Qt::Key_Return},         {"fmSubmit", "txCountry", Qt::Key_Return},
      {"fmSubmit", "txName", Qt::Key_Escape},         {"fmUSDANutrient", "txSearch", Qt::Key_Return},
      {"fmUSDANutrient", "txWeight", Qt::Key_Return}, {"fmUSDANutrient", "txWeight", Qt::Key_Escape},
      {"fmMailer", "eTo", Qt::Key_Escape},            {"fmPicture", "txDbName", Qt::Key_Escape},
      {"fmLang", "sscmbLang", Qt::Key_Escape},        {"fmDirec", "txDbName", Qt::Key_Escape},
  };
  allwindows::Surroundings around;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.form) + "." + row.box + (row.key == Qt::Key_Return ? " Return" : " Escape"));
    const auto w = std::find_if(allwindows::windows().begin(), allwindows::windows().end(),
                                [&](const Window& k) { return std::string(k.form) == row.form; });
    ASSERT_NE(w, allwindows::windows().end());
    bool checked = false;
    visit(*w, around, [&](vb::Form& f) {
      activate(f);
      if (std::string(row.box) == "txWeight") {  // the quantity shows once a food is chosen
        user::click(f.control<vb::TextBox>("txSearch"));
        user::keys("{Ctrl+A},");
        user::click(f.control<vb::CommandButton>("cmdSearch"));
        user::clickCell(f.control<vb::DataGrid>("ssNut"), 0, 1);
        ASSERT_TRUE(f.control<vb::Frame>("fraWeight").Visible());
      }
      auto pressed = std::make_shared<std::string>();
      for (vb::Control* c : f.Controls())
        if (auto* b = dynamic_cast<vb::CommandButton*>(c)) b->Click.connect([pressed, b] { *pressed += " " + b->Name(); });
      vb::Control& box = f.control<vb::Control>(row.box);
      box.SetFocus();
      user::settle();
      // Typed over the whole text, as entering from the keyboard selects it.
      user::keys("{Ctrl+A}");
      const std::string typed = std::string(row.box) == "sscmbLang" ? "Fr" : "12";
      user::type(typed);
      const std::string shown = dynamic_cast<vb::TextBox*>(&box) ? static_cast<vb::TextBox&>(box).Text()
                                                                 : static_cast<vb::DataCombo&>(box).Text();
      EXPECT_EQ(vb::Left(shown, 2), typed);
      user::key(row.key);
      EXPECT_EQ(*pressed, "");
      EXPECT_TRUE(f.loaded() && f.Visible());
      EXPECT_EQ(f.ActiveControl(), &box);
      if (auto* t = dynamic_cast<vb::TextBox*>(&box)) {
        EXPECT_EQ(t->Text(), shown);
      }
      if (std::string(row.box) == "txWeight") {
        EXPECT_TRUE(f.control<vb::Frame>("fraWeight").Visible());
      }
      checked = true;
    });
    EXPECT_TRUE(checked);
    if (HasFatalFailure()) return;
  }
  EXPECT_TRUE(smtp.messages().empty());
  EXPECT_EQ(settings::readSetting("User", "Name"), "");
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
