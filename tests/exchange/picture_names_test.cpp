// Picture names that arrive from outside, and the pictures that leave.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/globals.h"
#include "data/photo_files.h"
#include "data/texts.h"
#include "exchange/exchange_env.h"
#include "exchange/fmMailer.h"
#include "exchange/submission.h"
#include "platform/mail/fake_mail_server.h"
#include "platform/mail/mime.h"

using Rows = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// A name passes when it cannot lead out of a folder: not empty, no slash, backslash or colon, no
// "..", no control character. An extension is not needed, and a leading dot or UTF-8 letters are
// fine.
TEST(PictureNames, OnlyBareFileNamesPass) {
  for (const char* good : {"cake.jpg", "Crème brûlée.jpeg", "a b", ".hidden.jpg", "x"})
    EXPECT_TRUE(fctIsBarePictureName(good)) << good;
  // "cake..jpg" shows that two dots in a row are refused anywhere in a name. In the \x01 and \x7F
  // entries the k ends the escape; a letter from a to f in its place would be read as a further
  // hex digit.
  for (const char* bad : {"", ".", "..", "../../../../.ssh/id_rsa", "a/b.jpg", "a\\b.jpg", "/etc/passwd",
                          "C:\\cake.jpg", "C:cake.jpg", "cake..jpg", "ca\x01ke.jpg", "cake.jpg\n", "ca\x7Fke"})
    EXPECT_FALSE(fctIsBarePictureName(bad)) << bad;
}

// The three ways a picture leaves the machine attach only what lies in
// Photos/: not a name that climbs out, not a link pointing out, not a folder.
class SentPictures : public ::testing::Test {
 protected:
  ExchangeEnv env;
  FakeMailServer server{FakeMailServer::Kind::Smtp};

  void SetUp() override {
    fillSenderDatabase(gdbRecipes);
    // Lies beside Photos/, one level up, where both "../secret.txt" and the link below lead.
    env.folder.write("prog/secret.txt", "TOP SECRET");
    env.folder.write("prog/Photos/banana.jpg", "jpeg");
    fs::create_symlink(env.program + "secret.txt", env.photos("link.jpg"));
    fs::create_directories(env.photos("folder.jpg"));
    // One recipe for each kind of refused picture. Code 15 also joins the basket, which raises it
    // from four recipes to five.
    exec(gdbRecipes, {"UPDATE Recipe SET Picture = \"../secret.txt\" WHERE Code = 12",
                      "UPDATE Recipe SET Picture = \"link.jpg\" WHERE Code = 13",
                      "UPDATE Recipe SET Picture = \"folder.jpg\" WHERE Code = 15",
                      "UPDATE Recipe SET Selected = Yes WHERE Code = 15",
                      // The recipe text needs a portion unit.
                      "UPDATE Recipe SET PortionUnit = 1"});
    gstrDatabasePath = env.program;
    gstrDatabaseName = "recipes.cmc";
    gstrSmtpServer = server.address();
    gstrSenderEmail = "cook@home.test";
  }
  // The attachments of every sent mail, by name, with their contents.
  Rows attachments() {
    Rows out;
    int n = 0;
    for (const auto& m : server.messages()) {
      // Each mail gets a folder of its own, got1 with mail1.mai and so on, so that a banana.jpg
      // sent by two mails is counted twice. Export databases and text recipes are left out below;
      // a leaked file would show up as an entry such as "link.jpg=TOP SECRET".
      const std::string dir = env.folder.file("got" + std::to_string(++n));
      fs::create_directories(dir);
      const std::string saved = env.folder.write("mail" + std::to_string(n) + ".mai", m.data);
      for (const std::string& name : mail::saveAttachments(saved, dir))
        if (name.find(".cmc") == std::string::npos && name.find(".txr") == std::string::npos)
          out.push_back(name + "=" + testing_support::TempFolder::read(dir + "/" + name));
    }
    return out;
  }
  // Mode 0 sends one text mail per recipe, mode 1 a single exchange mail. Text 1208 is expected in
  // both, so a refused picture must not stop the send.
  void send(int mode) {
    env.fakes.msgbox.expect(vb::vbInformation, fctGetText(1208));
    env.fakes.modal.expect<fmMailer>([&](fmMailer& f) {
      f.optSendAs(mode).setValue(true);
      f.optSendAs(mode).click();
      f.eTo.setText("you@there.test");
      f.cmdSend.click();
      f.cmdExit.click();
    });
    vb::form<fmMailer>().Show(vb::vbModal);
  }
};

TEST_F(SentPictures, TextMailsAttachOnlyPhotos) {
  send(0);
  ASSERT_EQ(server.messages().size(), 5u);
  // Five mails, but two entries: the other three go out without a picture.
  EXPECT_EQ(attachments(), (Rows{"banana.jpg=jpeg", "banana.jpg=jpeg"}));
}

TEST_F(SentPictures, TheExchangeMailAttachesOnlyPhotos) {
  send(1);
  ASSERT_EQ(server.messages().size(), 1u);
  // Two recipes name it: it goes once.
  EXPECT_EQ(attachments(), (Rows{"banana.jpg=jpeg"}));
}

TEST_F(SentPictures, ASubmissionAttachesOnlyPhotos) {
  // The three recipes with refused pictures go first, and code 11 last shows that a proper photo
  // is still attached after them. Each call must return true, so a submission succeeds even when
  // its picture is left out.
  for (long code : {12L, 13L, 15L, 11L}) {
    EXPECT_TRUE(fctSubmitRecipeByEmail(code, "r", "Ann", "", "", "")) << code;
  }
  EXPECT_EQ(attachments(), (Rows{"banana.jpg=jpeg"}));
}

}  // namespace
