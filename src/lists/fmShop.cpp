#include "lists/fmShop.h"

#include <cmath>

#include "browser/main_window_access.h"
#include "data/app_title.h"
#include "data/globals.h"
#include "data/shopping.h"
#include "data/texts.h"
#include "data/window_services.h"
#include "lists/grid_cells.h"
#include "platform/forms/runtime.h"
#include "platform/jet/constants.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/onerror.h"
#include "platform/vb/strings.h"
#include "platform/vb/typed_number.h"

namespace {

constexpr long Grey = 0xE0E0E0;
constexpr int KeyEnter = 13, KeyEscape = 27, KeyPageDown = 34, KeyEnd = 35, KeyDown = 40;

using Reader = std::optional<double> (*)(std::string_view);

}  // namespace

void fmShop::Form_Load() {
  mblnEditMode = false;
  setCaption(fctGetText(1500));
  lbTot.setCaption(fctGetText(1501));
  cmdAdd.setCaption(fctGetText(1900));
  cmdModify.setCaption(fctGetText(1901));
  cmdDelete.setCaption(fctGetText(1902));
  cmdMerge.setCaption(fctGetText(1903));
  cmdPrint.setCaption(fctGetText(2360));
  cmdHelp.setCaption(fctGetText(1904));
  cmdOK.setCaption(fctGetText(1905));
  lbShopListName.setCaption(fctGetText(1502));

  subCenterForm(*this);
  ssShop.setLeft(0);
  const std::string database = gstrDatabasePath + gstrDatabaseName;
  dataShopList.setDatabaseName(database);
  dataShopList.setRecordSource("SELECT Code, Name, Date FROM Shop ORDER BY Date DESC");
  dataShopList.Refresh();
  sscmbShopList.setDataFieldList("Code");
  sscmbShopList.setDataFieldToDisplay("Name");
  subChooseList(glngShopCode);
  dataShop.setDatabaseName(database);
  subUpdateShopList(glngShopCode);

  setHelpContextID(100);
  cmdHelp.setHelpContextID(100);
  ssShop.setHelpContextID(100);
  fraTotal.setWhatsThisHelpID(385);
  cmdAdd.setWhatsThisHelpID(380);
  cmdModify.setWhatsThisHelpID(381);
  cmdDelete.setWhatsThisHelpID(382);
  cmdPrint.setWhatsThisHelpID(93);
  cmdHelp.setWhatsThisHelpID(100);
}

void fmShop::subChooseList(long code) {
  vb::resumeNext([&] {
    vb::DataList& list = sscmbShopList.list();
    for (long row = 0; row < list.Rows() && row < 1000; ++row) {
      if (vb::CLng(list.valueOf(row)) != code) continue;
      sscmbShopList.setText(list.displayOf(row));
      list.setCurrentRow(row);  // names may repeat: keep this very row
      return;
    }
    sscmbShopList.setText("");
  });
}

long fmShop::fctChosenList() {
  long code = mlngShownCode;
  if (sscmbShopList.currentRow() >= 0) vb::resumeNext([&] { code = vb::CLng(sscmbShopList.Columns(0).Text()); });
  return code;
}

void fmShop::subUpdateShopList(long lngCode) {
  if (lngCode == -1) return;
  mlngShownCode = lngCode;
  mAddedItem = vb::noBookmark;
  dataShop.setRecordSource(
      "SELECT DISTINCTROW Code, Item, Qty, Unit, Price, Total FROM Shopping WHERE ((Shopping.Code=" +
      std::to_string(lngCode) + "));");
  dataShop.Refresh();
  subCalculTotal();
}

void fmShop::sscmbShopList_CloseUp() {
  long code = -1;
  vb::resumeNext([&] { code = vb::CLng(sscmbShopList.Columns(0).Text()); });
  subUpdateShopList(code);
}

void fmShop::sscmbShopList_InitColumnProps() {
  if (sscmbShopList.list().columnCount() < 3) return;
  subShopListColumns(sscmbShopList.Columns(0), sscmbShopList.Columns(1), sscmbShopList.Columns(2),
                     std::nearbyint(sscmbShopList.Width() - 150));
}

void fmShop::sscmbShopList_RowLoaded(const vb::Bookmark& Bookmark) {
  (void)Bookmark;
  subShowShortDate(sscmbShopList.Columns(2));
}

