// The nutrient-link tab: the recipe's lines again, each with its link to a
// USDA food and measure, beside the nutrition facts of one serving.

#include "data/globals.h"
#include "data/nutrients.h"
#include "data/quantities.h"
#include "data/texts.h"
#include "editor/fmEditRecipe.h"
#include "editor/fmUSDANutrient.h"
#include "editor/line_link.h"
#include "editor/picture_hand_over.h"
#include "platform/jet/dao.h"
#include "platform/jet/sql_text.h"
#include "platform/vb/convert.h"
#include "platform/vb/onerror.h"
#include "platform/vb/strings.h"
#include "platform/vb/typed_number.h"

namespace {

constexpr double FactsWidth = 2895, FactsHeight = 5200, FactsRow = 270;
// These numbers follow the SELECT order in subInitializeIngredientsNut, where CodeRecipe is column
// 0, so a field moved in the query must move here too. The link dialog reads columns 1, 6 and 8 of
// this grid by bare number.
constexpr int ColPosition = 1, ColQty = 2, ColUnit = 3, ColName = 4, ColLink = 5, ColCodeN = 6, ColWeight = 7,
              ColMsreNo = 8, ColQtyW = 9, ColUnitName = 10;

// The rows of the facts panel: caption, amount label, percentage label.
struct FactRow {
  const char* caption;
  // Null here, or in percent, means that designNutrientFacts makes no such label for the row.
  const char* amount;
  const char* percent;
};
constexpr FactRow FactRows[] = {
    {"Serving Size", "lbServingSize", nullptr},
    {"Calories", "lbCalories", nullptr},
    {"Calories from Fat", "lbCaloriesFat", nullptr},
    {"Total Fat", "lbTotFat", "lbTotFatP"},
    {"Saturated Fat", "lbSatFat", "lbSatFatP"},
    {"Cholesterol", "lbCholesterol", "lbCholesterolP"},
    {"Sodium", "lbSodium", "lbSodiumP"},
    {"Total Carbohydrate", "lbCarbs", "lbCarbsP"},
    {"Dietary Fiber", "lbFiber", "lbFiberP"},
    {"Protein", "lbProtein", "lbProteinP"},
    {"Vitamin A", nullptr, "lbVitaminA"},
    {"Vitamin C", nullptr, "lbVitaminC"},
    {"Calcium", nullptr, "lbCalcium"},
    {"Iron", nullptr, "lbIron"},
    {"Thiamine", nullptr, "lbThiamine"},
    {"Riboflavin", nullptr, "lbRiboflavin"},
    {"Niacin", nullptr, "lbNiacin"},
};

bool present(const std::string& cell) { return !cell.empty(); }
// Empty text and text that is no number both count as 0, so a test for more than 0 fails on
// either.
double numberOr0(const std::string& cell) { return vb::readTypedQuantity(cell).value_or(0); }
std::string shownMeasures(const vb::Variant& stored) { return stored.isNull() ? std::string() : fctShownNumber(vb::CDbl(stored)); }

}  // namespace

void fmEditRecipe::designNutrientFacts() {
  setTag("1");
  vb::ViewPort& view = vsvpNutrient.add(1);
  view.setContainer(picPan(4));
  view.Move(6100, 0, FactsWidth + 240, 6000);
  view.setVirtualWidth(FactsWidth);
  view.setVirtualHeight(FactsHeight);
  vb::Frame& facts = fraPicNutrient.add(1);
  facts.setContainer(view);
  facts.setCaption("Nutrition Facts");
  facts.Move(0, 0, FactsWidth, FactsHeight);
  facts.setBackColor(vb::vbWhite);
  auto valueLabel = [&](const char* name, double left, double top, double width) {
    auto label = std::make_unique<vb::Label>(this, name);
    label->setIndex(1);
    label->setContainer(facts);
    label->setBackStyle(0);
    label->setAlignment(1);
    label->Move(left, top, width, 255);
    mFactValues.push_back(std::move(label));
  };
  double top = 300;
  // The row number doubles as the caption's control index. Tops run from 300 for row 0 to 300 + 16
  // * 270 = 4620 for row 16, whose labels end at 4875, inside FactsHeight.
  for (int i = 0; i < static_cast<int>(std::size(FactRows)); ++i, top += FactsRow) {
    const FactRow& row = FactRows[i];
    vb::Label& caption = lbFactCaption.add(i);
    caption.setContainer(facts);
    caption.setBackStyle(0);
    caption.setCaption(row.caption);
    caption.Move(100, top, 1600, 255);
    // Amounts end at 2200 either way: 1500 + 700 beside a percentage, 1100 + 1100 without one. The
    // right-aligned figures line up, and 2250 onwards is left to the percentages.
    if (row.amount) valueLabel(row.amount, row.percent ? 1500 : 1100, top, row.percent ? 700 : 1100);
    if (row.percent) valueLabel(row.percent, 2250, top, 550);
  }
}

