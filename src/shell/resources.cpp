/*
 * Picks the folder that the program's pictures are loaded from.
 */
#include "shell/resources.h"

#include <filesystem>

#include "platform/settings/settings_file.h"

std::string fctResourceFolder() {
  const std::string installed = settings::defaultProgramFolder() + "resources/";
  std::error_code ec;
  // The icon alone stands for the whole set; with the error code, a failed lookup means not
  // installed instead of throwing.
  if (std::filesystem::is_regular_file(installed + ProgramIconFile, ec)) return installed;
  return COOKVAULT_SHELL_RESOURCES "/";
}
