// Toolbars: buttons shown however the window was laid out, and a change to
// one button touching only that button's widget.

#include <QAction>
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
  }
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

TEST_F(FormsTest, ToolbarLaidOutWhileHiddenShowsItsButtons) {
  fmTools f;
  f.Load();
  f.tlbar.Buttons(4).setEnabled(false);
  f.Show();
  for (vb::Toolbar* t : {&f.tlbar, &f.tlbTop}) {
    const auto ws = buttonWidgets(*t);
    ASSERT_EQ(ws.size(), 3u) << t->Name();
    for (QWidget* w : ws) EXPECT_TRUE(w->isVisible()) << t->Name();
  }
}

TEST_F(FormsTest, ToolbarOfMaximizedMdiChildShowsItsButtons) {
  auto& main = vb::form<fmToolsMain>();
  auto& child = vb::form<fmToolsChild>();
  child.Show();  // during the main window's load, before it shows
  main.Show();
  const auto ws = buttonWidgets(child.tlbarDetails);
  ASSERT_EQ(ws.size(), 3u);
  for (QWidget* w : ws) EXPECT_TRUE(w->isVisible());
  vb::releaseAll();
}

TEST_F(FormsTest, ExpA) {
  fmTools f; f.Show(); f.Hide(); f.tlbar.Buttons(4).setEnabled(false); f.Show();
  int n=0; for (QWidget* w : buttonWidgets(f.tlbar)) n += w->isVisible(); EXPECT_EQ(n,3);
}
TEST_F(FormsTest, ExpB) {
  fmTools f; f.Load(); f.tlbar.setVisible(false); f.tlbar.setVisible(true); f.Show();
  int n=0; for (QWidget* w : buttonWidgets(f.tlbar)) n += w->isVisible(); EXPECT_EQ(n,3);
}
TEST_F(FormsTest, ExpC) {
  fmTools f; f.Load(); f.tlbar.setWidth(0); f.tlbar.setWidth(8000); f.Show();
  int n=0; for (QWidget* w : buttonWidgets(f.tlbar)) n += w->isVisible(); EXPECT_EQ(n,3);
}
TEST_F(FormsTest, ExpD) {
  fmTools f; f.Show(); f.tlbar.setWidth(0); f.Hide(); f.tlbar.setWidth(8000); f.Show();
  int n=0; for (QWidget* w : buttonWidgets(f.tlbar)) n += w->isVisible(); EXPECT_EQ(n,3);
}
TEST_F(FormsTest, ExpE) {
  vb::form<fmToolsMain>().Show();
  auto& child = vb::form<fmToolsChild>();
  child.Load(); child.tlbarDetails.setWidth(100); child.tlbarDetails.setWidth(12000); child.Show();
  int n=0; for (QWidget* w : buttonWidgets(child.tlbarDetails)) n += w->isVisible(); EXPECT_EQ(n,3);
  vb::releaseAll();
}
}  // namespace
