// Toolbars: buttons shown however the window was laid out, and a change to
// one button touching only that button's widget.

#include <QAction>
#include <functional>
#include <QToolBar>
#include <QToolButton>

#include "forms_fixture.h"
#include "platform/forms/internal/view.h"

namespace {

using formstest::FormsTest;

class fmTools : public vb::Form {
 public:
  vb::Toolbar tlbar{this, "tlbar"};
  vb::Toolbar tlbTop{this, "tlbTop"};
  std::vector<std::string> clicked;

 protected:
  void design() override {
    Move(0, 0, 9000, 4000);
    tlbar.Move(0, 600, 8000, 390);
    tlbTop.setAlign(1);
    for (vb::Toolbar* t : {&tlbar, &tlbTop}) {
      t->addButton("New", vb::tbrDefault, 0, "New");
      t->addButton("", vb::tbrSeparator);
      t->addButton("Bold", vb::tbrCheck);
      t->addButton("Delete");
    }
    VB_ON(tlbar, ButtonClick);
  }

 private:
  void tlbar_ButtonClick(vb::Button& b) { clicked.push_back(b.Key()); }
};

class fmToolsMain : public vb::MDIForm {
 protected:
  void design() override { Move(0, 0, 10500, 7200); }
};

// An MDI child maximized at load, its toolbar filled with icons at design.
class fmToolsChild : public vb::Form {
 public:
  vb::ImageList imlIcons{this, "imlIcons"};
  vb::Toolbar tlbarDetails{this, "tlbarDetails"};

 protected:
  void design() override {
    setMDIChild(true);
    Move(0, 0, 9000, 5000);
    for (int id : {101, 102, 103}) imlIcons.addImage(vb::LoadResPicture(id, vb::vbResBitmap));
    tlbarDetails.setImageList(&imlIcons);
    tlbarDetails.Move(0, 0, 12000, 390);
    for (int i = 1; i <= 3; ++i) tlbarDetails.addButton("B" + std::to_string(i), vb::tbrDefault, i);
  }
  void Form_Load() override { setWindowState(vb::vbMaximized); }
};

QToolBar* barOf(vb::Toolbar& t) { return qobject_cast<QToolBar*>(t.view()->widget()); }

// The widgets of the visible non-separator buttons, in order.
std::vector<QWidget*> buttonWidgets(vb::Toolbar& t) {
  std::vector<QWidget*> out;
  QToolBar* bar = barOf(t);
  for (QAction* a : bar->actions())
    if (QWidget* w = bar->widgetForAction(a); w && qobject_cast<QToolButton*>(w)) out.push_back(w);
  return out;
}

// Shown at once, without waiting for the event loop (a screenshot, a click):
// every visible button is laid out inside the bar.
void expectButtonsShown(vb::Toolbar& t, std::size_t count, const std::string& when) {
  QToolBar* bar = barOf(t);
  const auto ws = buttonWidgets(t);
  ASSERT_EQ(ws.size(), count) << when;
  for (QWidget* w : ws) {
    EXPECT_TRUE(w->isVisible()) << when;
    EXPECT_LE(w->geometry().bottom(), bar->height()) << when;
  }
}

TEST_F(FormsTest, ToolbarButtonsShowAtOnceHoweverTheyWereMade) {
  fmTools f;
  f.Load();
  f.tlbar.Buttons(4).setEnabled(false);
  f.Show();
  expectButtonsShown(f.tlbar, 3, "laid out while hidden");
  expectButtonsShown(f.tlbTop, 3, "aligned, laid out while hidden");

  f.tlbar.Buttons(4).setVisible(false);
  f.tlbar.Buttons(4).setVisible(true);
  expectButtonsShown(f.tlbar, 3, "shown again");
  f.tlbar.addButton("Print");
  expectButtonsShown(f.tlbar, 4, "added at run time");
  f.tlbar.Buttons(2).setStyle(vb::tbrDefault);
  expectButtonsShown(f.tlbar, 5, "new style");

  f.Hide();
  f.tlbar.Buttons(1).setVisible(false);
  f.tlbar.Buttons(1).setVisible(true);
  f.Show();
  expectButtonsShown(f.tlbar, 5, "changed while hidden");
}

TEST_F(FormsTest, ToolbarOfMaximizedMdiChildShowsItsButtons) {
  auto& main = vb::form<fmToolsMain>();
  auto& child = vb::form<fmToolsChild>();
  child.Show();  // during the main window's load, before it shows
  main.Show();
  expectButtonsShown(child.tlbarDetails, 3, "MDI child");
  child.tlbarDetails.Buttons(2).setEnabled(false);
  child.tlbarDetails.Buttons(2).setVisible(false);
  child.tlbarDetails.Buttons(2).setVisible(true);
  expectButtonsShown(child.tlbarDetails, 3, "MDI child, changed");
  vb::releaseAll();
}

// Each change to one button leaves the other buttons' actions untouched and
// shows in the changed button's own action.
TEST_F(FormsTest, ChangingOneToolbarButtonTouchesOnlyItsAction) {
  fmTools f;
  f.Show();
  QToolBar* bar = barOf(f.tlbar);
  struct Case {
    const char* what;
    std::function<void(vb::Button&)> change;
    std::function<bool(QAction*)> shown;
  };
  const std::vector<Case> cases = {
      {"Enabled", [](vb::Button& b) { b.setEnabled(false); }, [](QAction* a) { return !a->isEnabled(); }},
      {"Value", [](vb::Button& b) { b.setValue(vb::tbrPressed); }, [](QAction* a) { return a->isChecked(); }},
      {"Caption", [](vb::Button& b) { b.setCaption("Fat"); }, [](QAction* a) { return a->text() == "Fat"; }},
      {"ToolTipText", [](vb::Button& b) { b.setToolTipText("Bold text"); },
       [](QAction* a) { return a->toolTip() == "Bold text"; }},
      {"Visible", [](vb::Button& b) { b.setVisible(false); }, [](QAction* a) { return !a->isVisible(); }},
  };
  for (const Case& c : cases) {
    const QList<QAction*> before = bar->actions();
    c.change(f.tlbar.Buttons(3));
    EXPECT_EQ(bar->actions(), before) << c.what;
    EXPECT_TRUE(c.shown(bar->actions().value(2))) << c.what;
  }
  // A separator's width resizes its own spacer only.
  const QList<QAction*> before = bar->actions();
  f.tlbar.Buttons(2).setWidth(1200);
  EXPECT_EQ(bar->actions(), before);
  EXPECT_EQ(bar->widgetForAction(before.value(1))->width(), 80);
  EXPECT_GE(bar->widgetForAction(before.value(3))->x(), 80);  // the buttons after it moved along

  // A new style gives that button a new action in the same place; the
  // buttons after it keep theirs.
  f.tlbar.Buttons(2).setStyle(vb::tbrDefault);
  const QList<QAction*> after = bar->actions();
  ASSERT_EQ(after.size(), 4);
  EXPECT_EQ(after.value(0), before.value(0));
  EXPECT_NE(after.value(1), before.value(1));
  EXPECT_EQ(after.mid(2), before.mid(2));
  f.tlbar.Buttons(4).setEnabled(false);
  EXPECT_FALSE(after.value(3)->isEnabled());
  after.value(1)->trigger();  // the new action is wired to its button
  EXPECT_EQ(f.clicked, std::vector<std::string>{""});
}

}  // namespace
