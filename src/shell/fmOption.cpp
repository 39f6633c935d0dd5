/*
 * Shows the program's settings in the options window and saves them when the user applies them.
 * Form_Load fills the controls from the global settings, binds the chef and language combos to the
 * database and then shows the selected page. Nothing typed takes effect until fctApply gathers the
 * controls into one OptionChoices, lets fctPlanOptionWrites turn that into writes and runs them.
 * OK and Apply share this path; OK closes only when it succeeds. The font list is filled on the
 * first visit to the third page, and mblnFontsLoaded records whether that worked.
 */
#include "shell/fmOption.h"

#include <cmath>

#include "data/app_title.h"
#include "data/code_tables.h"
#include "data/database_faults.h"
#include "data/globals.h"
#include "data/reference_lists.h"
#include "data/texts.h"
#include "data/window_services.h"
#include "platform/vb/convert.h"
#include "platform/vb/onerror.h"
#include "platform/vb/strings.h"
#include "shell/option_rules.h"
#include "shell/other_window_hooks.h"
#include "shell/version.h"

namespace {

constexpr int KeyTab = 9;
// Indexed by tab number less one: tab 3 takes entry 2, which is 7.
constexpr long PageHelp[] = {9, 8, 7, 6, 122};

std::string databaseFile() { return gstrDatabasePath + gstrDatabaseName; }

// A failure is shown and the window stays open.
void reportFailure(long text, const std::exception& e) {
  vb::MsgBox(fctGetText(text) + "\r\n\r\n" + e.what(), vb::vbExclamation, AppTitle);
}

// The default chef is a chef from the moment it is saved, since new recipes
// look it up by name; an empty name would add an unnamed chef each time.
// True when a row was added; the database's faults are raised.
bool addDefaultChef() {
  // The empty test comes first, so an empty name is neither looked up nor added.
  if (gstrDefaultChef.empty() || fctFindSourceCode(gstrDefaultChef) >= 0) return false;
  // The call gets a local copy, so whatever it does to its argument leaves the setting alone.
  std::string name = gstrDefaultChef;
  return fctFindOrAddSource(name) >= 0;
}

std::string upperOrUnknown(const std::string& name) { return name.empty() ? fctGetText(1248) : vb::UCase(name); }

// Only the displayed column of a data combo shows.
void showOnlyColumn1(vb::DataCombo& combo) {
  // A combo 2900 wide gives w = 2750 and a column of 2695, a little narrower than the control.
  // Column 0 is hidden but still holds the key: fctApply reads the language code from it.
  const double w = std::nearbyint(combo.Width() - 150);
  for (int c = 0; c < combo.list().columnCount(); ++c) combo.Columns(c).setVisible(c == 1);
  if (combo.list().columnCount() > 1) combo.Columns(1).setWidth(w * 0.98);
}

}  // namespace

void fmOption::Form_Load() {
  subCenterForm(*this);
  mblnFontsLoaded = false;
  // Two separate guards: when the captions and values fail to load, the lists are still bound, and
  // the window opens either way.
  try {
    subLoadControls();
  } catch (const std::exception& e) {
    reportFailure(TextOptionsLoadFailed, e);
  }
  try {
    subBindLists();
  } catch (const std::exception& e) {
    reportFailure(TextOptionsLoadFailed, e);
  }
  // With no printer the list stays empty; the window is usable all the same.
  fctFillPrinterList();
  fraStat.setWhatsThisHelpID(410);
  sscmbChef.setWhatsThisHelpID(421);
  sscmbLang.setWhatsThisHelpID(420);
  chkLanguageAsk.setWhatsThisHelpID(420);
  fraQty.setWhatsThisHelpID(422);
  fraMargin.setWhatsThisHelpID(460);
  CmbPrinter.setWhatsThisHelpID(463);
  cmbFont.setWhatsThisHelpID(462);
  fraStyle.setWhatsThisHelpID(461);
  txSmtp.setWhatsThisHelpID(450);
  txPOP.setWhatsThisHelpID(451);
  txPassword.setWhatsThisHelpID(453);
  txUser.setWhatsThisHelpID(452);
  txSenderEmail.setWhatsThisHelpID(454);
  fraSound.setWhatsThisHelpID(122);
  // Called by hand because design() puts the five pages on the same spot; this leaves only the
  // selected one in view and sets its help topic.
  tbsOptions_Click();
  vb::Screen.setMousePointer(vb::vbDefault);
}

