// The shell and the recipe window reach the exchange windows and the inbox
// import through these hooks, installed as soon as the program links them.
#include "browser/recipe_window_links.h"
#include "exchange/fmGetEmail.h"
#include "exchange/fmMailer.h"
#include "exchange/fmSubmit.h"
#include "exchange/inbox_poll.h"
#include "shell/fmMain.h"
#include "shell/other_window_hooks.h"

namespace {

// The hooks are one object for all later subsystems: the entries that are
// not the exchange's go on to the hooks installed before.
class ExchangeHooks final : public OtherWindowHooks {
 public:
  void install() {
    OtherWindowHooks& current = otherWindowHooks();
    if (&current != this) previous_ = &current;
    setOtherWindowHooks(this);
  }
  void showCategoryList(vb::Form* owner) override { previous_->showCategoryList(owner); }
  void showUnitList(vb::Form* owner) override { previous_->showUnitList(owner); }
  void showPortionUnitList(vb::Form* owner) override { previous_->showPortionUnitList(owner); }
  void showChefList(vb::Form* owner) override { previous_->showChefList(owner); }
  void showPreview(vb::Form& owner) override { previous_->showPreview(owner); }
  void showGetEmail(vb::Form& owner) override { vb::form<fmGetEmail>().Show(vb::vbModal, &owner); }
  void importInbox() override {
    subInboxTick(vb::isLoaded<fmMain>() ? &vb::form<fmMain>().Timer1 : nullptr);
  }

 private:
  OtherWindowHooks* previous_ = nullptr;
};

ExchangeHooks gHooks;

struct Installer {
  Installer() {
    gHooks.install();
    recipeWindowLinks().showMailer = [] { vb::form<fmMailer>().Show(vb::vbModal); };
    recipeWindowLinks().showSubmit = [] { vb::form<fmSubmit>().Show(vb::vbModal); };
  }
};
Installer gInstaller;

}  // namespace

// Referenced by the link options of the library, so that every program
// linking it keeps this file and its installer.
extern "C" void cookvault_exchange_hooks_anchor() {}
