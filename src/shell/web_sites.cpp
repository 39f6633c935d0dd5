/*
 * Builds file addresses for pages in the help folder and shows them, falling back step by step.
 */
#include "shell/web_sites.h"

#include "data/globals.h"
#include "data/texts.h"
#include "data/window_services.h"
#include "platform/forms/forms.h"
#include "platform/system/help_viewer.h"

namespace {
// No browser and no such page in the help folder.
constexpr long TextWebPageNotShown = 9104;
}  // namespace

std::string fctWebAddress(const std::string& page) {
  return "file://" + gstrProgramPath + sys::HelpFolderName + "/" + page;
}

void subShowWebPage(vb::Form& form, const std::string& page) {
  // Each step runs only if the one before reported failure; the final message includes the
  // address, so the user can see which page was meant.
  if (fctOpenURL(form, fctWebAddress(page))) return;
  if (vb::showHelpPage(page)) return;
  vb::MsgBox(fctGetText(TextWebPageNotShown) + "\n" + fctWebAddress(page), vb::vbExclamation);
}