void fmOption::subLoadControls() {
  cmdHelp.setCaption(fctGetText(1031));
  cmdCancel.setCaption(fctGetText(1064));
  cmdApply.setCaption(fctGetText(1063));
  cmdOK.setCaption(fctGetText(1068));
  cmdUpdateStats.setCaption(fctGetText(1375));
  fraQty.setCaption(fctGetText(1232));
  optQty(0).setCaption(fctGetText(1233));
  optQty(1).setCaption(fctGetText(1234));
  lbQtySample.setCaption(fctGetText(1235));
  lbQty1.setCaption(fctGetText(1236));
  lbQty2.setCaption(fctGetText(1237));
  lbQty3.setCaption(fctGetText(1238));
  lbQty4.setCaption(fctGetText(1239));
  lbLanguageRecipe.setCaption(fctGetText(1086));

  // The grid and the button share one place on the page. The button shows first, and
  // cmdUpdateStats_Click swaps them.
  ssStat.setVisible(false);
  cmdUpdateStats.setVisible(true);
  cmdUpdateStats.setEnabled(gblnDatabaseOpen);

  chkSound.setCaption(fctGetText(2002));
  fraInfo.setCaption(fctGetText(1240));
  fraStat.setCaption(fctGetText(1241));
  lbProgram.setCaption(fctGetText(1242));
  fraMargin.setCaption(fctGetText(1243));
  fraSound.setCaption(fctGetText(2001));
  fraOpt2.setCaption("");
  for (int k = 0; k < 4; ++k) lbMargin(k).setCaption(fctGetText(1244 + k));

  lbNA.setCaption("User Name:       ");
  lbUserName.setCaption(upperOrUnknown(gstrWindowsUser));
  lbPc.setCaption("PC Name:       ");
  lbPcName.setCaption(upperOrUnknown(gstrComputerName));

  fraFont.setCaption(fctGetText(1249));
  lbFont.setCaption(fctGetText(1250));
  // Tabs count from 1 and the texts from 1254, so i = 0 captions tab 1 and i = 3 captions tab 4
  // with text 1257.
  for (int i = 0; i < 4; ++i) tbsOptions.Tabs(i + 1).setCaption("&" + fctGetText(1254 + i));
  tbsOptions.Tabs(5).setCaption(fctGetText(2000));
  fraEmail.setCaption(fctGetText(1258));
  lbSmtp.setCaption(fctGetText(1259));
  lbPOP.setCaption(fctGetText(1260));
  lbUser.setCaption(fctGetText(1261));
  lbPassword.setCaption(fctGetText(1262));
  lbUser.setVisible(true);
  lbPassword.setVisible(true);

  lbProgramVar.setCaption(fctGetText(2350) + " " + fctVersionText());

  // The index order top, bottom, left, right is also the order in which fctApply fills
  // OptionChoices::margins; change both together.
  txMargin(0).setText(std::to_string(gintMarginTop));
  txMargin(1).setText(std::to_string(gintMarginBottom));
  txMargin(2).setText(std::to_string(gintMarginLeft));
  txMargin(3).setText(std::to_string(gintMarginRight));
  txPOP.setText(gstrPOPServer);
  txSmtp.setText(gstrSmtpServer);
  txUser.setText(gstrMailUser);
  txPassword.setText(gstrMailPassword);
  txSenderEmail.setText(gstrSenderEmail);

  // A database that fails now (locked, disk full) gets it at a later opening.
  vb::resumeNext([] { addDefaultChef(); });

  // Inverted on purpose: the box says "Do not ask", so a setting of true leaves it unchecked.
  // fctApply reads it back as doNotAskLanguage.
  chkLanguageAsk.setValue(gblnLanguageAsk ? vb::vbUnchecked : vb::vbChecked);
  chkSound.setValue(gblnSound ? vb::vbChecked : vb::vbUnchecked);
  chkPrintNutritionFacts.setValue(gblnNutritionFacts ? vb::vbChecked : vb::vbUnchecked);
  optQty(gintQuantityDisplay != 0 ? 1 : 0).setValue(true);

  cmbStyleRecipeList.Clear();
  cmbStyleRecipeList.AddItem("Simple");
  cmbStyleRecipeList.AddItem("Complete");
  cmbStyleRecipeList.setListIndex(gintStyleRecipeList == 1 ? 1 : 0);
  cmbStyleRecipe.Clear();
  for (long n : {1264, 1265, 1266}) cmbStyleRecipe.AddItem(fctGetText(n));
  // The list has entries 0 to 2; a stored value outside them, such as 7, selects the first.
  cmbStyleRecipe.setListIndex(gintStyleRecipe >= 0 && gintStyleRecipe <= 2 ? gintStyleRecipe : 0);
}

