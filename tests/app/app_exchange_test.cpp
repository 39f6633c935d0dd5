// The mail windows and the inbox import, reached from the main window.

#include <algorithm>
#include <filesystem>

#include "app_env.h"
#include "data/globals.h"
#include "data/settings.h"
#include "data/texts.h"
#include "platform/jet/dao.h"
#include "platform/jet/sql_text.h"
#include "platform/vb/convert.h"
#include "shell/fmMain.h"
#include "shell/startup.h"
#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EXCHANGE) && defined(COOKVAULT_APP_HAS_EDITOR)
#include "browser/fmRecipe2.h"
#include "browser/recipe_display_rules.h"
#include "editor/fmEditRecipe.h"
#include "exchange/fmGetEmail.h"
#include "exchange/fmMailer.h"
#include "exchange/fmSubmit.h"
#endif
#ifdef COOKVAULT_APP_HAS_MAIL_SERVER
#include "platform/mail/fake_mail_server.h"
#include "platform/mail/mime.h"
#include "platform/mail/real_mail_servers.h"
#endif

namespace {

#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EXCHANGE) && defined(COOKVAULT_APP_HAS_EDITOR)

const char* const LemonSoda =
    "Lemon soda\r\nDrinks\r\n2\r\nglass\r\n\r\n1\r\n\r\n1\r\ncup\r\nlemon juice\r\n-\r\nStir.\r\n";

#ifdef COOKVAULT_APP_HAS_MAIL_SERVER

class AppMail : public AppFlow {
 protected:
  void SetUp() override {
    AppFlow::SetUp();
    writeSettings("[Email]\nPOP=" + pop.address() + "\nSmtp=" + smtp.address() +
                  "\nUserName=cook\nPassword=" + vb::CStr(fctEncodeValue(std::string("secret"))) +
                  "\nSenderEmail=cook@home.test\n");
  }
  FakeMailServer pop{FakeMailServer::Kind::Pop3};
  FakeMailServer smtp{FakeMailServer::Kind::Smtp};
};

TEST_F(AppMail, ReceiveSendAndSubmitOpenTheirWindows) {
  ASSERT_TRUE(startProgram());
  fmMain& m = vb::form<fmMain>();

  // Receive: the window connects to the mailbox as it shows, finds nothing
  // to fetch, says so and closes before its modal loop would start.
  pop.mailbox = {mail::buildMessage({"friend@home.test", {"cook@home.test"}, "Hello", "Hi", {}})};
  fakes.msgbox.expect(vb::vbInformation, fctGetText(1159));
  m.mnuGetEmail.click();
  EXPECT_TRUE(fakes.msgbox.done());
  EXPECT_FALSE(vb::isLoaded<fmGetEmail>());
  const std::vector<std::string> commands = pop.commands();
  EXPECT_NE(std::find(commands.begin(), commands.end(), "USER cook"), commands.end())
      << ::testing::PrintToString(commands);
  EXPECT_EQ(pop.mailboxNow().size(), 1u);

  // Send: the basket's recipes go to the mailer.
  fillBasket(1);
  bool sendShown = false;
  fakes.modal.expect<fmMailer>([&](fmMailer& f) {
    sendShown = true;
    f.cmdExit.click();
  });
  m.mnuSendEmail.click();
  EXPECT_TRUE(sendShown);
  EXPECT_TRUE(smtp.messages().empty());

  // Submit: declined, with its message.
  bool submitShown = false;
  fakes.msgbox.expect(vb::vbInformation, fctGetText(1349));
  fakes.modal.expect<fmSubmit>([&](fmSubmit& f) {
    submitShown = true;
    f.cmdNo.click();
  });
  m.mnuSubmitRecipe.click();
  EXPECT_TRUE(submitShown);
  EXPECT_FALSE(vb::isLoaded<fmSubmit>());
}

// The mail settings point at real servers (aiosmtpd, dovecot) on loopback.
class AppRealMail : public AppFlow {
 protected:
  void SetUp() override {
    AppFlow::SetUp();
    writeSettings("[Email]\nPOP=" + servers.popAddress() + "\nSmtp=" + servers.smtpAddress() + "\nUserName=" +
                  servers.user + "\nPassword=" + vb::CStr(fctEncodeValue(servers.password)) +
                  "\nSenderEmail=cook@home.test\n");
  }
  RealMailServers servers;
};

// The whole exchange: the basket sent as an exchange mail, received from
// the mailbox into the inbox, merged by the inbox tick as new recipes with
// their ingredient lines.
TEST_F(AppRealMail, AnExchangeMailSentComesBackThroughMailboxAndInbox) {
  ASSERT_TRUE(startProgram());
  fmMain& m = vb::form<fmMain>();
  fmRecipe2& r = vb::form<fmRecipe2>();
  fillBasket(2);
  struct Sent {
    long code;
    std::string name;
    long lines;
  };
  std::vector<Sent> basket;
  auto rows = gdbRecipes.OpenRecordset("SELECT Code, Name FROM Recipe WHERE Selected = Yes", jet::dbOpenSnapshot);
  for (; !rows.Eof(); rows.MoveNext()) {
    const long code = vb::CLng(rows.Fields("Code").Value());
    basket.push_back({code, vb::CStr(rows.Fields("Name").Value()), count("Details", "CodeRecipe = " + std::to_string(code))});
  }
  rows.Close();
  ASSERT_EQ(basket.size(), 2u);

  fakes.msgbox.expect(vb::vbInformation, fctGetText(1208));
  fakes.modal.expect<fmMailer>([](fmMailer& f) {
    f.optSendAs(1).click();
    f.eTo.setText("cook@home.test");
    f.cmdSend.click();
    f.cmdExit.click();
  });
  m.mnuSendEmail.click();
  ASSERT_EQ(servers.mailbox().size(), 1u) << servers.logs();

  fakes.modal.expect<fmGetEmail>([](fmGetEmail& f) {
    ASSERT_EQ(f.lvEmail.itemCount(), 1);
    f.cmdGoDownload.click();
    f.cmdCancel.click();
  });
  m.mnuGetEmail.click();
  EXPECT_TRUE(servers.mailbox().empty());

  fakes.clock.advance(10'000);
  EXPECT_EQ(count("Recipe"), 14);
  EXPECT_EQ(r.ssList.Rows(), 14);
  EXPECT_EQ(m.sbStatusBar.Panels(1).Text(), browser::fctCountsStatusText(14, glngBasketCount));
  // Each copy bears a basket recipe's name and as many lines.
  for (const Sent& original : basket) {
    SCOPED_TRACE(original.name);
    const std::string copy = "Name = " + jet::sqlString(original.name) + " AND Code <> " + std::to_string(original.code);
    ASSERT_EQ(count("Recipe", copy), 1);
    const long code = vb::CLng(scalar("SELECT Code FROM Recipe WHERE " + copy));
    EXPECT_GT(original.lines, 0);
    EXPECT_EQ(count("Details", "CodeRecipe = " + std::to_string(code)), original.lines);
  }
  for (const auto& entry : std::filesystem::directory_iterator(program + "Inbox"))
    EXPECT_NE(entry.path().extension(), ".cmc") << entry.path();
}

#endif

// ---- Inbox ---------------------------------------------------------------------------

// The recipe list and the status bar's count take the new recipe in.
TEST_F(AppFlow, TheInboxTickImportsATextRecipe) {
  ASSERT_TRUE(startProgram());
  fmRecipe2& r = vb::form<fmRecipe2>();
  vb::Panel& status = vb::form<fmMain>().sbStatusBar.Panels(1);
  const std::string file = temp.write("program/Inbox/soda.txr", LemonSoda);
  fakes.clock.advance(9'999);
  EXPECT_EQ(count("Recipe"), 12);
  EXPECT_EQ(status.Text(), browser::fctCountsStatusText(12, 0));
  fakes.clock.advance(1);
  EXPECT_EQ(count("Recipe", "Name = 'Lemon soda'"), 1);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(r.ssList.Rows(), 13);
  EXPECT_EQ(status.Text(), browser::fctCountsStatusText(13, 0));
  // The timer is armed again for the next tick.
  EXPECT_EQ(vb::form<fmMain>().Timer1.Interval(), 10000);
}

// A tick while a modal window (the editor) is open imports nothing and says
// so; the next tick after it closed does the import.
TEST_F(AppFlow, TheInboxWaitsWhileTheEditorIsOpen) {
  ASSERT_TRUE(startProgram());
  fmMain& m = vb::form<fmMain>();
  const std::string file = temp.write("program/Inbox/soda.txr", LemonSoda);
  fakes.modal.expect<fmEditRecipe>([&](fmEditRecipe& e) {
    fakes.clock.advance(10'000);
    EXPECT_EQ(count("Recipe", "Name = 'Lemon soda'"), 0);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(m.sbStatusBar.Panels(1).Text(), text(1228));
    e.cmdCancel.click();
  });
  m.mnuModifyRecipe.click();
  fakes.clock.advance(10'000);
  EXPECT_EQ(count("Recipe", "Name = 'Lemon soda'"), 1);
  EXPECT_FALSE(std::filesystem::exists(file));
}

// A text recipe named on the command line (opened with the program) goes to
// the inbox at start-up and is imported by the first tick.
TEST_F(AppFlow, ATextRecipeOpenedWithTheProgramIsImported) {
  const std::string file = temp.write("Downloads/Soda.TXR", LemonSoda);
  fakes.msgbox.expect(vb::vbInformation, text(2110));
  ASSERT_TRUE(fctStartProgram(file));
  EXPECT_TRUE(std::filesystem::exists(program + "Inbox/Soda.TXR"));
  // The program still opens the configured database, not the file.
  EXPECT_EQ(vb::form<fmMain>().sbStatusBar.Panels(2).Text(), "Recipes.cmc");
  fakes.clock.advance(10'000);
  EXPECT_EQ(count("Recipe", "Name = 'Lemon soda'"), 1);
  EXPECT_EQ(vb::form<fmRecipe2>().ssList.Rows(), 13);
  EXPECT_TRUE(std::filesystem::exists(file));
}

// A text recipe carries its writer's decimal mark: a single comma without a
// point is its decimal mark whatever the locale here ("1,125" cups per
// serving is 4.5 cups for 4).
class InboxInLocale : public AppFlow, public ::testing::WithParamInterface<const char*> {
 protected:
  std::string localeName() const override { return GetParam(); }
};

TEST_P(InboxInLocale, TextRecipeNumbersReadAsTheirWriterMeantThem) {
  ASSERT_TRUE(startProgram());
  temp.write("program/Inbox/bread.txr",
             "Bread\r\nBaking\r\n1,500\r\nloaf\r\n\r\n1\r\n\r\n1,125\r\ncup\r\nflour\r\n"
             "0,5\r\ntsp\r\nsalt\r\n1,000.5\r\ng\r\nwater\r\n-\r\nKnead.\r\n");
  fakes.clock.advance(10'000);
  EXPECT_EQ(rowsOf("SELECT PortionValue * 1000 FROM Recipe WHERE Name = 'Bread'"), std::vector<std::string>{"1500"});
  EXPECT_EQ(rowsOf("SELECT Details.Qty * 1000 FROM Details INNER JOIN Recipe ON Details.CodeRecipe = Recipe.Code "
                   "WHERE Recipe.Name = 'Bread' ORDER BY Position"),
            (std::vector<std::string>{"1125", "500", "1000500"}));
}

INSTANTIATE_TEST_SUITE_P(Locales, InboxInLocale, ::testing::Values("C.UTF-8", "en_US.UTF-8", "fr_FR.UTF-8"));

#else

TEST_F(AppFlow, TheInboxTickImportsATextRecipe) {
  GTEST_SKIP() << "the exchange is not linked into the program yet";
}

#endif

}  // namespace
