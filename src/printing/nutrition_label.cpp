// The nutrition facts label of one recipe, below the recipe's text.

#include "data/globals.h"
#include "data/nutrients.h"
#include "platform/vb/format.h"
#include "printing/fmPreview.h"

namespace {

std::string whole(double v) { return vb::Format(v, "##0"); }

// Pairs a nutrient on the left with a vitamin or mineral on the right. The pointers refer to the
// globals, so a value is read only when its row is formatted.
struct LabelRow {
  bool indented;
  const char* caption;
  const double* amount;
  const char* unit;
  const double* percent;
  const char* rightCaption;
  const double* rightPercent;
};

}  // namespace

// The rows print the gdbl globals, so fctComputeNutrients is called before the first of them is
// read. The code is passed on by reference, and printing starts 200 below the current position.
void fmPreview::subPrintNutritionFacts(prn::vsPrinter& printer, long& code) {
  fctComputeNutrients(code, *this, false);
  printer.setCurrentY(printer.CurrentY() + 200);
  printer.setPenWidth(140);
  printer.setFontBold(true);
  printer.setFontSize(12);
  printer.setTableText("<2300|<100;Nutrition Facts;");
  printer.setFontBold(false);
  printer.setFontSize(9);
  printer.setTableText("<2700|<4300;Serving Size: 1 serving|Percentage of daily recommended allowance;");
  printer.setLineX1(printer.MarginLeft());
  printer.setLineY1(printer.CurrentY() + 50);
  // 7000 is the full table width: 2700 + 4300 here, and 2700 + 800 + 400 + 2300 + 800 in the rows.
  printer.setLineX2(printer.LineX1() + 7000);
  printer.setLineY2(printer.LineY1());
  printer.DrawLine(printer.LineX1(), printer.LineY1(), printer.LineX2(), printer.LineY2());
  // Kept because LineY1 is overwritten for the vertical divider, which has to start just below
  // this rule.
  const double T = printer.LineY1();
  printer.setCurrentY(printer.CurrentY() + 100);
  printer.setTableText("<2700|>800;Calories|" + whole(gdblCalories) + ";");

  const LabelRow rows[] = {
      {false, "Total Fat ", &gdblTotFat, "g", &gdblTotFatP, "Vitamin A", &gdblVitaminAP},
      {true, "Saturated Fat ", &gdblSatFat, "g", &gdblSatFatP, "Vitamin C", &gdblVitaminCP},
      {false, "Cholesterol ", &gdblCholesterol, "mg", &gdblCholesterolP, "Vitamin B-1 (Thiamine)", &gdblThiamineP},
      {false, "Sodium ", &gdblSodium, "mg", &gdblSodiumP, "Vitamin B-2 (Riboflavine)", &gdblRiboflavinP},
      {false, "Total Carbohydrates ", &gdblCarbs, "g", &gdblCarbsP, "Vitamin B-3 (Niacin)", &gdblNiacinP},
      {true, "Dietary Fiber ", &gdblFiber, "g", &gdblFiberP, "Calcium", &gdblCalciumP},
      {false, "Protein ", &gdblProtein, "g", &gdblProteinP, "Iron", &gdblIronP}};
  for (const LabelRow& row : rows) {
    // The double bar leaves the 400 wide gap column empty. An amount of 12.4 at 19 percent, beside
    // a vitamin at 8, gives "Total Fat 12g|19%||Vitamin A|8%;".
    const std::string cells = std::string(row.caption) + whole(*row.amount) + row.unit + "|" + whole(*row.percent) +
                              "%||" + row.rightCaption + "|" + whole(*row.rightPercent) + "%;";
    // An indented row splits the 2700 caption column into 300 + 2400, and the extra leading bar
    // fills the empty 300. The percentages therefore line up in both formats.
    printer.setTableText(row.indented ? "<300|<2400|>800|400|<2300|>800;|" + cells : "<2700|>800|400|<2300|>800;" + cells);
  }
  // The gap column runs from 3500 to 3900, so 3700 puts the divider in its middle.
  printer.setLineX1(printer.MarginLeft() + 3700);
  printer.setLineY1(T + 50);
  printer.setLineX2(printer.LineX1());
  printer.setLineY2(printer.CurrentY() + 50);
  printer.DrawLine(printer.LineX1(), printer.LineY1(), printer.LineX2(), printer.LineY2());
}
