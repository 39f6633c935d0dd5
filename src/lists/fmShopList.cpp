/*
 * Lists the Shop table in a grid fed by a data control and runs the buttons that act on its rows.
 * Sorting rebuilds the record source, while the edits write to the database and then refresh the
 * control and the grid. Column 0 holds each list's code, which the actions read to know their
 * target. The window for a single list is told which one to show through the global glngShopCode.
 */
#include "lists/fmShopList.h"

#include <cmath>
#include <vector>

#include "data/globals.h"
#include "data/shopping.h"
#include "data/sql_text.h"
#include "data/texts.h"
#include "data/window_services.h"
#include "lists/fmShop.h"
#include "lists/grid_cells.h"
#include "lists/name_entry.h"
#include "platform/jet/constants.h"
#include "platform/vb/convert.h"
#include "platform/vb/onerror.h"

void fmShopList::Form_Load() {
  setCaption(fctGetText(1502));
  cmdAdd.setCaption(fctGetText(1900));
  cmdModify.setCaption(fctGetText(1908));
  cmdDelete.setCaption(fctGetText(1902));
  cmdCopy.setCaption(fctGetText(1906));
  cmdShow.setCaption(fctGetText(1907));
  cmdHelp.setCaption(fctGetText(1904));
  cmdOK.setCaption(fctGetText(1905));

  subCenterForm(*this);
  ssShopList.Move(0, 0);
  // The database has to be named before subUpdateShopList sets the record source and refreshes
  // against it.
  dataShopList.setDatabaseName(gstrDatabasePath + gstrDatabaseName);
  subUpdateShopList(22);

  setHelpContextID(101);
  cmdHelp.setHelpContextID(101);
  ssShopList.setHelpContextID(101);
  cmdAdd.setWhatsThisHelpID(95);
  cmdModify.setWhatsThisHelpID(99);
  cmdDelete.setWhatsThisHelpID(97);
  cmdCopy.setWhatsThisHelpID(98);
  cmdShow.setWhatsThisHelpID(100);
}

// The tens digit picks the column and the units digit the direction, so 21 gives Date ASC. Any
// code but 11, 12 and 21 becomes 22, which keeps mbytSort to these four values.
void fmShopList::subUpdateShopList(unsigned char bytSort) {
  const char* tail = "FROM Shop ORDER BY Date DESC;";
  switch (bytSort) {
    case 11:
      tail = "FROM Shop ORDER BY Name ASC;";
      break;
    case 12:
      tail = "FROM Shop ORDER BY Name DESC;";
      break;
    case 21:
      tail = "FROM Shop ORDER BY Date ASC;";
      break;
    default:
      bytSort = 22;
      break;
  }
  dataShopList.setRecordSource(std::string("SELECT DISTINCTROW Code, Name, Date ") + tail);
  mbytSort = bytSort;
  dataShopList.Refresh();
}

void fmShopList::subRefresh() {
  dataShopList.Refresh();
  ssShopList.Refresh();
}

void fmShopList::ssShopList_InitColumnProps() {
  // The layout below reaches up to Columns(2), so it needs three columns.
  if (ssShopList.columnCount() < 3) return;
  // The shares are taken after setting 180 aside: a grid 5700 wide leaves 5520, of which the name
  // gets 4305.6 and the date 1104.
  subShopListColumns(ssShopList.Columns(0), ssShopList.Columns(1), ssShopList.Columns(2),
                     std::nearbyint(ssShopList.Width() - 180));
  ssShopList.Columns(2).setAlignment(vb::ssCaptionAlignmentRight);
}

void fmShopList::ssShopList_RowLoaded(const vb::Bookmark& Bookmark) {
  (void)Bookmark;
  subShowShortDate(ssShopList.Columns(2));
}

void fmShopList::ssShopList_HeadClick(int ColIndex) {
  // A click on the column already sorted ascending turns it round, any other click sorts
  // ascending. From 22, clicks on Name give 11, 12, 11.
  if (ColIndex == 1) subUpdateShopList(mbytSort == 11 ? 12 : 11);
  if (ColIndex == 2) subUpdateShopList(mbytSort == 21 ? 22 : 21);
}

void fmShopList::ssShopList_DblClick() { cmdShow_Click(); }

std::string fmShopList::fctSelectedCode() {
  const long row = ssShopList.Row();
  // A current row outside the grid's rows gives "", on which the callers return without acting.
  return row >= 0 && row < ssShopList.Rows() ? ssShopList.cellDisplay(row, 0) : std::string();
}

