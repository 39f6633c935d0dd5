#include "shell/web_sites.h"

#include "data/globals.h"
#include "platform/system/help_viewer.h"

std::string fctWebAddress(const std::string& page) {
  return "file://" + gstrProgramPath + sys::HelpFolderName + "/" + page;
}
