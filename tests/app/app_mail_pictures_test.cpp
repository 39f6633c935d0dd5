// "Send pictures" in the mailer, ticked and unticked with the mouse, and
// what the mails on the real test servers carry.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app_env.h"
#include "data/settings.h"
#include "data/texts.h"
#include "platform/vb/convert.h"
#include "shell/fmMain.h"
#include "user_input.h"
#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EXCHANGE) && defined(COOKVAULT_APP_HAS_MAIL_SERVER)
#define COOKVAULT_MAIL_PICTURES
#include "browser/fmRecipe2.h"
#include "exchange/fmMailer.h"
#include "platform/mail/mime.h"
#include "platform/mail/real_mail_servers.h"
#endif

namespace {

#ifdef COOKVAULT_MAIL_PICTURES

class MailPictures : public AppFlow {
 protected:
  void SetUp() override {
    AppFlow::SetUp();
    if (!starter) GTEST_SKIP() << "needs the starter database (its pictures)";
    writeSettings("[Email]\nPOP=" + servers.popAddress() + "\nSmtp=" + servers.smtpAddress() + "\nUserName=" +
                  servers.user + "\nPassword=" + vb::CStr(fctEncodeValue(servers.password)) +
                  "\nSenderEmail=cook@home.test\n");
  }
  // The files that the one mail come since `seen` carries.
  std::vector<std::string> carriedSince(std::vector<std::string>& seen) {
    const std::vector<std::string> now = servers.mailbox();
    std::vector<std::string> files;
    int arrived = 0;
    for (const std::string& message : now) {
      if (std::find(seen.begin(), seen.end(), message) != seen.end()) continue;
      ++arrived;
      const std::string name = "mail" + std::to_string(now.size());
      const std::string folder = temp.file(name);
      std::filesystem::create_directories(folder);
      files = mail::saveAttachments(temp.write(name + ".eml", message), folder);
      // The export database's name is the send's own.
      for (std::string& f : files)
        if (f.size() > 4 && f.substr(f.size() - 4) == ".cmc") f = "(export)";
    }
    EXPECT_EQ(arrived, 1) << servers.logs();
    seen = now;
    return files;
  }
  RealMailServers servers;
  user::RealModalWindows modals;
};

// Fault: the box was unticked when the window opened, yet every mail carried
// the recipes' pictures. It opens ticked, and unticked no picture leaves.
TEST_F(MailPictures, SendPicturesIsTickedAndObeyed) {
  ASSERT_TRUE(startProgram());
  chooseRecipe("Classic pancakes");
  user::clickToolbarButton(vb::form<fmRecipe2>().tlbBasket, "AddToBasket");
  struct Send {
    const char* what;
    int mode;     // 0: a text mail per recipe, 1: an exchange mail
    bool toggle;  // a click on "Send pictures" first
    std::vector<std::string> carries;
  };
  const std::vector<Send> sends = {
      {"text, as the window opens", 0, false, {"pancakes.png"}},
      {"text, unticked", 0, true, {}},
      {"exchange, unticked", 1, false, {"(export)"}},
      {"exchange, ticked again", 1, true, {"(export)", "pancakes.png"}},
  };
  bool shown = false;
  user::whenModal<fmMailer>([&](fmMailer& f) {
    shown = true;
    EXPECT_EQ(f.chkPicture.Value(), vb::vbChecked);
    user::click(f.eTo);
    user::type("cook@home.test");
    std::vector<std::string> seen;
    for (const Send& s : sends) {
      SCOPED_TRACE(s.what);
      user::click(f.optSendAs(s.mode));
      if (s.toggle) user::click(f.chkPicture);
      fakes.msgbox.expect(vb::vbInformation, fctGetText(1208));
      user::click(f.cmdSend);
      EXPECT_TRUE(fakes.msgbox.done());
      EXPECT_EQ(carriedSince(seen), s.carries);
    }
    user::click(f.cmdExit);
  });
  user::chooseMenu(vb::form<fmMain>().mnuSendEmail);
  EXPECT_TRUE(shown);
}

#endif

}  // namespace