// CodeN is fetched twice because the number in the Link cell gives way to the food's name when a
// row loads, while the hidden CodeN column keeps it. UnitName comes back empty and is filled in
// ssItemNut_RowLoaded.
void fmEditRecipe::subInitializeIngredientsNut() {
  dataItemNut.setDatabaseName(databaseFile());
  dataItemNut.setRecordSource(
      "SELECT CodeRecipe, Position, Qty, Unit, Name, CodeN As Link, CodeN, Weight, MsreNo, QtyW, \"\" As UnitName "
      "FROM Details WHERE (((Details.CodeRecipe) = " +
      std::to_string(mlngRecipeCode) + ")) ORDER BY Details.Position;");
  dataItemNut.Refresh();
}

void fmEditRecipe::ssItemNut_InitColumnProps() {
  if (ssItemNut.columnCount() < 11) return;
  subLineColumns(ssItemNut);
  // Read before the name column shrinks. Its width is shared out as 0.4 + 0.1 + 0.1 + 0.4, so 5000
  // becomes 2000, 500, 500 and 2000.
  const double rest = ssItemNut.Columns(ColName).Width();
  for (int col : {6, 7, 8}) ssItemNut.Columns(col).setVisible(false);
  ssItemNut.Columns(ColName).setWidth(rest * 0.4);
  ssItemNut.Columns(ColLink).setWidth(rest * 0.1);
  ssItemNut.Columns(ColLink).setCaption("Link");
  // Locked, as is the USDA unit, because the text is looked up from a code; the link itself
  // changes through subTlBarLinkUsda.
  ssItemNut.Columns(ColLink).setLocked(true);
  ssItemNut.Columns(ColQtyW).setWidth(rest * 0.1);
  ssItemNut.Columns(ColQtyW).setCaption("Qty");
  ssItemNut.Columns(ColUnitName).setWidth(rest * 0.4);
  ssItemNut.Columns(ColUnitName).setCaption("USDA Unit");
  ssItemNut.Columns(ColUnitName).setLocked(true);
  ssItemNut.keepTextWhole(ColQtyW, ColName);
  ssItemNut.Columns(ColWeight).setAlignment(vb::ssCaptionAlignmentRight);
  ssItemNut.Columns(ColUnit).setDropDown(&ssDropUnitNut);
}

void fmEditRecipe::ssItemNut_RowLoaded(const vb::Bookmark&) {
  // A row is converted only while its unit cell holds a number; otherwise the link, USDA unit and
  // measure cells keep the text they have.
  if (!vb::IsNumeric(vb::Variant(ssItemNut.Columns(ColUnit).Text()))) return;
  subShowLineRow(ssItemNut);
  vb::GridColumn& link = ssItemNut.Columns(ColLink);
  const std::string codeN = ssItemNut.Columns(ColCodeN).Text();
  const std::string msreNo = ssItemNut.Columns(ColMsreNo).Text();
  const std::string qtyW = ssItemNut.Columns(ColQtyW).Text();
  const bool complete = present(codeN) && present(msreNo) && present(qtyW);
  // CodeN 1001, MsreNo 12 and QtyW 2 give the OK style. With QtyW empty the link is incomplete and
  // gets the KO style, provided the Link cell still holds a code above 0.
  if (complete && numberOr0(codeN) > 0 && numberOr0(msreNo) > 0 && numberOr0(qtyW) > 0) {
    link.setCellStyleSet("ChaineStyleOK");
    link.setText(fctGetUSDAName(codeN));
  } else if (!complete && numberOr0(link.Text()) > 0) {
    link.setCellStyleSet("ChaineStyleKO");
    link.setText(fctGetUSDAName(codeN));
  }
  ssItemNut.Columns(ColUnitName).setText(fctGetUSDAMeasureDescription(msreNo));
  // Shown as the quantities beside it, two decimals at most.
  if (present(qtyW)) ssItemNut.Columns(ColQtyW).setText(shownMeasures(vb::Variant(vb::CDbl(qtyW))));
}

