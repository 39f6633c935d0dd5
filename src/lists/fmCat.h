#pragma once
// The category list window: the categories of the ticked languages (the
// ticks are Language.Selected, the search window's language filter too),
// with Add, Rename, Delete, a view of the unused ones and Purge of those.

#include "platform/forms/forms.h"

class fmCat : public vb::Form {
 public:
  vb::Frame frmDisplay{this, "frmDisplay"};
  vb::Data dataCat{this, "dataCat"};
  vb::DataGrid ssCategory{this, "ssCategory"};
  vb::Frame frmLanguage{this, "frmLanguage"};
  vb::Data dataLangList{this, "dataLangList"};
  vb::DataGrid ssLang{this, "ssLang"};
  vb::CheckBox chkUnused{this, "chkUnused"};
  vb::CommandButton cmdAdd{this, "cmdAdd"};
  vb::CommandButton cmdModify{this, "cmdModify"};
  vb::CommandButton cmdDelete{this, "cmdDelete"};
  vb::CommandButton cmdPurge{this, "cmdPurge"};
  vb::CommandButton cmdHelp{this, "cmdHelp"};
  vb::CommandButton cmdOK{this, "cmdOK"};

  // The categories of the ticked languages: all, or (chkUnused) only those
  // no recipe uses; Purge follows.
  void subUpdateCategoryList();

 protected:
  void design() override;
  void Form_Load() override;

 private:
  void ssLang_InitColumnProps();
  void ssLang_Click();
  void ssCategory_InitColumnProps();
  void chkUnused_Click();
  void cmdAdd_Click();
  void cmdModify_Click();
  void cmdDelete_Click();
  void cmdPurge_Click();
  void cmdHelp_Click();
  void cmdOK_Click();
  void subRefreshCategories();
  // The language a new category goes to; -1 when there is none to take.
  long fctAddLanguage();
};
