// Keywords: picked from the keyword tree or typed, written to KeyDetails at
// once. List items: the "Code" column holds a tree keyword's code, or "@"
// and a number or text for a free keyword.

#include "data/globals.h"
#include "editor/fmEditRecipe.h"
#include "platform/jet/dao.h"
#include "platform/jet/sql_text.h"
#include "platform/vb/convert.h"
#include "platform/vb/onerror.h"
#include "platform/vb/strings.h"

namespace {
// Image numbers for the tree's nodes: a keyword without a parent takes the first, one below
// another takes the second.
constexpr int RootImage = 5, KeywordImage = 7;
// Shown after the name of a tree keyword. It is display text only: such a keyword is deleted by
// its code, so the mark never reaches a query.
constexpr const char* TreeMark = " [*]";
}  // namespace

// Can run again for another recipe: the column headers are added once, the items are cleared and
// read anew.
void fmEditRecipe::subLoadRecipeKeywords() {
  if (lvKey.columnCount() == 0) {
    lvKey.addColumnHeader("Code", 1);
    lvKey.addColumnHeader("Keywords", 0.95 * lvKey.Width(), vb::lvwColumnLeft);
  }
  lvKey.clearItems();
  vb::resumeNext([&] {
    // The RIGHT JOIN keeps the recipe's free keywords, which have no row in Keyword to match.
    jet::Recordset rs = gdbRecipes.OpenRecordset(
        "SELECT KeyDetails.CodeKey,Keyword.Name,KeyDetails.KeyName FROM Keyword RIGHT JOIN KeyDetails ON Keyword.Code = "
        "KeyDetails.CodeKey WHERE KeyDetails.CodeRecipe=" +
            std::to_string(mlngRecipeCode) + ";",
        jet::dbOpenSnapshot);
    for (long count = 1; !rs.Eof(); rs.MoveNext(), ++count) {
      const vb::Variant freeName = rs.Fields("KeyName").Value();
      // KeyName decides the kind of row: Null means a tree keyword, whose name comes from the
      // join, and text is a free keyword.
      if (freeName.isNull()) {
        vb::ListItem& item = lvKey.addItem(vb::CStr(rs.Fields("CodeKey").Value()));
        item.setSubItems(1, vb::CStr(vb::nullTo(rs.Fields("Name").Value(), vb::Variant(""))) + TreeMark);
      } else {
        // The row's number keeps the item texts apart: a free keyword read third becomes "@3",
        // whatever kinds came before it.
        vb::ListItem& item = lvKey.addItem("@" + std::to_string(count));
        item.setSubItems(1, vb::CStr(freeName));
      }
    }
    rs.Close();
  });
  lvKey.setSortKey(1);
  lvKey.setSortOrder(vb::lvwAscending);
  lvKey.setSorted(true);
}

bool fmEditRecipe::fctInitKeywordsNode() {
  tvKeywords.clearNodes();
  vb::Node* last = nullptr;
  const bool filled = vb::resumeNext([&] {
    // Sorting by parent brings the roots, whose parent is 0 or less, ahead of the keywords that
    // hang from them.
    jet::Recordset rs = gdbRecipes.OpenRecordset("SELECT Code,Name,Parent FROM Keyword ORDER BY parent,Name",
                                                 jet::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
      // A tree node's key may not be a bare number, so code 12 becomes "Z12"; tvKeywords_DblClick
      // takes the letter off again.
      const std::string key = "Z" + vb::CStr(rs.Fields("Code").Value());
      const long parent = vb::CLng(rs.Fields("Parent").Value());
      const std::string name = vb::CStr(vb::nullTo(rs.Fields("Name").Value(), vb::Variant("")));
      last = parent <= 0 ? &tvKeywords.addRoot(key, name, RootImage)
                         : &tvKeywords.addNode("Z" + std::to_string(parent), vb::tvwChild, key, name, KeywordImage);
    }
    rs.Close();
  });
  if (!filled) {
    vb::MsgBox("Error in nodes");
    return false;
  }
  if (last) vb::resumeNext([&] { last->EnsureVisible(); });
  tvKeywords.setStyle(7);
  tvKeywords.setBorderStyle(1);
  return false;
}

