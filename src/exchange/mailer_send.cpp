// The mailer's Send button: connect, check the recipients, then one text
// mail per basket recipe or one exchange mail with the export database.
#include "data/globals.h"
#include "data/photo_files.h"
#include "data/recipe_text.h"
#include "data/texts.h"
#include "exchange/exchange_state.h"
#include "exchange/export_file_name.h"
#include "exchange/fmMailer.h"
#include "exchange/mail_engine.h"
#include "exchange/mail_status.h"
#include "platform/jet/constants.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace {

const char* const CrLf = "\r\n";

void setPointer(int pointer) { vb::Screen.setMousePointer(pointer); }

std::string withoutNul(std::string text) {
  std::erase(text, '\0');
  return text;
}

}  // namespace

// Drops every space, then wraps each part between commas: "a@b, c@d" gives "<a@b>,<c@d>". An empty
// part is kept as "<>", so "a@b," ends in ",<>" and the engine's format check gets to see it.
std::string fctFormatAddressList(const std::string& list) {
  const std::string l = vb::Replace(list, " ", "");
  std::string result;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = l.find(',', start);
    // start is 0 only for the first part, since later it is at least 1; that is how the joining
    // comma is left out once.
    result += (start ? "," : "") + std::string("<") + l.substr(start, comma == std::string::npos ? std::string::npos : comma - start) + ">";
    if (comma == std::string::npos) return result;
    start = comma + 1;
  }
}

std::string fctSeparatorLine() { return std::string(71, '_') + CrLf + fctGetText(1206); }

// The engine's text must be written first: subAppendMailFailed adds to the current status, and
// subShowEmailError would overwrite what was added.
void fmMailer::subReportEngineError(long code) {
  subShowEmailError(this, code);
  subAppendMailFailed();
  setPointer(vb::vbDefault);
}

// The button stays disabled while the mails go out, so a second click cannot start another send.
// Both steps report their own failures, so a false result only restores the pointer and the button
// here.
void fmMailer::cmdSend_Click() {
  cmdSend.setEnabled(false);
  setPointer(vb::vbHourglass);
  const bool sent = fctSmtpConnect() && subSendRecipes();
  setPointer(vb::vbDefault);
  cmdSend.setEnabled(true);
  if (!sent) return;
  vb::MsgBox(fctGetText(1208), vb::vbInformation);
  subSetMailStatus(fctGetText(1208));
}

bool fmMailer::fctSendsPictures() const { return chkPicture.Value() == vb::vbChecked; }

bool fmMailer::fctSmtpConnect() {
  // The brackets are part of the address form the engine takes. The empty check below must test
  // gstrSenderEmail itself, because this string holds at least "<>".
  const std::string sender = "<" + gstrSenderEmail + ">";
  if (gstrSmtpServer.empty()) {
    subSetMailStatus(fctGetText(1196));
    return false;
  }
  if (gstrSenderEmail.empty()) {
    subSetMailStatus(fctGetText(1197));
    return false;
  }
  // Only a negative code is an error; zero and above go on.
  if (long rc = seeVerifyFormat(sender); rc < 0) {
    subShowEmailError(this, rc);
    setPointer(vb::vbDefault);
    return false;
  }
  seeStringParam(glngSeeChannel, SEE_LOG_FILE, "mailer.log");
  subSetMailStatus(fctGetText(1198));
  if (long rc = seeSmtpConnect(glngSeeChannel, gstrSmtpServer, sender, ""); rc < 0) {
    subReportEngineError(rc);
    return false;
  }
  subSetMailStatus(fctGetText(1199));
  return true;
}

bool fmMailer::subSendRecipes() {
  if (eTo.Text().empty()) {
    subSetMailStatus(fctGetText(1200));
    return false;
  }
  // Formatted once here; the text mails and the exchange mail both use this checked list.
  const std::string recipients = fctFormatAddressList(vb::Trim(eTo.Text()));
  if (long rc = seeVerifyFormat(recipients); rc < 0) {
    subReportEngineError(rc);
    return false;
  }
  subSetMailStatus(fctGetText(1201));
  // A failed text mail returns at once, before the exchange mail is considered.
  if (optSendAs(0).Value() && !fctSendTextMails(recipients)) return false;
  if (optSendAs(1).Value() && !fctSendExchangeMail(recipients)) return false;
  return true;
}

// Sends one mail per selected recipe, in name order. The first failure ends the loop: mails
// already accepted by the engine stay sent, and the recipes after it are not tried.
bool fmMailer::fctSendTextMails(const std::string& recipients) {
  jet::Recordset basket =
      gdbRecipes.OpenRecordset("SELECT * FROM Recipe WHERE Selected = Yes ORDER BY Recipe.Name", jet::dbOpenDynaset);
  for (; !basket.Eof(); basket.MoveNext()) {
    const long code = vb::CLng(basket.Fields("Code").Value());
    const std::string body = withoutNul(eMessage.Text() + CrLf + CrLf + fctRecipeToText(code) + fctSeparatorLine());
    const vb::Variant picture = basket.Fields("Picture").Value();
    // The Null test comes first, so vb::CStr is reached only with a real picture name. An empty
    // string means a mail without attachment.
    const std::string attachment =
        picture.isNull() || !fctSendsPictures() ? std::string() : fctPhotoToSend(vb::CStr(picture));
    const std::string subject = "Cookvault Software: " + vb::CStr(basket.Fields("Name").Value());
    // Asked again for each recipe, since every pass of the loop is a send of its own.
    if (long rc = seeIntegerParam(glngSeeChannel, SEE_SEND_READY, 1); rc < 0) {
      subReportEngineError(rc);
      return false;
    }
    if (long rc = seeSendEmail(glngSeeChannel, recipients, "", "", subject, body, attachment); rc < 0) {
      subReportEngineError(rc);
      return false;
    }
  }
  basket.Close();
  return true;
}

bool fmMailer::fctSendExchangeMail(const std::string& recipients) {
  // The name must be set before fctExportPath is called, which builds the path from it. That path
  // starts the attachment list, and CreateExportDB then appends "," and a path for each picture.
  mExport.mstrExportFileName = fctMakeExportFileName();
  mExport.mstrAttachments = mExport.fctExportPath();
  // The export only ever sets this flag, so a failure left from an earlier mail would make this
  // one fail too.
  mExport.mblnExportError = false;
  mExport.mblnWithPictures = fctSendsPictures();
  mExport.CreateExportDB();
  // CreateExportDB throws nothing for a failed copy; this flag is the only sign that the file is
  // incomplete and must not be mailed.
  if (mExport.mblnExportError) {
    vb::MsgBox(fctGetText(1202), vb::vbInformation, MailBoxTitle);
    return false;
  }
  if (long rc = seeIntegerParam(glngSeeChannel, SEE_SEND_READY, 1); rc < 0) {
    subReportEngineError(rc);
    return false;
  }
  const std::string body = eMessage.Text() + CrLf + CrLf + fctGetText(2400) + fctGetText(2401) + CrLf + CrLf + "1. " +
                           fctGetText(2402) + CrLf + "a) " + fctGetText(2403) + CrLf + "b) " + fctGetText(2404) + CrLf +
                           CrLf + "2. " + fctGetText(2405) + fctGetText(2406) + CrLf + fctSeparatorLine();
  // The attachment list is read only now, after the export has added the pictures to it.
  if (long rc = seeSendEmail(glngSeeChannel, recipients, "", "", eSubject.Caption(), body, mExport.mstrAttachments);
      rc < 0) {
    subReportEngineError(rc);
    return false;
  }
  return true;
}
