// Boxes and combos entered every way a user enters them, on the real windows,
// and what the database and the settings file hold afterwards: a box entered
// from the keyboard has its text selected, so typing replaces it, while a
// click puts the caret where it lands; a multi-line box never selects all; an
// Alt key that no control owns types nothing; a data combo stores the row
// that its typed text starts, or shows the stored choice again, and Escape in
// its open list stores nothing; Alt+Down and F4 open every combo's list.

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "app_env.h"
#include "data/code_table_schema.h"
#include "data/globals.h"
#include "data/settings.h"
#include "data/shopping.h"
#include "platform/forms/internal/tab_order.h"
#include "platform/forms/testing.h"
#include "platform/settings/registry.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "shell/fmMain.h"
#include "user_input.h"
#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EDITOR) && defined(COOKVAULT_APP_HAS_LISTS)
#define COOKVAULT_BOX_WINDOWS
#include "browser/fmRecipe2.h"
#include "editor/fmEditRecipe.h"
#include "lists/fmEdit.h"
#include "lists/fmShopList.h"
#include "shell/fmLang.h"
#endif

namespace {

#ifdef COOKVAULT_BOX_WINDOWS

enum class Way { Click, DoubleClick, Tab, ShiftTab, AccessKey, AccessKeyInside, Opening };

const char* nameOf(Way w) {
  switch (w) {
    case Way::Click: return "click";
    case Way::DoubleClick: return "double-click";
    case Way::Tab: return "Tab";
    case Way::ShiftTab: return "Shift+Tab";
    case Way::AccessKey: return "access key";
    case Way::AccessKeyInside: return "access key from inside the box";
    case Way::Opening: return "window opening";
  }
  return "?";
}

using user::activate;

bool focusable(vb::Control* c) { return c->canTakeFocus() && c->TabStop() && c->isShown() && c->isEnabledInTree(); }

std::vector<vb::Control*> tabStops(vb::Form& f) {
  std::vector<vb::Control*> out;
  for (vb::Control* c : vb::detail::tabOrder(f.Controls()))
    if (focusable(c)) out.push_back(c);
  return out;
}

// The letter of the label that hands the focus to `box`, or 0.
char accessLetterFor(vb::Form& f, vb::Control& box) {
  const std::vector<vb::Control*> order = vb::detail::tabOrder(f.Controls());
  for (char k : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
    const std::vector<vb::Control*> owners = f.accessKeyOwners(static_cast<char32_t>(k));
    if (owners.size() != 1 || !dynamic_cast<vb::Label*>(owners.front())) continue;
    auto it = std::find(order.begin(), order.end(), owners.front());
    for (++it; it != order.end() && !focusable(*it); ++it) {
    }
    if (it != order.end() && *it == &box) return k;
  }
  return 0;
}

// The widget that takes the text of a box or an editable combo.
QWidget* editOf(vb::Control& box) {
  QWidget* w = user::widgetOf(box);
  if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) return c->lineEdit();
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->viewport();
  return w;
}

// Past the end of a short text: the caret lands after its last character.
QPoint endOf(QWidget* w) { return QPoint(w->width() - 4, w->height() - 6); }

void enter(vb::Form& f, vb::Control& box, Way way) {
  switch (way) {
    case Way::Click: {
      QWidget* w = editOf(box);
      QTest::mouseClick(w, Qt::LeftButton, {}, endOf(w));
      break;
    }
    case Way::DoubleClick: {
      // Press, release, the second press, release.
      QWidget* w = editOf(box);
      QTest::mouseClick(w, Qt::LeftButton, {}, endOf(w));
      QTest::mouseDClick(w, Qt::LeftButton, {}, endOf(w));
      QTest::mouseRelease(w, Qt::LeftButton, {}, endOf(w));
      break;
    }
    case Way::Tab:
    case Way::ShiftTab: {
      const std::vector<vb::Control*> stops = tabStops(f);
      const auto at = std::find(stops.begin(), stops.end(), &box) - stops.begin();
      ASSERT_LT(at, static_cast<long>(stops.size())) << box.Name() << " is no tab stop";
      const long n = static_cast<long>(stops.size());
      vb::Control* from = stops[static_cast<std::size_t>((at + (way == Way::Tab ? n - 1 : 1)) % n)];
      from->SetFocus();
      user::settle();
      user::key(way == Way::Tab ? Qt::Key_Tab : Qt::Key_Backtab, way == Way::Tab ? Qt::NoModifier : Qt::ShiftModifier);
      break;
    }
    case Way::AccessKey: {
      const char k = accessLetterFor(f, box);
      ASSERT_NE(k, 0) << "no label hands the focus to " << box.Name();
      box.Parent().control<vb::CommandButton>("cmdHelp").SetFocus();
      user::alt(k);
      break;
    }
    case Way::AccessKeyInside: {
      const char k = accessLetterFor(f, box);
      ASSERT_NE(k, 0) << "no label hands the focus to " << box.Name();
      enter(f, box, Way::Click);
      user::alt(k);
      break;
    }
    case Way::Opening: break;
  }
  user::settle();
  EXPECT_EQ(f.ActiveControl(), &box) << box.Name() << " not entered by " << nameOf(way);
}

