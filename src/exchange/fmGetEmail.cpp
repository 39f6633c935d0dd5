/*
 * Runs one POP3 session for the life of the window. Loading attaches the mail engine, the first
 * activation connects and lists the exchange mails, and the download button fetches, remembers and
 * deletes them one by one. The key from mailKey links the steps: a key already remembered means
 * the mail is only deleted, so a lost deletion does not bring it in twice. Deletions count only
 * once the session closes well, and unloading closes the session and releases the engine on every
 * path.
 */
#include "exchange/fmGetEmail.h"

#include <cmath>
#include <limits>
#include <vector>

#include "data/globals.h"
#include "data/texts.h"
#include "data/window_services.h"
#include "exchange/exchange_state.h"
#include "exchange/mail_engine.h"
#include "exchange/mail_status.h"
#include "exchange/taken_mail.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace {

// The whole header: servers put their trace lines above the subject.
constexpr long WholeHeader = std::numeric_limits<long>::max();
constexpr long FieldSize = 255;
const char* const CrLf = "\r\n";

// A number as VB's Str writes it: a blank before a positive one.
std::string signedText(long n) { return (n >= 0 ? " " : "") + std::to_string(n); }

// The header line with `label`, trimmed and cut at its line end; "" and
// false when the engine did not find it.
bool extract(const std::string& header, const std::string& label, std::string& text) {
  // The text keeps its label, so callers that show it cut the label off themselves. Without a line
  // end, find gives npos and substr takes the whole field.
  std::string field;
  const long found = seeExtractText(header, label, field, FieldSize);
  text = vb::Trim(field.substr(0, field.find(CrLf)));
  return found > 0;
}

void setPointer(int pointer) { vb::Screen.setMousePointer(pointer); }

std::string mailAccount() { return gstrMailUser + "@" + gstrPOPServer; }

// The key under which message n is remembered once taken ("" when it has
// none); negative when the server's ids cannot be read.
long mailKey(long n, const std::string& header, std::string& key) {
  std::string uid;
  // The key is built even when reading the id failed, so callers must look at the returned code
  // before relying on it.
  const long code = seeGetEmailUid(glngSeeChannel, n, uid);
  key = fctTakenMailKey(mailAccount(), uid, header);
  return code;
}

}  // namespace

void fmGetEmail::Form_Load() {
  subCenterForm(*this);
  setHelpContextID(40);
  cmdHelp.setHelpContextID(40);
  setCaption(fctGetText(1114));
  cmdGoDownload.setEnabled(false);
  cmdGoDownload.setCaption(fctGetText(1115));
  cmdCancel.setCaption(fctGetText(1064));
  cmdHelp.setCaption(fctGetText(1031));
  // The 600 leaves room for the fixed first column of 400 and some margin. At the designed width
  // of 9120, w is 8520 and the other columns get 1278, 2982 and 3834.
  const double w = std::round(lvEmail.Width() - 600);
  lvEmail.addColumnHeader("I", 400, vb::lvwColumnLeft);
  lvEmail.addColumnHeader(fctGetText(2019), w * 0.15, vb::lvwColumnCenter);
  lvEmail.addColumnHeader(fctGetText(2020), w * 0.35, vb::lvwColumnLeft);
  lvEmail.addColumnHeader(fctGetText(1184), w * 0.45, vb::lvwColumnLeft);
  // Paired with seeRelease in subPop3Close, which Form_Unload calls.
  seeAttach(1, 0);
  subShowEngineVersion();
}

void fmGetEmail::Form_Activate() {
  // Connect and list once, when the window first shows.
  if (mblnActivated) return;
  // Set before the work starts, so that another Activate arriving during the connection or a
  // message box returns at once.
  mblnActivated = true;
  Refresh();
  if (!fctPop3Connect()) {
    setPointer(vb::vbDefault);
    // The status panel empties when the window closes: the reason goes
    // into the box.
    vb::MsgBox(fctGetText(1153) + CrLf + CrLf + fctEmailErrorText(mlngError), vb::vbExclamation, MailBoxTitle);
    subClose();
    return;
  }
  // False means there is nothing to download or the count failed; the user has already been told
  // in a message box.
  if (!subListExchangeMail()) subClose();
}

bool fmGetEmail::fctPop3Connect() {
  setPointer(vb::vbHourglass);
  seeStringParam(glngSeeChannel, SEE_LOG_FILE, "STATUS.log");
  subSetMailStatus(fctGetText(2260) + "...");
  const long code = seePop3Connect(glngSeeChannel, gstrPOPServer, gstrMailUser, gstrMailPassword);
  if (code < 0) {
    // Kept for the message box in Form_Activate, since this function only reports success or
    // failure.
    mlngError = code;
    subShowEmailError(this, code);
    subAppendMailFailed();
    return false;
  }
  subSetMailStatus(fctGetText(1152));
  return true;
}

