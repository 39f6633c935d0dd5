// Form lifecycle: implicit instances, load once, release, unload with
// Cancel, modal shows with scripts, the 401 rule, activation, geometry.

#include <QTimer>

#include "forms_fixture.h"

namespace {

using formstest::EventLog;
using formstest::FormsTest;

// Both slot forms write to this one log, so the order of events across forms can be checked as a
// single string. It is static, so entries outlive the form instances that wrote them. They also
// outlive a test, so LifecycleTest empties the log before each one.
EventLog& trace() {
  static EventLog log;
  return log;
}

// The public flags choose what the handlers do, and a test sets them before the event that reads
// them. loads counts per instance, while the trace counts over all instances.
class fmSlotA : public vb::Form {
 public:
  vb::CommandButton cmdOK{this, "cmdOK"};
  int loads = 0;
  bool keepOpen = false;
  bool unloadInActivate = false;

 protected:
  void design() override { VB_ON(cmdOK, Click); }
  void Form_Load() override {
    ++loads;
    trace().add("A.Load");
  }
  void Form_Activate() override {
    trace().add("A.Activate");
    if (unloadInActivate) Unload();
  }
  void Form_Unload(int& Cancel) override {
    trace().add("A.Unload");
    if (keepOpen) {
      // A nonzero Cancel vetoes the unload: the form stays loaded, with its fields intact, and is
      // only hidden.
      Cancel = 1;
      Hide();
    }
    // This runs on the vetoed path too. If it raised Form_Unload again, the trace would show extra
    // A.Unload entries.
    Unload();  // unload during unload: no effect
  }
  void Form_Resize() override { trace().add("A.Resize"); }

 private:
  void cmdOK_Click() { Unload(); }
};

class fmSlotB : public vb::Form {
 public:
  vb::CommandButton cmdOpen{this, "cmdOpen"};
  vb::CommandButton cmdAsk{this, "cmdAsk"};

 protected:
  void design() override {
    VB_ON(cmdOpen, Click);
    VB_ON(cmdAsk, Click);
  }
  void Form_Activate() override { trace().add("B.Activate"); }

