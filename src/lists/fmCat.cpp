/*
 * The window that lists categories and adds, renames, deletes and purges them. Ticking a language
 * in ssLang is stored in the Language table, and the category query filters on that stored tick,
 * so the database carries the choice between the two grids. The commands take codes from hidden
 * columns of ssCategory, change the database and then refresh the list. The unused-only box
 * switches the query and, with it, whether purging is offered.
 */
#include "lists/fmCat.h"

#include <cmath>
#include <vector>

#include "data/code_tables.h"
#include "data/globals.h"
#include "data/reference_lists.h"
#include "data/sql_text.h"
#include "data/texts.h"
#include "data/window_services.h"
#include "lists/entry_add.h"
#include "lists/grid_cells.h"
#include "lists/name_entry.h"
#include "platform/jet/constants.h"
#include "platform/vb/convert.h"
#include "platform/vb/onerror.h"
#include "platform/vb/strings.h"

namespace {

constexpr long CategoryNameLength = 100;

// The column order is relied on by number: 0 name, 1 language name, 2 language code, 3 category
// code. The last two are hidden in the grid and read by the commands.
const char* const CategorySelect =
    "SELECT DISTINCTROW Category.Name, Language.Language, Category.Language, Category.code ";

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

void beep() {
  if (gblnSound) vb::Beep();
}

}  // namespace

void fmCat::Form_Load() {
  setCaption("Category");
  frmDisplay.setCaption(fctGetText(1106));
  cmdPurge.setCaption(fctGetText(1108));
  frmLanguage.setCaption(fctGetText(1109));
  chkUnused.setCaption(fctGetText(1107));
  cmdHelp.setCaption(fctGetText(1031));
  cmdOK.setCaption(fctGetText(1068));
  cmdAdd.setCaption("&Add");
  cmdModify.setCaption("&Rename");
  cmdDelete.setCaption("&Delete");

  subCenterForm(*this);
  // The sizes build on one another from top to bottom: grid, the frame around it, the language
  // frame below, the language grid inside. abs keeps a size from going negative in a very small
  // window.
  ssCategory.Move(ssCategory.Left(), ssCategory.Top(), std::abs(Width() - 1400),
                  std::abs(clientHeight() - ssCategory.Top() - 1900));
  frmDisplay.setHeight(ssCategory.Top() + ssCategory.Height() + 60);
  frmLanguage.setTop(frmDisplay.Top() + frmDisplay.Height() + 60);
  frmLanguage.setHeight(std::abs(clientHeight() - frmLanguage.Top() - 150));
  ssLang.setHeight(std::abs(frmLanguage.Height() - ssLang.Top() - 120));

  const std::string database = gstrDatabasePath + gstrDatabaseName;
  dataLangList.setDatabaseName(database);
  dataLangList.setRecordSource(
      "SELECT Selected, Language, Code FROM Language WHERE ((Language.Used)=Yes) ORDER BY Language");
  dataLangList.Refresh();
  dataCat.setDatabaseName(database);
  subUpdateCategoryList();

  setHelpContextID(47);
  cmdHelp.setHelpContextID(47);
  cmdPurge.setHelpContextID(33);
  chkUnused.setHelpContextID(34);
}

void fmCat::subUpdateCategoryList() {
  const bool unused = chkUnused.Value() == vb::vbChecked;
  std::string sql = CategorySelect;
  // The LEFT JOIN keeps categories without a recipe and gives them a Null Recipe.Category, which
  // the WHERE picks out. Both forms show ticked languages only.
  if (unused)
    sql +=
        "FROM Language INNER JOIN (Category LEFT JOIN Recipe ON Category.Code = Recipe.Category) ON Language.Code = "
        "Category.Language WHERE (((Recipe.Category) Is Null) AND ((Language.Selected)=Yes)) ";
  else
    sql += "FROM Language INNER JOIN Category ON Language.Code = Category.Language WHERE (((Language.Selected)=Yes)) ";
  dataCat.setRecordSource(sql + "ORDER BY Category.Name;");
  dataCat.Refresh();
  // With rows and the box unticked the button is left as it was; chkUnused_Click has already
  // switched it off in that case.
  if (ssCategory.Rows() == 0)
    cmdPurge.setEnabled(false);
  else if (unused)
    cmdPurge.setEnabled(true);
}

