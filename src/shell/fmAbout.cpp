/*
 * Fills the about box on load from numbered texts, the clock and the splash's icon, then answers
 * its few clicks. The system information button searches the PATH and starts what it finds; the
 * link opens the home page. The mouse pointer is shared by the whole program, so handlers that
 * change it also have to put it back.
 */
#include "shell/fmAbout.h"

#include <cstdlib>
#include <unistd.h>

#include <filesystem>

#include "data/app_title.h"
#include "data/texts.h"
#include "data/window_services.h"
#include "platform/vb/strings.h"
#include "shell/clock_texts.h"
#include "shell/fmSplash.h"
#include "shell/version.h"
#include "shell/web_sites.h"

namespace {

constexpr const char* CrLf = "\r\n";

// The icon of the splash, which reading loads; a splash loaded only for
// that is released again.
vb::Picture splashIcon() {
  const bool wasLoaded = vb::isLoaded<fmSplash>();
  vb::Picture icon = vb::form<fmSplash>().Icon();
  if (!wasLoaded) vb::release<fmSplash>();
  return icon;
}

}  // namespace

void fmAbout::Form_Load() {
  subCenterForm(*this);
  imgLogo.setPicture(splashIcon());
  for (vb::Label* l : {&lblTitle, &lblVersion, &lbAddress, &lbCopyright, &lblDisclaimer, &lbURL}) l->setBackStyle(0);
  setCaption(fctGetText(1170));
  cmdOK.setCaption(fctGetText(1068));
  cmdSysInfo.setCaption(fctGetText(1067) + "...");
  lblVersion.setCaption(fctGetText(1053) + " " + fctVersionText());
  lblTitle.setCaption(vb::App.Title());
  std::string address;
  for (long n : {1097, 1098, 1099, 1100, 1101, 1103}) address += fctGetText(n) + CrLf;
  lbAddress.setCaption(address);
  // The year is put in at run time: with the clock in 2031, "1999" in the text becomes "2031".
  lbCopyright.setCaption(vb::Replace(fctGetText(TextCopyright), "1999", std::to_string(fctYearOf(vb::services().clock->now()))));
  lblDisclaimer.setCaption(fctGetText(2105) + CrLf + CrLf + fctGetText(2103) + fctGetText(2104));
  lbURL.setCaption(fctGetText(TextWebSiteLink));
  setHelpContextID(50);
  // Ends the hourglass that fmMain::mnuHelpAbout_Click sets before showing this box.
  vb::Screen.setMousePointer(vb::vbDefault);
}

void fmAbout::cmdOK_Click() { Unload(); }

void fmAbout::Form_Unload(int& Cancel) {
  (void)Cancel;
  vb::release<fmAbout>();
}

void fmAbout::cmdSysInfo_Click() { StartSysInfo(); }

void fmAbout::StartSysInfo() {
  const std::string tool = fctFindSystemInfoTool();
  // One message serves both cases: no tool found, or a tool that would not start.
  if (tool.empty() || !vb::startProcess(tool))
    vb::MsgBox(fctGetText(1144), vb::vbExclamation + vb::vbOKOnly, AppTitle);
}

void fmAbout::lbURL_Click() {
  vb::Screen.setMousePointer(vb::vbHourglass);
  subShowWebPage(*this, WebHomePage);
  vb::Screen.setMousePointer(vb::vbDefault);
}

void fmAbout::lbURL_MouseMove(int, int, double, double) { vb::Screen.setMousePointer(vb::vbCustom); }

// Undoes the link's custom pointer once the mouse is over the bare form.
void fmAbout::Form_MouseMove(int, int, double, double) { vb::Screen.setMousePointer(vb::vbDefault); }

std::string fctFindSystemInfoTool() {
  const char* path = std::getenv("PATH");
  if (!path) return "";
  // The order of tools outranks the order of folders: with PATH "/a:/b", hardinfo in /a and
  // hardinfo2 in /b, the answer is /b/hardinfo2.
  for (const char* tool : {"hardinfo2", "hardinfo", "kinfocenter"}) {
    for (const std::string& folder : vb::Split(path, ":")) {
      if (folder.empty()) continue;
      const std::filesystem::path candidate = std::filesystem::path(folder) / tool;
      std::error_code ec;
      // access also succeeds on a folder that may be entered, so the regular file test is needed
      // too.
      if (::access(candidate.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
    }
  }
  return "";
}
