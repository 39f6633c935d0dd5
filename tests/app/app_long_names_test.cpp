// A recipe whose name is as long as the editor takes, clicked in the list:
// the recipe window shows the whole name, and the lines below make room.

#include <QLabel>

#include "app_env.h"
#include "user_input.h"

#ifdef COOKVAULT_APP_HAS_BROWSER

#include "browser/fmRecipe2.h"
#include "data/globals.h"
#include "platform/jet/dao.h"

namespace {

const std::string LongName =
    "Grandmother's slow-roasted Provencal vegetable and chickpea casserole with saffron, smoked paprika, "
    "preserved lemons, olives and fresh herb dumplings!";

QRect onWindow(QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

TEST_F(AppFlow, ALongRecipeNameShowsWholeAboveTheCategory) {
  ASSERT_TRUE(startProgram());
  fmRecipe2& r = vb::form<fmRecipe2>();
  gdbRecipes.Execute("UPDATE Recipe SET Name = \"" + LongName + "\" WHERE Code = " + std::to_string(glngCurrentRecipeCode));
  r.subReReadList();  // as after a rename in the editor
  // Another recipe first, then the long one, as the user clicks them.
  long row = -1;
  for (long i = 0; i < r.ssList.Rows(); ++i)
    if (r.ssList.cellDisplay(i, 1) == LongName) row = i;
  ASSERT_GE(row, 0);
  user::clickCell(r.ssList, row == 0 ? 1 : 0, 1);
  user::clickCell(r.ssList, row, 1);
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

}  // namespace

#endif