// A letter and a digit that no control of the window owns (nor a menu of
// the main window, for the windows inside it).
std::string strayKeys(vb::Form& f) {
  std::string menus;
  for (vb::Control* c : vb::form<fmMain>().Controls())
    if (auto* m = dynamic_cast<vb::Menu*>(c); m && !m->parentMenu())
      menus += static_cast<char>(vb::captionAccessKey(m->Caption()));
  std::string out;
  for (const char* set : {"QZJXKVWGBUDO", "7531"})
    for (const char* k = set; *k; ++k)
      if (!f.accessKeyOwner(static_cast<char32_t>(*k)) && menus.find(*k) == std::string::npos) {
        out += *k;
        break;
      }
  return out;
}

class BoxEntry : public AppFlow {
 protected:
  void SetUp() override {
    AppFlow::SetUp();
    ASSERT_TRUE(startProgram());
    recipe = glngCurrentRecipeCode;
  }
  std::string where() const { return " WHERE Code = " + std::to_string(recipe); }
  std::string column(const std::string& name) { return vb::CStr(vb::nullTo(scalar("SELECT " + name + " FROM Recipe" + where()), vb::Variant(""))); }

  // Opens the editor on the recipe, with `inside` run on the real window.
  void inEditor(const std::function<void(fmEditRecipe&)>& inside) {
    fakes.modal.expect<fmEditRecipe>([&](fmEditRecipe& e) {
      activate(e);
      inside(e);
      user::click(e.cmdSaveExit);
    });
    vb::form<fmMain>().mnuModifyRecipe.click();
    EXPECT_TRUE(fakes.modal.done());
  }

  // The editor's box: its column set to `before`, entered `way`, `keys`
  // pressed, and left; the column's value afterwards.
  std::string inEditorBox(const std::string& box, const std::string& col, Way way, const std::string& before,
                          const std::function<void()>& keys) {
    gdbRecipes.Execute("UPDATE Recipe SET " + col + " = " + (col == "PortionValue" ? before : "'" + before + "'") + where());
    inEditor([&](fmEditRecipe& e) {
      if (box == "txProcedure") user::clickTab(e.tabDetails, 3);
      vb::Control& c = e.control<vb::Control>(box);
      enter(e, c, way);
      keys();
      user::key(Qt::Key_Tab);  // leaving writes it
    });
    return column(col);
  }

  // The recipe window's servings box.
  std::string inRecipeServings(Way way, const std::string& before, const std::function<void()>& keys) {
    gdbRecipes.Execute("UPDATE Recipe SET PortionValue = " + before + where());
    fmRecipe2& r = vb::form<fmRecipe2>();
    activate(vb::form<fmMain>());
    user::clickCell(r.ssList, 1, 1);
    user::clickCell(r.ssList, 0, 1);  // the recipe shown anew
    EXPECT_EQ(glngCurrentRecipeCode, recipe);
    enter(r, r.txPortionV, way);
    keys();
    user::key(Qt::Key_Return);
    user::clickCell(r.ssList, 0, 1);
    return column("PortionValue");
  }

  // An Options box, its setting `before`; the setting after OK.
  std::string inOptions(const std::string& box, int index, int page, const char* section, const char* name, Way way,
                        const std::string& before, const std::function<void()>& keys) {
    EXPECT_TRUE(settings::writeSetting(section, name, before));
    // The program holds what it read at start.
    if (box == "txMargin") gintMarginTop = vb::CInt(vb::Variant(before));
    if (box == "txSenderEmail") gstrSenderEmail = before;
    if (box == "txSmtp") gstrSmtpServer = before;
    if (box == "sscmbChef") gstrDefaultChef = before;
    if (box == "txPassword") {
      gstrMailPassword = before;
      EXPECT_TRUE(settings::writeSetting(section, name, fctEncodePassword(before)));
    }
    fakes.modal.expectNamed("fmOption", [&](vb::Form& f) {
      activate(f);
      user::clickTab(f.control<vb::TabStrip>("tbsOptions"), page);
      enter(f, f.control<vb::Control>(box, index), way);
      keys();
      user::click(f.control<vb::CommandButton>("cmdOK"));
    });
    vb::form<fmMain>().mnuOptions.click();
    EXPECT_TRUE(fakes.modal.done());
    const std::string stored = settings::readSetting(section, name);
    return box == "txPassword" ? fctDecodePassword(stored) : stored;
  }