bool fmGetEmail::fctReadSubject(long n, std::string& subject, std::string& header) {
  if (seeGetEmailLines(glngSeeChannel, n, 0, header, WholeHeader) <= 0) return false;
  return extract(header, "Subject: ", subject);
}

// True only when at least one exchange mail was listed. An empty mailbox and one holding only
// other mails both end in the same message box and false.
bool fmGetEmail::subListExchangeMail() {
  lvEmail.clearItems();
  int found = 0;
  subSetMailStatus(fctGetText(1154) + "...");
  const long count = seeGetEmailCount(glngSeeChannel);
  if (count < 0) {
    subShowEmailError(this, count);
    setPointer(vb::vbDefault);
    vb::MsgBox(fctGetText(1386), vb::vbInformation, MailBoxTitle);
    return false;
  }
  if (count == 0) {
    subSetMailStatus(fctGetText(1155));
  } else {
    eMessage.setText(signedText(count) + " " + fctGetText(1156) + CrLf);
    std::vector<std::string> keys;
    // Stays true only while every message's header and id can be read. Forgetting keys from an
    // incomplete list would drop the key of a mail still on the server, and it would then be
    // downloaded again.
    bool allKeys = true;
    for (long n = 1; n <= count; ++n) {
      subLog("---[  " + fctGetText(1157) + signedText(n) + " ]------------------------------------" + CrLf);
      std::string header, date, from, subject;
      if (seeGetEmailLines(glngSeeChannel, n, 0, header, WholeHeader) <= 0) {
        allKeys = false;
        continue;
      }
      std::string key;
      if (mailKey(n, header, key) < 0) allKeys = false;
      // Added before the subject is checked, so the list covers every readable message and not
      // just the exchange mails.
      keys.push_back(key);
      if (extract(header, "Date: ", date)) subLog(date + CrLf);
      if (extract(header, "From: ", from)) {
        from = vb::Replace(vb::Replace(from, "<", ""), ">", "");
        subLog(from + CrLf);
      }
      if (!extract(header, "Subject: ", subject) || !fctIsExchangeSubject(subject)) continue;
      ++found;
      subLog(subject + CrLf);
      // Taken before, its deletion lost: the download only deletes it.
      if (fctMailTaken(key)) subLog("(" + fctGetText(9532) + ")" + CrLf);
      vb::ListItem& row = lvEmail.addItem("CV");
      row.setSubItems(1, fctRecipeCountOfSubject(subject));
      // "From: " and "Date: " are both six characters long, so substr(6) leaves only the value; a
      // label with nothing after it gives an empty cell.
      row.setSubItems(2, from.size() > 6 ? from.substr(6) : "");
      row.setSubItems(3, date.size() > 6 ? date.substr(6) : "");
      lvEmail.Refresh();
    }
    if (allKeys) subForgetTakenMailsExcept(mailAccount(), keys);
  }
  subLog(std::string(48, '-') + CrLf);
  subSetMailStatus(fctMailStatus() + " " + fctGetText(1158));
  setPointer(vb::vbDefault);
  if (found > 0) {
    cmdGoDownload.setEnabled(true);
    return true;
  }
  vb::MsgBox(fctGetText(1159), vb::vbInformation, MailBoxTitle);
  return false;
}

