// The ingredient lines: quantities typed as totals for the recipe and stored
// per serving, units typed or chosen by name and stored as codes, lines
// inserted before the current one or deleted.

#include "data/app_title.h"
#include "data/code_table_schema.h"
#include "data/code_tables.h"
#include "data/globals.h"
#include "data/list_queries.h"
#include "data/quantities.h"
#include "data/reference_lists.h"
#include "data/texts.h"
#include "data/transaction.h"
#include "editor/editor_rules.h"
#include "editor/fmEditRecipe.h"
#include "platform/forms/runtime.h"
#include "platform/jet/dao.h"
#include "platform/jet/sql_text.h"
#include "platform/vb/convert.h"
#include "platform/vb/onerror.h"
#include "platform/vb/strings.h"
#include "platform/vb/typed_number.h"

namespace {

constexpr int ColCodeRecipe = 0, ColPosition = 1, ColQty = 2, ColUnit = 3, ColName = 4;

long clampWidth(double value, long low, long high) {
  const long w = static_cast<long>(vb::roundHalfEven(value));
  return w < low ? low : w > high ? high : w;
}

// Qty × servings as the grid shows it: two decimals at most, 0 as "".
std::string shownQuantity(double perServing) {
  const double total = vb::CDbl(fctFormatNumber(perServing * gdblServings));
  return total == 0 ? std::string() : vb::CStr(vb::Variant(total));
}

std::string lineSource(long recipe) {
  return "SELECT CodeRecipe, Position, Qty, Unit, Name FROM Details WHERE (((Details.CodeRecipe) = " +
         std::to_string(recipe) + ")) ORDER BY Details.Position;";
}

}  // namespace

void fmEditRecipe::subInitializeIngredients() {
  dataItem.setDatabaseName(databaseFile());
  dataItem.setRecordSource(lineSource(mlngRecipeCode));
  dataItem.Refresh();
}

void fmEditRecipe::subLineColumns(vb::DataGrid& grid) {
  const double w = std::abs(vb::roundHalfEven(grid.Width() - 250));
  const long qty = clampWidth(w * 0.15, 500, 1000);
  const long unit = clampWidth(w * 0.15 + 280, 600, 1200);
  grid.Columns(ColCodeRecipe).setVisible(false);
  grid.Columns(ColPosition).setVisible(false);
  grid.Columns(ColQty).setWidth(static_cast<double>(qty));
  grid.Columns(ColUnit).setWidth(static_cast<double>(unit));
  grid.Columns(ColName).setWidth(std::abs(w - static_cast<double>(qty + unit) - 400));
  grid.Columns(ColQty).setAlignment(vb::ssCaptionAlignmentRight);
  grid.Columns(ColUnit).setAlignment(vb::ssCaptionAlignmentLeft);
  grid.Columns(ColQty).setCaption(fctGetText(1282));
  grid.Columns(ColUnit).setCaption(fctGetText(1092));
  grid.Columns(ColName).setCaption(fctGetText(1309));
  // The quantities show whole; the ingredient's name gives way.
  grid.keepTextWhole(ColQty, ColName);
  // The unit is typed by name and stored as a unit's code.
  grid.Columns(ColUnit).setMaxLength(UnitTable.nameSize);
}

void fmEditRecipe::ssItem_InitColumnProps() {
  if (ssItem.columnCount() < 5) return;
  subLineColumns(ssItem);
  ssItem.Columns(ColUnit).setDropDown(&ssDropUnit);
}

void fmEditRecipe::subShowLineRow(vb::DataGrid& grid) {
  const std::string unit = grid.Columns(ColUnit).Text();
  if (!vb::IsNumeric(vb::Variant(unit))) return;
  const std::string qty = grid.Columns(ColQty).Text();
  if (!qty.empty()) grid.Columns(ColQty).setText(shownQuantity(vb::CDbl(qty)));
  grid.Columns(ColUnit).setText(fctGetUnitName(vb::CLng(unit)));
}

void fmEditRecipe::ssItem_RowLoaded(const vb::Bookmark&) { subShowLineRow(ssItem); }

void fmEditRecipe::subWritePendingLine(vb::DataGrid& grid, vb::Data& data) {
  long position = -1;
  vb::resumeNext([&] { position = data.Recordset().AbsolutePosition(); });
  grid.Update();
  if (position >= 0) vb::resumeNext([&] { data.Recordset().setAbsolutePosition(position); });
}

void fmEditRecipe::ssItem_LostFocus() { subWritePendingLine(ssItem, dataItem); }

