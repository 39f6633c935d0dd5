/*
 * Passes requests from other windows on to the main window, looking it up anew on each call so
 * that no pointer to it is kept. While it is not loaded, menu, options and web requests do
 * nothing, whereas preview and e-mail requests go to a hook that gets the calling form. The status
 * text goes through its own hook without that check.
 */
#include "browser/main_window_access.h"

#include "data/texts.h"
#include "data/window_hooks.h"
#include "platform/vb/onerror.h"
#include "shell/fmMain.h"
#include "shell/other_window_hooks.h"
#include "shell/version.h"

namespace browser {

namespace {
fmMain* mainWindow() { return vb::isLoaded<fmMain>() ? &vb::form<fmMain>() : nullptr; }
}  // namespace

void subSetStatusText(const std::string& text) { windowHooks().setStatusText(text); }

void subSetMenuEnabled(const std::string& menuItem, bool enabled) {
  // An error while finding or changing the menu item is passed over and does not reach the caller.
  if (fmMain* m = mainWindow()) vb::resumeNext([&] { m->control<vb::Menu>(menuItem).setEnabled(enabled); });
}

void subSetMenuCaption(const std::string& menuItem, const std::string& caption) {
  if (fmMain* m = mainWindow()) vb::resumeNext([&] { m->control<vb::Menu>(menuItem).setCaption(caption); });
}

void subShowPreview(vb::Form& caller) {
  if (fmMain* m = mainWindow())
    m->subShowPreview();
  else
    runHook(otherWindowHooks().showPreview, caller);
}

void subShowOptions() {
  if (fmMain* m = mainWindow()) m->mnuShowOption_Click();
}

void subShowGetEmail(vb::Form& caller) {
  if (fmMain* m = mainWindow())
    m->subShowGetEmailForm();
  else
    runHook(otherWindowHooks().showGetEmail, caller);
}

void subShowWebHome() {
  if (fmMain* m = mainWindow()) m->mnuWebCVHome_Click();
}

std::string fctVersionStatusText() { return fctGetText(1209) + fctGetText(1070) + " " + fctVersionText(); }

}  // namespace browser