  // The name dialog renaming a shopping list named `before`.
  std::string inNameDialog(Way way, const std::string& before, const std::function<void()>& keys) {
    gdbRecipes.Execute("DELETE FROM Shop");
    std::string name = before;
    fctAddShop(name);
    fakes.modal.expect<fmShopList>([&](fmShopList& lists) {
      activate(lists);
      lists.ssShopList.MoveFirst();
      fakes.modal.expect<fmEdit>([&](fmEdit& e) {
        activate(e);
        enter(e, e.txEdit, way);
        keys();
        user::click(e.cmdOK);
      });
      user::click(lists.cmdModify);
      user::click(lists.cmdOK);
    });
    if (!gblnShopPanel) vb::form<fmMain>().mnuShoppingList.click();
    vb::form<fmRecipe2>().tlbarShop.clickButton("ShopList");
    EXPECT_TRUE(fakes.modal.done());
    return vb::CStr(scalar("SELECT Name FROM Shop"));
  }

  // A new recipe, its language typed into the language dialog's combo.
  long newRecipeLanguage(Way way, const std::function<void()>& keys) {
    gblnLanguageAsk = true;
    fakes.modal.expect<fmLang>([&](fmLang& l) {
      activate(l);
      enter(l, l.sscmbLang, way);
      keys();
      user::click(l.cmdOK);
    });
    fakes.modal.expect<fmEditRecipe>([&](fmEditRecipe& e) { user::click(e.cmdSaveExit); });
    vb::form<fmMain>().mnuAddRecipe.click();
    EXPECT_TRUE(fakes.modal.done());
    return vb::CLng(scalar("SELECT Language FROM Recipe WHERE Code = " + std::to_string(glngCurrentRecipeCode)));
  }


 public:
  enum class Box {
    Name, EditorServings, Preparation, Cooking, Procedure, RecipeServings, TopMargin, Sender, Smtp, NameDialog,
    Password, Chef
  };
  // What the box's window stores after `keys` typed into it.
  std::string stored(Box box, Way way, const std::string& before, const std::function<void()>& keys) {
    switch (box) {
      case Box::Name: return inEditorBox("txRecipeName", "Name", way, before, keys);
      case Box::EditorServings: return inEditorBox("txServe", "PortionValue", way, before, keys);
      case Box::Preparation: return inEditorBox("txPreparationTime", "PreparationTime", way, before, keys);
      case Box::Cooking: return inEditorBox("txCookingTime", "CookingTime", way, before, keys);
      case Box::Procedure: return inEditorBox("txProcedure", "Note", way, before, keys);
      case Box::RecipeServings: return inRecipeServings(way, before, keys);
      case Box::TopMargin: return inOptions("txMargin", 0, 3, "Print\\Margin", "Top", way, before, keys);
      case Box::Sender: return inOptions("txSenderEmail", -1, 4, "Email", "SenderEmail", way, before, keys);
      case Box::Smtp: return inOptions("txSmtp", -1, 4, "Email", "Smtp", way, before, keys);
      case Box::NameDialog: return inNameDialog(way, before, keys);
      case Box::Password: return inOptions("txPassword", -1, 4, "Email", "Password", way, before, keys);
      case Box::Chef: return inOptions("sscmbChef", -1, 2, "User", "Chef", way, before, keys);
    }
    return "";
  }

 protected:
  long recipe = 0;
};

using Box = BoxEntry::Box;

// ---- Entering a box -------------------------------------------------------------

struct EntryCase {
  Box box;
  Way way;
  const char* before;
  const char* typed;
  const char* stored;
};

