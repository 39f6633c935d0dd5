// The editor has no fixed layout: every region follows the window's size.
// A size obtained by a subtraction is taken as its absolute value, so that a
// very small window still lays out.

#include <cmath>

#include "editor/fmEditRecipe.h"
#include "platform/vb/convert.h"

namespace {
double whole(double v) { return vb::roundHalfEven(v); }
}  // namespace

void fmEditRecipe::Form_Resize() {
  using std::abs;
  const double W = Width(), H = Height();
  const double Wi = whole(W);

  fraRecipe.Move(50, fraRecipe.Top(), abs(Wi - 200), abs(H - 200 - 800));
  tabDetails.Move(0, 0, abs(Wi - 200), 375);
  const double panelW = tabDetails.Width();
  const double panelH = whole(abs(fraRecipe.Height() - tabDetails.Top() - tabDetails.Height()));
  for (int i = 0; i < 5; ++i) picPan(i).Move(tabDetails.Left(), tabDetails.Top() + tabDetails.Height(), panelW, panelH);

  vb::ViewPort& facts = vsvpNutrient(1);
  facts.Move(abs(panelW - facts.Width()), 0, facts.Width(), panelH);
  facts.setVirtualHeight(fraPicNutrient(1).Height());

  ssItem.Move(0, 390, panelW, abs(panelH - 390));
  ssItemNut.Move(0, 390, abs(panelW - facts.Width()), abs(panelH - 390));
  tlbarItem.setWidth(ssItem.Width());
  tlbarItemNut.setWidth(ssItemNut.Width());

  picPictureName.Move(0, abs(panelH - 500), panelW, 500);
  // The button's caption is long: it takes 1900 twips at the bar's end.
  txPictureName.setWidth(abs(picPictureName.Width() - 2100));
  cmdPictureName.setLeft(abs(picPictureName.Width() - 1950));

  // The picture fits an S by S square, enlarged at most to twice its size.
  const double S = std::min(whole(abs(panelW)), whole(abs(panelH - 500)));
  const double natW = imgViewSize.Width(), natH = imgViewSize.Height();
  if (S > 0 && natW > 0 && natH > 0) {
    const double rH = natH / S, rW = natW / S;
    double shownW = S, shownH = S;
    if (rH > rW) shownW = whole(natW / rH);
    else shownH = whole(natH / rW);
    if (2 * natH < shownH || 2 * natW < shownW) {
      shownH = 2 * natH;
      shownW = 2 * natW;
    }
    imgDetails.setWidth(shownW);
    imgDetails.setHeight(shownH);
  }

  txProcedure.Move(txProcedure.Left(), txProcedure.Top(), abs(panelW), abs(panelH));

  // Header row: ends at 8000 twips at most.
  const double L = sscmbCategory.Left();
  double w = whole(abs(panelW - L));
  if (L + w > 8000) w = whole(abs(8000 - L));
  sscmbCategory.setWidth(abs(w - cmdCategory.Width() - 200));
  cmdCategory.Move(L + sscmbCategory.Width() + 100, sscmbCategory.Top());
  txRecipeName.setWidth(abs(w - 100));

  // Keywords: the tree takes 70 % of the panel, the list the rest.
  const double P = std::min(whole(panelW), 8000.0);
  tvKeywords.setLeft(100);
  lbKeyword.setLeft(100);
  const double T = whole(abs(P * 0.7 - 100));
  tvKeywords.setWidth(T);
  lvKey.setLeft(T + 200);
  lbKeyword2.setLeft(T + 200);
  lvKey.setWidth(abs(P - (T + 100) - 200));
  fraKeywords.setWidth(P);
  fraKeywords.setHeight(abs(panelH - fraKeywords.Top()));
  lvKey.setHeight(abs(fraKeywords.Height() - lvKey.Top() - 440));
  tvKeywords.setHeight(lvKey.Height());
  const double buttonsTop = tvKeywords.Top() + tvKeywords.Height() + 50;
  cmdAddKey.Move(abs(tvKeywords.Left() + tvKeywords.Width() - cmdAddKey.Width()), buttonsTop);
  cmdRemoveKey.Move(lvKey.Left(), buttonsTop);
  txAddKeyword.Move(tvKeywords.Left(), buttonsTop, abs(cmdAddKey.Left() - 100 - tvKeywords.Left()));
  lbKeywordInstr.Move(tvKeywords.Left(), buttonsTop + cmdAddKey.Height());
  if (lvKey.columnCount() >= 2) lvKey.ColumnHeaders(2).setWidth(abs(lvKey.Width() - 100));

  const double Wb = whole(Width());
  const double buttonTop = whole(abs(H - 840));
  cmdHelp.Move(400, buttonTop);
  cmdCancel.Move(Wb - 1400, buttonTop);
  cmdSave.Move(Wb - 2600, buttonTop);
  cmdSaveExit.Move(Wb - 3800, buttonTop);

  if (ssItem.columnCount() >= 5) ssItem_InitColumnProps();
  if (ssItemNut.columnCount() >= 5) ssItemNut_InitColumnProps();
}
