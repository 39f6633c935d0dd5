#pragma once
// The receive window: lists the exchange mails of the user's POP3 mailbox
// and downloads them into Inbox/ (attachments decoded beside them), deleting
// each on the server once it is whole on disk and remembered as taken (a
// mail taken before is only deleted). Other mails stay untouched.

#include "platform/forms/forms.h"

class fmGetEmail : public vb::Form {
 public:
  vb::ListView lvEmail{this, "lvEmail"};
  vb::TextBox eMessage{this, "eMessage"};
  vb::CommandButton cmdGoDownload{this, "cmdGoDownload"};
  vb::CommandButton cmdCancel{this, "cmdCancel"};
  vb::CommandButton cmdHelp{this, "cmdHelp"};

 protected:
  void design() override;
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload(int& Cancel) override;
  void Form_DblClick() override;

 private:
  void cmdGoDownload_Click();
  void cmdCancel_Click();
  void cmdHelp_Click();

  bool fctPop3Connect();
  bool subListExchangeMail();
  void subPop3Close();
  void subClose();
  void subLog(const std::string& text);
  // The Subject line of message n; false when the header or the line
  // cannot be read.
  bool fctReadSubject(long n, std::string& subject, std::string& header);
  // Stops the download: the engine's text in the status panel, the log and
  // the message box; the window closes.
  void subDownloadFailed(long code);
  // The same with a reason of the window's own (status panel already set).
  void subStopDownload(const std::string& reason);

  bool mblnActivated = false;
  long mlngError = 0;  // of the failed connection
};