// Typed "4" into servings of 8 entered by Tab once stored 84; a click puts
// the caret after the text (the click lands past its end) and typing joins.
// The recipe window first: the editor renames the recipe, which moves it in
// the window's list.
const std::vector<EntryCase> entryCases = {
    {Box::RecipeServings, Way::Tab, "8", "4", "4"},
    {Box::RecipeServings, Way::ShiftTab, "8", "4", "4"},
    {Box::RecipeServings, Way::Click, "8", "4", "84"},
    {Box::RecipeServings, Way::DoubleClick, "8", "4", "4"},
    {Box::Name, Way::Opening, "Soup", "Stew", "Stew"},
    {Box::Name, Way::Tab, "Soup", "Stew", "Stew"},
    {Box::Name, Way::ShiftTab, "Soup", "Stew", "Stew"},
    {Box::Name, Way::AccessKey, "Soup", "Stew", "Stew"},
    {Box::Name, Way::AccessKeyInside, "Soup", "Stew", "Stew"},
    {Box::Name, Way::Click, "Soup", "s", "Soups"},
    {Box::Name, Way::DoubleClick, "Soup", "Stew", "Stew"},
    {Box::EditorServings, Way::Tab, "8", "4", "4"},
    {Box::EditorServings, Way::ShiftTab, "8", "4", "4"},
    {Box::EditorServings, Way::AccessKey, "8", "4", "4"},
    {Box::EditorServings, Way::AccessKeyInside, "8", "4", "4"},
    {Box::EditorServings, Way::Click, "8", "4", "84"},
    {Box::EditorServings, Way::DoubleClick, "8", "4", "4"},
    {Box::Preparation, Way::Tab, "10min", "15min", "15min"},
    {Box::Preparation, Way::ShiftTab, "10min", "15min", "15min"},
    {Box::Preparation, Way::Click, "10min", "!", "10min!"},
    {Box::Preparation, Way::DoubleClick, "10min", "15min", "15min"},
    {Box::Cooking, Way::Tab, "1h", "2h", "2h"},
    {Box::Cooking, Way::ShiftTab, "1h", "2h", "2h"},
    {Box::Cooking, Way::Click, "1h", "30", "1h30"},
    // The caret stays where it was (at the start of a text just shown).
    {Box::Procedure, Way::Tab, "Stir", "Boil ", "Boil Stir"},
    {Box::Procedure, Way::ShiftTab, "Stir", "Boil ", "Boil Stir"},
    {Box::Procedure, Way::Click, "Stir", " well", "Stir well"},
    {Box::TopMargin, Way::Tab, "15", "20", "20"},
    {Box::TopMargin, Way::ShiftTab, "15", "20", "20"},
    {Box::TopMargin, Way::Click, "1", "5", "15"},
    {Box::TopMargin, Way::DoubleClick, "15", "20", "20"},
    {Box::Sender, Way::Tab, "old@home", "cook@home", "cook@home"},
    {Box::Sender, Way::ShiftTab, "old@home", "cook@home", "cook@home"},
    {Box::Sender, Way::Click, "cook", "@home", "cook@home"},
    {Box::Smtp, Way::Tab, "mail.old", "mail.new", "mail.new"},
    {Box::Smtp, Way::ShiftTab, "mail.old", "mail.new", "mail.new"},
    // A rename opens with the caret after the old name.
    {Box::NameDialog, Way::Opening, "Weekend", " fare", "Weekend fare"},
    {Box::NameDialog, Way::Tab, "Weekend", "Party", "Party"},
    {Box::NameDialog, Way::ShiftTab, "Weekend", "Party", "Party"},
    {Box::NameDialog, Way::Click, "Weekend", "s", "Weekends"},
    {Box::NameDialog, Way::DoubleClick, "Weekend", "Party", "Party"},
};

TEST_F(BoxEntry, ABoxEnteredFromTheKeyboardIsReplacedByTypingAndAClickPutsTheCaretWhereItLands) {
  for (const EntryCase& c : entryCases) {
    SCOPED_TRACE(std::string("box ") + std::to_string(static_cast<int>(c.box)) + " by " + nameOf(c.way));
    EXPECT_EQ(stored(c.box, c.way, c.before, [&] { user::type(c.typed); }), c.stored);
  }
}

// Select all, leave, come back from the keyboard and type: a multi-line box
// keeps its text and takes the letter at the caret.
TEST_F(BoxEntry, AMultiLineBoxNeverSelectsAllOnEntry) {
  for (Way way : {Way::Tab, Way::ShiftTab}) {
    SCOPED_TRACE(nameOf(way));
    const std::string note = inEditorBox("txProcedure", "Note", way, "Stir", [&] {
      user::key(Qt::Key_A, Qt::ControlModifier);
      user::key(Qt::Key_Tab);
      user::key(Qt::Key_Backtab, Qt::ShiftModifier);
      user::type("q");
    });
    EXPECT_EQ(note, "Stirq");
  }
}

// ---- Pasting into a box -----------------------------------------------------------

enum class PasteBy { CtrlV, ShiftInsert, Menu };

const char* nameOf(PasteBy by) {
  switch (by) {
    case PasteBy::CtrlV: return "Ctrl+V";
    case PasteBy::ShiftInsert: return "Shift+Insert";
    case PasteBy::Menu: return "the box's menu";
  }
  return "?";
}

// Keys with "{Paste}" where the clipboard is pasted `by`.
void keysPasting(const std::string& sequence, PasteBy by) {
  std::size_t from = 0;
  for (std::size_t at; (at = sequence.find("{Paste}", from)) != std::string::npos; from = at + 7) {
    user::keys(sequence.substr(from, at - from));
    switch (by) {
      case PasteBy::CtrlV: user::keys("{Ctrl+V}"); break;
      case PasteBy::ShiftInsert: user::keys("{Shift+Ins}"); break;
      case PasteBy::Menu: {
        QWidget* w = editOf(*vb::test::inputForm()->ActiveControl());
        user::rightClickAt(w, w->rect().center(), [](const std::vector<std::string>&) { return std::string("Paste"); });
        break;
      }
    }
  }
  user::keys(sequence.substr(from));
}

