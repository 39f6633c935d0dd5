// Loading the editor, switching tabs, and help.

#include "editor/fmEditRecipe.h"

#include "browser/toolbar_icons.h"
#include "data/app_title.h"
#include "data/code_tables.h"
#include "data/globals.h"
#include "data/nutrients.h"
#include "data/recipe_text.h"
#include "data/texts.h"
#include "editor/line_toolbars.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "platform/vb/onerror.h"
#include "shell/fmMain.h"

namespace {

// Entries follow the tab order set in design(): Tabs[i] describes the tab with index i + 1 and its
// panel picPan(i). A tab moved there has to move here too.
struct TabInfo {
  const char* key;
  long panelHelp;
};
constexpr TabInfo Tabs[] = {{"Information", 510}, {"Ingredients", 395}, {"Procedure", 485}, {"Picture", 486}, {"Nutrient", 705}};

// The LEFT JOINs of the recipe query give Null for a recipe without category, chef or portion
// unit; such a field is shown as an empty box.
std::string textOrEmpty(const vb::Variant& v) { return v.isNull() ? std::string() : vb::CStr(v); }

}  // namespace

// The two parts are joined without a separator, so gstrDatabasePath has to end with one.
std::string fmEditRecipe::databaseFile() const { return gstrDatabasePath + gstrDatabaseName; }

void fmEditRecipe::subBeep() {
  if (gblnSound) vb::Beep();
}