void fmShop::ssShop_InitColumnProps() {
  if (ssShop.columnCount() < 6) return;
  const double w = std::nearbyint(ssShop.Width() - 180);
  struct Layout {
    double share;
    long caption;
    int alignment;
  };
  const Layout layout[] = {{0, 0, 0},
                           {0.5, 1520, vb::ssCaptionAlignmentLeft},
                           {0.12, 1521, vb::ssCaptionAlignmentRight},
                           {0.11, 1522, vb::ssCaptionAlignmentLeft},
                           {0.12, 1523, vb::ssCaptionAlignmentRight},
                           {0.12, 1524, vb::ssCaptionAlignmentRight}};
  ssShop.Columns(0).setVisible(false);
  for (int c = 1; c <= 5; ++c) {
    vb::GridColumn& col = ssShop.Columns(c);
    col.setWidth(w * layout[c].share);
    col.setCaption(fctGetText(layout[c].caption));
    col.setAlignment(layout[c].alignment);
    col.setLocked(!mblnEditMode || c == 5);
  }
  ssShop.Columns(4).setBackColor(Grey);
  ssShop.Columns(5).setBackColor(Grey);
  ssShop.Columns(5).setForeColor(vb::vbHighlight);
  // Quantity, price and total show whole; the item's name gives way.
  for (int c : {2, 4, 5}) ssShop.keepTextWhole(c, 1);
  ssShop.setAllowUpdate(mblnEditMode);
}

void fmShop::ssShop_RowLoaded(const vb::Bookmark& Bookmark) {
  (void)Bookmark;
  vb::GridColumn& qty = ssShop.Columns(2);
  qty.setText(fctAmountText(qty.Text(), false));
  for (int c : {4, 5}) {
    vb::resumeNext([&] {
      vb::GridColumn& amount = ssShop.Columns(c);
      amount.setText(fctAmountText(amount.Text(), true));
    });
  }
}

void fmShop::ssShop_KeyPress(int& KeyAscii) {
  // Escape on a cell being typed gives it its text back; on the row, the
  // grid gives up what was typed in it, and the edit ends.
  if (KeyAscii == KeyEscape && mblnEditMode && !ssShop.editingCell()) {
    subSetEditMode(false);
    return;
  }
  if (KeyAscii != KeyEnter) return;
  KeyAscii = 0;
  cmdAdd_Click();  // writes the row being typed, adds one and stays in edit mode
}

void fmShop::ssShop_KeyDown(int& KeyCode, int Shift) {
  // A move down from the item Add made, once typed, writes it and adds the
  // next one as Return does, in the same column: the next typing never
  // lands on it. Another item is written and stays, as the grid does.
  const bool down = ((KeyCode == KeyDown || KeyCode == KeyPageDown) && !(Shift & 4)) ||
                    (KeyCode == KeyEnd && (Shift & 2));
  if (!down || !mblnEditMode || !ssShop.rowChanged() || ssShop.Row() != ssShop.Rows() - 1 ||
      ssShop.getBookmark() != mAddedItem)
    return;
  KeyCode = 0;
  const int col = ssShop.Col();
  cmdAdd_Click();
  ssShop.setCol(col);
}

void fmShop::subDropTypedRow() {
  dataShop.Refresh();
  subCalculTotal();
}

void fmShop::ssShop_BeforeUpdate(int& Cancel) {
  (void)Cancel;
  vb::GridColumn& qty = ssShop.Columns(2);
  vb::GridColumn& unit = ssShop.Columns(3);
  vb::GridColumn& price = ssShop.Columns(4);
  const double quantity = fctCellAmount(qty, vb::readTypedQuantity, "Qty", false, fctGetText(9601));
  const double unitPrice = fctCellAmount(price, vb::readTypedNumber, "Price", true, fctGetText(9602));
  // The item and unit cells hold no more than their fields (MaxLength).
  unit.setText(vb::Trim(unit.Text()));
  ssShop.Columns(5).setText(vb::Format(fctShopLineTotal(quantity, unitPrice), "#0.00"));
}

