// A recipe whose name is as long as the editor takes, clicked in the list:
// the recipe window shows the whole name, and the lines below make room.

#include <QLabel>
#include <QRadioButton>

#include "app_env.h"
#include "user_input.h"

#ifdef COOKVAULT_APP_HAS_BROWSER

#include "browser/fmRecipe2.h"
#include "shell/fmMain.h"
#include "shell/fmProcess.h"
#ifdef COOKVAULT_APP_HAS_EXCHANGE
#include "data/texts.h"
#include "exchange/fmSubmit.h"
#endif
#include "data/globals.h"
#include "platform/jet/dao.h"

namespace {

const std::string LongName =
    "Grandmother's slow-roasted Provencal vegetable and chickpea casserole with saffron, smoked paprika, "
    "preserved lemons, olives and fresh herb dumplings!";

QRect onWindow(QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }
QRect onWindow(const vb::Control& c) { return onWindow(user::widgetOf(c)); }

// Names the long recipe and puts it on show, as after a rename in the editor.
long showLongName(fmRecipe2& r) {
  gdbRecipes.Execute("UPDATE Recipe SET Name = \"" + LongName + "\" WHERE Code = " + std::to_string(glngCurrentRecipeCode));
  r.subReReadList();
  long row = -1;
  for (long i = 0; i < r.ssList.Rows(); ++i)
    if (r.ssList.cellDisplay(i, 1) == LongName) row = i;
  if (row < 0) return row;
  user::clickCell(r.ssList, row == 0 ? 1 : 0, 1);
  user::clickCell(r.ssList, row, 1);
  return row;
}

// Each control lies inside its window and above the next one.
void expectStacked(std::initializer_list<const vb::Control*> topToBottom) {
  const vb::Control* above = nullptr;
  for (const vb::Control* c : topToBottom) {
    const QRect r = onWindow(*c);
    EXPECT_TRUE(user::widgetOf(*c)->window()->rect().contains(r)) << c->Name();
    if (above) {
      EXPECT_GT(r.top(), onWindow(*above).bottom()) << above->Name() << " over " << c->Name();
    }
    above = c;
  }
}

TEST_F(AppFlow, ALongRecipeNameShowsWholeAboveTheCategory) {
  ASSERT_TRUE(startProgram());
  fmRecipe2& r = vb::form<fmRecipe2>();
  // Another recipe first, then the long one, as the user clicks them.
  const long row = showLongName(r);
  ASSERT_GE(row, 0);
  ASSERT_EQ(r.lbRecipeName.Caption(), LongName);
  screenshot(r, "recipe-window-long-name");

  auto* title = qobject_cast<QLabel*>(user::widgetOf(r.lbRecipeName));
  ASSERT_TRUE(title);
  // Every line of the name fits in the label.
  EXPECT_GE(title->height(), title->heightForWidth(title->width()));
  const QRect name = onWindow(title);
  for (vb::Control* below : std::initializer_list<vb::Control*>{&r.lblCategory, &r.lblCatValue, &r.lbSource, &r.lbSourceValue,
                                                                  &r.lblServe, &r.txPortionV, &r.ssIngredients, &r.tabProcNutr})
    EXPECT_GE(onWindow(user::widgetOf(*below)).top(), name.bottom()) << below->Name();
  // The yield line stays above the ingredients.
  EXPECT_LE(onWindow(user::widgetOf(r.txPortionV)).bottom(), onWindow(user::widgetOf(r.ssIngredients)).top());

  // A short name gives the room back.
  const double grid = r.ssIngredients.Top();
  user::clickCell(r.ssList, row == 0 ? 1 : 0, 1);
  EXPECT_LT(r.ssIngredients.Top(), grid);
}

// The dialogs that name the recipe on show give the name its room: the
// scope dialog's first choice shows its whole caption, and the submission
// window's introduction wraps with the agreement and the buttons below it.
TEST_F(AppFlow, ALongRecipeNameShowsWholeInTheDialogsThatNameIt) {
  ASSERT_TRUE(startProgram());
  fmRecipe2& r = vb::form<fmRecipe2>();
  ASSERT_GE(showLongName(r), 0);
  user::RealModalWindows modal;

  bool scopeShown = false;
  user::whenModal<fmProcess>([&](fmProcess& p) {
    scopeShown = true;
    screenshot(p, "scope-long-name");
    auto* first = qobject_cast<QRadioButton*>(user::widgetOf(p.optProcess(0)));
    ASSERT_TRUE(first);
    EXPECT_NE(p.optProcess(0).Caption().find("Grandmother"), std::string::npos);
    EXPECT_GE(first->width(), first->sizeHint().width());
    expectStacked({&p.optProcess(0), &p.optProcess(1), &p.optProcess(2)});
    for (const vb::Control* c : std::initializer_list<const vb::Control*>{&p.optProcess(0), &p.optProcess(1), &p.optProcess(2)})
      EXPECT_TRUE(onWindow(p.fraProcess).contains(onWindow(*c))) << c->Name();
    expectStacked({&p.fraProcess, &p.cmdOK});
    expectStacked({&p.fraProcess, &p.cmdCancel});
    EXPECT_LT(onWindow(p.cmdOK).right(), onWindow(p.cmdCancel).left());
    user::click(p.cmdCancel);
  });
  user::clickToolbarButton(r.tlbarDetails, "Preview");
  EXPECT_TRUE(scopeShown);

#ifdef COOKVAULT_APP_HAS_EXCHANGE
  bool submitShown = false;
  fakes.msgbox.expect(vb::vbInformation, fctGetText(1349));
  user::whenModal<fmSubmit>([&](fmSubmit& f) {
    submitShown = true;
    screenshot(f, "submit-long-name");
    auto* intro = qobject_cast<QLabel*>(user::widgetOf(f.lbIntro));
    ASSERT_TRUE(intro);
    EXPECT_NE(f.lbIntro.Caption().find(LongName), std::string::npos);
    EXPECT_GE(intro->height(), intro->heightForWidth(intro->width()));
    expectStacked({&f.lbIntro, &f.lbAgreement, &f.txAgreement});
    for (const vb::Control* c : std::initializer_list<const vb::Control*>{&f.lbIntro, &f.lbAgreement, &f.txAgreement})
      EXPECT_TRUE(onWindow(f.fraIntro).contains(onWindow(*c))) << c->Name();
    expectStacked({&f.fraIntro, &f.fraAddress, &f.lbOptional, &f.lbQuestion});
    expectStacked({&f.fraAddress, &f.cmdYes});
    expectStacked({&f.fraAddress, &f.cmdNo});
    user::click(f.cmdNo);
  });
  user::chooseMenu(vb::form<fmMain>().mnuSubmitRecipe);
  EXPECT_TRUE(submitShown);
#endif
}

}  // namespace

#endif