struct PasteCase {
  Box box;
  std::string before;
  std::optional<std::string> clipboard;  // none: the clipboard is empty
  std::string keys;
  std::string stored;
  int beeps = 0;  // with sound on
};

const std::string digits200 = [] {
  std::string d;
  for (int i = 0; i < 20; ++i) d += "1234567890";
  return d;
}();
const std::string longChef = std::string(30, 'a') + std::string(30, 'b');
const std::string longName = "Pea & ham #2 \"best\" " + std::string(150, 'y');

// What typing takes is what a paste takes: each character passes the box's
// filter, and the box's size cuts the rest. The servings box takes six
// characters, digits and decimal marks; the margin three digits; a recipe
// name no forbidden character and no more than a name holds. A tab is typed
// as a blank, so words stay apart, and a number box refuses it as it does a
// blank. The procedure refuses a typed double quote but keeps a pasted one,
// stored as two apostrophes. Characters refused beep once for the paste. A
// paste that brings nothing changes nothing, the selection neither (Right
// then puts the caret after it).
const std::vector<PasteCase> pasteCases = {
    {Box::RecipeServings, "4", digits200, "{Ctrl+A}{Paste}", "123456"},
    {Box::RecipeServings, "4", "2 1/2x", "{Ctrl+A}{Paste}", "212"},
    {Box::RecipeServings, "123456", std::nullopt, "{Ctrl+A}7", "7"},
    {Box::RecipeServings, "12", std::nullopt, "{End}{Shift+Left}{Paste}{Right}9", "129"},
    {Box::EditorServings, "4", "1\t2", "{Ctrl+A}{Paste}", "12"},
    {Box::TopMargin, "7", "a1b0c0d5", "{Ctrl+A}{Paste}", "100", 1},
    {Box::TopMargin, "5", "x1y", "{Home}{Paste}", "15", 1},
    {Box::TopMargin, "5", "1\t", "{Ctrl+A}{Paste}", "1", 1},
    {Box::Name, "Soup", longName, "{Ctrl+A}{Paste}", vb::Left("Pea  ham 2 best " + std::string(150, 'y'), RecipeTable.nameSize), 1},
    {Box::Name, "Soup", std::nullopt, "{End}{Shift+Left}{Paste}{Right}s", "Soups"},
    {Box::Procedure, "Stir", "Boil.\r\nServe \"hot\".", "{Ctrl+A}{Paste}", "Boil.\xC2\xB6Serve ''hot''."},
    {Box::Procedure, "Stir", "Stir\twell, then rest.", "{Ctrl+A}{Paste}", "Stir well, then rest."},
    {Box::Procedure, "Stir", std::string(30, '"'), "{Ctrl+A}{Paste}", std::string(60, '\'')},
    {Box::NameDialog, "Weekend", "Week 1\tmenu", "{Ctrl+A}{Paste}", "Week 1 menu"},
    {Box::NameDialog, "Weekend", "\"Week\" #1", "{Ctrl+A}{Paste}", "Week 1", 1},
    {Box::Chef, "Ann Lee", longChef, "{Ctrl+A}{Paste}", vb::Left(longChef, SourceTable.nameSize)},
    {Box::Chef, "Ann Lee", std::nullopt, "{Ctrl+A}{Paste}", "Ann Lee"},
    {Box::Chef, "Ann Lee", "Bo\tLee", "{Ctrl+A}{Paste}", "Bo Lee"},
    {Box::Password, "secret", "newpass", "{Ctrl+A}{Paste}", "newpass"},
    {Box::Password, "secret", std::nullopt, "{Ctrl+A}{Paste}", "secret"},
};

class BoxPaste : public BoxEntry {
 protected:
  void SetUp() override {
    BoxEntry::SetUp();
    // The system's clipboard, which the boxes' own menus read too.
    vb::services().clipboard = vb::productionServices().clipboard;
  }
  static void putOnClipboard(const std::optional<std::string>& text) {
    if (text) QGuiApplication::clipboard()->setText(QString::fromStdString(*text));
    else QGuiApplication::clipboard()->clear();
  }
  static std::string clipboard() { return QGuiApplication::clipboard()->text().toStdString(); }
};