// A cell left as shown holds the stored amount rounded to cents: the stored
// amount counts, and stays as it is. A typed amount replaces it; an empty
// cell is 0. Text that is no amount is not stored as 0 over a good one: it
// is refused, as the editor's amounts are, and the item keeps what it had.
double fmShop::fctCellAmount(vb::GridColumn& cell, Reader read, const std::string& field, bool blankZero,
                             const std::string& message) {
  std::optional<double> stored;
  vb::resumeNext([&] {
    jet::Recordset rows = dataShop.Recordset().Clone();
    rows.setBookmark(ssShop.getBookmark());
    const vb::Variant value = rows.Fields(field).Value();
    if (!value.isNull()) stored = vb::CDbl(value);
  });
  if (stored && cell.Text() == fctAmountText(vb::CStr(*stored), blankZero)) return *stored;
  double amount = 0;
  if (const std::optional<double> typed = read(cell.Text())) {
    amount = *typed;
  } else if (!vb::Trim(cell.Text()).empty()) {
    vb::MsgBox(message, vb::vbExclamation, AppTitle);
    amount = stored.value_or(0);
  }
  cell.setText(vb::CStr(amount));
  return amount;
}

void fmShop::ssShop_AfterUpdate() { subCalculTotal(); }

void fmShop::subCalculTotal() {
  vb::resumeNext([&] {
    dataShop.UpdateRecord();
    double total = 0;
    jet::Recordset rows = dataShop.Recordset().Clone();
    if (rows.RecordCount() > 0) rows.MoveFirst();
    // Each line counts as it shows, so the lines add up to the total.
    for (; !rows.Eof(); rows.MoveNext()) total += fctCents(vb::CDbl(vb::nullTo(rows.Fields("Total").Value(), 0.0)));
    lbTotal.setCaption(vb::Format(total, "#0.00"));
    lbTotal.Refresh();
    lbTot.setLeft(std::abs(lbTotal.Left() - lbTotal.Width() - 150));
  });
}

bool fmShop::fctAddIngredientToShop(long lngCode) {
  return vb::resumeNext([&] {
    jet::Recordset rs = gdbRecipes.OpenRecordset("Shopping", jet::dbOpenDynaset);
    rs.AddNew();
    rs.Fields("Code").setValue(lngCode);
    rs.Fields("Item").setValue(vb::Variant::null());
    rs.Fields("Qty").setValue(0.0);
    rs.Fields("Unit").setValue(vb::Variant::null());
    rs.Fields("Price").setValue(0.0);
    rs.Fields("Total").setValue(0.0);
    rs.Update();
    rs.Close();
  });
}

void fmShop::cmdAdd_Click() {
  const long code = fctChosenList();
  // The row being typed first: one the database refuses (said) stays on
  // show as typed, and no item is added over it.
  if (!vb::runReported([&] { dataShop.UpdateRecord(); })) return;
  if (!fctAddIngredientToShop(code)) return;
  dataShop.Refresh();
  ssShop.Refresh();
  subSetEditMode(true);
  vb::resumeNext([&] { ssShop.SetFocus(); });
  vb::resumeNext([&] { ssShop.MoveLast(); });
  mAddedItem = ssShop.getBookmark();
  ssShop.setCol(1);
}

void fmShop::cmdModify_Click() {
  if (mblnEditMode) {
    // A row the user chose to leave unstored shows what is stored again.
    if (closesWithoutValue()) {
      subDropTypedRow();
    } else {
      vb::resumeNext([&] { ssShop.Update(); });
    }
  }
  subSetEditMode(!mblnEditMode);
}

void fmShop::subSetEditMode(bool on) {
  mblnEditMode = on;
  ssShop_InitColumnProps();
  cmdModify.setCaption(fctGetText(on ? 2150 : 1901));
  for (vb::CommandButton* b : {&cmdAdd, &cmdDelete, &cmdMerge}) b->setEnabled(!on);
}

void fmShop::cmdDelete_Click() {
  // Only rows the user selected; never the current row by default.
  if (ssShop.SelBookmarks().Count() > 0) vb::resumeNext([&] { ssShop.deleteSelected(); });
  subCalculTotal();
}

// Merging shopping items has no action.
void fmShop::cmdMerge_Click() {}

void fmShop::cmdPrint_Click() {
  glngShopCode = fctChosenList();
  if (fctIsShopEmpty(glngShopCode)) {
    vb::MsgBox(fctGetText(2063), vb::vbInformation);
    return;
  }
  gintPrintMode = 12;
  browser::subShowPreview(*this);
}

void fmShop::cmdHelp_Click() { vb::services().help->whatsThis(cmdHelp.WhatsThisHelpID()); }

void fmShop::cmdOK_Click() {
  Unload();
  vb::release<fmShop>();
}
