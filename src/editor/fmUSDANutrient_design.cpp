/*
 * Places the link dialog's controls for its largest size and connects their events. The form opens
 * small, and the code that runs it uncovers the lower and right-hand parts by changing the form's
 * height and width, not by moving controls.
 */
#include "editor/fmUSDANutrient.h"

void fmUSDANutrient::design() {
  // At a height of 1815 only the search part shows; the food list ends at 1440 + 4545 = 5985 and
  // the quantity frame at 6120 + 915 = 7035.
  Move(0, 0, 7440, 1815);
  // Return and Escape press no button: a search would drop the quantity
  // panel, Exit the typed quantity. Return in the ingredient box searches.
  setCloseBoxButton(&cmdCancel);
  Frame1.setCaption("Info");
  Frame1.Move(45, 45, 7215, 825);
  Label3.setContainer(Frame1);
  Label3.setWordWrap(true);
  Label3.setCaption(
      "Find an ingredient in the USDA table that matches the ingredient in your recipe. Select the most appropriate "
      "ingredient. To narrow your search: use \",\" to separate keywords (example: onion,raw)");
  Label3.Move(240, 210, 5400, 600);
  cmdInstr.setContainer(Frame1);
  cmdInstr.setCaption("&Instructions >>");
  cmdInstr.Move(5760, 240, 1335, 330);
  Label1.setCaption("Ingredient");
  Label1.Move(120, 1020, 835, 255);
  txSearch.Move(960, 990, 1935, 315);
  cmdSearch.setCaption("&Search");
  cmdSearch.Move(3000, 990, 1095, 375);
  cmdCancel.setCaption("&Exit");
  cmdCancel.Move(4200, 990, 1095, 375);
  cmdHelp.setCaption("&Help");
  cmdHelp.Move(5520, 990, 1095, 375);
  dataNut.setVisible(false);
  ssNut.setDataSource(dataNut);
  // Foods are picked here, not edited.
  ssNut.setAllowUpdate(false);
  ssNut.Move(0, 1440, 7370, 4545);
  fraWeight.setCaption("Quantity");
  fraWeight.Move(45, 6120, 7215, 915);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&Label2, &txWeight, &sscmbNutUnit, &cmdLink})
    c->setContainer(fraWeight);
  Label2.setCaption("Quantity");
  Label2.Move(120, 390, 855, 285);
  txWeight.Move(1080, 360, 975, 315);
  dataNutUnit.setVisible(false);
  sscmbNutUnit.setRowSource(dataNutUnit);
  sscmbNutUnit.Move(2160, 360, 2655, 315);
  cmdLink.setCaption("&Link");
  cmdLink.Move(5040, 330, 1095, 375);
  // The three arrays and steps share one index, so a new step needs an entry in each and a higher
  // loop limit.
  const double tops[] = {990, 1620, 6300}, heights[] = {285, 465, 645}, widths[] = {2175, 2175, 2295};
  const char* steps[] = {"Search for the ingredient", "Select the matching ingredients",
                         "Enter the weight of the ingredient and select the appropriate unit."};
  for (int i = 0; i < 3; ++i) {
    vb::Label& number = lbInstrNumber.add(i);
    number.setCaption("<--   " + std::to_string(i + 1) + ". ");
    // The instructions start at 7440, the narrow width, so they stay out of view until the form
    // widens. The widest step ends at 8280 + 2295 = 10575.
    number.Move(7440, tops[i], 735, 285);
    vb::Label& step = lbInstr.add(i);
    step.setWordWrap(true);
    step.setCaption(steps[i]);
    step.Move(8280, tops[i], widths[i], heights[i]);
  }

  VB_ON(txSearch, KeyPress);
  VB_ON(cmdSearch, Click);
  VB_ON(cmdLink, Click);
  VB_ON(cmdInstr, Click);
  VB_ON(cmdCancel, Click);
  VB_ON(cmdHelp, Click);
  VB_ON(ssNut, Click);
  // Moving by keyboard chooses a food too, since this handler calls ssNut_Click.
  VB_ON(ssNut, RowColChange);
  VB_ON(ssNut, InitColumnProps);
  VB_ON(sscmbNutUnit, InitColumnProps);
  VB_ON(sscmbNutUnit, RowLoaded);
}
