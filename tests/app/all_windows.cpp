/*
 * Walks the program's windows for tests. visit() opens an entry of windows() from the main window;
 * a modal form then arrives in Surroundings::run(), which matches its name against what expect()
 * stored and runs the check once. So expect() has to come before the opening click. Modeless
 * windows skip that path and are looked up among the loaded forms. The fixture prepares mailbox,
 * basket and shopping list before the walk, and the pointer receiveBox lets the opener of the
 * receive window refill the mailbox.
 */
#include "all_windows.h"

#ifdef COOKVAULT_ALL_WINDOWS

#include "data/globals.h"
#include "data/settings.h"
#include "platform/mail/mime.h"
#include "platform/vb/convert.h"
#include "browser/fmRecipe2.h"
#include "editor/fmEditRecipe.h"
#include "shell/fmMain.h"
#include "user_input.h"

namespace allwindows {

// A negative Index() marks a control outside arrays, so index 0 still gets its "(0)". A null
// control gives "-".
std::string nameOf(const vb::Control* c) {
  if (!c) return "-";
  return c->Index() >= 0 ? c->Name() + "(" + std::to_string(c->Index()) + ")" : c->Name();
}

Surroundings::Surroundings() {
  // Starts from a copy of the current services, so those other than the three replaced here keep
  // working. The destructor puts the previous set back.
  vb::Services s = vb::services();
  s.modal = this, s.msgbox = this, s.files = this;
  previous_ = vb::installServices(s);
}

Surroundings::~Surroundings() { vb::installServices(previous_); }

void Surroundings::expect(const std::string& form, std::function<void(vb::Form&)> check, const char* via,
                          std::function<void(vb::Form&)> inVia) {
  form_ = form, check_ = std::move(check), via_ = via ? via : "", inVia_ = std::move(inVia);
}

// Handles three cases: the expected form, the form on the way to it, and a form nobody asked for,
// which is noted in `opened`. Opening from inVia re-enters this method for the inner window before
// the outer one is unloaded.
void Surroundings::run(vb::Form& f) {
  if (check_ && f.Name() == form_) {
    auto check = std::move(check_);
    // Emptied before the check runs, because checked() reads an empty check_ as done and a
    // moved-from function need not be empty. A second form of that name opened by the check then
    // doesn't run it again.
    check_ = nullptr;
    check(f);
  } else if (check_ && f.Name() == via_ && inVia_) {
    auto inVia = std::move(inVia_);
    inVia(f);
  } else {
    opened.push_back(f.Name());
  }
  // The check may have closed the form itself.
  if (f.loaded()) f.Unload();
}

int Surroundings::show(const std::string&, int style, const std::string&) {
  // The low three bits hold the button set; icon and default-button flags are masked off.
  switch (style & 7) {
    case vb::vbYesNo: return vb::vbNo;
    case vb::vbOKOnly: return vb::vbOK;
    default: return vb::vbCancel;
  }
}

namespace {

// The receive window stays only while the mailbox holds an exchange mail:
// each opening puts one back after a download took it.
FakeMailServer* receiveBox = nullptr;
std::string exchangeMail() {
  return mail::buildMessage({"friend@home.test", {"cook@home.test"}, "cookvault-exchange [1]", "-", {}});
}
void fillReceiveBox() {
  if (receiveBox && receiveBox->mailboxNow().empty()) receiveBox->mailbox = {exchangeMail()};
}

void showShopPanel(fmMain& m) {
  if (!gblnShopPanel) m.mnuShoppingList.click();
}

}  // namespace

const std::vector<Window>& windows() {
  // The order matters. fmRecipe2 has an empty opener, so it must already be open when the walk
  // starts, and later openers click its shopping toolbar. fmEdit and fmShopList share an opener;
  // the former goes on through `via`.
  static const std::vector<Window> list = {
      {"fmRecipe2", [](fmMain&) {}, nullptr, nullptr, true},
      {"fmSearch", [](fmMain& m) { m.mnuSearch.click(); }, nullptr, nullptr, true},
      {"fmCat", [](fmMain& m) { m.mnuCategoryList.click(); }},
      {"fmUnit", [](fmMain& m) { m.mnuUnitList.click(); }},
      {"fmPort", [](fmMain& m) { m.mnuServings.click(); }},
      {"fmChef", [](fmMain& m) { m.mnuChef.click(); }},
      {"fmOption", [](fmMain& m) { m.mnuOptions.click(); }},
      {"fmAbout", [](fmMain& m) { m.mnuHelpAbout.click(); }},
      {"fmMailer", [](fmMain& m) { m.mnuSendEmail.click(); }},
      {"fmGetEmail", [](fmMain& m) { fillReceiveBox(), m.mnuGetEmail.click(); }},
      {"fmSubmit", [](fmMain& m) { m.mnuSubmitRecipe.click(); }},
      {"fmProcess", [](fmMain& m) { m.mnuPreview.click(); }},
      {"fmLang", [](fmMain& m) { gblnLanguageAsk = true; m.mnuAddRecipe.click(); gblnLanguageAsk = false; }},
      {"fmShopList", [](fmMain& m) { showShopPanel(m), vb::form<fmRecipe2>().tlbarShop.clickButton("ShopList"); }},
      {"fmEdit", [](fmMain& m) { showShopPanel(m), vb::form<fmRecipe2>().tlbarShop.clickButton("ShopList"); },
       "fmShopList", [](vb::Form& lists) { lists.control<vb::CommandButton>("cmdAdd").click(); }},
      {"fmShop", [](fmMain& m) { showShopPanel(m), vb::form<fmRecipe2>().tlbarShop.clickButton("ShowShop"); }},
      {"fmEditRecipe", [](fmMain& m) { m.mnuModifyRecipe.click(); }},
      {"fmPicture", [](fmMain& m) { m.mnuModifyRecipe.click(); }, "fmEditRecipe",
       [](vb::Form& e) {
         user::clickTab(static_cast<fmEditRecipe&>(e).tabDetails, 4);
         static_cast<fmEditRecipe&>(e).cmdPictureName.click();
       }},
      {"fmUSDANutrient", [](fmMain& m) { m.mnuModifyRecipe.click(); }, "fmEditRecipe",
       [](vb::Form& f) {
         auto& e = static_cast<fmEditRecipe&>(f);
         user::clickTab(e.tabDetails, 5);
         user::clickToolbarButton(e.tlbarItemNut, "LinkUsda");
       }},
      // Last: it closes the recipe window.
      {"fmDirec", [](fmMain& m) { m.mnudbOpen.click(); }},
  };
  return list;
}

void eachPage(vb::Form& f, const std::function<void(const std::string& strip, int page)>& onPage) {
  // The shown strips are collected before the first click, so a strip that appears only after a
  // tab is chosen is not walked.
  std::vector<vb::TabStrip*> strips;
  for (vb::Control* c : f.Controls())
    if (auto* s = dynamic_cast<vb::TabStrip*>(c); s && s->isShown()) strips.push_back(s);
  if (strips.empty()) onPage("", 0);
  for (vb::TabStrip* s : strips)
    for (int i = 1; i <= s->TabsCount(); ++i) {
      user::clickTab(*s, i);
      onPage(s->Name(), i);
    }
}

void AllWindows::SetUp() {
  // The mailbox is filled and the settings are written before startProgram(), so the start finds
  // the test servers' addresses. The basket and the Shop row come after it, as the insert needs
  // the open database.
  AppFlow::SetUp();
  // A mailbox with an exchange mail for the receive window, a recipe in
  // the basket to send, a shopping list to show.
  receiveBox = &pop;
  fillReceiveBox();
  writeSettings("[Email]\nPOP=" + pop.address() + "\nSmtp=" + smtp.address() + "\nUserName=cook\nPassword=" +
                vb::CStr(fctEncodeValue("secret")) + "\nSenderEmail=cook@home.test\n");
  ASSERT_TRUE(startProgram());
  fillBasket(1);
  gdbRecipes.Execute("INSERT INTO Shop (Code, Name) VALUES (11, 'Weekend')");
}

void AllWindows::TearDown() {
  // The mail server is a member of the fixture, so the file-wide pointer must not outlive it. The
  // two globals are reset because a test or the fmLang opener may have changed them.
  receiveBox = nullptr;
  glngUILanguage = 1;
  gblnLanguageAsk = false;
  AppFlow::TearDown();
}

void AllWindows::visit(const Window& w, Surroundings& around, const std::function<void(vb::Form&)>& check) {
  fmMain& m = vb::form<fmMain>();
  user::activate(m);
  // A modeless window doesn't pass through the modal runner, so it is searched by name and must be
  // visible; it stays open after the check.
  if (w.modeless) {
    w.open(m);
    vb::Form* f = nullptr;
    for (vb::Form* loaded : vb::loadedForms())
      if (loaded->Name() == w.form) f = loaded;
    ASSERT_TRUE(f && f->Visible());
    check(*f);
    return;
  }
  around.expect(w.form, check, w.via, w.inVia);
  w.open(m);
  // A modal opening click returns after run() has finished, so a check still pending here means
  // the window never arrived.
  ASSERT_TRUE(around.checked()) << w.form << " did not come";
}

void AllWindows::visitAll(const std::function<void(vb::Form&)>& check) {
  Surroundings around;
  for (const Window& w : windows()) {
    SCOPED_TRACE(w.form);
    visit(w, around, check);
    // A fatal assertion inside visit() leaves only visit(), so the walk has to stop itself here.
    if (HasFatalFailure()) return;
    closeToolWindow(w);
  }
}

void AllWindows::closeToolWindow(const Window& w) {
  // Modal windows were already unloaded by run(), and fmRecipe2 must stay for the entries that use
  // it.
  if (!w.modeless || std::string(w.form) == "fmRecipe2") return;
  for (vb::Form* loaded : vb::loadedForms())
    if (loaded->Name() == w.form) loaded->Unload();
}

}  // namespace allwindows

#endif