// Also reached from cmdAddKey_Click when nothing is typed. The row is stored first and listed
// after, so the list shows no keyword the database refused.
void fmEditRecipe::tvKeywords_DblClick() {
  vb::Node* node = tvKeywords.SelectedItem();
  if (!node) return;
  const std::string key = node->Key();
  if (vb::Left(key, 1) != "Z") {
    subBeep();
    return;
  }
  const std::string rest = vb::Mid(key, 2);
  if (!vb::IsNumeric(vb::Variant(rest))) return;
  const long code = vb::CLng(vb::Variant(rest));
  bool assigned = false;
  if (!vb::resumeNext([&] {
        jet::Recordset rs = gdbRecipes.OpenRecordset(
            "SELECT * FROM KeyDetails WHERE CodeRecipe=" + std::to_string(mlngRecipeCode) + " AND CodeKey=" + std::to_string(code),
            jet::dbOpenSnapshot);
        assigned = !rs.Eof();
        rs.Close();
      }))
    return;
  // The insert is tried only when the recipe lacks the keyword; a duplicate and a failed insert
  // both end in a beep.
  if (assigned ||
      !vb::resumeNext([&] {
        gdbRecipes.Execute("INSERT INTO KeyDetails (CodeRecipe, CodeKey) VALUES (" + std::to_string(mlngRecipeCode) + "," +
                           std::to_string(code) + ")");
      })) {
    subBeep();
    return;
  }
  lvKey.addItem(std::to_string(code)).setSubItems(1, node->Text() + TreeMark);
}

// Typed text becomes a free keyword even if the tree holds the same name, since only KeyName is
// compared.
void fmEditRecipe::cmdAddKey_Click() {
  const std::string text = vb::Trim(txAddKeyword.Text());
  if (text.empty()) {
    tvKeywords_DblClick();
    return;
  }
  bool assigned = false;
  if (vb::resumeNext([&] {
        jet::Recordset rs = gdbRecipes.OpenRecordset(
            "SELECT * FROM KeyDetails WHERE CodeRecipe=" + std::to_string(mlngRecipeCode) + " AND KeyName=" + jet::sqlString(text),
            jet::dbOpenSnapshot);
        assigned = !rs.Eof();
        rs.Close();
      })) {
    if (assigned ||
        !vb::resumeNext([&] {
          gdbRecipes.Execute("INSERT INTO KeyDetails (CodeRecipe, KeyName) VALUES (" + std::to_string(mlngRecipeCode) + "," +
                             jet::sqlString(text) + ")");
        }))
      subBeep();
    else
      lvKey.addItem("@" + text).setSubItems(1, text);
  }
  txAddKeyword.setText("");
}

void fmEditRecipe::txAddKeyword_KeyPress(int& KeyAscii) {
  if (KeyAscii != 13) return;
  KeyAscii = 0;
  cmdAddKey_Click();
}

// A free keyword is deleted by the name in the second column, a tree keyword by the code in the
// first: "@3" leads to KeyName, "12" to CodeKey=12.
void fmEditRecipe::lvKey_DblClick() {
  vb::ListItem* item = lvKey.SelectedItem();
  if (!item) return;
  const std::string name = item->SubItems(1);
  const std::string text = item->Text();
  const std::string sql = vb::Left(text, 1) == "@"
                              ? "DELETE FROM KeyDetails WHERE CodeRecipe=" + std::to_string(mlngRecipeCode) + " AND KeyName=" + jet::sqlString(name)
                              : "DELETE FROM KeyDetails WHERE CodeRecipe=" + std::to_string(mlngRecipeCode) +
                                    " AND CodeKey=" + std::to_string(vb::CLng(vb::Variant(text)));
  // The item leaves the list only once the delete has run without an error.
  if (vb::resumeNext([&] { gdbRecipes.Execute(sql); })) lvKey.removeItem(item->Index());
}

void fmEditRecipe::cmdRemoveKey_Click() { lvKey_DblClick(); }