// Runs the current query again without rebuilding it, so the unused-only choice stays as it is.
void fmCat::subRefreshCategories() {
  dataCat.Refresh();
  ssCategory.Refresh();
}

void fmCat::ssLang_InitColumnProps() {
  // Columns 0 to 2 are addressed below, so nothing is done until the grid has all three.
  if (ssLang.columnCount() < 3) return;
  const double w = std::abs(ssLang.Width() - 100);
  ssLang.Columns(0).setStyle(vb::ssStyleCheckBox);
  ssLang.Columns(0).setCaption("");
  ssLang.Columns(0).setWidth(w * 0.2);
  ssLang.Columns(1).setWidth(w * 0.75);
  ssLang.Columns(1).setCaption(fctGetText(1086));
  ssLang.Columns(2).setVisible(false);
}

void fmCat::ssCategory_InitColumnProps() {
  if (ssCategory.columnCount() < 4) return;
  const double w = ssCategory.Width();
  ssCategory.Columns(0).setCaption(fctGetText(1110));
  ssCategory.Columns(0).setWidth(w * 0.8);
  ssCategory.Columns(1).setCaption(fctGetText(1086));
  ssCategory.Columns(1).setWidth(w * 0.15);
  ssCategory.Columns(2).setVisible(false);
  ssCategory.Columns(3).setVisible(false);
}

void fmCat::ssLang_Click() {
  // A click that leaves no valid current row must not toggle anything.
  if (ssLang.Row() < 0 || ssLang.Row() >= ssLang.Rows()) return;
  ssLang.Columns(0).setText(ssLang.Columns(0).Text() == "0" ? "1" : "0");
  // The tick has to be stored before the list is rebuilt, because the category query reads
  // Language.Selected from the database.
  ssLang.Update();
  vb::Screen.setMousePointer(vb::vbHourglass);
  DefaultPointerAtEnd pointer;
  subUpdateCategoryList();
}

void fmCat::chkUnused_Click() {
  vb::Screen.setMousePointer(vb::vbHourglass);
  DefaultPointerAtEnd pointer;
  // Set before the list is rebuilt, so that an empty result can still switch the button off again.
  cmdPurge.setEnabled(chkUnused.Value() == vb::vbChecked);
  subUpdateCategoryList();
}

// The language for a new category: that of the current row, else the first ticked one by name. The
// answer is -1 when none is ticked or the query fails, as resumeNext swallows the error and leaves
// the start value.
long fmCat::fctAddLanguage() {
  const long row = ssCategory.Row();
  if (row >= 0 && row < ssCategory.Rows()) return vb::CLng(ssCategory.cellDisplay(row, 2));
  // No row to stand on: the first ticked language, if any.
  long language = -1;
  vb::resumeNext([&] {
    jet::Recordset rs = gdbRecipes.OpenRecordset(
        "SELECT Code FROM Language WHERE ((Used=Yes) AND (Selected=Yes)) ORDER BY Language", jet::dbOpenSnapshot);
    if (!rs.Eof()) language = vb::CLng(rs.Fields(0).Value());
    rs.Close();
  });
  return language;
}

void fmCat::cmdAdd_Click() {
  const long language = fctAddLanguage();
  if (language < 0) {
    beep();
    return;
  }
  std::string name = fctAskName(51);
  if (name.empty()) return;
  // The returned code is not needed: a failure has already been shown to the user, and the list is
  // refreshed either way.
  fctAddTypedEntry([&] { return fctFindOrAddCategoryByQuery(name, language); });
  subRefreshCategories();
}

