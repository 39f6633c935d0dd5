#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>
#include <functional>

#include "data/globals.h"
#include "data/texts.h"
#include "exchange/exchange_env.h"
#include "exchange/exchange_state.h"
#include "exchange/fmImport.h"
#include "exchange/inbox_files.h"
#include "exchange/inbox_poll.h"
#include "exchange/refused_removal.h"
#include "lists/fmReferenceList.h"
#include "data/window_hooks.h"
#include "platform/forms/forms.h"
#include "support/page_limit.h"
#include "support/status_recorder.h"
#include "support/write_fault.h"

using Rows = std::vector<std::string>;

namespace {

// Stands for the main window's timer.
class TickForm : public vb::Form {
 public:
  vb::TimerControl Timer1{this, "Timer1"};

 protected:
  void design() override {}
};

const char* const GoodTxr = "Pancakes\r\nBreakfast\r\n4\r\npiece\r\n\r\n1\r\n\r\n0.5\r\ncup\r\nflour\r\n-\r\nMix.\r\n";
// A text recipe whose picture line names `picture`.
std::string txrNaming(const std::string& picture) {
  return "Pancakes\r\nBreakfast\r\n4\r\npiece\r\n" + picture + "\r\n1\r\n\r\n0.5\r\ncup\r\nflour\r\n-\r\nMix.\r\n";
}
const char* const BadTxr = "Pancakes\r\nBreakfast\r\n4\r\npiece\r\n\r\n1\r\n\r\n0.5\r\n-\r\nflour\r\n-\r\nMix.\r\n";

class PollTest : public ::testing::Test {
 protected:
  ExchangeEnv env;
  TickForm& timerForm = vb::form<TickForm>();

