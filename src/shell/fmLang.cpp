/*
 * Lets the user pick a language from the database's Language table and leaves its code in
 * glngRecipeLanguage. Loading binds the list to the current database and shows the default
 * language's name; OK or Cancel then sets the answer and closes the form. Either way the answer
 * from the default is at least 1.
 */
#include "shell/fmLang.h"

#include <cmath>

#include "data/code_tables.h"
#include "data/globals.h"
#include "data/settings.h"
#include "data/texts.h"
#include "data/window_services.h"
#include "platform/vb/convert.h"

void fmLang::Form_Load() {
  subCenterForm(*this);
  setCaption(fctGetText(2017));
  lbLanguage.setCaption(fctGetText(1086));
  chkShow.setCaption(fctGetText(2018));
  cmdHelp.setCaption(fctGetText(1904));
  cmdOK.setCaption(fctGetText(1905));
  cmdCancel.setCaption(fctGetText(1910));
  // The two parts are joined as they are, so the path must already end in a slash.
  dataLangue.setDatabaseName(gstrDatabasePath + gstrDatabaseName);
  dataLangue.setRecordSource("SELECT  Code,Language,Selected,Used FROM Language ORDER BY Code");
  dataLangue.Refresh();
  sscmbLang.setText(fctGetLanguageName(glngDefaultLanguage));
  setHelpContextID(47);
  cmdHelp.setHelpContextID(47);
}

void fmLang::sscmbLang_InitColumnProps() {
  const double w = std::nearbyint(sscmbLang.Width() - 150);
  // Hides Code, Selected and Used, leaving Language. At the designed width of 3840 it gets (3840 -
  // 150) * 0.98 = 3616.2.
  for (int c : {0, 2, 3})
    if (c < sscmbLang.list().columnCount()) sscmbLang.Columns(c).setVisible(false);
  if (sscmbLang.list().columnCount() > 1) sscmbLang.Columns(1).setWidth(w * 0.98);
}

void fmLang::cmdOK_Click() {
  const bool ask = chkShow.Value() != vb::vbChecked;
  // The running flag follows the box only if the setting was saved, so the two stay alike.
  if (fctSaveSetting("User", "LanguageAsk", ask ? "Y" : "N")) gblnLanguageAsk = ask;
  const std::string code = sscmbLang.currentRow() >= 0 ? sscmbLang.Columns(0).Text() : "";
  // No row chosen: the default language, never below 1.
  glngRecipeLanguage = code.empty() ? std::max(1L, glngDefaultLanguage) : vb::CLng(code);
  subClose();
}

// The new recipe is made all the same, in the default language.
void fmLang::cmdCancel_Click() {
  glngRecipeLanguage = glngDefaultLanguage;
  vb::MsgBox("The default language will be selected");
  if (glngRecipeLanguage < 1) glngRecipeLanguage = 1;
  subClose();
}

void fmLang::cmdHelp_Click() {
  cmdHelp.setHelpContextID(47);
  vb::helpKey(47);
}

void fmLang::subClose() {
  Unload();
  vb::release<fmLang>();
}