// Sets texts and list sources first, then reads the recipe record and fills the boxes, the picture
// and the line grids. When the record cannot be read the routine returns early: mblnRecordRead
// keeps its false, the grids stay uninitialised, and the window keeps its size and caption.
void fmEditRecipe::Form_Load() {
  // Copied once, because glngCurrentRecipeCode may change while the editor is open; queries and
  // writes use the copy.
  mlngRecipeCode = glngCurrentRecipeCode;
  lbKeywordInstr.setVisible(false);
  mdblServingsAtFocus = 0;
  mblnServingsUnwritten = false;
  mblnShownOnce = false;
  setBackColor(vb::vbButtonFace);
  fraRecipe.setBackColor(vb::vbButtonFace);
  for (int i = 0; i < 5; ++i) picPan(i).setBackColor(vb::vbButtonFace);
  vsvpNutrient(1).setWidth(fraPicNutrient(1).Width() + 240);
  setCaption("Edit Recipe");

  // The tab strip counts from 1, the panels from 0: Tabs(1) belongs to picPan(0).
  tabDetails.Tabs(1).setCaption(fctGetText(1240));
  tabDetails.Tabs(2).setCaption("Ingredients");
  tabDetails.Tabs(3).setCaption(fctGetText(1280));
  tabDetails.Tabs(4).setCaption(fctGetText(1293));
  tabDetails.Tabs(5).setCaption("Nutrition Facts");
  browser::subSetToolbarTips(tlbarItem, editor::ingredientToolbarButtons());
  browser::subSetToolbarTips(tlbarItemNut, editor::nutrientToolbarButtons());

  lbRecipeName.setCaption("&Recipe Name");
  lbCategory.setCaption("Category");
  lbKeyword.setCaption("All Keywords");
  lbChef.setCaption(fctGetText(2010));
  lbServe.setCaption("&" + fctGetText(1294));
  lbLanguage.setCaption(fctGetText(1086));
  lbKeywordInstr.setCaption("Double-click on keyword or enter one");
  lbKeyword2.setCaption("Keywords");
  cmdPictureName.setCaption(fctGetText(2012));
  cmdChef.setCaption(fctGetText(2013) + "...");
  cmdPortion.setCaption("&" + fctGetText(1392) + "...");
  // The single & makes v the access key, the double one shows a real ampersand. This button,
  // despite its name, is the one labelled Save & Exit.
  cmdCancel.setCaption("Sa&ve && Exit");
  lvKey.setToolTipText("Keywords marked [*] are compatible with the Cookvault recipe web site");

  subLoadRecipeKeywords();
  txProcedure.setText("");

  const std::string lang = std::to_string(glngRecipeLanguage);
  // Holds references to the controls, so the loop below can set up the three combos alike; the
  // query is an owned string because two of them are put together with the recipe language.
  struct ListBinding {
    vb::Data& data;
    std::string source;
    vb::DataCombo& combo;
    const char* field;
    const char* value;
    const char* shown;
  };
  const ListBinding lists[] = {
      {dataChef, "SELECT Source.SourceNum, Source.Source, Source.Selected From Source ORDER BY Source.Source;", sscmbChef,
       "SourceNum", "SourceNum", "Source"},
      {dataCategory, "SELECT Code, Selected, Name From Category WHERE Language=" + lang + " ORDER BY Name;",
       sscmbCategory, "Code", "Code", "Name"},
      {dataServeList,
       "SELECT PortionUnit.Code, PortionUnit.PortionUnit, Language.Selected, Language.Language "
       " FROM PortionUnit INNER JOIN Language ON PortionUnit.Language = Language.Code "
       " WHERE (((Language.Code)=" +
           lang + ")) ORDER BY PortionUnit.PortionUnit ASC",
       sscmbServe, "PortionUnit", "Code", "PortionUnit"},
  };
  for (const ListBinding& l : lists) {
    l.data.setDatabaseName(databaseFile());
    l.data.setRecordSource(l.source);
    l.combo.setDataField(l.field);
    l.combo.setDataFieldList(l.value);
    l.combo.setDataFieldToDisplay(l.shown);
    l.combo.setRowSource(l.data);
    // Guarded one by one: a list that cannot be read stays unfilled while the other lists and the
    // recipe still load.
    vb::resumeNext([&] { l.data.Refresh(); });
  }
  const std::string units = "SELECT Code, Name FROM Unit WHERE Language=" + lang + " ORDER BY Name;";
  // Only the source is set here; tabDetails_Click reads the rows when a tab with a line grid is
  // opened.
  for (vb::Data* d : {&dataDropUnit, &dataDropUnitNut}) {
    d->setDatabaseName(databaseFile());
    d->setRecordSource(units);
  }
  for (vb::DataDropDown* d : {&ssDropUnit, &ssDropUnitNut}) {
    d->setDataFieldList("Code");
    d->setDataFieldToDisplay("Name");
  }

  // Two named styles for the cells of the nutrient grid. A picture that fails to load leaves its
  // style usable with the white background alone.
  vb::StyleSet& linked = ssItemNut.addStyleSet("ChaineStyleOK");
  vb::resumeNext([&] { linked.Picture = vb::LoadResPicture(103, vb::vbResBitmap); });
  linked.BackColor = vb::RGB(255, 255, 255);
  vb::StyleSet& unlinked = ssItemNut.addStyleSet("ChaineStyleKO");
  vb::resumeNext([&] { unlinked.Picture = vb::LoadResPicture(104, vb::vbResBitmap); });
  unlinked.BackColor = vb::RGB(255, 255, 255);

  lbLanguageVal.setCaption(fctGetLanguageName(glngRecipeLanguage));
  fraRecipe.setHelpContextID(511);
  txRecipeName.setHelpContextID(46);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&txServe, &sscmbServe, &cmdPortion}) c->setHelpContextID(481);
  sscmbChef.setHelpContextID(482);
  cmdChef.setHelpContextID(482);
  sscmbCategory.setHelpContextID(47);
  tabDetails.setHelpContextID(45);

  jet::Recordset rs;
  const std::string sql =
      "SELECT Recipe.Name AS Recipe, Category.Name AS CatName, Recipe.PortionValue AS PortionValue, "
      "Recipe.PortionUnit, Recipe.Note, Recipe.Language, Recipe.Ingredients, PortionUnit.PortionUnit, Recipe.Picture, "
      "Recipe.SourceNum, Source.Source As SS, Recipe.PreparationTime, Recipe.CookingTime "
      "FROM ((Recipe LEFT JOIN Category ON Recipe.Category = Category.Code) LEFT JOIN PortionUnit ON "
      "Recipe.PortionUnit = PortionUnit.Code) LEFT JOIN Source ON Recipe.SourceNum = Source.SourceNum "
      "WHERE (((Recipe.Code)=" +
      std::to_string(mlngRecipeCode) + "));";
  // MoveFirst fails on an empty result, so a recipe code without a record ends up here as false,
  // just like a query that could not be opened.
  const bool opened = vb::resumeNext([&] {
    rs = gdbRecipes.OpenRecordset(sql);
    rs.MoveFirst();
  });
  if (!opened) return;

  // Each of the following reads has its own guard, so one bad field leaves its box as it was and
  // the rest are still filled.
  auto field = [&](const char* name) { return rs.Fields(name).Value(); };
  // The table prefix is needed: the query returns both Recipe.PortionUnit, the code, and
  // PortionUnit.PortionUnit, the name.
  vb::resumeNext([&] { sscmbServe.setText(textOrEmpty(field("PortionUnit.PortionUnit"))); });
  vb::resumeNext([&] { sscmbChef.setText(textOrEmpty(field("SS"))); });
  vb::resumeNext([&] { txPreparationTime.setText(textOrEmpty(field("PreparationTime"))); });
  vb::resumeNext([&] { txCookingTime.setText(textOrEmpty(field("CookingTime"))); });
  vb::resumeNext([&] {
    txRecipeName.setText(vb::CStr(field("Recipe")));
    gstrRecipeName = txRecipeName.Text();
    setCaption(gstrRecipeName);
  });
  vb::resumeNext([&] {
    sscmbCategory.setText(textOrEmpty(field("CatName")));
    gstrCategoryName = sscmbCategory.Text();
  });
  vb::resumeNext([&] {
    txServe.setText(vb::CStr(field("PortionValue")));
    gdblServings = vb::CDbl(txServe.Text());
  });
  vb::resumeNext([&] {
    const vb::Variant note = field("Note");
    if (!note.isNull()) txProcedure.setText(fctCleanNoteText(vb::CStr(note)));
  });
  std::string pictureName;
  vb::resumeNext([&] { pictureName = textOrEmpty(field("Picture")); });
  rs.Close();
  const std::string path = gstrProgramPath + "Photos/" + pictureName;
  // The empty name is tested first, as the path would then be the Photos folder itself. Loading
  // into imgDetails doubles as the test whether the file is readable.
  if (pictureName.empty() || !vb::resumeNext([&] { imgDetails.setPicture(vb::LoadPicture(path)); })) {
    // A missing or unreadable file shows no picture; the stored name stays.
    subShowPictureName(fctGetText(1279));
    // subShowPictureName has also remembered the placeholder text, so leaving the untouched name
    // box does not store it as a file name.
    imgDetails.setPicture(vb::Picture());
  } else {
    subShowPictureName(pictureName);
    vb::resumeNext([&] { imgViewSize.setPicture(vb::LoadPicture(path)); });
  }

  subInitializeIngredients();
  subInitializeIngredientsNut();
  mblnRecordRead = true;
  // Takes 82 percent of the main window, so a height of 10000 gives 8200. Without a loaded main
  // window the size from design() stays.
  if (vb::isLoaded<fmMain>()) {
    const fmMain& main = vb::form<fmMain>();
    setHeight(static_cast<float>(main.Height() * 0.82));
    setWidth(static_cast<float>(main.Width() * 0.82));
  }
  Form_Resize();

  // Called directly to show the right panel and read its rows for the first time; the focus it
  // asks for fails quietly while the window is hidden, and Form_Activate makes up for it.
  tabDetails_Click();
  fctInitKeywordsNode();
  for (int i = 0; i < 5; ++i) picPan(i).setHelpContextID(Tabs[i].panelHelp);
}