  void SetUp() override {
    glngImportCount = 0;
    timerForm.Timer1.setInterval(10000);
    // A text recipe needs a language here to be filed under.
    exec(gdbRecipes, {"INSERT INTO Language (Code, Language, Selected, Used) VALUES (1, \"English\", Yes, Yes)"});
  }
  void tick() {
    subInboxTick(&timerForm.Timer1);
    EXPECT_EQ(timerForm.Timer1.Interval(), 10000);
  }
  std::string read(const std::string& path) const { return testing_support::TempFolder::read(path); }
};

TEST_F(PollTest, DoesNothingWithoutADatabase) {
  gblnDatabaseOpen = false;
  env.folder.write("prog/Inbox/a.jpg", "x");
  env.folder.write("prog/Inbox/a.txr", GoodTxr);
  tick();
  EXPECT_TRUE(env.exists(env.inbox("a.jpg")));
  EXPECT_TRUE(env.exists(env.inbox("a.txr")));
  EXPECT_FALSE(vb::isLoaded<fmImport>());
}

TEST_F(PollTest, MergesExportsAndDropsSavedMailsButNotDuringADownload) {
  env.receiveExport("a.cmc");
  env.folder.write("prog/Inbox/Email1.mai", "mail");
  gblnDownloading = true;
  tick();
  EXPECT_TRUE(env.exists(env.inbox("a.cmc")));
  EXPECT_TRUE(env.exists(env.inbox("Email1.mai")));

  gblnDownloading = false;
  tick();
  EXPECT_FALSE(env.exists(env.inbox("a.cmc")));
  EXPECT_FALSE(env.exists(env.inbox("Email1.mai")));
  EXPECT_EQ(rows(gdbRecipes, "SELECT Count(*) FROM Recipe"), Rows{"4"});
  EXPECT_EQ(glngImportCount, 4);
}

TEST_F(PollTest, AnExportThatFailsIsSetAsideOnceAndNotRetried) {
  env.folder.write("prog/Inbox/junk.cmc", "not a database");
  env.fakes.msgbox.expect(vb::vbExclamation, env.inbox("junk.cmc.failed")).containing();
  tick();
  ASSERT_TRUE(env.exists(env.inbox("junk.cmc.failed")));
  tick();  // no second message, nothing touched
  EXPECT_EQ(read(env.inbox("junk.cmc.failed")), "not a database");
  EXPECT_FALSE(env.exists(env.inbox("junk.cmc")));
}

TEST_F(PollTest, TakesPicturesIntoPhotos) {
  const std::string marker(22, 'M');
  env.folder.write("prog/Inbox/new.gpj", marker + jpegBytes("new picture"));
  env.folder.write("prog/Inbox/old.gpj", marker + jpegBytes("received"));
  env.folder.write("prog/Photos/old.jpg", "mine");
  env.folder.write("prog/Inbox/plain.jpg", jpegBytes("received jpg"));
  env.folder.write("prog/Photos/plain.jpg", "mine");
  env.folder.write("prog/Inbox/long.jpeg", jpegBytes("jpeg"));
  tick();
  EXPECT_EQ(read(env.photos("new.jpg")), jpegBytes("new picture"));
  // A received picture never replaces one of the user's: it takes a free name.
  EXPECT_EQ(read(env.photos("old.jpg")), "mine");
  EXPECT_EQ(read(env.photos("old1.jpg")), jpegBytes("received"));
  EXPECT_EQ(read(env.photos("plain.jpg")), "mine");
  EXPECT_EQ(read(env.photos("plain1.jpg")), jpegBytes("received jpg"));
  EXPECT_EQ(read(env.photos("long.jpeg")), jpegBytes("jpeg"));
  for (const char* f : {"new.gpj", "old.gpj", "plain.jpg", "long.jpeg", "new.xxx", "old.xxx", "new.jpg"})
    EXPECT_FALSE(env.exists(env.inbox(f))) << f;
  EXPECT_FALSE(env.exists(env.photos("new.xxx")));
  EXPECT_FALSE(env.exists(env.photos("old.xxx")));
}

TEST_F(PollTest, AnExportsPicturesWaitForItsMergeAndNeverReplaceTheUsers) {
  // The mail is still downloading: its export and picture are in Inbox/.
  env.folder.write("prog/Photos/banana.jpg", "mine");
  env.folder.write("prog/Inbox/banana.jpg", jpegBytes("received"));
  env.receiveExport("a.cmc");
  gblnDownloading = true;
  tick();
  EXPECT_EQ(read(env.photos("banana.jpg")), "mine");
  EXPECT_TRUE(env.exists(env.inbox("banana.jpg")));

  gblnDownloading = false;
  tick();
  EXPECT_EQ(read(env.photos("banana.jpg")), "mine");
  EXPECT_EQ(read(env.photos("banana1.jpg")), jpegBytes("received"));
  EXPECT_EQ(rows(gdbRecipes, "SELECT Name, Picture FROM Recipe WHERE Picture Is Not Null ORDER BY Name"),
            (Rows{"Banana bread|banana1.jpg", "Date cake|banana1.jpg"}));
  EXPECT_TRUE(fctListInbox("*.*").empty());
}

TEST_F(PollTest, ImportsTextRecipesAndDeletesBadOnesToo) {
  env.folder.write("prog/Inbox/a.txr", GoodTxr);
  env.folder.write("prog/Inbox/b.txr", BadTxr);
  env.fakes.msgbox.expect(vb::vbCritical, fctGetText(2155));
  tick();
  EXPECT_EQ(rows(gdbRecipes, "SELECT Name FROM Recipe"), Rows{"Pancakes"});
  EXPECT_FALSE(env.exists(env.inbox("a.txr")));
  EXPECT_FALSE(env.exists(env.inbox("b.txr")));
  fmImport& w = vb::form<fmImport>();
  EXPECT_EQ(w.lbImport.Caption(), "1 " + fctGetText(1212));
  EXPECT_TRUE(w.cmdOK.Visible());
}

TEST_F(PollTest, ATextRecipeThatFailsForTheDatabasesSakeIsKept) {
  env.folder.write("prog/Inbox/a.txr", GoodTxr);
  // Another program holds the recipe database.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((env.program + "recipes.cmc").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  env.fakes.msgbox.expect(vb::vbCritical, fctGetText(2160) + " (3218)");
  tick();
  EXPECT_EQ(read(env.inbox("a.txr")), GoodTxr);
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  tick();
  EXPECT_EQ(rows(gdbRecipes, "SELECT Name FROM Recipe"), Rows{"Pancakes"});
  EXPECT_FALSE(env.exists(env.inbox("a.txr")));
}

TEST_F(PollTest, ExportsAndTextRecipesOfOneTickAddUp) {
  env.receiveExport("a.cmc");
  env.folder.write("prog/Inbox/a.txr", GoodTxr);
  tick();
  EXPECT_EQ(glngImportCount, 5);
  EXPECT_EQ(vb::form<fmImport>().lbImport.Caption(), "5 " + fctGetText(1213));
}

TEST_F(PollTest, WaitsWhileAModalWindowIsOpen) {
  env.receiveExport("a.cmc");
  env.folder.write("prog/Inbox/a.txr", GoodTxr);
  testing_support::StatusRecorder recorder;
  setWindowHooks(&recorder);
  env.fakes.modal.expect<TickForm>([&](TickForm& f) {
    tick();
    f.Hide();
  });
  vb::form<TickForm>().Show(vb::vbModal);
  setWindowHooks(nullptr);
  EXPECT_EQ(recorder.status, fctGetText(1228));
  EXPECT_TRUE(env.exists(env.inbox("a.cmc")));
  EXPECT_TRUE(env.exists(env.inbox("a.txr")));
  EXPECT_FALSE(vb::isLoaded<fmImport>());
}

// A picture line may take only a picture: never another file waiting in
// Inbox/ (a text recipe, a saved mail, an export, a file set aside, a text
// named like a picture).
TEST_F(PollTest, APictureLineTakesNoFileButAPicture) {
  struct Case {
    const char* name;
    std::string content;
  } cases[] = {
      {"victim.txr", txrNaming("")},
      {"Email1.mai", "From: ann@far.test\r\n\r\nmail"},
      {"b.cmc", "an export still downloading"},
      {"junk.cmc.failed", "kept for the user"},
      {"fake.jpg", "plain text, no picture"},
  };
  gblnDownloading = true;  // keeps exports and pictures waiting
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.folder.write(std::string("prog/Inbox/") + c.name, c.content);
    env.folder.write("prog/Inbox/a.txr", txrNaming(c.name));
    tick();
    EXPECT_FALSE(env.exists(env.photos(c.name)));
    const bool imported = std::string(c.name).ends_with(".txr");
    if (!imported) {
      EXPECT_EQ(read(env.inbox(c.name)), c.content);
    }
    EXPECT_EQ(rows(gdbRecipes, "SELECT Count(*) FROM Recipe WHERE Picture Is Null"), Rows{imported ? "2" : "1"});
    EXPECT_EQ(rows(gdbRecipes, "SELECT Count(*) FROM Recipe WHERE Picture Is Not Null"), Rows{"0"});
    EXPECT_FALSE(env.exists(env.inbox("a.txr")));
    exec(gdbRecipes, {"DELETE FROM Details", "DELETE FROM Recipe"});
    std::filesystem::remove(env.inbox(c.name));
  }
  gblnDownloading = false;
}

