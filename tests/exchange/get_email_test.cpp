#include <gtest/gtest.h>

#include "data/globals.h"
#include "data/texts.h"
#include "exchange/exchange_env.h"
#include "exchange/fmGetEmail.h"
#include "exchange/mail_status.h"
#include "platform/mail/fake_mail_server.h"
#include "platform/mail/mime.h"

namespace {

std::string plainMail(const std::string& subject) {
  return mail::buildMessage({"friend@home.test", {"cook@home.test"}, subject, "Hello", {}});
}

class GetEmailTest : public ::testing::Test {
 protected:
  ExchangeEnv env;
  FakeMailServer server{FakeMailServer::Kind::Pop3};

  void SetUp() override {
    gstrPOPServer = server.address();
    gstrMailUser = "cook";
    gstrMailPassword = "secret";
  }
  void show() { vb::form<fmGetEmail>().Show(vb::vbModal); }
};

TEST(ExchangeSubject, MarkerAndCount) {
  struct Case {
    const char* subject;
    bool exchange;
    const char* count;
  } cases[] = {
      {"  COOKVAULT-Exchange recipes [12] ", true, "12"},
      {"cookvault-exchange ]x[3]", true, "NA"},
      {"cookvault-exchange no count", true, "NA"},
      {"cookvault-exchange []", true, ""},
      {"Re: dinner [2]", false, "2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fctIsExchangeSubject(c.subject), c.exchange) << c.subject;
    EXPECT_EQ(fctRecipeCountOfSubject(c.subject), c.count) << c.subject;
  }
}

TEST_F(GetEmailTest, DownloadsOnlyExchangeMailsWithTheirAttachments) {
  const std::string picture = env.folder.write("out/banana.jpg", "jpeg");
  const std::string db = env.folder.write("out/09032001140507.cmc", "database");
  server.mailbox = {plainMail("Hello"),
                    mail::buildMessage({"Ann <ann@far.test>", {"cook@home.test"}, fctGetText(1207) + "[4]",
                                        "Recipes", {db, picture}}),
                    plainMail("Lunch")};
  const std::vector<std::string> before = server.mailbox;
  env.fakes.modal.expect<fmGetEmail>([&](fmGetEmail& f) {
    ASSERT_EQ(f.lvEmail.itemCount(), 1);
    EXPECT_EQ(f.lvEmail.ListItems(1).Text(), "CV");
    EXPECT_EQ(f.lvEmail.ListItems(1).SubItems(1), "4");
    EXPECT_EQ(f.lvEmail.ListItems(1).SubItems(2), "Ann ann@far.test");
    EXPECT_TRUE(f.cmdGoDownload.Enabled());
    EXPECT_EQ(f.Caption(), fctGetText(1114));
    env.screenshot(f, "fmGetEmail");
    f.cmdGoDownload.click();
    EXPECT_EQ(f.lvEmail.itemCount(), 0);
    EXPECT_FALSE(gblnDownloading);
    EXPECT_EQ(f.cmdCancel.Caption(), fctGetText(1158));
    EXPECT_FALSE(f.cmdGoDownload.Enabled());
    f.cmdCancel.click();
  });
  show();
  EXPECT_TRUE(env.exists(env.inbox("Email2.mai")));
  EXPECT_EQ(testing_support::TempFolder::read(env.inbox("09032001140507.cmc")), "database");
  EXPECT_EQ(testing_support::TempFolder::read(env.inbox("banana.jpg")), "jpeg");
  // Deleted on the server when the window closed; the others stay.
  EXPECT_EQ(server.mailboxNow(), (std::vector<std::string>{before[0], before[2]}));
  EXPECT_EQ(fctMailStatus(), "");
  const std::string log = testing_support::TempFolder::read(env.program + "STATUS.log");
  EXPECT_NE(log.find("cook"), std::string::npos);
  EXPECT_EQ(log.find("secret"), std::string::npos);
}

TEST_F(GetEmailTest, ClosesWhenNothingCanBeFetched) {
  server.mailbox = {plainMail("Hello")};
  env.fakes.msgbox.expect(vb::vbInformation, fctGetText(1159));
  show();
  EXPECT_FALSE(vb::isLoaded<fmGetEmail>());
  EXPECT_EQ(server.mailboxNow().size(), 1u);

  gstrMailPassword = "wrong";
  env.fakes.msgbox.expect(vb::vbExclamation, fctGetText(1153)).containing();
  show();
  EXPECT_FALSE(vb::isLoaded<fmGetEmail>());
}

}  // namespace