TEST_F(BoxPaste, APasteTakesWhatTypingTakesAndAPasteOfNothingChangesNothing) {
  for (std::size_t i = 0; i < pasteCases.size(); ++i) {
    const PasteCase& c = pasteCases[i];
    const bool pastes = c.keys.find("{Paste}") != std::string::npos;
    for (PasteBy by : {PasteBy::CtrlV, PasteBy::ShiftInsert, PasteBy::Menu}) {
      // The menu offers no Paste with nothing to paste.
      if ((!pastes || !c.clipboard) && by != PasteBy::CtrlV) continue;
      SCOPED_TRACE("case " + std::to_string(i) + " pasted by " + nameOf(by));
      putOnClipboard(c.clipboard);
      gblnSound = true;
      int beeps = -1;
      EXPECT_EQ(stored(c.box, Way::Tab, c.before, [&] {
                  fakes.beeper.count = 0;
                  keysPasting(c.keys, by);
                  beeps = fakes.beeper.count;
                }),
                c.stored);
      EXPECT_EQ(beeps, c.beeps);
    }
  }
}

// The password box shows stars, and no key lets its text out: copy and cut
// leave the clipboard and the password as they were, as its menu does.
TEST_F(BoxPaste, NoKeyOrMenuCopiesOrCutsAPassword) {
  putOnClipboard("clip");
  std::vector<std::string> entries;
  const std::string stored = this->stored(Box::Password, Way::Tab, "secret", [&] {
    user::keys("{Ctrl+A}{Ctrl+C}{Ctrl+Ins}{Ctrl+X}{Shift+Del}");
    QWidget* w = editOf(*vb::test::inputForm()->ActiveControl());
    EXPECT_EQ(qobject_cast<QLineEdit*>(w)->displayText().toStdString(), "******");
    user::rightClickAt(w, w->rect().center(), [&](const std::vector<std::string>& offered) {
      entries = offered;
      return std::string();
    });
  });
  EXPECT_EQ(stored, "secret");
  EXPECT_EQ(clipboard(), "clip");
  for (const char* entry : {"Cu&t", "&Copy"}) {
    const auto at = std::find_if(entries.begin(), entries.end(), [&](const std::string& e) { return e.rfind(entry, 0) == 0; });
    ASSERT_NE(at, entries.end()) << entry;
    EXPECT_NE(at->find("(off)"), std::string::npos) << *at;
  }
}

// ---- Alt keys that no control owns ----------------------------------------------

TEST_F(BoxEntry, AnAltKeyNoControlOwnsTypesNothing) {
  std::string typedKeys;
  auto strays = [&] {
    vb::Form* f = vb::test::inputForm();
    ASSERT_TRUE(f);
    typedKeys = strayKeys(*f);
    ASSERT_EQ(typedKeys.size(), 2u) << f->Name();
    for (char k : typedKeys) user::alt(k);
  };
  for (Box box : {Box::RecipeServings, Box::Name, Box::EditorServings, Box::Preparation, Box::Cooking, Box::Procedure,
                  Box::TopMargin, Box::Sender, Box::Smtp, Box::NameDialog}) {
    SCOPED_TRACE(static_cast<int>(box));
    const char* before = box == Box::EditorServings || box == Box::RecipeServings || box == Box::TopMargin ? "8" : "Soup";
    EXPECT_EQ(stored(box, Way::Click, before, strays), before) << typedKeys;
  }
  // The editor's combos and the language dialog's combo.
  const std::string category = column("Category");
  inEditor([&](fmEditRecipe& e) {
    for (vb::DataCombo* combo : {&e.sscmbCategory, &e.sscmbChef, &e.sscmbServe}) {
      const std::string shown = combo->Text();
      enter(e, *combo, Way::Click);
      strays();
      EXPECT_EQ(combo->Text(), shown) << combo->Name();
    }
  });
  EXPECT_EQ(column("Category"), category);
  const long language = newRecipeLanguage(Way::Click, [&] {
    auto& combo = vb::test::inputForm()->control<vb::DataCombo>("sscmbLang");
    const std::string shown = combo.Text();
    strays();
    EXPECT_EQ(combo.Text(), shown);
  });
  EXPECT_EQ(language, std::max(1L, glngDefaultLanguage));
}

// ---- Data combos -----------------------------------------------------------------

QComboBox* comboOf(vb::Control& c) { return qobject_cast<QComboBox*>(user::widgetOf(c)); }
bool listOpen(vb::Control& c) { return comboOf(c) && comboOf(c)->view()->isVisible(); }
// A key to the open list, which has the keyboard.
void listKey(vb::Control& c, Qt::Key key) {
  QTest::keyClick(comboOf(c)->view(), key);
  user::settle();
}

// The first row of the list whose name starts with `prefix`.
long firstRowStarting(vb::DataCombo& c, const std::string& prefix) {
  for (long r = 0; r < c.Rows(); ++r)
    if (vb::textEquals(vb::Left(c.list().displayOf(r), vb::Len(prefix)), prefix, vb::vbTextCompare)) return r;
  return -1;
}