// Every free name for a received banana.jpg is taken by the user's own
// pictures: the recipes that came with it name no picture rather than
// one of the user's.
TEST_F(PollTest, APictureWithoutAFreeNameLeavesItsRecipesWithout) {
  std::vector<std::string> taken{"banana.jpg"};
  for (int k = 1; taken.back().size() + std::to_string(k).size() <= 30; ++k) {
    const std::string& last = taken.back();
    taken.push_back(last.substr(0, last.find('.')) + std::to_string(k) + ".jpg");
  }
  for (std::size_t i = 0; i < taken.size(); ++i) env.folder.write("prog/Photos/" + taken[i], jpegBytes("mine " + std::to_string(i)));
  const auto arrive = std::vector<std::function<void()>>{
      [&] {
        env.receiveExport("a.cmc");
        // No name left for it: set aside once the export is merged.
        env.fakes.msgbox.expect(vb::vbExclamation, fctGetText(9520) + "\r\r" + fctGetText(9528) + "\r" +
                                                       env.inbox("banana.jpg.failed"));
      },
      [&] { env.folder.write("prog/Inbox/a.txr", txrNaming("banana.jpg")); },
  };
  for (const auto& received : arrive) {
    env.folder.write("prog/Inbox/banana.jpg", jpegBytes("received"));
    received();
    tick();
    EXPECT_EQ(rows(gdbRecipes, "SELECT Count(*) FROM Recipe WHERE Picture Is Not Null"), Rows{"0"});
    for (std::size_t i = 0; i < taken.size(); ++i) EXPECT_EQ(read(env.photos(taken[i])), jpegBytes("mine " + std::to_string(i)));
    exec(gdbRecipes, {"DELETE FROM Details", "DELETE FROM Recipe"});
    std::filesystem::remove(env.inbox("banana.jpg"));
  }
}