void fmGetEmail::cmdGoDownload_Click() {
  // Disabled before the loop, so the download cannot be started a second time while it runs.
  cmdGoDownload.setEnabled(false);
  setPointer(vb::vbHourglass);
  const std::string folder = gstrProgramPath + InboxFolder;
  subLog(" " + fctGetText(1156) + CrLf);
  const long count = seeGetEmailCount(glngSeeChannel);
  if (count < 0) {
    subShowEmailError(this, count);
    subAppendMailFailed();
    setPointer(vb::vbDefault);
    return;
  }
  if (count == 0) {
    eMessage.setText(fctGetText(1155));
    setPointer(vb::vbDefault);
    return;
  }
  // Cleared again at the normal end below and, for each failure inside the loop or at the close,
  // in subStopDownload.
  gblnDownloading = true;
  eMessage.setText(signedText(count) + fctGetText(1154) + CrLf);
  // Mails that cannot be taken as they are stay on the server, each with why.
  std::vector<std::string> kept;
  for (long n = 1; n <= count; ++n) {
    std::string header, subject;
    // A mail whose subject cannot be read is treated like one that is not an exchange mail:
    // neither downloaded nor deleted.
    if (!fctReadSubject(n, subject, header) || !fctIsExchangeSubject(subject)) continue;
    std::string key;
    // Without the id it is unknown whether this mail was taken before, so the whole download stops
    // rather than risk importing it twice.
    if (const long code = mailKey(n, header, key); code < 0) return subDownloadFailed(code);
    if (fctMailTaken(key)) {
      subLog(fctGetText(1160) + signedText(n) + ": " + fctGetText(9532) + CrLf);
    } else {
      const std::string file = "Email" + std::to_string(n) + ".mai";
      subLog(fctGetText(1160) + signedText(n) + " as " + file + "...");
      seeIntegerParam(glngSeeChannel, SEE_DECODE_DONE, 0);
      seeGetEmailFile(glngSeeChannel, n, file, folder, folder);
      long code;
      // The transfer advances with each seeDriver call: a positive result means more to do, 0
      // means finished and a negative one is an error. The byte count is shown after each step.
      while ((code = seeDriver(glngSeeChannel)) > 0)
        subSetMailStatus(std::to_string(seeStatistics(glngSeeChannel, SEE_GET_BYTES)) + " " + fctGetText(1161));
      // Only errors that concern this one mail pass here; it keeps its row and the loop goes on.
      // Any other error ends the download.
      if (code < 0 && seeMailStaysOnServer(code)) {
        kept.push_back(fctGetText(1157) + signedText(n) + " " + fctGetText(9531) + " " + fctEmailErrorText(code));
        subLog(CrLf + kept.back() + CrLf);
        continue;
      }
      if (code < 0) return subDownloadFailed(code);
      seeIntegerParam(glngSeeChannel, SEE_DECODE_DONE, 1);
      // Remembered before the deletion, which takes effect only when the
      // session ends well.
      if (!key.empty() && !fctRememberTakenMail(key)) {
        subSetMailStatus(fctGetText(9533) + " TakenMail.txt");
        return subStopDownload(fctGetText(9533) + " " + gstrProgramPath + "TakenMail.txt");
      }
    }
    if (const long code = seeDeleteEmail(glngSeeChannel, n); code < 0) return subDownloadFailed(code);
    // Rows follow the message order. With three listed mails and the first one kept, the second is
    // at row 2; once it is removed, the third moves up to row 2.
    const long row = static_cast<long>(kept.size()) + 1;  // the kept mails' rows stay
    if (lvEmail.itemCount() >= row) lvEmail.removeItem(static_cast<int>(row));
    lvEmail.Refresh();
  }
  // The deletions happen only now; the download is complete when the
  // server confirms the end of the session.
  if (const long code = seeClose(glngSeeChannel); code < 0) return subDownloadFailed(code);
  gblnDownloading = false;
  subSetMailStatus(fctMailStatus() + " " + fctGetText(1162));
  setPointer(vb::vbDefault);
  cmdCancel.setCaption(fctGetText(1158));
  if (!kept.empty()) {
    std::string text;
    for (const std::string& line : kept) text += (text.empty() ? "" : std::string(CrLf) + CrLf) + line;
    vb::MsgBox(text, vb::vbExclamation, MailBoxTitle);
  }
}

void fmGetEmail::subDownloadFailed(long code) {
  subShowEmailError(this, code);
  subStopDownload(fctEmailErrorText(code));
}

// Ends by unloading and releasing the window, so callers must return at once and touch no member
// afterwards.
void fmGetEmail::subStopDownload(const std::string& reason) {
  subAppendMailFailed();
  subLog(std::string(CrLf) + reason + CrLf);
  gblnDownloading = false;
  setPointer(vb::vbDefault);
  vb::MsgBox(fctGetText(1179) + CrLf + CrLf + reason, vb::vbExclamation, MailBoxTitle);
  subClose();
}

void fmGetEmail::Form_DblClick() { vb::MsgBox(vb::CStr(lvEmail.ColumnHeaders(4).Width())); }

void fmGetEmail::cmdCancel_Click() { subClose(); }

void fmGetEmail::cmdHelp_Click() {
  setHelpContextID(40);
  vb::helpKey(40);
}

// Runs however the window is closed. After a complete download the session is already closed;
// subPop3Close then closes it again, ignores the result and releases the engine.
void fmGetEmail::Form_Unload(int&) {
  setPointer(vb::vbHourglass);
  subSetMailStatus(fctGetText(1203));
  subPop3Close();
  setPointer(vb::vbDefault);
  subSetMailStatus("");
}

void fmGetEmail::subPop3Close() {
  seeClose(glngSeeChannel);
  seeRelease();
}

// Unload comes first because Form_Unload still needs the form. A window opened later is a new
// instance whose mblnActivated is false, so it connects again.
void fmGetEmail::subClose() {
  Unload();
  vb::release<fmGetEmail>();
}

void fmGetEmail::subLog(const std::string& text) { eMessage.setText(eMessage.Text() + text); }