void fmCat::cmdModify_Click() {
  const long row = ssCategory.Row();
  // Stays empty without a current row. It is kept as text because it goes straight into the UPDATE
  // below.
  const std::string code = row >= 0 && row < ssCategory.Rows() ? ssCategory.cellDisplay(row, 3) : std::string();
  if (code.empty()) {
    beep();
    return;
  }
  const std::string oldName = ssCategory.cellDisplay(row, 0);
  const long language = vb::CLng(ssCategory.cellDisplay(row, 2));
  // The name column holds 100 characters; the dialog sets no limit here.
  const std::string name = vb::Left(fctAskName(52, oldName), CategoryNameLength);
  // Compared after the cut, so a name that is unchanged once shortened causes no update.
  if (name.empty() || name == oldName) return;
  // Names need to be unique within one language only; the same name may exist under another.
  if (fctFindCategoryCode(name, language) != -1) {
    vb::MsgBox("This category already exist", vb::vbInformation);
    return;
  }
  // dbFailOnError makes Jet raise an error and undo the update; without it a row that could not be
  // changed would be passed over silently.
  gdbRecipes.Execute("UPDATE Category SET Category.Name = " + sqlQuote(name) + " WHERE ((Code=" + code +
                         ") AND (Category.Language=" + std::to_string(language) + "))",
                     jet::dbFailOnError);
  subRefreshCategories();
}

void fmCat::cmdDelete_Click() {
  // The codes are collected before the first question, so the second loop no longer depends on
  // rows or selection. A row whose code cannot be read is left out.
  std::vector<long> codes;
  for (long row : fctSelectedRows(ssCategory))
    vb::resumeNext([&] { codes.push_back(vb::CLng(ssCategory.cellDisplay(row, 3))); });
  for (long code : codes) {
    // Each category has its own resumeNext: an error with one does not stop the others, and the
    // return below leaves only this step, so the loop goes on with the next code.
    vb::resumeNext([&] {
      const std::string name = fctGetCategoryNameByQuery(code);
      if (fctIsCategoryUsed(code)) {
        vb::MsgBox("Cannot delete the category " + quoted(name) + ". It is in use.");
        return;
      }
      const std::string question = vb::RTrim(fctGetText(1402)) + " " + quoted(name) + "?";
      // A code below 1 is not deleted even when the user agrees.
      if (vb::MsgBox(question, vb::vbYesNo) == vb::vbYes && code >= 1) fctDeleteCategory(code);
    });
  }
  subRefreshCategories();
}

void fmCat::cmdPurge_Click() {
  vb::Screen.setMousePointer(vb::vbHourglass);
  DefaultPointerAtEnd pointer;
  if (ssCategory.Rows() < 1) return;
  if (vb::MsgBox(fctGetText(1145), vb::vbYesNo) != vb::vbYes) return;
  vb::resumeNext([] {
    // Uses the same condition as the unused-only query in subUpdateCategoryList, so what goes is
    // what that list shows. Change the two together, or the purge would delete rows the user did
    // not see.
    gdbRecipes.Execute(
        "DELETE DISTINCTROW Category.*, Recipe.Category, Language.Selected FROM Language INNER JOIN (Category LEFT "
        "JOIN Recipe ON Category.Code = Recipe.Category) ON Language.Code = Category.Language WHERE "
        "(((Recipe.Category) Is Null) AND ((Language.Selected)=Yes));");
  });
  // Repeats the query already set; the button then stays off until the box is clicked or the list
  // is rebuilt with unused rows in it.
  dataCat.Refresh();
  cmdPurge.setEnabled(false);
}

void fmCat::cmdHelp_Click() {
  cmdHelp.setHelpContextID(47);
  vb::helpKey(47);
}

void fmCat::cmdOK_Click() {
  Unload();
  vb::release<fmCat>();
}