// A text recipe holds a bounded amount: a file larger than any recipe can
// be is not read, the user is told, and it is kept aside; one at the bound
// is imported.
TEST_F(PollTest, ATextRecipeLargerThanARecipeCanBeIsSetAside) {
  const std::size_t bound = 1024 * 1024;
  const std::string head = "Pancakes\r\nBreakfast\r\n4\r\npiece\r\n\r\n1\r\n\r\n-\r\n", tail = "\r\n";
  const auto ofSize = [&](std::size_t size) { return head + std::string(size - head.size() - tail.size(), 'x') + tail; };
  struct Case {
    std::size_t size;
    bool imported;
  } cases[] = {{bound, true}, {bound + 1, false}, {10 * bound, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const std::string content = ofSize(c.size);
    env.folder.write("prog/Inbox/big.txr", content);
    if (!c.imported)
      env.fakes.msgbox.expect(vb::vbCritical, fctGetText(9529) + "\rbig.txr (" + (c.size > bound * 2 ? "10.0" : "1.0") + " MB)");
    tick();
    EXPECT_EQ(rows(gdbRecipes, "SELECT Count(*) FROM Recipe"), Rows{c.imported ? "1" : "0"});
    EXPECT_FALSE(env.exists(env.inbox("big.txr")));
    if (!c.imported) {
      EXPECT_TRUE(read(env.inbox("big.txr.failed")) == content);
      tick();  // set aside: not read again
    }
    exec(gdbRecipes, {"DELETE FROM Recipe"});
    std::filesystem::remove(env.inbox("big.txr.failed"));
  }
}

// A file named like a picture that no recipe can ever take (no picture
// inside, or a name longer than a recipe's picture field) is set aside once
// with a word to the user, so that its name is free for the next mail.
TEST_F(PollTest, AFileNamedLikeAPictureThatCannotBeTakenIsSetAside) {
  const std::string longName = "a-picture-name-longer-than-thirty.jpg";
  struct Case {
    std::string name, content, txr;  // txr: a text recipe naming the file
  } cases[] = {
      {"fake.jpg", "plain text, no picture", ""},
      {"fake.jpeg", "plain text, no picture", ""},
      {longName, jpegBytes("a real picture"), ""},
      {longName, jpegBytes("a real picture"), txrNaming(longName)},
      {"junk.gpj", std::string(22, 'M') + "plain text, no picture", ""},
      {"short.gpj", "MMMM", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + (c.txr.empty() ? "" : " named by a text recipe"));
    env.folder.write("prog/Inbox/" + c.name, c.content);
    if (!c.txr.empty()) env.folder.write("prog/Inbox/a.txr", c.txr);
    env.fakes.msgbox.expect(vb::vbExclamation, fctGetText(9520) + "\r\r" + fctGetText(9528) + "\r" +
                                                   env.inbox(c.name + ".failed"));
    tick();  // a text recipe first, its picture after it
    tick();
    EXPECT_EQ(read(env.inbox(c.name + ".failed")), c.content);
    EXPECT_EQ(fctListInbox("*.*"), Rows{c.name + ".failed"});
    EXPECT_TRUE(std::filesystem::is_empty(env.photos()));
    std::filesystem::remove(env.inbox(c.name + ".failed"));
    exec(gdbRecipes, {"DELETE FROM Details", "DELETE FROM Recipe"});
  }
}

// A full disk is not the text recipe's fault: it says so once, and the file
// is imported when there is room again.
TEST_F(PollTest, ATextRecipeMetByAFullDiskSaysSoAndIsImportedLater) {
  // A procedure that needs pages of its own, and no page to spare.
  std::string content = GoodTxr;
  content.replace(content.find("Mix."), 4, std::string(20000, 'x'));
  env.folder.write("prog/Inbox/a.txr", content);
  testing_support::capPages(gdbRecipes, 0);
  env.fakes.msgbox.expect(vb::vbExclamation, fctGetText(9530) + "\r" + env.inbox("a.txr"));
  tick();
  tick();
  EXPECT_EQ(read(env.inbox("a.txr")), content);
  EXPECT_EQ(rows(gdbRecipes, "SELECT Count(*) FROM Recipe"), Rows{"0"});
  testing_support::uncapPages(gdbRecipes);
  tick();
  EXPECT_EQ(rows(gdbRecipes, "SELECT Name FROM Recipe"), Rows{"Pancakes"});
  EXPECT_FALSE(env.exists(env.inbox("a.txr")));
}

// A fault of the recipe database met where the file's names are added (its
// portion unit, its chef, its keywords) is not the file's: it stays, said
// once, and is imported whole once the fault is gone.
struct AddFault {
  const char* table;
  testing_support::WriteFault fault;
};

class TextRecipeAddFault : public PollTest, public ::testing::WithParamInterface<AddFault> {};

TEST_P(TextRecipeAddFault, KeepsTheFileForLater) {
  const AddFault f = GetParam();
  const std::string content = std::string(GoodTxr) + "Julia\r\n";
  env.folder.write("prog/Inbox/a.txr", content);
  testing_support::failAddingTo(gdbRecipes, f.table, f.fault);
  if (f.fault == testing_support::WriteFault::DiskFull)
    env.fakes.msgbox.expect(vb::vbExclamation, fctGetText(9530) + "\r" + env.inbox("a.txr"));
  else
    env.fakes.msgbox.expect(vb::vbCritical, fctGetText(2160) + " (3043)");
  tick();
  tick();
  EXPECT_EQ(read(env.inbox("a.txr")), content);
  for (const char* table : {"Recipe", "Details", "KeyDetails", "PortionUnit", "Source"})
    EXPECT_EQ(rows(gdbRecipes, std::string("SELECT Count(*) FROM ") + table), Rows{"0"}) << table;

  testing_support::clearWriteFault(gdbRecipes);
  tick();
  EXPECT_FALSE(env.exists(env.inbox("a.txr")));
  EXPECT_EQ(rows(gdbRecipes, "SELECT Recipe.Name, PortionUnit.PortionUnit, Source.Source FROM (Recipe INNER JOIN "
                             "PortionUnit ON Recipe.PortionUnit = PortionUnit.Code) INNER JOIN Source ON "
                             "Recipe.SourceNum = Source.SourceNum"),
            Rows{"Pancakes|piece|Julia"});
  EXPECT_EQ(rows(gdbRecipes, "SELECT Count(*) FROM KeyDetails"), Rows{"1"});
  EXPECT_EQ(rows(gdbRecipes, "SELECT Count(*) FROM Details"), Rows{"1"});
}

INSTANTIATE_TEST_SUITE_P(Names, TextRecipeAddFault,
                         ::testing::Values(AddFault{"PortionUnit", testing_support::WriteFault::DiskFull},
                                           AddFault{"Source", testing_support::WriteFault::DiskFull},
                                           AddFault{"KeyDetails", testing_support::WriteFault::DiskFull},
                                           AddFault{"PortionUnit", testing_support::WriteFault::DiskError},
                                           AddFault{"KeyDetails", testing_support::WriteFault::DiskError}),
                         [](const ::testing::TestParamInfo<AddFault>& info) {
                           return std::string(info.param.table) +
                                  (info.param.fault == testing_support::WriteFault::DiskFull ? "DiskFull"
                                                                                             : "DiskError");
                         });

// A received file whose name leaves no room for the mark that claims it (a
// file name holds 255 bytes) cannot be taken in: the user is told once to
// give it a shorter name, under which it is taken in.
TEST_F(PollTest, AFileNameTooLongToBeClaimedIsSaidOnce) {
  for (const std::string extension : {".cmc", ".txr"}) {
    SCOPED_TRACE(extension);
    const std::string name = std::string(245, 'n') + extension;
    if (extension == ".cmc")
      env.receiveExport(name);
    else
      env.folder.write("prog/Inbox/" + name, GoodTxr);
    env.fakes.msgbox.expect(vb::vbExclamation, fctGetText(9520) + "\r\r" + fctGetText(9539) + "\r" + env.inbox(name));
    tick();
    tick();
    EXPECT_EQ(fctListInbox("*.*"), Rows{name});
    EXPECT_EQ(rows(gdbRecipes, "SELECT Count(*) FROM Recipe"), Rows{"0"});

    std::filesystem::rename(env.inbox(name), env.inbox("short" + extension));
    tick();
    EXPECT_TRUE(fctListInbox("*.*").empty());
    EXPECT_EQ(rows(gdbRecipes, "SELECT Count(*) FROM Recipe"), Rows{extension == ".cmc" ? "4" : "1"});
    exec(gdbRecipes, {"DELETE FROM Details", "DELETE FROM KeyDetails", "DELETE FROM Recipe"});
  }
}

// A file taken in whose removal from Inbox/ fails is said to be taken in and
// left there, once; it is not taken for one whose import the program's end
// broke off, and goes once it can be removed.
TEST_F(PollTest, AFileTakenInThatCannotBeRemovedIsSaidSo) {
  for (const std::string name : {"a.cmc", "a.txr"}) {
    SCOPED_TRACE(name);
    const std::string claimed = name + "." + std::to_string(::getpid()) + ".taken";
    if (name == "a.cmc") {
      env.receiveExport(name);
      env.fakes.msgbox.expect(vb::vbExclamation, fctGetText(9538) + "\r" + env.inbox(claimed));
    } else {
      env.folder.write("prog/Inbox/" + name, GoodTxr);
      env.fakes.msgbox.expect(vb::vbInformation, fctGetText(9537) + env.inbox(claimed) + fctGetText(1229) +
                                                     fctGetText(1230) + fctGetText(1217));
    }
    testing_support::refuseRemovingClaims(true);
    tick();
    tick();
    EXPECT_EQ(fctListInbox("*.*"), Rows{claimed});
    const Rows taken = rows(gdbRecipes, "SELECT Count(*) FROM Recipe");
    EXPECT_EQ(taken, Rows{name == "a.cmc" ? "4" : "1"});

    testing_support::refuseRemovingClaims(false);
    tick();
    EXPECT_TRUE(fctListInbox("*.*").empty());
    EXPECT_EQ(rows(gdbRecipes, "SELECT Count(*) FROM Recipe"), taken);
    exec(gdbRecipes, {"DELETE FROM Details", "DELETE FROM KeyDetails", "DELETE FROM Recipe"});
  }
}

// Every line longer than the column that stores it is cut to the column and
// the recipe imported; the same long names in a second file find the rows
// the first one made.
TEST_F(PollTest, ATextRecipeWhoseLinesOutgrowTheirColumnsIsImportedCut) {
  std::string chef;
  for (int i = 0; i < 60; ++i) chef += "\xc3\xa9";  // 60 characters, 120 bytes
  const std::string name(200, 'n'), category(150, 'c'), picture = std::string(40, 'p') + ".jpg",
      spare(2000, 's'), ingredient(300, 'i'), note(5000, 'x');
  const std::string content = name + "\r\n" + category + "\r\n4\r\npiece of pie\r\n" + picture + "\r\n1\r\n" + spare +
                              "\r\n0.5\r\ntablespoon\r\n" + ingredient + "\r\n-\r\n" + note + "\r\n" + chef + "\r\n";
  for (const char* file : {"a.txr", "b.txr"}) {
    env.folder.write(std::string("prog/Inbox/") + file, content);
    env.fakes.msgbox.expect(vb::vbOKOnly, fctGetText(1310));  // the unit, as any typed unit
  }
  tick();
  EXPECT_TRUE(fctListInbox("*").empty());
  EXPECT_EQ(rows(gdbRecipes,
                 "SELECT Recipe.Name, Category.Name, PortionUnit.PortionUnit, Source.Source, Unit.Name, Details.Name, "
                 "Note, Picture FROM ((((Recipe INNER JOIN Category ON Recipe.Category = Category.Code) "
                 "INNER JOIN PortionUnit ON Recipe.PortionUnit = PortionUnit.Code) INNER JOIN Source ON "
                 "Recipe.SourceNum = Source.SourceNum) INNER JOIN Details ON Details.CodeRecipe = Recipe.Code) "
                 "INNER JOIN Unit ON Details.Unit = Unit.Code"),
            Rows(2, name.substr(0, 150) + "|" + category.substr(0, 100) + "|piece of p|" + chef.substr(0, 100) +
                        "|tables|" + ingredient.substr(0, 255) + "|" + note + "|NULL"));
  for (const char* table : {"Category", "PortionUnit", "Source", "Unit"})
    EXPECT_EQ(rows(gdbRecipes, std::string("SELECT Count(*) FROM ") + table), Rows{"1"}) << table;
}

// The chef purge takes chef 0 away when no recipe names it; a received recipe
// without a chef brings its row back, so that the recipe is found with it.
TEST_F(PollTest, ARecipeWithoutAChefAfterAChefPurgeBringsBackChefZero) {
  gstrDatabasePath = env.program;
  gstrDatabaseName = "recipes.cmc";
  const std::function<void()> arrivals[] = {
      [&] { env.folder.write("prog/Inbox/a.txr", GoodTxr); },
      [&] { env.receiveExport("a.cmc"); },  // three of its recipes name no chef
  };
  for (const auto& arrive : arrivals) {
    exec(gdbRecipes, {"DELETE FROM Details", "DELETE FROM Recipe", "DELETE FROM Source",
                      "INSERT INTO Source (SourceNum, Source, Selected) VALUES (0, 'Cookvault', True)"});
    fmChef& chefs = vb::form<fmChef>();
    chefs.Show();
    env.fakes.msgbox.expect(vb::vbYesNo, fctGetText(1420)).answer(vb::vbYes);
    chefs.cmdPurge.click();
    chefs.cmdOK.click();
    ASSERT_EQ(rows(gdbRecipes, "SELECT Count(*) FROM Source"), Rows{"0"});
    arrive();
    tick();
    EXPECT_TRUE(fctListInbox("*").empty());
    EXPECT_EQ(rows(gdbRecipes, "SELECT SourceNum, Source, Selected FROM Source"), Rows{"0|Cookvault|True"});
    EXPECT_EQ(rows(gdbRecipes, "SELECT Count(*) FROM Recipe INNER JOIN Source ON Recipe.SourceNum = Source.SourceNum"),
              rows(gdbRecipes, "SELECT Count(*) FROM Recipe WHERE SourceNum = 0"));
    EXPECT_NE(rows(gdbRecipes, "SELECT Count(*) FROM Recipe WHERE SourceNum = 0"), Rows{"0"});
  }
}

// A received export in WAL mode is opened under its claim's name, and SQLite
// leaves "-wal" and "-shm" files beside it: they go with the claim, whether
// the file is merged, set aside or kept for later.
TEST_F(PollTest, AnExportInWalModeLeavesNothingBesideIt) {
  struct Case {
    const char* what;
    const char* change;  // to the received file, "" for none
    bool diskFull;       // the recipe database's
    Rows left;
    long text;  // of the message about it, 0 for none
  } cases[] = {
      {"merged", "", false, {}, 0},
      {"set aside", "DROP TABLE Details", false, {"a.cmc.failed"}, 9524},
      {"kept", "", true, {"a.cmc"}, 9522},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sqliteExec(env.receiveExport("a.cmc"), std::string("PRAGMA journal_mode=WAL;") + c.change);
    if (c.diskFull) testing_support::failAddingTo(gdbRecipes, "Recipe", testing_support::WriteFault::DiskFull);
    if (c.text)
      env.fakes.msgbox.expect(vb::vbExclamation,
                              fctGetText(9520) + "\r\r" + fctGetText(c.text) + "\r" + env.inbox(c.left.at(0)));
    tick();
    testing_support::clearWriteFault(gdbRecipes);
    EXPECT_EQ(fctListInbox("*"), c.left);
    for (const std::string& name : c.left) std::filesystem::remove(env.inbox(name));
    exec(gdbRecipes, {"DELETE FROM Details", "DELETE FROM Recipe"});
  }
}

// A NUL never ends up cutting a name short: a text recipe file holds none.
TEST_F(PollTest, ATextRecipeHoldingANulIsRefused) {
  env.folder.write("prog/Inbox/a.txr", std::string("Pan\0cakes", 9) + std::string(GoodTxr).substr(8));
  env.fakes.msgbox.expect(vb::vbCritical, fctGetText(2155));
  tick();
  EXPECT_EQ(rows(gdbRecipes, "SELECT Count(*) FROM Recipe"), Rows{"0"});
  EXPECT_FALSE(env.exists(env.inbox("a.txr")));
}

}  // namespace