// The combos show the default chef and language, their current rows the same.
void fmOption::subBindLists() {
  dataLangue.setDatabaseName(databaseFile());
  // The column order matters: Code must stay column 0, which fctApply reads, and Language column
  // 1, the one showOnlyColumn1 leaves visible. The chef query below follows the same pattern.
  dataLangue.setRecordSource("SELECT  Code,Language,Selected,Used FROM Language ORDER BY Code");
  dataLangue.Refresh();
  // Set after Refresh, when the rows this name belongs to have been read.
  sscmbLang.setText(fctGetLanguageName(glngDefaultLanguage));
  dataChef.setDatabaseName(databaseFile());
  dataChef.setRecordSource("SELECT  SourceNum,Source,Selected FROM Source ORDER BY Source");
  dataChef.Refresh();
  sscmbChef.setText(gstrDefaultChef);
}

void fmOption::tbsOptions_Click() {
  const int s = tbsOptions.SelectedItem().Index();
  for (int i = 0; i < picOptions.Count(); ++i) {
    picOptions(i).setLeft(i == s - 1 ? 210 : -20000);
    picOptions(i).setVisible(i == s - 1);
  }
  if (s == 3) {
    // Lets the page appear before the font list is filled, which may take a while. A failed fill
    // leaves the flag false, so the next click on this tab tries again.
    vb::DoEvents();
    if (!mblnFontsLoaded) {
      DefaultPointerAtEnd pointer;
      vb::Screen.setMousePointer(vb::vbHourglass);
      mblnFontsLoaded = fctFillFontList();
    }
  }
  if (s >= 1 && s <= 5) {
    setHelpContextID(PageHelp[s - 1]);
    cmdHelp.setHelpContextID(PageHelp[s - 1]);
  }
}

void fmOption::Form_KeyDown(int& KeyCode, int Shift) {
  // In Shift, bit 1 is the Shift key and bit 2 is Ctrl. Plain Tab is left alone and goes on moving
  // the focus.
  if (KeyCode != KeyTab || (Shift & 2) == 0) return;
  const int count = tbsOptions.TabsCount();
  const int s = tbsOptions.SelectedItem().Index();
  // Ctrl+Tab goes forward and Ctrl+Shift+Tab back, both wrapping round: with five tabs, 5 leads on
  // to 1, and 1 leads back to 5.
  const int next = (Shift & 3) == 3 ? (s == 1 ? count : s - 1) : (s == count ? 1 : s + 1);
  // Marks the key as used, so that the focused control does not act on it too.
  KeyCode = 0;
  tbsOptions.setSelectedItem(next);
}

void fmOption::optQty_Click(int) {
  // The state is read from the first button, so the index of the clicked one is not needed. The
  // two pairs of sample labels lie on the same spot, and one pair shows at a time.
  const bool decimals = optQty(0).Value();
  lbQty1.setVisible(decimals);
  lbQty2.setVisible(decimals);
  lbQty3.setVisible(!decimals);
  lbQty4.setVisible(!decimals);
}

// The two-column style without a picture has no room for nutrition facts.
void fmOption::cmbStyleRecipe_Click() {
  if (cmbStyleRecipe.ListIndex() == 2) {
    // Cleared as well as disabled, so that Apply saves it as off. Choosing another style enables
    // the box again but does not restore the tick.
    chkPrintNutritionFacts.setValue(vb::vbUnchecked);
    chkPrintNutritionFacts.setEnabled(false);
  } else {
    chkPrintNutritionFacts.setEnabled(true);
  }
}

void fmOption::txMargin_KeyPress(int, int& KeyAscii) {
  // Filters typing only; text that reaches the box in another way is checked by txMargin_Validate.
  if (KeyAscii >= '0' && KeyAscii <= '9') return;
  KeyAscii = 0;
  if (gblnSound) vb::Beep();
}