// Finds the control by the tab's key as given in design(). An unknown key leaves target null and
// the focus where it is.
void fmEditRecipe::subFocusTabControl(bool forHelp) {
  const std::string key = tabDetails.SelectedItem().Key();
  vb::Control* target = nullptr;
  // The name box has its own help topic, 46; for help the focus goes to the panel instead, whose
  // topic 510 covers the whole tab.
  if (key == "Information") target = forHelp ? static_cast<vb::Control*>(&picPan(0)) : &txRecipeName;
  else if (key == "Ingredients") target = &ssItem;
  else if (key == "Procedure") target = &txProcedure;
  else if (key == "Picture") target = &picPan(3);
  else if (key == "Nutrient") target = &ssItemNut;
  if (target) vb::resumeNext([&] { target->SetFocus(); });
}

void fmEditRecipe::tabDetails_Click() {
  const int selected = tabDetails.SelectedItem().Index();
  // The strip's index is one ahead of the panel's: tab 3 shows picPan(2) and hides the other four.
  for (int i = 0; i < tabDetails.TabsCount(); ++i) picPan(i).setVisible(i == selected - 1);
  if (tabDetails.SelectedItem().Key() == "Nutrient" && !gblnNutrientDB) {
    vb::MsgBox("The nutrient database is not available. You will not be able to access nutrient information.",
               vb::vbExclamation + vb::vbOKOnly, AppTitle);
    // Item 2 is Ingredients. Selecting it starts this handler again, which hides the nutrient
    // panel already made visible above; going on afterwards would repeat its work.
    tabDetails.setSelectedItem(2);
    // The nested run for the Ingredients tab did the rest.
    return;
  }
  const std::string key = tabDetails.SelectedItem().Key();
  if (key == "Nutrient") {
    // The rows are read again at each visit to the tab, and each step is guarded so that a failed
    // one still lets the facts be computed and the grid get the focus.
    vb::resumeNext([&] { dataItemNut.Refresh(); });
    vb::resumeNext([&] { dataDropUnitNut.Refresh(); });
    vb::resumeNext([&] { fctComputeNutrients(mlngRecipeCode, *this, true); });
  } else if (key == "Ingredients") {
    vb::resumeNext([&] { dataItem.Refresh(); });
    vb::resumeNext([&] { dataDropUnit.Refresh(); });
  }
  subFocusTabControl(false);
}

