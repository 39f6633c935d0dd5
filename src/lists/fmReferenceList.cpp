/*
 * Runs one list window for several kinds of entry, taking its texts, SQL and rules from kind().
 * Loading fills the grid through dataList; the buttons then change the database, through
 * gdbRecipes or the kind's own functions, and query the list again. The grid's hidden column 0
 * holds the code and column 1 the name, and Modify, Delete and Merge identify entries by that
 * code. mlngLanguage keeps the last language read and serves while the combo has no current row.
 */
#include "lists/fmReferenceList.h"

#include <cmath>
#include <vector>

#include "data/code_tables.h"
#include "data/globals.h"
#include "data/texts.h"
#include "data/window_services.h"
#include "lists/entry_add.h"
#include "lists/name_entry.h"
#include "lists/grid_cells.h"
#include "platform/jet/constants.h"
#include "platform/vb/convert.h"
#include "platform/vb/onerror.h"
#include "platform/vb/strings.h"

namespace {

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// Merge could not move an entry's references: the entry stays.
constexpr long TextMergeKept = 9300;

// The codes of the grid's selected rows, in the order of the selection.
std::vector<long> selectedCodes(vb::DataGrid& grid) {
  std::vector<long> codes;
  for (long row : fctSelectedRows(grid)) {
    // A row whose code can't be read is left out, and the remaining rows are still collected.
    vb::resumeNext([&] {
      const std::string code = grid.cellDisplay(row, 0);
      if (!code.empty()) codes.push_back(vb::CLng(code));
    });
  }
  return codes;
}

}  // namespace

// The base class can't name the concrete window type, so each window releases its own instance.
void fmUnit::subRelease() { vb::release<fmUnit>(); }
void fmPort::subRelease() { vb::release<fmPort>(); }
void fmChef::subRelease() { vb::release<fmChef>(); }

void fmReferenceList::Form_Load() {
  const ReferenceListKind& k = kind();
  setCaption(fctGetText(k.captionText));
  cmdPurge.setCaption(fctGetText(1909));
  cmdAdd.setCaption(fctGetText(1900));
  cmdModify.setCaption(fctGetText(1908));
  cmdDelete.setCaption(fctGetText(1902));
  cmdMerge.setCaption(fctGetText(1903));
  cmdHelp.setCaption(fctGetText(1904));
  cmdOK.setCaption(fctGetText(1905));
  lbLang.setCaption(fctGetText(1086));

  subCenterForm(*this);
  ssList.Move(0, 0);
  // The client height: the window's own height would reach under its frame.
  ssList.setHeight(std::abs(clientHeight() - ssList.Top()));

  const std::string database = gstrDatabasePath + gstrDatabaseName;
  // Set before the list is filled, because the combo may have no current row yet and
  // fctChosenLanguage then falls back on this value.
  mlngLanguage = k.startLanguage();
  if (k.perLanguage) {
    dataLangue.setDatabaseName(database);
    dataLangue.setRecordSource("SELECT Language.Code, Language.Language FROM Language ORDER BY Language.Code;");
    dataLangue.Refresh();
    sscmbLang.setText(fctGetLanguageName(mlngLanguage));
  }
  dataList.setDatabaseName(database);
  subUpdateList(true, mlngLanguage);

  setHelpContextID(k.helpContext);
  cmdHelp.setHelpContextID(k.helpContext);
  ssList.setHelpContextID(k.helpContext);
  sscmbLang.setHelpContextID(390);
  // The order here must match k.whatsThis: index 0 is Purge and index 4 is Merge, which is not the
  // order on screen.
  vb::CommandButton* buttons[] = {&cmdPurge, &cmdDelete, &cmdAdd, &cmdModify, &cmdMerge};
  for (int i = 0; i < 5; ++i) buttons[i]->setWhatsThisHelpID(k.whatsThis[i]);
}

void fmReferenceList::subUpdateList(bool blnShowAll, long lngLang) {
  dataList.setRecordSource(fctReferenceListSql(kind(), blnShowAll, lngLang));
  dataList.Refresh();
}

void fmReferenceList::subRefreshList() {
  dataList.Refresh();
  ssList.Refresh();
}

bool fmReferenceList::fctReplaceCodesInRecipe(long lngCode1, long lngCode2) {
  // dbFailOnError turns a failed update into an error instead of a false result. Merge relies on
  // that error to keep an entry whose references did not move.
  gdbRecipes.Execute(fctReferenceReplaceSql(kind(), lngCode1, lngCode2), jet::dbFailOnError);
  return true;
}

long fmReferenceList::fctChosenLanguage() {
  if (!kind().perLanguage) return 0;
  if (sscmbLang.currentRow() >= 0) {
    // If the code can't be converted, the language chosen before stays in force.
    vb::resumeNext([&] { mlngLanguage = vb::CLng(sscmbLang.Columns(0).Text()); });
  }
  return mlngLanguage;
}

// Not interchangeable with fctChosenLanguage, which gives 0 rather than -1 for a kind without
// languages.
long fmReferenceList::fctStatementLanguage() { return kind().perLanguage ? fctChosenLanguage() : -1; }

void fmReferenceList::ssList_InitColumnProps() {
  if (ssList.columnCount() < 2) return;
  ssList.Columns(0).setVisible(false);
  ssList.Columns(1).setWidth(ssList.Width() * kind().nameShare);
  ssList.Columns(1).setCaption(Caption());
}

void fmReferenceList::sscmbLang_InitColumnProps() {
  if (sscmbLang.list().columnCount() < 2) return;
  sscmbLang.Columns(0).setVisible(false);
  // At a combo width of 1920 this gives (1920 - 150) * 0.98 = 1734.6.
  sscmbLang.Columns(1).setWidth((sscmbLang.Width() - 150) * 0.98);
}

