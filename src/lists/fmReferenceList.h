#pragma once
// The window the unit, portion-unit and chef lists share: a multi-select
// grid of the entries (of one language, chosen in the combo), and Add,
// Modify, Delete, Merge, Purge, Help and OK. What differs is data
// (ReferenceListKind); fmUnit, fmPort and fmChef name it.

#include "lists/reference_list_kind.h"
#include "platform/forms/forms.h"

class fmReferenceList : public vb::Form {
 public:
  explicit fmReferenceList(const ReferenceListKind& kind) : kind_(kind) {}

 private:
  const ReferenceListKind& kind_;  // first: the controls' names come from it

 public:
  vb::Data dataList{this, kind_.dataName};
  vb::DataGrid ssList{this, kind_.gridName};
  vb::Label lbLang{this, "lbLang"};
  vb::Data dataLangue{this, "dataLangue"};
  vb::DataCombo sscmbLang{this, "sscmbLang"};
  vb::CommandButton cmdAdd{this, "cmdAdd"};
  vb::CommandButton cmdModify{this, "cmdModify"};
  vb::CommandButton cmdDelete{this, "cmdDelete"};
  vb::CommandButton cmdMerge{this, "cmdMerge"};
  vb::CommandButton cmdPurge{this, "cmdPurge"};
  vb::CommandButton cmdHelp{this, "cmdHelp"};
  vb::CommandButton cmdOK{this, "cmdOK"};

  const ReferenceListKind& kind() const { return kind_; }
  // The entries of `lngLang` (ignored for chefs): all, or those in use by
  // nothing.
  void subUpdateList(bool blnShowAll, long lngLang);
  // Re-points every reference to lngCode1 onto lngCode2.
  bool fctReplaceCodesInRecipe(long lngCode1, long lngCode2);
  // The language the combo stands on.
  long fctChosenLanguage();

 protected:
  void design() override;
  void Form_Load() override;
  // Set fmX = Nothing for the concrete window.
  virtual void subRelease() = 0;

 private:
  void ssList_InitColumnProps();
  void sscmbLang_InitColumnProps();
  void sscmbLang_CloseUp();
  void cmdAdd_Click();
  void cmdModify_Click();
  void cmdDelete_Click();
  void cmdMerge_Click();
  void cmdPurge_Click();
  void cmdHelp_Click();
  void cmdOK_Click();
  void subRefreshList();
  // The language for statements: -1 for chefs (no language column).
  long fctStatementLanguage();

  long mlngLanguage = 0;
};

class fmUnit final : public fmReferenceList {
 public:
  fmUnit() : fmReferenceList(unitListKind()) {}
  vb::DataGrid& ssUnit = ssList;
  vb::Data& dataUnit = dataList;
  void subUpdateUnitList(bool blnShowAll, long lngLang) { subUpdateList(blnShowAll, lngLang); }

 protected:
  void subRelease() override;
};

class fmPort final : public fmReferenceList {
 public:
  fmPort() : fmReferenceList(portionUnitListKind()) {}
  vb::DataGrid& ssPort = ssList;
  vb::Data& dataPort = dataList;
  void subUpdatePortionList(bool blnShowAll, long lngLang) { subUpdateList(blnShowAll, lngLang); }

 protected:
  void subRelease() override;
};

class fmChef final : public fmReferenceList {
 public:
  fmChef() : fmReferenceList(chefListKind()) {}
  vb::DataGrid& ssChef = ssList;
  vb::Data& dataChef = dataList;
  void subUpdateChefList(bool blnShowAll) { subUpdateList(blnShowAll, 0); }

 protected:
  void subRelease() override;
};
