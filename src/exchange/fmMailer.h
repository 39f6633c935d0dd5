#pragma once
// The mailer window: sends the basket's recipes by e-mail, as one text mail
// per recipe or as one exchange mail carrying an export database and the
// pictures.

#include <string>

#include "exchange/recipe_export.h"
#include "platform/forms/forms.h"

class fmMailer : public vb::Form {
 public:
  vb::Frame fraRecipes{this, "fraRecipes"};
  vb::Data dataList{this, "dataList"};
  vb::DataGrid ssList{this, "ssList"};
  vb::Frame fraEmail{this, "fraEmail"};
  vb::Label lTo{this, "lTo"};
  vb::TextBox eTo{this, "eTo"};
  vb::Label lSubject{this, "lSubject"};
  vb::Label eSubject{this, "eSubject"};
  vb::Label lMessage{this, "lMessage"};
  vb::TextBox eMessage{this, "eMessage"};
  vb::Frame fraOptions{this, "fraOptions"};
  vb::ControlArray<vb::OptionButton> optSendAs{this, "optSendAs"};
  vb::Label lbOptionInfo{this, "lbOptionInfo"};
  vb::Frame fraPicture{this, "fraPicture"};
  vb::CheckBox chkPicture{this, "chkPicture"};
  vb::CommandButton cmdSend{this, "cmdSend"};
  vb::CommandButton cmdHelp{this, "cmdHelp"};
  vb::CommandButton cmdExit{this, "cmdExit"};

  // The export database of a database-mode send and its attachments.
  RecipeExport mExport;

 protected:
  void design() override;
  void Form_Load() override;
  void Form_Unload(int& Cancel) override;

 private:
  void ssList_InitColumnProps();
  void ssList_RowLoaded(const vb::Bookmark& bookmark);
  void optSendAs_Click(int Index);
  void cmdSend_Click();
  void cmdHelp_Click();
  void cmdExit_Click();

  bool fctSmtpConnect();
  // "Send pictures" is ticked: text mails attach them, an exchange mail
  // carries them; unticked, no picture leaves.
  bool fctSendsPictures() const;
  bool subSendRecipes();
  bool fctSendTextMails(const std::string& recipients);
  bool fctSendExchangeMail(const std::string& recipients);
  // The engine's error text, " " and text 1178; the pointer back.
  void subReportEngineError(long code);
};

// "<a>,<b>" from "a, b": blanks removed, each piece in angle brackets.
std::string fctFormatAddressList(const std::string& list);
// 71 "_", CR LF and text 1206.
std::string fctSeparatorLine();
