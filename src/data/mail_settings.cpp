/*
 * Tests only that the four mail settings are filled in; no server is contacted and no value is
 * tried out.
 */
#include "data/mail_settings.h"

#include "data/app_title.h"
#include "data/globals.h"
#include "data/texts.h"
#include "platform/forms/msgbox.h"

bool fctCheckEmailSettings() {
  if (!gstrPOPServer.empty() && !gstrSmtpServer.empty() && !gstrMailUser.empty() && !gstrMailPassword.empty())
    return true;
  vb::MsgBox(fctGetText(1373) + "\r" + fctGetText(1374), vb::vbExclamation, AppTitle);
  return false;
}