 private:
  void cmdOpen_Click() {
    trace().add("B.open");
    // Show returns only when A has been unloaded or hidden, so B.open and B.back enclose
    // everything A traces in between.
    vb::form<fmSlotA>().Show(vb::vbModal);
    trace().add("B.back");
  }
  void cmdAsk_Click() { vb::MsgBox("Sure?", vb::vbYesNo); }
};

class LifecycleTest : public FormsTest {
 protected:
  void SetUp() override { trace().clear(); }
};

TEST_F(LifecycleTest, ImplicitLoadOnceReleaseGivesFreshInstance) {
  EXPECT_FALSE(vb::isLoaded<fmSlotA>());
  EXPECT_FALSE(vb::isLoaded<fmSlotA>());  // looking does not load
  fmSlotA& a = vb::form<fmSlotA>();
  // The tag marks this instance. After the release an empty tag proves that a new object was
  // built, which comparing addresses could not, since memory may be reused.
  vb::form<fmSlotA>().setTag("x");
  EXPECT_EQ(a.loads, 1);
  EXPECT_TRUE(vb::isLoaded<fmSlotA>());
  EXPECT_EQ(&vb::form<fmSlotA>(), &a);
  vb::release<fmSlotA>();
  EXPECT_FALSE(vb::isLoaded<fmSlotA>());
  EXPECT_EQ(vb::form<fmSlotA>().Tag(), "");  // a fresh instance
  // The new instance has counted one load of its own; the two A.Load entries in the trace come
  // from two instances.
  EXPECT_EQ(vb::form<fmSlotA>().loads, 1);
  EXPECT_EQ(trace().joined(), "A.Load A.Load");
}

TEST_F(LifecycleTest, UnloadWithCancelKeepsTheFormAndUnloadIsNotReentered) {
  fmSlotA& a = vb::form<fmSlotA>();
  a.Show();
  a.keepOpen = true;
  // With keepOpen set, this first Unload is cancelled and leaves the form loaded but hidden. The
  // second goes through. The trace therefore holds exactly two A.Unload entries, although the
  // handler calls Unload itself each time.
  a.Unload();
  EXPECT_TRUE(vb::isLoaded<fmSlotA>());
  EXPECT_FALSE(a.Visible());
  a.keepOpen = false;
  a.Unload();
  EXPECT_FALSE(vb::isLoaded<fmSlotA>());
  EXPECT_EQ(trace().joined(), "A.Load A.Resize A.Activate A.Unload A.Unload");
}

TEST_F(LifecycleTest, ModalShowReturnsAfterUnloadAndActivatesTheFormBelow) {
  fmSlotB& b = vb::form<fmSlotB>();
  b.Show();
  // The script stands in for the user and runs once the form is up, after its Activate. It must be
  // queued before the click, because the click does not return until the modal show is over.
  fakes.modal.expect<fmSlotA>([](fmSlotA& a) {
    trace().add("script");
    EXPECT_TRUE(a.isModal());
    a.cmdOK.click();
  });
  b.cmdOpen.click();
  // B is activated again before its own Show call returns, so B.Activate comes ahead of B.back.
  EXPECT_EQ(trace().joined(), "B.Activate B.open A.Load A.Resize A.Activate script A.Unload B.Activate B.back");
  EXPECT_TRUE(fakes.modal.done());
}

TEST_F(LifecycleTest, ModalShowReturnsAfterHideAndDialogsNest) {
  fakes.modal.expect<fmSlotB>([](fmSlotB& b) {
    b.cmdOpen.click();  // opens A modally from inside B's script
    b.Hide();
  });
  // A's script is queued before B is shown, because A opens while B's script is still running.
  // shown() lists the forms in the order they opened: B, then A.
  fakes.modal.expect<fmSlotA>([](fmSlotA& a) {
    EXPECT_EQ(vb::Screen.ActiveForm(), &a);
    a.Hide();
  });
  vb::form<fmSlotB>().Show(vb::vbModal);
  EXPECT_EQ(fakes.modal.shown(), (std::vector<std::string>{"fmSlotB", "fmSlotA"}));
  EXPECT_TRUE(fakes.modal.done());
}

TEST_F(LifecycleTest, UnscriptedModalFailsFastWithTheFormsName) {
  std::vector<std::string> failures;
  // Failures are collected here instead of failing this test. The lambda refers to a local vector,
  // so another reporter must take its place before the test returns.
  vb::setFailureReporter([&](const std::string& m) { failures.push_back(m); });
  vb::form<fmSlotA>().Show(vb::vbModal);
  fakes.modal.expect<fmSlotA>([](fmSlotA&) {});  // leaves it open
  vb::form<fmSlotA>().Show(vb::vbModal);
  vb::test::reportFailuresToGTest();
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_NE(failures[0].find("fmSlotA shown without a script"), std::string::npos);
  EXPECT_NE(failures[1].find("fmSlotA still open"), std::string::npos);
}

TEST_F(LifecycleTest, UnloadInsideActivateDuringModalShowReturnsCleanly) {
  fmSlotA& a = vb::form<fmSlotA>();
  // Set before Show, since Activate is raised inside it. By the time Show returns the form is
  // unloaded, and a must not be used again.
  a.unloadInActivate = true;
  a.Show(vb::vbModal);  // no script needed: it is gone before the runner
  EXPECT_FALSE(vb::isLoaded<fmSlotA>());
  EXPECT_TRUE(fakes.modal.shown().empty());
}

TEST_F(LifecycleTest, UnloadOfAFormNotLoadedDoesNotLoadIt) {
  vb::unload<fmSlotA>();
  EXPECT_FALSE(vb::isLoaded<fmSlotA>());
  EXPECT_EQ(trace().joined(), "");
  vb::form<fmSlotA>();
  vb::unload<fmSlotA>();
  // The single A.Load comes from the explicit vb::form call, and the unload before it left no
  // entry.
  EXPECT_EQ(trace().joined(), "A.Load A.Unload");
}

TEST_F(LifecycleTest, ProductionModalShowWaitsInANestedEventLoop) {
  vb::Services s = vb::services();
  // Only the modal service is swapped; the other services stay as the fixture set them. The
  // previous set is put back before the checks, so later tests do not wait in a real event loop.
  s.modal = vb::productionServices().modal;
  const vb::Services before = vb::installServices(s);
  fmSlotA& a = vb::form<fmSlotA>();
  // The timer has to be started before Show, which blocks. It can fire only because the modal wait
  // processes events.
  QTimer::singleShot(20, [&] { a.cmdOK.click(); });
  a.Show(vb::vbModal);  // returns when the timer's click unloads it
  vb::installServices(before);
  EXPECT_FALSE(vb::isLoaded<fmSlotA>());
  EXPECT_EQ(trace().joined(), "A.Load A.Resize A.Activate A.Unload");
}

TEST_F(LifecycleTest, ModelessShowWhileModalOrMessageBoxRaises401) {
  fakes.modal.expect<fmSlotA>([](fmSlotA& a) {
    try {
      vb::form<fmSlotB>().Show();
      ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.number(), 401);
    }
    // The refused Show leaves A's modal state as it was, so the script still has to close A for
    // the outer Show to end.
    a.Unload();
  });
  vb::form<fmSlotA>().Show(vb::vbModal);

  fmSlotB& b = vb::form<fmSlotB>();
  b.Show();
  int during = 0;
  fakes.msgbox.expect(vb::vbYesNo, "Sure?").answer(vb::vbNo);
  // The hook runs while the box is up. during stays 0 if no error is raised, so the check after
  // the click fails in that case too.
  fakes.msgbox.onShow = [&](const vb::test::MsgBoxRecord&) {
    try {
      vb::form<fmSlotA>().Show();
    } catch (const vb::Error& e) {
      during = static_cast<int>(e.number());
    }
  };
  b.cmdAsk.click();
  EXPECT_EQ(during, 401);
}