void fmOption::txMargin_Validate(int Index, bool& Cancel) {
  const int margin = fctMarginValue(txMargin(Index).Text());
  if (margin >= 0 && margin <= MaxMargin) return;
  vb::MsgBox(fctGetText(1269), vb::vbOKOnly);
  txMargin(Index).setText("0");
  // Keeps the focus in the box, which now holds 0 in place of the refused value.
  Cancel = true;
}

void fmOption::cmdChef_Click() {
  runHook(otherWindowHooks().showChefList, nullptr);
  // The chef list may have changed the chefs, so the rows are read again. The text is kept across
  // the refresh because it can be a new name that no row has.
  const std::string chef = sscmbChef.Text();
  dataChef.Refresh();
  sscmbChef.setText(chef);
}

void fmOption::sscmbChef_InitColumnProps() { showOnlyColumn1(sscmbChef); }
void fmOption::sscmbLang_InitColumnProps() { showOnlyColumn1(sscmbLang); }

void fmOption::cmdHelp_Click() {
  DefaultPointerAtEnd pointer;
  vb::Screen.setMousePointer(vb::vbHourglass);
  setHelpContextID(5);
  // The topic is the button's own, which tbsOptions_Click keeps in step with the page shown.
  vb::helpKey(cmdHelp.HelpContextID());
}

bool fmOption::fctApply() {
  try {
    // The trimmed text goes back into the boxes, so the window shows what is saved.
    for (vb::TextBox* box : {&txPOP, &txSmtp, &txUser, &txPassword}) box->setText(vb::Trim(box->Text()));
    OptionChoices c;
    for (int k = 0; k < 4; ++k) c.margins[static_cast<std::size_t>(k)] = txMargin(k).Text();
    c.font = cmbFont.Text();
    // Until the third page has been visited the font combo is unfilled; the flag lets the rules
    // tell that from a real choice.
    c.fontListLoaded = mblnFontsLoaded;
    c.pop = txPOP.Text();
    c.smtp = txSmtp.Text();
    c.user = txUser.Text();
    c.password = txPassword.Text();
    c.sender = txSenderEmail.Text();
    c.fractions = optQty(1).Value();
    c.styleRecipeList = cmbStyleRecipeList.ListIndex();
    c.styleRecipe = cmbStyleRecipe.ListIndex();
    c.chef = sscmbChef.Text();
    // With no current row there is no code to read, so the present default language is kept.
    c.language = sscmbLang.currentRow() >= 0 ? vb::CLng(sscmbLang.Columns(0).Text()) : glngDefaultLanguage;
    c.doNotAskLanguage = chkLanguageAsk.Value() == vb::vbChecked;
    c.nutritionFacts = chkPrintNutritionFacts.Value() == vb::vbChecked;
    c.sound = chkSound.Value() == vb::vbChecked;
    subRunSettingWrites(fctPlanOptionWrites(c));
    // Comes after the writes, because the chef to add is the one just saved.
    subAddSavedChef();
    // A refused focus must not make a finished save count as failed.
    vb::resumeNext([this] { cmdOK.SetFocus(); });
    return true;
  } catch (const std::exception& e) {
    reportFailure(TextOptionsSaveFailed, e);
    return false;
  }
}

void fmOption::subAddSavedChef() {
  try {
    // With nothing added the list is already right and is not read again.
    if (!addDefaultChef()) return;
  } catch (const std::exception& e) {
    // The setting stays saved: the next opening adds the chef.
    vb::MsgBox(fctRefusedWriteMessage(TextDefaultChefNotAdded, e), vb::vbExclamation, AppTitle);
    // The refusal ends here and does not reach fctApply, which still returns true, so OK closes
    // the window.
    return;
  }
  // Apply keeps the window open: the list shows the chef it now has.
  const std::string chef = sscmbChef.Text();
  dataChef.Refresh();
  sscmbChef.setText(chef);
}

void fmOption::cmdApply_Click() { fctApply(); }

void fmOption::cmdOK_Click() {
  if (fctApply()) subClose();
}

// Drops what was typed since the last Apply; settings already applied stay.
void fmOption::cmdCancel_Click() { subClose(); }

void fmOption::subClose() {
  // Unload comes before the release, and nothing uses the window after it.
  Unload();
  vb::release<fmOption>();
}
