// Message boxes, timers on the virtual clock, the mouse pointer, help keys,
// DoEvents and End, handler errors, subTranslateForm support, recorders.

#include "forms_fixture.h"
#include "platform/forms/internal/runtime_state.h"

namespace {

using formstest::EventLog;
using formstest::FormsTest;

// Seven scripted boxes and one more with the style and title left out give eight log entries. The
// log is what shows the title, as the expectations carry only a style and a prompt.
TEST_F(FormsTest, MessageBoxStylesAnswersLogAndDefaultTitle) {
  vb::App.setTitle("Cookvault");
  struct Case {
    int style;
    int answer;
  };
  const std::vector<Case> cases{{0, vb::vbOK},  {4, vb::vbYes},  {16, vb::vbOK}, {48, vb::vbOK},
                                {52, vb::vbNo}, {64, vb::vbOK},  {70, vb::vbCancel}};
  // The whole script is queued before the first box opens. The style is part of the prompt, for
  // example T52 for style 52, so each case has a prompt of its own and an answer cannot pass
  // unnoticed to another case.
  for (const auto& c : cases) fakes.msgbox.expect(c.style, "T" + std::to_string(c.style)).answer(c.answer);
  for (const auto& c : cases) EXPECT_EQ(vb::MsgBox("T" + std::to_string(c.style), c.style, "Cookvault Software "), c.answer);
  // No style is given to this expectation; the log check below covers it instead, where the
  // omitted argument must read 0. The prompt has a bare carriage return, which must match
  // unchanged.
  fakes.msgbox.expect(std::nullopt, "line\rbreak");
  vb::MsgBox("line\rbreak");
  // ASSERT rather than EXPECT, because the lines below index entry 7 and would read past the end
  // of a shorter log.
  ASSERT_EQ(fakes.msgbox.log().size(), 8u);
  // The trailing space of the title passed in must survive; only a call without a title falls back
  // to the application title.
  EXPECT_EQ(fakes.msgbox.log()[1].title, "Cookvault Software ");
  EXPECT_EQ(fakes.msgbox.log()[7].title, "Cookvault");
  EXPECT_EQ(fakes.msgbox.log()[7].style, 0);
}

// Covers two ways a box can be unexpected: nothing scripted at all, and a script that does not
// match. Both must report a failure and still return vbNo, so the calling code can go on.
TEST_F(FormsTest, UnexpectedMessageBoxFailsAndGetsTheSafeAnswer) {
  std::vector<std::string> failures;
  // Failures are collected here so that the two provoked ones do not fail this test. The lambda
  // holds a reference to a local vector, so the reporter has to be replaced before the test
  // returns.
  vb::setFailureReporter([&](const std::string& m) { failures.push_back(m); });
  const int yesNo = vb::MsgBox("Delete?", vb::vbYesNo + vb::vbExclamation);
  // The next box differs from this expectation in both style and text: it is a yes/no box, and
  // "other" does not contain "T1142".
  fakes.msgbox.expect(vb::vbOKOnly, "T1142").containing();
  const int mismatch = vb::MsgBox("other", vb::vbYesNo);
  // The normal reporter goes back before the checks, so that later failures reach GoogleTest
  // again.
  vb::test::reportFailuresToGTest();
  EXPECT_EQ(yesNo, vb::vbNo);
  EXPECT_EQ(mismatch, vb::vbNo);
  EXPECT_EQ(failures.size(), 2u);
  // Empties the script, so that the deliberately unmatched T1142 expectation cannot be left
  // pending when the test ends.
  fakes.msgbox.clear();
}

// Both handlers write the timer's digit and the virtual time in milliseconds, for example 9@3500,
// so a test can check the exact moment of a tick and not just the number of ticks. Neither timer
// has an interval at design; the tests start them by setting one.
class fmTimers : public vb::Form {
 public:
  vb::TimerControl Timer9{this, "Timer9"};
  vb::TimerControl Timer1{this, "Timer1"};
  EventLog log;
  std::int64_t lastTick = 0;

 protected:
  void design() override {
    VB_ON_TIMER(Timer9);
    VB_ON_TIMER(Timer1);
  }

