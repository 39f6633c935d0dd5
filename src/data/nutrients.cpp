/*
 * Computes a recipe's nutrients per serving and shows them as nutrition facts. The query rows are
 * summed into an array by index, the array is copied to the global variables as amounts and daily
 * percentages, and the labels are filled from those variables. gdblServings must therefore belong
 * to the same recipe as the code passed in. Any failure sends a zero array down the same path, so
 * variables and labels never keep the facts of another recipe.
 */
#include "data/nutrients.h"

#include <array>
#include <string>

#include "data/globals.h"
#include "data/window_services.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/runtime.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/onerror.h"

namespace {

// Totals by index; the USDA nutrient number each one collects (0: none).
constexpr int TotalCount = 17;
// The position in this table is the index into the totals that copyTotals reads, so the two must
// change together. Each nonzero number occurs once.
constexpr std::array<int, TotalCount> NutrientNumbers = {203, 291, 0,   205, 307, 601, 606, 204, 208,
                                                         0,   318, 401, 301, 303, 404, 405, 406};
constexpr int TotalFat = 7;
constexpr int CaloriesFromFat = 9;
// A gram of fat gives 9 kcal.
constexpr double KcalPerGramFat = 9;

// Amounts and percentages are written together so they always describe the same recipe. With 13 g
// of total fat, gdblTotFatP becomes 100 * 13 / 65 = 20. For indexes 10 to 16 only the percentage
// is kept.
void copyTotals(const std::array<double, TotalCount>& t) {
  gdblProtein = t[0];
  gdblFiber = t[1];
  gdblCarbs = t[3];
  gdblSodium = t[4];
  gdblCholesterol = t[5];
  gdblSatFat = t[6];
  gdblTotFat = t[7];
  gdblCalories = t[8];
  gdblCaloriesFat = t[9];
  // Percentages of the daily values.
  gdblProteinP = 100 * t[0] / 50;
  gdblFiberP = 100 * t[1] / 25;
  gdblCarbsP = 100 * t[3] / 300;
  gdblSodiumP = 100 * t[4] / 2400;
  gdblCholesterolP = 100 * t[5] / 300;
  gdblSatFatP = 100 * t[6] / 20;
  gdblTotFatP = 100 * t[7] / 65;
  gdblVitaminAP = 100 * t[10] / 2999;
  gdblVitaminCP = 100 * t[11] / 60;
  gdblCalciumP = 100 * t[12] / 1000;
  gdblIronP = 100 * t[13] / 10;
  gdblThiamineP = 100 * t[14] / 1.2;
  gdblRiboflavinP = 100 * t[15] / 1.2;
  gdblNiacinP = 100 * t[16] / 15;
}

// Needs a nonzero gdblServings, which fctComputeNutrients checks first. A line with Weight 50,
// NutVal 20 and QtyW 2 gives 2000 in the query; for 4 servings it adds 2000 / 4 / 100 = 5 to its
// nutrient. Lines without a linked food are left out by the query.
std::array<double, TotalCount> sumNutrients(long code) {
  std::array<double, TotalCount> totals{};
  jet::Recordset rs = gdbRecipes.OpenRecordset(
      "SELECT [Details].[Weight]*[N_Details].[NutVal]*[Details].[QtyW] AS NutTotal, N_Details.NoNut "
      "FROM Details INNER JOIN N_Details ON Details.CodeN = N_Details.CodeN "
      "WHERE (((Details.MsreNo) Is Not Null) AND ((Details.CodeN) Is Not Null) AND (Details.CodeRecipe=" +
          std::to_string(code) + "));",
      jet::dbOpenSnapshot);
  for (; !rs.Eof(); rs.MoveNext()) {
    const vb::Variant total = rs.Fields("NutTotal").Value();
    const vb::Variant number = rs.Fields("NoNut").Value();
    if (total.isNull() || number.isNull()) continue;  // an unlinked factor adds nothing
    const int nutrient = vb::CLng(number);
    for (int i = 0; i < TotalCount; ++i) {
      // The test for 0 keeps a row numbered 0 from landing in a slot that collects nothing.
      if (NutrientNumbers[i] != 0 && NutrientNumbers[i] == nutrient) {
        // Nutrient values are per 100 g of the food.
        totals[i] += vb::CDbl(total) / gdblServings / 100;
        break;
      }
    }
  }
  rs.Close();
  // Computed after the loop because it needs the complete fat total: 10 g of fat give 90 kcal.
  totals[CaloriesFromFat] = KcalPerGramFat * totals[TotalFat];
  return totals;
}

// The format has no decimals, so only the label is rounded and the variable keeps its full value.
void setLabel(vb::Form& form, const char* name, int index, double value, const char* unit) {
  form.control<vb::Label>(name, index).setCaption(vb::formatNumber(value, "##0") + unit);
}

}  // namespace

