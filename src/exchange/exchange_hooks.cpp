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

struct Installer {
  Installer() {
    OtherWindowHooks& hooks = otherWindowHooks();
    hooks.showGetEmail = [](vb::Form& owner) { vb::form<fmGetEmail>().Show(vb::vbModal, &owner); };
    hooks.importInbox = [] { subInboxTick(vb::isLoaded<fmMain>() ? &vb::form<fmMain>().Timer1 : nullptr); };
    recipeWindowLinks().showMailer = [] { vb::form<fmMailer>().Show(vb::vbModal); };
    recipeWindowLinks().showSubmit = [] { vb::form<fmSubmit>().Show(vb::vbModal); };
  }
};
Installer gInstaller;

}  // namespace

// Referenced by the link options of the library, so that every program
// linking it keeps this file and its installer.
extern "C" void cookvault_exchange_hooks_anchor() {}