void fmEditRecipe::ssItemNut_LostFocus() { subWritePendingLine(ssItemNut, dataItemNut); }
// A refused amount leaves the line unwritten, as in the ingredient grid. The
// measures are read first: the line's unit is still the name on show.
void fmEditRecipe::ssItemNut_BeforeUpdate(int& Cancel) {
  const vb::Variant stored = fctStoredAmount(ssItemNut, LineAmount::Measures);
  if (!fctReadTypedMeasures(stored) || !fctCompleteLineRow(ssItemNut)) {
    Cancel = 1;
    return;
  }
  // The cell shows the stored number rounded: left so, the stored one stays.
  vb::GridColumn& measures = ssItemNut.Columns(ColQtyW);
  // A stored 0.3333 shown as 0.33 is put back as 0.3333 if the cell still reads 0.33, so editing
  // another column does not round the measures.
  if (!stored.isNull() && measures.Text() == shownMeasures(stored)) measures.setValue(stored);
}

// The number of measures is read as every typed number is. What is no number
// is refused, and stays in its cell for the user to correct. The number
// shown is left as it is.
bool fmEditRecipe::fctReadTypedMeasures(const vb::Variant& stored) {
  vb::GridColumn& measures = ssItemNut.Columns(ColQtyW);
  if (fctRefusedAmount(ssItemNut, ColQtyW, fctGetText(9600))) return false;
  if (!stored.isNull() && measures.Text() == shownMeasures(stored)) return true;
  if (const std::optional<double> typed = vb::readTypedQuantity(measures.Text())) measures.setValue(vb::Variant(*typed));
  return true;
}

void fmEditRecipe::ssItemNut_KeyPress(int& KeyAscii) {
  subFilterForbidden(KeyAscii);
  // Two handlers use these flags up separately: ssItemNut_RowColChange clears the first when the
  // cell is left, ssItemNut_AfterUpdate the second once the line is written.
  if (ssItemNut.Col() == ColQtyW) blnQtyWChanged = blnQtyWUnwritten = true;
}

// Leaving the number of measures recomputes the facts before the line is
// written, from the stored line; once it is written they are recomputed from
// what was typed.
void fmEditRecipe::ssItemNut_AfterUpdate() {
  if (!blnQtyWUnwritten) return;
  // Cleared before the computation, so an error swallowed below does not bring the recomputation
  // back at the next update.
  blnQtyWUnwritten = false;
  vb::resumeNext([&] { fctComputeNutrients(mlngRecipeCode, *this, true); });
}

void fmEditRecipe::ssItemNut_RowColChange(const vb::Bookmark&, int LastCol) {
  vb::resumeNext([&] { varCurrentPos = vb::Variant(static_cast<long>(dataItemNut.Recordset().AbsolutePosition())); });
  if (LastCol == ColQtyW && blnQtyWChanged) {
    fctComputeNutrients(mlngRecipeCode, *this, true);
    blnQtyWChanged = false;
  }
}

void fmEditRecipe::ssDropUnitNut_InitColumnProps() {
  if (ssDropUnitNut.list().columnCount() < 2) return;
  ssDropUnitNut.Columns(0).setVisible(false);
  ssDropUnitNut.Columns(1).setWidth(ssDropUnitNut.Width());
}

void fmEditRecipe::ssDropUnitNut_ValidateList(std::string& Text, int& RtnPassed) {
  // Set to 0 first, so an error thrown by subAcceptTypedUnit leaves the entry unaccepted.
  RtnPassed = 0;
  subAcceptTypedUnit(Text);
  RtnPassed = 1;
}