void subShowNutrients(vb::Form& form) {
  // The form's Tag selects the element in every label array, so a form with several sets of facts
  // shows them in the set its Tag names.
  const int i = vb::CLng(form.Tag());
  setLabel(form, "lbProtein", i, gdblProtein, "g");
  setLabel(form, "lbFiber", i, gdblFiber, "g");
  setLabel(form, "lbCarbs", i, gdblCarbs, "g");
  setLabel(form, "lbSodium", i, gdblSodium, "mg");
  setLabel(form, "lbCholesterol", i, gdblCholesterol, "mg");
  setLabel(form, "lbSatFat", i, gdblSatFat, "g");
  setLabel(form, "lbTotFat", i, gdblTotFat, "g");
  setLabel(form, "lbCalories", i, gdblCalories, "");
  setLabel(form, "lbCaloriesFat", i, gdblCaloriesFat, "");
  setLabel(form, "lbProteinP", i, gdblProteinP, "%");
  setLabel(form, "lbFiberP", i, gdblFiberP, "%");
  setLabel(form, "lbCarbsP", i, gdblCarbsP, "%");
  setLabel(form, "lbSodiumP", i, gdblSodiumP, "%");
  setLabel(form, "lbCholesterolP", i, gdblCholesterolP, "%");
  setLabel(form, "lbSatFatP", i, gdblSatFatP, "%");
  setLabel(form, "lbTotFatP", i, gdblTotFatP, "%");
  setLabel(form, "lbVitaminA", i, gdblVitaminAP, "%");
  setLabel(form, "lbVitaminC", i, gdblVitaminCP, "%");
  setLabel(form, "lbCalcium", i, gdblCalciumP, "%");
  setLabel(form, "lbIron", i, gdblIronP, "%");
  setLabel(form, "lbThiamine", i, gdblThiamineP, "%");
  setLabel(form, "lbRiboflavin", i, gdblRiboflavinP, "%");
  setLabel(form, "lbNiacin", i, gdblNiacinP, "%");
}

// The label writes are inside the try block too, so a form that lacks one of the labels also ends
// with zeros and false.
bool fctComputeNutrients(long code, vb::Form& form, bool show) {
  vb::Screen.setMousePointer(vb::vbHourglass);
  DefaultPointerAtEnd pointer;
  try {
    if (show) form.control<vb::Label>("lbServingSize", vb::CLng(form.Tag())).setCaption("1 serving");
    // Dividing a double by zero does not throw but gives infinity or NaN, which would reach the
    // labels; the error is therefore raised here.
    if (gdblServings == 0) throw vb::Error(vb::err::DivisionByZero, "The recipe has no servings.");
    copyTotals(sumNutrients(code));
    if (show) subShowNutrients(form);
    return true;
  } catch (const std::exception&) {
    copyTotals({});
    // The first failure may have come from the labels themselves, so a second one is swallowed
    // here and the caller still gets false.
    if (show) vb::resumeNext([&] { subShowNutrients(form); });
    return false;
  }
}