 private:
  void Timer9_Timer() {
    // An interval of 0 stops the timer, which makes Timer9 fire once per start.
    Timer9.setInterval(0);
    log.add("9@" + std::to_string(vb::services().clock->nowMs()));
  }
  void Timer1_Timer() {
    // Logged before the pause, because the pause itself moves the virtual clock and would shift
    // the recorded time by 5000 ms.
    log.add("1@" + std::to_string(vb::services().clock->nowMs()));
    vb::pauseSeconds(5);  // its own ticks do not nest
  }
};

// The expected times are absolute and add up across the whole test, starting from 0. Changing one
// advance shifts each later expectation.
TEST_F(FormsTest, TimersRestartStopAndTickOnTheVirtualClock) {
  fmTimers f;
  f.Show();
  f.Timer9.setInterval(2000);
  fakes.clock.advance(1500);
  f.Timer9.setInterval(2000);  // restarts the countdown
  fakes.clock.advance(1500);
  EXPECT_EQ(f.log.joined(), "");
  // The restart at 1500 made the tick due at 3500. The clock stood at 3000 and now goes to 3600,
  // just past it; without the restart the tick would have come at 2000.
  fakes.clock.advance(600);
  EXPECT_EQ(f.log.joined(), "9@3500");
  fakes.clock.advance(10000);  // the handler stopped it
  EXPECT_EQ(f.log.joined(), "9@3500");
  EXPECT_FALSE(f.Timer9.running());

  f.log.clear();
  // The clock is at 13600 here (1500 + 1500 + 600 + 10000), so the first tick is due at 17600.
  f.Timer1.setInterval(4000);
  // The tick at 17600 pauses for 5000 ms and returns at 22600, already beyond the 21600 this
  // advance aims for. The tick due at 21600 falls inside the handler and is dropped, not queued,
  // so a single entry is logged.
  fakes.clock.advance(8000);
  EXPECT_EQ(f.log.joined(), "1@17600");
  // Ticks keep to the 4000 ms grid, so after the dropped one the next comes at 25600 and not 4000
  // ms after the handler returned.
  fakes.clock.advance(4000);
  EXPECT_EQ(f.log.joined(), "1@17600 1@25600");
  // The second handler started at 25600 and paused for 5000 ms, so the clock ends at 30600
  // although the advance alone would have stopped at 26600.
  EXPECT_EQ(fakes.clock.nowMs(), 30600);
}

// Sets its interval in design(), unlike fmTimers, so that loading the form is the only thing that
// can start the timer.
class fmDesignTimer : public vb::Form {
 public:
  vb::TimerControl Timer9{this, "Timer9"};
  int ticks = 0;

 protected:
  void design() override {
    Timer9.setInterval(500);
    VB_ON(Timer9, Timer);
  }

 private:
  void Timer9_Timer() { ++ticks; }
};

// Advances the same 1000 ms before load, while loaded and after unload. At an interval of 500 ms
// only the middle stretch may add ticks, and it adds exactly two.
TEST_F(FormsTest, ATimerWithADesignIntervalStartsWithTheFormAndStopsAtUnload) {
  fmDesignTimer f;
  fakes.clock.advance(1000);
  EXPECT_EQ(f.ticks, 0);  // not loaded yet
  f.Load();
  fakes.clock.advance(1000);
  EXPECT_EQ(f.ticks, 2);
  f.Unload();
  fakes.clock.advance(1000);
  EXPECT_EQ(f.ticks, 2);
}

// A dialog whose button unloads it, which gives a modal script a way to end the modal Show.
class fmModalTick : public vb::Form {
 public:
  vb::CommandButton cmdClose{this, "cmdClose"};

 protected:
  void design() override { VB_ON(cmdClose, Click); }