// Has no row check of its own, so callers first make sure that fctSelectedCode is not empty.
std::string fmShopList::fctSelectedName() { return ssShopList.Columns(1).Text(); }

void fmShopList::cmdAdd_Click() {
  std::string name = fctAskName(41);
  if (name.empty()) return;
  // A result of -1 means that no list was added.
  if (fctAddShop(name) == -1) vb::MsgBox(fctGetText(1403), vb::vbCritical);
  subRefresh();
}

void fmShopList::cmdModify_Click() {
  const std::string code = fctSelectedCode();
  if (code.empty()) return;
  const std::string oldName = fctSelectedName();
  const std::string name = fctAskName(42, oldName);
  if (name.empty() || name == oldName) return;
  // A read-only database refuses it; the list keeps its name.
  if (!vb::resumeNext([&] {
        // dbFailOnError turns a refused update into an error, which makes resumeNext return false
        // and brings up the message.
        gdbRecipes.Execute("UPDATE Shop SET Shop.Name = " + sqlQuote(name) + " WHERE Code=" + code, jet::dbFailOnError);
      }))
    vb::MsgBox(fctGetText(9350), vb::vbCritical);
  subRefresh();
}

void fmShopList::cmdCopy_Click() {
  const std::string code = fctSelectedCode();
  if (code.empty()) return;
  const long oldCode = vb::CLng(code);
  std::string name = fctAskName(45, fctSelectedName() + " " + fctGetText(2490));
  if (name.empty()) return;
  const long newCode = fctAddShop(name);
  // The || stops at -1, so items are copied only once the new list has a code.
  if (newCode == -1 || !fctCopyShopItems(oldCode, newCode)) {
    vb::MsgBox(fctGetText(1403), vb::vbCritical);
    return;
  }
  subRefresh();
}

// Copying list 5 to list 9 reads the rows with Code=5 and adds each again with Code 9 and the
// other five fields unchanged. A list without items copies nothing and still counts as success.
bool fmShopList::fctCopyShopItems(long lngFrom, long lngTo) {
  return vb::resumeNext([&] {
    jet::Recordset target = gdbRecipes.OpenRecordset("Shopping", jet::dbOpenDynaset);
    // Source and target are the same table. The snapshot is a fixed set of rows, so the loop does
    // not run into the rows it adds.
    jet::Recordset source = gdbRecipes.OpenRecordset(
        "SELECT Code, Item, Qty, Unit, Price, Total FROM Shopping WHERE Code=" + std::to_string(lngFrom),
        jet::dbOpenSnapshot);
    for (; !source.Eof(); source.MoveNext()) {
      target.AddNew();
      target.Fields("Code").setValue(lngTo);
      for (const char* field : {"Item", "Qty", "Unit", "Price", "Total"})
        target.Fields(field).setValue(source.Fields(field).Value());
      target.Update();
    }
    source.Close();
    target.Close();
  });
}

void fmShopList::cmdDelete_Click() {
  // Codes and names are collected before the first deletion, because display row numbers need not
  // hold once lists are gone. A row whose code is not a number is skipped.
  std::vector<std::pair<long, std::string>> lists;
  for (long row : fctSelectedRows(ssShopList))
    vb::resumeNext(
        [&] { lists.emplace_back(vb::CLng(ssShopList.cellDisplay(row, 0)), ssShopList.cellDisplay(row, 1)); });
  for (const auto& [code, name] : lists) {
    vb::resumeNext([&] {
      // Each list gets its own question, so a No spares that list and the loop goes on with the
      // next.
      if (vb::MsgBox("Are you sure you want to delete \"" + name + "\"", vb::vbYesNo) == vb::vbYes && code >= 1)
        fctDeleteShop(code);
    });
  }
  subRefresh();
}

void fmShopList::cmdShow_Click() {
  const std::string code = fctSelectedCode();
  if (code.empty()) return;
  const long saved = glngShopCode;
  glngShopCode = vb::CLng(code);
  vb::form<fmShop>().Show(vb::vbModal);
  // Show is modal and returns once the window is closed, so the earlier code can be put back here.
  glngShopCode = saved;
}

void fmShopList::cmdHelp_Click() {
  cmdHelp.setHelpContextID(101);
  vb::helpKey(101);
}

void fmShopList::cmdOK_Click() {
  Unload();
  vb::release<fmShopList>();
}