// A prefix of the name of a row other than the one on show.
std::string otherPrefix(vb::DataCombo& c, int skip = 0) {
  for (long r = 0; r < c.Rows(); ++r) {
    const std::string name = c.list().displayOf(r);
    if (vb::textEquals(name, c.Text(), vb::vbTextCompare) || vb::Len(name) < 3) continue;
    const std::string prefix = vb::LCase(vb::Left(name, 3));
    if (firstRowStarting(c, prefix) != r || skip-- > 0) continue;
    return prefix;
  }
  return "";
}

TEST_F(BoxEntry, ADataComboStoresTheRowItsTypedTextStartsOrShowsTheStoredChoiceAgain) {
  struct Combo {
    const char* name;
    const char* column;
  };
  for (const Combo& k : {Combo{"sscmbCategory", "Category"}, Combo{"sscmbChef", "SourceNum"}, Combo{"sscmbServe", "PortionUnit"}}) {
    SCOPED_TRACE(k.name);
    // Typed and left by Tab: the row it starts is written and shown.
    std::string shown;
    inEditor([&](fmEditRecipe& e) {
      auto& c = e.control<vb::DataCombo>(k.name);
      const std::string prefix = otherPrefix(c);
      ASSERT_FALSE(prefix.empty());
      const long row = firstRowStarting(c, prefix);
      enter(e, c, Way::Tab);
      user::type(prefix);
      user::key(Qt::Key_Tab);
      EXPECT_EQ(c.Text(), c.list().displayOf(row));
      EXPECT_EQ(column(k.column), c.list().cell(row, 0));
      shown = c.Text();
    });
    const std::string written = column(k.column);
    // Text that starts no row: nothing written, the stored choice on show.
    inEditor([&](fmEditRecipe& e) {
      auto& c = e.control<vb::DataCombo>(k.name);
      EXPECT_EQ(c.Text(), shown);
      enter(e, c, Way::Tab);
      user::type("qzx");
      user::key(Qt::Key_Tab);
      EXPECT_EQ(c.Text(), shown);
    });
    EXPECT_EQ(column(k.column), written);
    // Escape in the open list, after typing or after walking the list:
    // nothing is written, now or on leaving; the stored choice is on show.
    for (const bool walk : {false, true}) {
      SCOPED_TRACE(walk ? "walked" : "typed");
      inEditor([&](fmEditRecipe& e) {
        auto& c = e.control<vb::DataCombo>(k.name);
        enter(e, c, Way::Tab);
        if (!walk) user::type(otherPrefix(c));
        user::key(Qt::Key_F4);
        ASSERT_TRUE(listOpen(c));
        if (walk) {
          listKey(c, Qt::Key_Down);
          listKey(c, Qt::Key_Down);
        }
        listKey(c, Qt::Key_Escape);
        EXPECT_FALSE(listOpen(c));
        EXPECT_EQ(c.Text(), shown);
        EXPECT_EQ(column(k.column), written);
        user::key(Qt::Key_Tab);
      });
      EXPECT_EQ(column(k.column), written);
    }
  }
}

// Fault: a new name typed as the default chef gave way to the chef on show
// when OK was clicked, so nothing was saved. The options keep the typed name:
// OK saves it, the next opening adds it as a chef and shows it; a name chosen
// from the list is saved too.
TEST_F(BoxEntry, OptionsSaveATypedNewDefaultChefAndTheNextOpeningAddsIt) {
  auto inOptions = [&](const std::function<void(vb::Form&, vb::DataCombo&)>& act) {
    fakes.modal.expectNamed("fmOption", [&](vb::Form& f) {
      activate(f);
      user::clickTab(f.control<vb::TabStrip>("tbsOptions"), 2);
      act(f, f.control<vb::DataCombo>("sscmbChef"));
      user::click(f.control<vb::CommandButton>("cmdOK"));
    });
    vb::form<fmMain>().mnuOptions.click();
    EXPECT_TRUE(fakes.modal.done());
  };
  const long chefs = count("Source");
  for (const Way way : {Way::Tab, Way::Click}) {
    SCOPED_TRACE(nameOf(way));
    const std::string name = way == Way::Tab ? "Nora Quist" : "Ole Brandt";
    inOptions([&](vb::Form& f, vb::DataCombo& c) {
      enter(f, c, way);
      user::keys("{Ctrl+A}");
      user::type(name);
    });
    EXPECT_EQ(settings::readSetting("User", "Chef"), name);
    EXPECT_EQ(gstrDefaultChef, name);
    inOptions([&](vb::Form&, vb::DataCombo& c) {
      EXPECT_EQ(c.Text(), name);
      EXPECT_EQ(c.Columns(1).Text(), name);  // its row, added by the opening
    });
    EXPECT_EQ(count("Source", "Source = '" + name + "'"), 1);
  }
  EXPECT_EQ(count("Source"), chefs + 2);
  std::string chosen;
  inOptions([&](vb::Form&, vb::DataCombo& c) {
    c.SetFocus();
    user::settle();
    user::key(Qt::Key_F4);
    ASSERT_TRUE(listOpen(c));
    listKey(c, Qt::Key_Up);  // the name before the one on show
    listKey(c, Qt::Key_Return);
    chosen = c.Text();
  });
  EXPECT_FALSE(chosen.empty());
  EXPECT_NE(chosen, "Ole Brandt");
  EXPECT_EQ(settings::readSetting("User", "Chef"), chosen);
  EXPECT_EQ(count("Source"), chefs + 2);
}