 private:
  void cmdClose_Click() { Unload(); }
};

// A modal Show blocks its caller, so the clock has to be advanced from inside the script. This
// proves that another form's timer still fires while the dialog is open.
TEST_F(FormsTest, TicksArriveWhileAModalScriptRuns) {
  fmTimers main;
  main.Show();
  main.Timer9.setInterval(1000);
  // The script must be registered before Show, which runs it and does not return until the dialog
  // closes. Its parameter d is the dialog being shown and hides nothing yet declared, as the local
  // d comes after it.
  fakes.modal.expect<fmModalTick>([&](fmModalTick& d) {
    fakes.clock.advance(1000);
    EXPECT_EQ(main.log.joined(), "9@1000");
    d.cmdClose.click();
  });
  fmModalTick d;
  d.Show(vb::vbModal);
}

// Two hourglass calls are undone by a single vbDefault: the pointer is a plain value, not a
// counter of nested requests. The fake screen is checked too, to show that the value reached the
// service behind it.
TEST_F(FormsTest, MousePointerIsOneGlobalValue) {
  vb::Screen.setMousePointer(vb::vbHourglass);
  vb::Screen.setMousePointer(vb::vbHourglass);
  vb::Screen.setMousePointer(vb::vbDefault);
  EXPECT_EQ(vb::Screen.MousePointer(), 0);
  EXPECT_EQ(fakes.screen.pointer, 0);
}

// Each step of the help lookup has its own id: 47 on a text box, 510 on the frame and 125 on the
// form. txInPanel and cmdHelp have none, so they must inherit one.
class fmHelp : public vb::Form {
 public:
  vb::Frame fraPanel{this, "fraPanel"};
  vb::TextBox txInPanel{this, "txInPanel"};
  vb::TextBox txOwn{this, "txOwn"};
  vb::CommandButton cmdHelp{this, "cmdHelp"};

 protected:
  void design() override {
    setHelpContextID(125);
    fraPanel.setHelpContextID(510);
    // Containment is set here and not by the constructor, which names the form as parent. Without
    // this line txInPanel would have no link to the frame and its 510.
    txInPanel.setContainer(fraPanel);
    txOwn.setHelpContextID(47);
    VB_ON(cmdHelp, Click);
  }

 private:
  void cmdHelp_Click() { vb::helpKey(); }
};

// The nearest id wins. txInPanel takes 510 from its frame, txOwn uses its own 47 rather than the
// form's 125, and an id passed to helpKey skips the lookup. The requests are compared in call
// order.
TEST_F(FormsTest, HelpResolvesControlContainerFormAndExplicitIds) {
  fmHelp f;
  f.Show();
  f.txInPanel.pressKey(112);  // F1
  f.txOwn.pressKey(112);
  f.cmdHelp.click();  // the focus is on the button then: the form's id
  vb::helpKey(90);
  std::vector<long> ids;
  for (const auto& r : fakes.help.requests) ids.push_back(r.contextId);
  EXPECT_EQ(ids, (std::vector<long>{510, 47, 125, 90}));
}

// One button raises a run-time error and the other ends the program from within a handler. The
// flag after is set only if End() returns to its caller.
class fmErrors : public vb::Form {
 public:
  vb::CommandButton cmdFail{this, "cmdFail"};
  vb::CommandButton cmdEnd{this, "cmdEnd"};
  bool after = false;

 protected:
  void design() override {
    VB_ON(cmdFail, Click);
    VB_ON(cmdEnd, Click);
  }

 private:
  void cmdFail_Click() { vb::raise(13, "Type mismatch"); }
  void cmdEnd_Click() {
    vb::End();
    after = true;
  }
};

// An error that leaves a handler must become a critical message box with the error's text, and
// must neither reach the test as an exception nor unload the form. done() confirms that the
// scripted box was really shown.
TEST_F(FormsTest, HandlerErrorsAreReportedAndTheProgramGoesOn) {
  fmErrors f;
  f.Show();
  fakes.msgbox.expect(vb::vbCritical, "Type mismatch");
  f.cmdFail.click();
  EXPECT_TRUE(f.loaded());
  EXPECT_TRUE(fakes.msgbox.done());
}

// Uses the shared instance from vb::form rather than a local one, because isLoaded asks by type.
// The flag is read through f after End, so the object has to outlive its unloading.
TEST_F(FormsTest, EndUnwindsTheHandlerAndEndsTheSession) {
  auto& f = vb::form<fmErrors>();
  f.Show();
  f.cmdEnd.click();
  EXPECT_FALSE(f.after);
  EXPECT_TRUE(vb::ended());
  EXPECT_FALSE(vb::isLoaded<fmErrors>());
}

// post() only queues: the log must still be empty right after it, and the event runs when DoEvents
// is called. The lambda refers to the local log, so the queue has to be drained before the test
// returns.
TEST_F(FormsTest, DoEventsRunsPostedEvents) {
  EventLog log;
  vb::detail::post([&] { log.add("posted"); });
  EXPECT_EQ(log.joined(), "");
  vb::DoEvents();
  EXPECT_EQ(log.joined(), "posted");
}

// Declaration order matters here. Controls() is expected to list the members in this order, and
// mnudb must be constructed before the two menus that are given its address as their parent.
class fmTranslate : public vb::MDIForm {
 public:
  vb::Menu mnudb{this, "mnudb"};
  vb::Menu mnudbOpen{this, "mnudbOpen", &mnudb};
  vb::Menu mnudbBar0{this, "mnudbBar0", &mnudb};
  vb::Label lbStatus{this, "lbStatus"};
  vb::TimerControl Timer1{this, "Timer1"};
  vb::StatusBar sbStatusBar{this, "sbStatusBar"};

