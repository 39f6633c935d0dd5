// The nutrient-link tab: the recipe's lines again, with their USDA links,
// beside the nutrition facts of one serving.

#include "data/globals.h"
#include "editor/fmEditRecipe.h"
#include "platform/vb/onerror.h"

namespace {
constexpr double FactsWidth = 2895, FactsHeight = 7335;
}  // namespace

void fmEditRecipe::designNutrientFacts() {
  vb::ViewPort& view = vsvpNutrient.add(1);
  view.setContainer(picPan(4));
  view.Move(6100, 0, FactsWidth + 240, 6000);
  view.setVirtualWidth(FactsWidth);
  view.setVirtualHeight(FactsHeight);
  vb::Frame& facts = fraPicNutrient.add(1);
  facts.setContainer(view);
  facts.setBorderStyle(0);
  facts.Move(0, 0, FactsWidth, FactsHeight);
  facts.setBackColor(vb::vbWhite);
}

void fmEditRecipe::subInitializeIngredientsNut() {
  dataItemNut.setDatabaseName(databaseFile());
  dataItemNut.setRecordSource("SELECT CodeRecipe, Position, Qty, Unit, Name FROM Details WHERE (((Details.CodeRecipe) = " +
                              std::to_string(glngCurrentRecipeCode) + ")) ORDER BY Details.Position;");
  dataItemNut.Refresh();
}

void fmEditRecipe::ssItemNut_InitColumnProps() {
  if (ssItemNut.columnCount() < 5) return;
  subLineColumns(ssItemNut);
  ssItemNut.Columns(3).setDropDown(&ssDropUnitNut);
}
void fmEditRecipe::ssItemNut_RowLoaded(const vb::Bookmark&) { subShowLineRow(ssItemNut); }
void fmEditRecipe::ssItemNut_LostFocus() { subWritePendingLine(ssItemNut, dataItemNut); }
void fmEditRecipe::ssItemNut_BeforeUpdate(int&) { subCompleteLineRow(ssItemNut); }
void fmEditRecipe::ssItemNut_KeyPress(int& KeyAscii) { subFilterForbidden(KeyAscii); }
void fmEditRecipe::ssItemNut_RowColChange(const vb::Bookmark&, int) {
  vb::resumeNext([&] { varCurrentPos = vb::Variant(static_cast<long>(dataItemNut.Recordset().AbsolutePosition())); });
}
void fmEditRecipe::ssDropUnitNut_InitColumnProps() {
  if (ssDropUnitNut.list().columnCount() < 2) return;
  ssDropUnitNut.Columns(0).setVisible(false);
  ssDropUnitNut.Columns(1).setWidth(ssDropUnitNut.Width());
}
void fmEditRecipe::ssDropUnitNut_ValidateList(std::string& Text, int& RtnPassed) {
  RtnPassed = 0;
  subAcceptTypedUnit(Text, dataDropUnitNut);
  RtnPassed = 1;
}

void fmEditRecipe::tlbarItemNut_ButtonClick(vb::Button& Button) {
  const std::string key = Button.Key();
  if (key == "RemoveLine") subTlBarRemoveLine();
  else if (key == "InsertLine") subTlBarInsertLine();
  else if (key == "Help") {
    tlbarItemNut.setHelpContextID(125);
    vb::helpKey(125);
  }
  vb::Screen.setMousePointer(vb::vbDefault);
}