TEST_F(LifecycleTest, ShowOfAVisibleFormOnlyActivatesIt) {
  fmSlotB& b = vb::form<fmSlotB>();
  b.Show();
  b.Show();  // already active: nothing
  fmSlotA& a = vb::form<fmSlotA>();
  a.Show();
  b.Show();  // back to the front: Activate only
  fakes.msgbox.expect(vb::vbYesNo, "Sure?");
  b.cmdAsk.click();  // a message box does not re-activate the form
  // Two B.Activate entries for three calls of B.Show: the second call found B already active. B
  // has no Load or Resize handler, so only A adds those.
  EXPECT_EQ(trace().joined(), "B.Activate A.Load A.Resize A.Activate B.Activate");
}

class fmGeometry : public vb::Form {
 public:
  vb::Frame fraBox{this, "fraBox"};
  vb::Label lbIn{this, "lbIn"};
  int resizes = 0;

 protected:
  void design() override {
    fraBox.Move(2740, 100, 3000, 2000);
    // The container is set before the Move, so 100, 200 are offsets within the frame. They stay
    // the same when the frame itself moves.
    lbIn.setContainer(fraBox);
    lbIn.Move(100, 200, 1000, 300);
  }
  void Form_Resize() override { ++resizes; }
};

TEST_F(FormsTest, TwipsAreStoredExactlyAndPixelsRounded) {
  fmGeometry g;
  g.Show();
  g.Move(0, 0, 9000, 6000);
  EXPECT_EQ(g.fraBox.Left(), 2740);
  // Neither value is a whole number of pixels. At 15 twips to the pixel, 2296.25 is about 153.08,
  // and reading it back from 153 pixels would give 2295.
  g.fraBox.setWidth(2296.25);
  EXPECT_EQ(g.fraBox.Width(), 2296.25);
  g.fraBox.setLeft(-20000);
  EXPECT_EQ(g.fraBox.Left(), -20000);
  EXPECT_EQ(g.lbIn.Left(), 100);  // relative to the frame
  EXPECT_EQ(g.Width(), 9000);
  EXPECT_EQ(g.Height(), 6000);
  EXPECT_LE(g.clientWidth(), 9000);  // the outer size includes the frame
}

TEST_F(FormsTest, CodeSetSizeRaisesResizeOnlyWhenItChanges) {
  fmGeometry g;
  g.Show();  // first show: one Resize
  g.setWidth(7000);
  g.setWidth(7000);
  g.setHeight(5000);
  // One from the first show, one from the new width and one from the new height; the repeated 7000
  // adds none.
  EXPECT_EQ(g.resizes, 3);
}

TEST_F(FormsTest, CentringOnTheTestScreen) {
  fmGeometry g;
  g.Move(0, 0, 6345, 4000);
  EXPECT_EQ(vb::Screen.Width(), 15360);
  EXPECT_EQ(vb::Screen.Height(), 11520);
  g.Move((vb::Screen.Width() - g.Width()) / 2, (vb::Screen.Height() - g.Height()) / 2);
  // (15360 - 6345) / 2 = 4507.5, so the half twip must survive. The form is never shown, so its
  // position can be set and read before that.
  EXPECT_EQ(g.Left(), 4507.5);
  EXPECT_EQ(g.Top(), 3760);
}

}  // namespace

namespace {

class fmResizeMain : public vb::MDIForm {
 protected:
  void design() override { Move(0, 0, 10500, 7200); }
};

class fmResizeChild : public vb::Form {
 public:
  int resizes = 0;

 protected:
  void design() override {
    setMDIChild(true);
    Move(0, 0, 6000, 4000);
  }
  // design has already given the normal size of 6000 by 4000; maximizing on load must override it,
  // which the test sees as a width above 9000.
  void Form_Load() override { setWindowState(vb::vbMaximized); }
  void Form_Resize() override { ++resizes; }
};

// A maximized MDI child reads the size it has, and follows the main window.
TEST_F(FormsTest, MaximizedMdiChildFollowsTheMainWindowsSize) {
  auto& main = vb::form<fmResizeMain>();
  main.Show();
  auto& child = vb::form<fmResizeChild>();
  child.Show();
  EXPECT_GT(child.Width(), 9000);
  const int before = child.resizes;
  const double width = child.Width(), height = child.Height();
  main.Move(0, 0, 15000, 9000);
  EXPECT_GT(child.resizes, before);
  // The main window grows by 15000 - 10500 = 4500 twips across and 9000 - 7200 = 1800 down, and
  // the child must grow by as much. The 30 twips allow for rounding to pixels.
  EXPECT_NEAR(child.Width(), width + 4500, 30);
  EXPECT_NEAR(child.Height(), height + 1800, 30);
  // Both forms are implicit instances that would otherwise stay loaded after this test.
  vb::releaseAll();
}

}  // namespace