// A command that went on over an unwritten line would reread the grid and
// drop what it holds.
bool fmEditRecipe::fctLineWritten(vb::DataGrid& grid, vb::Data& data) {
  vb::runReported([&] { subWritePendingLine(grid, data); });
  return !grid.rowChanged();
}

bool fmEditRecipe::fctCompleteLineRow(vb::DataGrid& grid) {
  if (grid.Columns(ColCodeRecipe).Text().empty())
    grid.Columns(ColCodeRecipe).setText(std::to_string(mlngRecipeCode));
  if (grid.Columns(ColPosition).Text().empty()) grid.Columns(ColPosition).setText(std::to_string(fctNewDetailPosition()));

  // The cell holds the shown total until the user types over it: only a
  // typed quantity is read back, so that renaming a line keeps its amount.
  // An emptied quantity is 0, as in the shopping list, never Null.
  const std::string qty = grid.Columns(ColQty).Text();
  if (vb::Trim(qty).empty()) {
    grid.Columns(ColQty).setValue(vb::Variant(0.0));
  } else {
    const vb::Variant stored = fctStoredAmount(grid, LineAmount::Qty);
    const bool typed = stored.isNull() || shownQuantity(vb::CDbl(stored)) != qty;
    if (!typed) {
      // The cell shows the total; what is written is the stored amount.
      grid.Columns(ColQty).setValue(stored);
    } else if (fctRefusedAmount(grid, ColQty, fctGetText(9601))) {
      // The typed text stays for the user to correct; the unit keeps its name.
      return false;
    } else {
      const double servings = gdblServings > 0 ? gdblServings : 1;
      grid.Columns(ColQty).setValue(vb::Variant(vb::readTypedQuantity(qty).value_or(0) / servings));
    }
  }

  // The unit cell takes no more characters than a unit name holds.
  std::string unit = vb::Trim(grid.Columns(ColUnit).Text());
  if (vb::IsNumeric(vb::Variant(unit))) {
    vb::MsgBox("This unit cannot be accepted");
    unit.clear();
  }
  // A unit new to the language is added with the line that names it, and
  // listed from then on.
  grid.Columns(ColUnit).setText(std::to_string(fctFindOrAddUnitChecked(unit, glngRecipeLanguage)));
  vb::DataDropDown& units = &grid == &ssItemNut ? ssDropUnitNut : ssDropUnit;
  if (!units.holds(unit)) vb::resumeNext([&] { units.list().RowSource()->Refresh(); });
  return true;
}

vb::Variant fmEditRecipe::fctStoredAmount(vb::DataGrid& grid, LineAmount amount) {
  long code = 0, position = 0;
  if (!vb::resumeNext([&] {
        code = vb::CLng(vb::Variant(grid.Columns(ColCodeRecipe).Text()));
        position = vb::CLng(vb::Variant(grid.Columns(ColPosition).Text()));
      }))
    return vb::Variant::null();
  return fctStoredLineAmount(code, position, amount);
}

// Text that is no amount is not stored as 0 over a good one: it is refused
// as the number of measures always was, and the line keeps what it had.
bool fmEditRecipe::fctRefusedAmount(vb::DataGrid& grid, int col, const std::string& message) {
  vb::GridColumn& cell = grid.Columns(col);
  // Blanks alone are no number: only an emptied cell passes.
  if (cell.Text().empty() || vb::readTypedQuantity(cell.Text())) return false;
  vb::MsgBox(message, vb::vbExclamation, AppTitle);
  return true;
}

// A refused amount leaves the line unwritten: the grid keeps the focus, and a
// close that leaves it stops, as a box's refusal does.
void fmEditRecipe::ssItem_BeforeUpdate(int& Cancel) {
  if (!fctCompleteLineRow(ssItem)) Cancel = 1;
}

void fmEditRecipe::ssItem_KeyPress(int& KeyAscii) { subFilterForbidden(KeyAscii); }

void fmEditRecipe::ssDropUnit_InitColumnProps() {
  if (ssDropUnit.list().columnCount() < 2) return;
  ssDropUnit.Columns(0).setVisible(false);
  ssDropUnit.Columns(1).setWidth(ssDropUnit.Width());
}

// A unit the list does not hold is taken as typed; it is added to the units
// of the language only when its line is stored (fctCompleteLineRow).
void fmEditRecipe::subAcceptTypedUnit(std::string& typed) {
  // The cell holds a unit name at most (its MaxLength).
  typed = vb::Trim(typed);
}

