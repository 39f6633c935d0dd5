#include "shell/startup.h"

#include <filesystem>

#include "platform/forms/forms.h"
#include "platform/system/user_locale.h"
#include "platform/vb/typed_number.h"
#include "shell/fmMain.h"
#include "shell/resources.h"
#include "shell/version.h"

bool fctStartProgram(const std::string& argument) {
  vb::AppInfo& app = *vb::services().app;
  const ProgramVersion v = fctProgramVersion();
  app.Title = "Cookvault";
  app.Major = v.major;
  app.Minor = v.minor;
  app.Revision = v.revision;
  // The command line names a file relative to where the program was started.
  std::error_code ignored;
  app.Command = argument.empty() ? "" : std::filesystem::absolute(argument, ignored).lexically_normal().string();
  vb::setResourceFolder(fctResourceFolder());
  // Typed numbers read "1,500" as the user's locale does.
  vb::setTypedDecimalMark(sys::userDecimalMark());
  try {
    vb::form<fmMain>();
  } catch (const vb::EndRequest&) {
    return false;
  } catch (const std::exception& e) {
    // Reported as any handler's error; the program goes on if its window stands.
    vb::reportHandlerError(e);
  }
  return !vb::ended() && vb::isLoaded<fmMain>();
}
