/*
 * Mails one recipe through the SEE engine. The recipe text goes into a time-stamped file, which is
 * attached together with the recipe's picture, if it has one. The steps share the channel
 * glngSeeChannel and depend on their order: attach, check the sender, connect, build the mail,
 * send. Each return passes through one closing step that ends the session and deletes the file.
 */
#include "exchange/submission.h"

#include <filesystem>
#include <fstream>

#include "data/globals.h"
#include "data/recipe_text.h"
#include "data/texts.h"
#include "exchange/exchange_state.h"
#include "exchange/mail_engine.h"
#include "exchange/mail_status.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/runtime.h"
#include "platform/vb/datetime.h"
#include "platform/vb/format.h"

namespace {

const char* const CrLf = "\r\n";

}  // namespace

// In VB formats nn means minutes, since mm is the month. Two stamps taken within the same second
// are equal.
std::string fctTimeStamp() { return vb::Format(vb::Now(), "ddmmyy") + vb::Format(vb::Now(), "hhnnss"); }

bool fctSubmitRecipeByEmail(long& code, const std::string& recipeName, const std::string& name,
                            const std::string& address, const std::string& city, const std::string& country) {
  vb::Screen.setMousePointer(vb::vbHourglass);
  bool result = false;
  const std::string file = gstrProgramPath + OutboxFolder + fctTimeStamp() + ".txr";
  const std::string sender = "<" + gstrSenderEmail + ">";
  // Every way out goes through here: the file goes, the engine is released.
  auto finish = [&] {
    seeClose(glngSeeChannel);
    seeRelease();
    std::error_code ec;
    // The error_code form does not throw, so leaving before the file was written is no problem
    // here.
    std::filesystem::remove(file, ec);
    vb::Screen.setMousePointer(vb::vbDefault);
    // Captured by reference: the answer stays false until the send has succeeded.
    return result;
  };
  auto failed = [&](long rc) {
    subShowEmailError(nullptr, rc);
    return finish();
  };

  seeAttach(1, 0);
  subShowEngineVersion();
  if (long rc = seeVerifyFormat(sender); rc < 0) return failed(rc);
  seeStringParam(glngSeeChannel, SEE_LOG_FILE, "mailer.log");
  subSetMailStatus(fctGetText(1198));
  if (long rc = seeSmtpConnect(glngSeeChannel, gstrSmtpServer, sender, ""); rc < 0) return failed(rc);
  subSetMailStatus(fctGetText(1199));
  subSetMailStatus(fctGetText(1201));

  const std::string subject = fctGetText(1372) + name + " - " + country + " (" + std::to_string(code) + ")";
  const std::string body = name + CrLf + address + CrLf + city + CrLf + country + CrLf + gstrSenderEmail + CrLf + CrLf +
                           std::to_string(code) + CrLf + recipeName + CrLf;
  // Emptied before the text is made, so that a path left by an earlier recipe is not attached to
  // this one.
  gstrTextPicturePath.clear();
  const std::string text = fctRecipeToText(code);
  {
    // Binary mode keeps CR LF as written, and the block closes the file before the engine reads
    // it.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text << CrLf;
    if (!out.flush()) return finish();
  }
  // The engine takes several attachments as one comma-separated list; without a picture the list
  // is the text file alone.
  const std::string attachments = file + (gstrTextPicturePath.empty() ? "" : "," + gstrTextPicturePath);
  if (long rc = seeIntegerParam(glngSeeChannel, SEE_SEND_READY, 1); rc < 0) return failed(rc);
  if (long rc = seeSendEmail(glngSeeChannel, "<" + SubmissionAddress + ">", "", "", subject, body, attachments); rc < 0)
    return failed(rc);
  result = true;
  return finish();
}