 protected:
  void design() override {
    mnudb.setCaption("1001");
    mnudbOpen.setCaption("1002");
    // A caption of a single hyphen is what makes the menu item a separator, as isSeparator()
    // confirms in the test.
    mnudbBar0.setCaption("-");
    lbStatus.setTag("1003");
    lbStatus.setToolTipText("1004 tip");
  }
};

// The list is flat: submenu items stand beside their parent menu, and controls without a visible
// face, such as the timer, are included. The type names are the Visual Basic ones, so a
// TimerControl reports Timer.
TEST_F(FormsTest, ControlsInOrderWithTypeNamesForTranslation) {
  fmTranslate f;
  f.Load();
  std::vector<std::string> seen;
  for (vb::Control* c : f.Controls()) seen.push_back(c->Name() + ":" + c->typeName());
  EXPECT_EQ(seen, (std::vector<std::string>{"mnudb:Menu", "mnudbOpen:Menu", "mnudbBar0:Menu", "lbStatus:Label",
                                            "Timer1:Timer", "sbStatusBar:StatusBar"}));
  EXPECT_EQ(f.lbStatus.Tag(), "1003");
  EXPECT_EQ(f.lbStatus.ToolTipText(), "1004 tip");
  EXPECT_EQ(f.mnudbOpen.Caption(), "1002");
  EXPECT_TRUE(f.mnudbBar0.isSeparator());
  // The try setters answer whether the control has such a property, so code that walks all
  // controls can try each one without knowing its type.
  EXPECT_TRUE(f.mnudbOpen.trySetCaption("&Open"));
  EXPECT_FALSE(f.Timer1.trySetCaption("x"));  // skipped without effect
  vb::Font font;
  font.Name = "No Such Font";
  // A font name that is not expected to be installed is still accepted: the result tells that a
  // label takes a font, not that the font was found.
  EXPECT_TRUE(f.lbStatus.trySetFont(font));
  EXPECT_EQ(f.Tag(), "");
}

// These services go through fakes, so the test can check what was asked for without opening a
// browser, starting a program or playing a sound.
TEST_F(FormsTest, ClipboardBeepUrlProcessAndSoundAreRecorded) {
  vb::Clipboard.SetText("recipe");
  EXPECT_EQ(fakes.clipboard.content, "recipe");
  vb::Clipboard.Clear();
  EXPECT_EQ(vb::Clipboard.GetText(), "");
  vb::Beep();
  vb::Beep();
  EXPECT_EQ(fakes.beeper.count, 2);
  vb::openUrl("http://example.org/");
  vb::startProcess("sysinfo", {"-a"});
  vb::playSound("/tmp/CashReg.wav");
  EXPECT_EQ(fakes.urls.urls, std::vector<std::string>{"http://example.org/"});
  // The program and its argument list are recorded as one command line joined by a space.
  EXPECT_EQ(fakes.processes.commandLines, std::vector<std::string>{"sysinfo -a"});
  EXPECT_EQ(fakes.sound.played, std::vector<std::string>{"/tmp/CashReg.wav"});
}

}  // namespace