void fmEditRecipe::ssDropUnit_ValidateList(std::string& Text, int& RtnPassed) {
  RtnPassed = 0;
  subAcceptTypedUnit(Text);
  RtnPassed = 1;
}

void fmEditRecipe::ssItem_RowColChange(const vb::Bookmark&, int) {
  vb::resumeNext([&] { varCurrentPos = vb::Variant(static_cast<long>(dataItem.Recordset().AbsolutePosition())); });
}

void fmEditRecipe::tlbarItem_ButtonClick(vb::Button& Button) {
  const std::string key = Button.Key();
  if (key == "RemoveLine") subTlBarRemoveLine();
  else if (key == "InsertLine") subTlBarInsertLine();
  else if (key == "Help") {
    tlbarItem.setHelpContextID(125);
    vb::helpKey(125);
  }
  vb::Screen.setMousePointer(vb::vbDefault);
}

void fmEditRecipe::subTlBarRemoveLine() {
  const std::string key = tabDetails.SelectedItem().Key();
  const bool nutrientGrid = key == "Nutrient";
  if (!nutrientGrid && key != "Ingredients") return;
  vb::DataGrid& grid = nutrientGrid ? ssItemNut : ssItem;
  if (!fctLineWritten(grid, nutrientGrid ? dataItemNut : dataItem)) return;
  if (grid.SelBookmarks().Count() == 0) {
    vb::MsgBox(fctGetText(2014));
    return;
  }
  // The selected lines go, as the Delete key removes them, straight through
  // the data control; the others keep their positions.
  grid.deleteSelected();
}

void fmEditRecipe::subTlBarInsertLine() {
  const std::string key = tabDetails.SelectedItem().Key();
  if (key == "Nutrient") subInsertLine(ssItemNut, dataItemNut, true);
  else if (key == "Ingredients") subInsertLine(ssItem, dataItem, false);
}

void fmEditRecipe::subInsertLine(vb::DataGrid& grid, vb::Data& data, bool nutrientGrid) {
  if (!fctLineWritten(grid, data)) return;
  long recipe = 0, position = 0;
  bool readable = false;
  vb::resumeNext([&] {
    if (grid.Columns(ColCodeRecipe).Text().empty()) return;
    recipe = vb::CLng(grid.Columns(ColCodeRecipe).Value());
    position = vb::CLng(grid.Columns(ColPosition).Value());
    readable = true;
  });
  if (!readable) return;
  long current = -1;
  vb::resumeNext([&] { current = data.Recordset().AbsolutePosition(); });
  grid.setRedraw(false);
  data.setRecordSource("");
  vb::resumeNext([&] { data.Refresh(); });
  // A line the database refused (locked, disk full) is reported; the grid
  // shows the lines again either way.
  vb::runReported([&] { subInsertLineInRecipe(recipe, position); });
  if (nutrientGrid) {
    subInitializeIngredientsNut();
    ssItemNut_InitColumnProps();
  } else {
    subInitializeIngredients();
    ssItem_InitColumnProps();
  }
  grid.setRedraw(true);
  if (current >= 0) vb::resumeNext([&] { data.Recordset().setAbsolutePosition(current); });
}

void fmEditRecipe::subInsertLineInRecipe(long lngCodeRecipe, long lngCurrentPos) {
  if (lngCodeRecipe < 1 || lngCurrentPos < 1) return;
  // The shift and the new line go together: a refused line (locked, disk
  // full) leaves the other lines where they were, and the caller says why.
  inTransaction([&] {
    gdbRecipes.Execute("UPDATE Details SET Details.Position = [Position]+1 WHERE (((Details.CodeRecipe)=" +
                           std::to_string(lngCodeRecipe) + ") AND ((Details.Position)>=" +
                           std::to_string(lngCurrentPos) + "));",
                       jet::dbFailOnError);
    jet::Recordset table = gdbRecipes.OpenRecordset("Details", jet::dbOpenTable);
    table.AddNew();
    table.Fields("CodeRecipe").setValue(vb::Variant(lngCodeRecipe));
    table.Fields("SecondCode").setValue(vb::Variant(0L));
    table.Fields("Type").setValue(vb::Variant(1L));
    table.Fields("Qty").setValue(vb::Variant(0.0));
    table.Fields("Position").setValue(vb::Variant(lngCurrentPos));
    const long emptyUnit = fctFindOrAddEmptyUnit(glngRecipeLanguage);
    if (emptyUnit != -1) table.Fields("Unit").setValue(vb::Variant(emptyUnit));
    table.Update();
    table.Close();
  });
}