void fmReferenceList::sscmbLang_CloseUp() { subUpdateList(true, fctChosenLanguage()); }

void fmReferenceList::cmdAdd_Click() {
  std::string name = fctAskName(kind().addMode);
  if (name.empty()) return;
  fctAddTypedEntry([&] { return kind().findOrAdd(name, fctChosenLanguage()); });
  subRefreshList();
}

void fmReferenceList::cmdModify_Click() {
  const long row = ssList.Row();
  // Without a valid current row the code stays empty, and the method ends with at most a beep.
  const std::string code = row >= 0 && row < ssList.Rows() ? ssList.cellDisplay(row, 0) : std::string();
  if (code.empty()) {
    if (gblnSound) vb::Beep();
    return;
  }
  const std::string oldName = ssList.cellDisplay(row, 1);
  std::string name = fctAskName(kind().renameMode, oldName);
  if (!kind().perLanguage) name = fctCleanName(name, 0);
  if (name.empty() || name == oldName) return;
  // findCode gives -1 when the name is free; any other result means it is taken, and the rename is
  // refused.
  if (kind().findCode(name, fctChosenLanguage()) != -1) {
    vb::MsgBox(fctGetText(kind().renameRefusedText), vb::vbInformation);
    return;
  }
  gdbRecipes.Execute(fctReferenceRenameSql(kind(), name, vb::CLng(code), fctStatementLanguage()), jet::dbFailOnError);
  subRefreshList();
}

void fmReferenceList::cmdDelete_Click() {
  const ReferenceListKind& k = kind();
  for (long code : selectedCodes(ssList)) {
    // An error on one entry ends only that entry's turn; the loop goes on with the next code.
    vb::resumeNext([&] {
      const std::string name = k.nameOf(code);
      if (k.isUsed(code)) {
        if (k.perLanguage)
          vb::MsgBox(fctGetText(k.inUseText1) + quoted(name) + ". " + fctGetText(k.inUseText2));
        else
          vb::MsgBox(fctGetText(k.inUseText1) + " (" + name + ")." + fctGetText(k.inUseText2));
        // Leaves the lambda, not the method, so an entry in use is skipped and the others still
        // get their question.
        return;
      }
      const std::string question = vb::RTrim(fctGetText(1402)) + " " + quoted(name) + "?";
      if (vb::MsgBox(question, vb::vbYesNo) == vb::vbYes && code >= 1) k.deleteOne(code);
    });
  }
  subRefreshList();
}

void fmReferenceList::cmdMerge_Click() {
  const ReferenceListKind& k = kind();
  if (ssList.SelBookmarks().Count() == 0) {
    vb::MsgBox(fctGetText(k.mergeNoSelectionText));
    return;
  }
  if (vb::MsgBox(fctGetText(k.mergeConfirmText), vb::vbYesNo) != vb::vbYes) return;
  // The codes are read before the name is asked for and the target is added, so the merge works on
  // the rows selected when it was confirmed.
  const std::vector<long> codes = selectedCodes(ssList);
  const std::string typed = fctAskName(k.mergeMode);
  if (typed.empty()) return;
  // findOrAdd gets its own copy; typed keeps the text as entered for the closing message and the
  // rename.
  std::string name = typed;
  const long target = fctAddTypedEntry([&] { return k.findOrAdd(name, fctChosenLanguage()); });
  if (target < 0) return;
  for (long code : codes) {
    // The target may be among the selected rows and must survive. With 4, 7 and 9 selected and 7
    // as target, 4 and 9 are merged into it and 7 is left alone.
    if (code == target) continue;
    const bool moved = vb::resumeNext([&] {
      if (k.isUsed(code)) fctReplaceCodesInRecipe(code, target);
    });
    // An entry still referred to stays.
    if (!moved) {
      vb::MsgBox(fctGetText(TextMergeKept) + " " + quoted(k.nameOf(code)), vb::vbExclamation);
      continue;
    }
    vb::resumeNext([&] { k.deleteOne(code); });
  }
  vb::MsgBox(fctGetText(k.mergeDoneText) + " " + quoted(typed));
  // The target may have been found rather than added, so it is given the name exactly as typed.
  gdbRecipes.Execute(fctReferenceRenameSql(k, typed, target, -1), jet::dbFailOnError);
  subRefreshList();
}

void fmReferenceList::cmdPurge_Click() {
  const long language = fctChosenLanguage();
  // Narrows the grid to the unused entries first, so the user sees them behind the question and
  // the row count tells whether there is anything to purge.
  subUpdateList(false, language);
  if (ssList.Rows() == 0) {
    vb::MsgBox(fctGetText(1407));
  } else if (vb::MsgBox(fctGetText(kind().purgeConfirmText), vb::vbYesNo) == vb::vbYes) {
    vb::Screen.setMousePointer(vb::vbHourglass);
    DefaultPointerAtEnd pointer;
    if (ssList.Rows() >= 1) {
      vb::resumeNext([&] { gdbRecipes.Execute(fctReferencePurgeSql(kind())); });
      dataList.Refresh();
    }
  }
  // The full list comes back on every path: nothing to purge, answer No, or purged.
  subUpdateList(true, language);
}

void fmReferenceList::cmdHelp_Click() {
  cmdHelp.setHelpContextID(kind().helpContext);
  vb::helpKey(kind().helpContext);
}

void fmReferenceList::cmdOK_Click() {
  // The window is unloaded before its instance is released, and no member is touched after that.
  Unload();
  subRelease();
}