void fmEditRecipe::tlbarItemNut_ButtonClick(vb::Button& Button) {
  const std::string key = Button.Key();
  if (key == "RemoveLine") subTlBarRemoveLine();
  else if (key == "InsertLine") subTlBarInsertLine();
  else if (key == "Help") {
    tlbarItem.setHelpContextID(125);
    vb::helpKey(125);
  } else if (key == "LinkUsda" && fctLineWritten(ssItemNut, dataItemNut)) {
    // The links as stored: the cells show the numbers rounded.
    const double qty = numberOr0(ssItemNut.Columns(ColQty).Text());
    const long position = static_cast<long>(numberOr0(ssItemNut.Columns(ColPosition).Text()));
    const editor::StoredLink before = editor::fctStoredLink(mlngRecipeCode, position);
    subTlBarLinkUsda();
    // With a factor of 1.5, a quantity of 4 becomes 6; without a factor the quantity is left
    // alone. The facts are recomputed below in both cases, even after a cancelled dialog.
    if (const std::optional<double> factor =
            editor::fctQuantityFactor(before, editor::fctStoredLink(mlngRecipeCode, position))) {
      // The amount follows the new number of the same measure, written at
      // once (a refusal is said, and the line stays pending).
      ssItemNut.Columns(ColQty).setText(vb::CStr(vb::Variant(qty * *factor)));
      fctLineWritten(ssItemNut, dataItemNut);
    }
    vb::resumeNext([&] { fctComputeNutrients(mlngRecipeCode, *this, true); });
  }
  vb::Screen.setMousePointer(vb::vbDefault);
}

void fmEditRecipe::subTlBarLinkUsda() {
  long position = -1;
  vb::resumeNext([&] { position = dataItemNut.Recordset().AbsolutePosition(); });
  // The dialog answers through these globals. A code above 0 afterwards shows only that a food was
  // selected, even if the user then left by Exit without linking. The name also fills the search
  // box for a line already linked.
  glngUSDACode = 0;
  gstrUSDAName = ssItemNut.Columns(ColName).Text();
  vb::form<fmUSDANutrient>().Show(vb::vbModal, this);
  vb::release<fmUSDANutrient>();
  if (glngUSDACode > 0) {
    if (ssItemNut.Columns(ColName).Text().empty()) {
      // The unnamed line takes the food's name.
      vb::resumeNext([&] {
        gdbRecipes.Execute("UPDATE Details SET Name = " + jet::sqlString(gstrUSDAName) + " WHERE CodeRecipe = " +
                           std::to_string(mlngRecipeCode) + " AND Position = " +
                           ssItemNut.Columns(ColPosition).Text());
      });
    }
    // Rereads the lines so that the new link shows. This loses the current row, which is why the
    // position saved above is restored below.
    vb::resumeNext([&] { dataItemNut.Refresh(); });
  }
  if (position >= 0) vb::resumeNext([&] { dataItemNut.Recordset().setAbsolutePosition(position); });
}

std::string fmEditRecipe::fctGetUSDAName(const std::string& strCodeN) {
  std::string name;
  vb::resumeNext([&] {
    if (strCodeN.empty()) return;
    // CLng lets only a number into the SQL and raises an error on other text. An unknown code
    // makes MoveFirst fail on the empty recordset. In both cases resumeNext ends the lookup and
    // the name stays empty.
    jet::Recordset rs = gdbRecipes.OpenRecordset(
        "SELECT Name FROM N_Item WHERE CodeN=" + std::to_string(vb::CLng(vb::Variant(strCodeN))), jet::dbOpenSnapshot);
    rs.MoveFirst();
    name = vb::CStr(rs.Fields("Name").Value());
    rs.Close();
  });
  return name;
}

// Ends in empty text on a failed lookup, by the same means as fctGetUSDAName.
std::string fmEditRecipe::fctGetUSDAMeasureDescription(const std::string& strMsreNo) {
  std::string description;
  vb::resumeNext([&] {
    if (strMsreNo.empty()) return;
    jet::Recordset rs = gdbRecipes.OpenRecordset(
        "SELECT Description FROM N_Measure WHERE MsreNo=" + std::to_string(vb::CLng(vb::Variant(strMsreNo))),
        jet::dbOpenSnapshot);
    rs.MoveFirst();
    description = fctShortMeasure(vb::CStr(rs.Fields("Description").Value()));
    rs.Close();
  });
  return description;
}