// Alt+Down or F4 on a combo opens its list; Down and Enter there choose.
void opensItsList(vb::Control& combo) {
  SCOPED_TRACE(combo.Name());
  QComboBox* c = comboOf(combo);
  ASSERT_TRUE(c);
  if (c->count() == 0 || !combo.isEnabledInTree()) return;
  for (const auto& [key, mods] : {std::pair{Qt::Key_Down, Qt::AltModifier}, std::pair{Qt::Key_F4, Qt::NoModifier}}) {
    combo.SetFocus();
    user::settle();
    user::key(key, mods);
    EXPECT_TRUE(listOpen(combo)) << "key " << key;
    if (listOpen(combo)) listKey(combo, Qt::Key_Escape);
    EXPECT_FALSE(listOpen(combo));
  }
}

void chooseNextFromList(vb::Control& combo) {
  combo.SetFocus();
  user::key(Qt::Key_F4);
  ASSERT_TRUE(listOpen(combo)) << combo.Name();
  listKey(combo, Qt::Key_Down);
  listKey(combo, Qt::Key_Return);
  EXPECT_FALSE(listOpen(combo));
}

TEST_F(BoxEntry, AltDownAndF4OpenEveryCombosList) {
  inEditor([&](fmEditRecipe& e) {
    for (vb::DataCombo* c : {&e.sscmbCategory, &e.sscmbChef, &e.sscmbServe}) opensItsList(*c);
  });
  // A row chosen from the list opened by the keyboard is written.
  std::string chosen;
  inEditor([&](fmEditRecipe& e) {
    chooseNextFromList(e.sscmbCategory);
    chosen = e.sscmbCategory.Columns(0).Text();
  });
  EXPECT_EQ(column("Category"), chosen);

  fakes.modal.expectNamed("fmOption", [&](vb::Form& f) {
    activate(f);
    auto& tabs = f.control<vb::TabStrip>("tbsOptions");
    user::clickTab(tabs, 2);
    for (const char* name : {"sscmbChef", "sscmbLang"}) opensItsList(f.control<vb::Control>(name));
    user::clickTab(tabs, 3);
    for (const char* name : {"cmbStyleRecipe", "cmbStyleRecipeList", "CmbPrinter", "cmbFont"})
      opensItsList(f.control<vb::Control>(name));
    // The recipe style chosen from the keyboard is kept.
    chooseNextFromList(f.control<vb::Control>("cmbStyleRecipe"));
    chosen = std::to_string(f.control<vb::ComboBox>("cmbStyleRecipe").ListIndex());
    user::click(f.control<vb::CommandButton>("cmdOK"));
  });
  vb::form<fmMain>().mnuOptions.click();
  EXPECT_TRUE(fakes.modal.done());
  EXPECT_EQ(settings::readSetting("Print\\Style", "Recipe"), chosen);

  gblnLanguageAsk = true;
  fakes.modal.expect<fmLang>([&](fmLang& l) {
    activate(l);
    opensItsList(l.sscmbLang);
    user::click(l.cmdOK);
  });
  fakes.modal.expect<fmEditRecipe>([&](fmEditRecipe& e) { user::click(e.cmdSaveExit); });
  vb::form<fmMain>().mnuAddRecipe.click();
  EXPECT_TRUE(fakes.modal.done());
}

// The language dialog opens on its combo: typing replaces the language on
// show and the row it starts is the new recipe's language.
TEST_F(BoxEntry, TheLanguageTypedIntoTheOpeningLanguageDialogIsTheNewRecipes) {
  long expected = 0;
  const long language = newRecipeLanguage(Way::Opening, [&] {
    auto& combo = vb::test::inputForm()->control<vb::DataCombo>("sscmbLang");
    const std::string prefix = otherPrefix(combo);
    ASSERT_FALSE(prefix.empty());
    expected = vb::CLng(combo.list().cell(firstRowStarting(combo, prefix), 0));
    user::type(prefix);
  });
  EXPECT_EQ(language, expected);
}

#endif

}  // namespace