// The load cannot focus the first tab's control while the window is hidden;
// once shown, the keyboard goes there with the name selected, so a name
// typed at once replaces "New recipe".
void fmEditRecipe::Form_Activate() {
  // The window is activated again after each dialog it opened; without the flag that would pull
  // the focus back and select the name anew.
  if (mblnShownOnce) return;
  mblnShownOnce = true;
  subFocusTabControl(false);
  // The focus may have gone elsewhere, for example when another tab is selected; the selection is
  // then left alone.
  if (ActiveControl() != &txRecipeName) return;
  txRecipeName.setSelStart(0);
  txRecipeName.setSelLength(vb::Len(txRecipeName.Text()));
}

// Ctrl+Tab goes to the next tab, Ctrl+Shift+Tab to the previous one, both wrapping around: from
// tab 5 of 5 forward to 1, from 1 back to 5. Plain Tab and Shift+Tab pass through to move between
// controls.
void fmEditRecipe::Form_KeyDown(int& KeyCode, int Shift) {
  if (KeyCode != 9) return;
  const int n = tabDetails.SelectedItem().Index();
  const int c = tabDetails.TabsCount();
  // Shift is bit 1 and Ctrl bit 2, so Ctrl gives 2 and both give 3; the mask drops Alt, bit 4.
  const int bits = Shift & 3;
  if (bits == 2) tabDetails.setSelectedItem(n == c ? 1 : n + 1);
  else if (bits == 3) tabDetails.setSelectedItem(n == 1 ? c : n - 1);
  else return;
  // Clearing the code uses up the key, so the focused control does not act on it as well.
  KeyCode = 0;
}

void fmEditRecipe::cmdHelp_Click() {
  // The click has put the focus on the Help button; it has to return to the tab before the help
  // key is sent, or the topic would be the button's.
  subFocusTabControl(true);
  vb::helpKey();
}
