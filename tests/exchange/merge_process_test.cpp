// Merging with a second instance of the program at work: a merge killed
// midway, and two merges racing for one file, each a process of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "data/fixtures/fixtures.h"
#include "data/globals.h"
#include "data/texts.h"
#include "exchange/exchange_env.h"
#include "exchange/inbox_files.h"
#include "exchange/inbox_poll.h"
#include "exchange/recipe_export.h"

using Rows = std::vector<std::string>;

namespace {

constexpr long Lines = 10;

// A second instance of the program merging Inbox/ into the same recipe
// database, in a process of its own.
class SecondInstance : public ::testing::Test {
 protected:
  ExchangeEnv env;

  // options: the child's options.
  pid_t start(const std::vector<std::string>& options = {}) const {
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (!std::freopen("/dev/null", "w", stdout)) ::_exit(99);
      const std::string program = env.program, db = database();
      std::vector<const char*> argv{MERGE_CHILD_PATH, program.c_str(), db.c_str()};
      for (const std::string& option : options) argv.push_back(option.c_str());
      argv.push_back(nullptr);
      ::execv(MERGE_CHILD_PATH, const_cast<char* const*>(argv.data()));
      ::_exit(98);
    }
    return pid;
  }
  std::string database() const { return env.program + "recipes.cmc"; }
  static int wait(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
  }
};

class MergeProcesses : public SecondInstance {
 protected:
  // Enough for a merge to be caught in the middle of its writes.
  long Recipes = 3000;

  void SetUp() override {
    // A sender's basket of many recipes, exported into Inbox/.
    jet::Database receiver = gdbRecipes;
    gdbRecipes = fixtures::createRecipeDatabase(env.program + "sender.cmc", schema::Version::V200);
    fixtures::addRecipes(gdbRecipes, Recipes, Lines);
    gdbRecipes.Execute("UPDATE Recipe SET Selected = Yes");
    RecipeExport x;
    x.mstrExportFileName = "big.cmc";
    x.CreateExportDB();
    ASSERT_FALSE(x.mblnExportError);
    gdbRecipes.Close();
    gdbRecipes = receiver;
    std::filesystem::rename(env.outbox("big.cmc"), env.inbox("big.cmc"));
  }
  // Recipes, the span of their codes, and lines.
  Rows counts() const {
    Rows r = rows(gdbRecipes, "SELECT Count(*), Max(Code) - Min(Code) + 1 FROM Recipe");
    r.push_back(rows(gdbRecipes, "SELECT Count(*) FROM Details").at(0));
    return r;
  }
  Rows whole(long recipes) const {
    return {std::to_string(recipes) + "|" + std::to_string(recipes), std::to_string(recipes * Lines)};
  }
  static std::string contentOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// Faults at a point the test chooses: a smaller basket does.
class MergeFaults : public MergeProcesses {
 protected:
  void SetUp() override {
    Recipes = 200;
    MergeProcesses::SetUp();
  }
};

TEST_F(MergeFaults, AFileSetAsideAfterItsRecipesWereCommittedIsNotMergedTwice) {
  // The instance ends between the commit and the removal of the file.
  const int status = wait(start({"end-before-removal"}));
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(counts(), whole(Recipes));
  // The next tick sets the file aside; the user puts it back.
  env.fakes.msgbox.expect(vb::vbExclamation,
                          fctGetText(9520) + "\r\r" + fctGetText(9525) + "\r" + env.inbox("big.cmc.failed"));
  subInboxTick(nullptr);
  std::filesystem::rename(env.inbox("big.cmc.failed"), env.inbox("big.cmc"));
  subInboxTick(nullptr);
  EXPECT_EQ(counts(), whole(Recipes));
  EXPECT_TRUE(fctListInbox("*.*").empty());
}

// A merge of an export in WAL mode that ends with its process leaves the
// files SQLite keeps beside the claim: the next tick deletes them.
TEST_F(MergeFaults, AnEndedMergeOfAWalExportLeavesNothingBesideTheFileSetAside) {
  sqliteExec(env.inbox("big.cmc"), "PRAGMA journal_mode=WAL");
  const int status = wait(start({"end-before-removal"}));
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 3);
  ASSERT_EQ(fctListInbox("*-wal; *-shm").size(), 2u);
  env.fakes.msgbox.expect(vb::vbExclamation,
                          fctGetText(9520) + "\r\r" + fctGetText(9525) + "\r" + env.inbox("big.cmc.failed"));
  subInboxTick(nullptr);
  EXPECT_EQ(fctListInbox("*"), Rows{"big.cmc.failed"});
}

TEST_F(MergeFaults, ADiskThatFillsUpMidwayLeavesTheDatabaseAsItWasAndTheFileForLater) {
  const std::string before = contentOf(database());
  // Room for a few recipes: SQLite gives up the whole transaction.
  const int status = wait(start({"room=10"}));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "4: still in a transaction after the merge";
  EXPECT_TRUE(contentOf(database()) == before) << "the failed merge left writes behind";
  EXPECT_EQ(counts(), (Rows{"0|NULL", "0"}));
  EXPECT_EQ(fctListInbox("*.*"), Rows{"big.cmc"});

  // With room again, the next tick takes the same file in whole.
  subInboxTick(nullptr);
  EXPECT_EQ(counts(), whole(Recipes));
  EXPECT_TRUE(fctListInbox("*.*").empty());
}

// A listing of Inbox/ that fails says nothing of the files in it: the note
// of a file set aside stays, and put back the file merges nothing twice.
TEST_F(MergeFaults, AnInboxThatCannotBeListedForgetsNoMergedFile) {
  const int status = wait(start({"end-before-removal"}));
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 3);
  env.fakes.msgbox.expect(vb::vbExclamation,
                          fctGetText(9520) + "\r\r" + fctGetText(9525) + "\r" + env.inbox("big.cmc.failed"));
  subInboxTick(nullptr);
  // For a while a file stands where the folder was.
  const std::string inbox = env.program + "Inbox", away = env.program + "Inbox.away";
  std::filesystem::rename(inbox, away);
  env.folder.write("prog/Inbox", "not a folder");
  env.fakes.msgbox.expect(vb::vbExclamation, fctGetText(9540) + "\r" + env.inbox()).containing();
  subInboxTick(nullptr);
  subInboxTick(nullptr);  // said once
  std::filesystem::remove(inbox);
  std::filesystem::rename(away, inbox);

  std::filesystem::rename(env.inbox("big.cmc.failed"), env.inbox("big.cmc"));
  subInboxTick(nullptr);
  EXPECT_EQ(counts(), whole(Recipes));
  EXPECT_TRUE(fctListInbox("*.*").empty());
}

TEST_F(MergeProcesses, AMergeKilledMidwayLeavesWholeRecipesAndTheFileIsMergedOnce) {
  const pid_t child = start();
  // Killed as soon as it has claimed the file, in the middle of its writes.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (fctListInbox("*.taking").empty() && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ::kill(child, SIGKILL);
  EXPECT_TRUE(WIFSIGNALED(wait(child)));
  ASSERT_EQ(fctListInbox("*.taking").size(), 1u) << "the merge ended before it was killed";
  EXPECT_TRUE(fctListInbox("*.cmc").empty());
  const Rows left = rows(gdbRecipes, "SELECT Count(*) FROM Recipe");
  EXPECT_EQ(rows(gdbRecipes, "SELECT Count(*) FROM Details"), Rows{std::to_string(std::stol(left[0]) * Lines)});

  // The next tick takes the file in once; the one after finds nothing.
  subInboxTick(nullptr);
  EXPECT_EQ(counts(), whole(Recipes));
  subInboxTick(nullptr);
  EXPECT_EQ(counts(), whole(Recipes));
  EXPECT_TRUE(fctListInbox("*.*").empty());
}

TEST_F(MergeProcesses, TwoInstancesRacingForOneFileMergeItOnce) {
  const pid_t first = start(), second = start();
  const int a = wait(first), b = wait(second);
  EXPECT_TRUE(WIFEXITED(a) && WEXITSTATUS(a) == 0);
  EXPECT_TRUE(WIFEXITED(b) && WEXITSTATUS(b) == 0);
  EXPECT_EQ(counts(), whole(Recipes));
  EXPECT_TRUE(fctListInbox("*.*").empty());
}

// The note that a file's recipes were merged serves only that file put
// back: once it is gone, the same export received again is merged again;
// under another name, also while the first one waits set aside.
struct Resend {
  const char* ending;  // where the first merge's process ended
  int exitCode;
  bool deletedByHand;  // the file set aside after it
  const char* name;    // the name the same bytes arrive under later
};

class MergeNote : public MergeFaults, public ::testing::WithParamInterface<Resend> {};

TEST_P(MergeNote, TheSameExportReceivedAgainIsMergedAgain) {
  const Resend r = GetParam();
  const std::string bytes = contentOf(env.inbox("big.cmc"));
  const int status = wait(start({r.ending}));
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), r.exitCode);
  EXPECT_EQ(counts(), whole(Recipes));
  if (!fctListInbox("*.taken").empty()) {
    env.fakes.msgbox.expect(vb::vbExclamation,
                            fctGetText(9520) + "\r\r" + fctGetText(9525) + "\r" + env.inbox("big.cmc.failed"));
    subInboxTick(nullptr);
    if (r.deletedByHand) {
      ASSERT_TRUE(std::filesystem::remove(env.inbox("big.cmc.failed")));
    }
  }
  // The same name comes again only into an inbox seen without it.
  if (std::string(r.name) == "big.cmc") subInboxTick(nullptr);

  env.folder.write(std::string("prog/Inbox/") + r.name, bytes);
  subInboxTick(nullptr);
  EXPECT_EQ(counts(), whole(2 * Recipes));
  if (env.exists(env.inbox("big.cmc.failed"))) {
    // Put back, the file set aside merges nothing twice.
    std::filesystem::rename(env.inbox("big.cmc.failed"), env.inbox("big.cmc"));
    subInboxTick(nullptr);
    EXPECT_EQ(counts(), whole(2 * Recipes));
  }
  EXPECT_TRUE(fctListInbox("*.*").empty());
}

INSTANTIATE_TEST_SUITE_P(Ends, MergeNote,
                         ::testing::Values(Resend{"end-after-removal", 5, false, "again.cmc"},
                                           Resend{"end-after-removal", 5, false, "big.cmc"},
                                           Resend{"end-before-removal", 3, true, "big.cmc"},
                                           Resend{"end-before-removal", 3, false, "again.cmc"}),
                         [](const ::testing::TestParamInfo<Resend>& info) {
                           const Resend& r = info.param;
                           return std::string(r.exitCode == 5 ? "AfterRemoval" : "BeforeRemoval") +
                                  (r.deletedByHand ? "DeletedByHand" : "") +
                                  (std::string(r.name) == "big.cmc" ? "SameName" : "OtherName");
                         });

// A text recipe whose import was committed as the program ended, before the
// file left the inbox, is set aside; put back, it adds nothing. Once gone,
// the same recipe received again is imported again.
TEST_F(SecondInstance, ATextRecipeSetAsideAfterItsImportWasCommittedIsNotImportedTwice) {
  const std::string recipe = "Pancakes\r\nBreakfast\r\n4\r\npiece\r\n\r\n1\r\n\r\n-\r\nMix.\r\n";
  exec(gdbRecipes, {"INSERT INTO Language (Code, Language, Selected, Used) VALUES (1, \"English\", Yes, Yes)"});
  env.folder.write("prog/Inbox/a.txr", recipe);
  const int status = wait(start({"tick", "end-before-removal"}));
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 3);
  const std::string count = "SELECT Count(*) FROM Recipe";
  EXPECT_EQ(rows(gdbRecipes, count), Rows{"1"});
  env.fakes.msgbox.expect(vb::vbExclamation,
                          fctGetText(9520) + "\r\r" + fctGetText(9525) + "\r" + env.inbox("a.txr.failed"));
  subInboxTick(nullptr);
  std::filesystem::rename(env.inbox("a.txr.failed"), env.inbox("a.txr"));
  subInboxTick(nullptr);
  EXPECT_EQ(rows(gdbRecipes, count), Rows{"1"});
  EXPECT_TRUE(fctListInbox("*").empty());

  env.folder.write("prog/Inbox/a.txr", recipe);
  subInboxTick(nullptr);
  EXPECT_EQ(rows(gdbRecipes, count), Rows{"2"});
  EXPECT_TRUE(fctListInbox("*").empty());
}

// Pictures in Inbox/ wait while another instance takes in a file that may
// name them: the recipes it merges keep their picture.
TEST_F(SecondInstance, PicturesWaitForAFileAnotherInstanceTakesIn) {
  env.receiveExport("a.cmc");
  env.folder.write("prog/Inbox/banana.jpg", jpegBytes("received"));
  const pid_t child = start({"hold-claim"});
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status)) << "the second instance did not claim the export";
  subInboxTick(nullptr);
  EXPECT_TRUE(env.exists(env.inbox("banana.jpg")));
  EXPECT_FALSE(env.exists(env.photos("banana.jpg")));

  ::kill(child, SIGCONT);
  status = wait(child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(rows(gdbRecipes, "SELECT Name, Picture FROM Recipe WHERE Picture Is Not Null ORDER BY Name"),
            (Rows{"Banana bread|banana.jpg", "Date cake|banana.jpg"}));
  EXPECT_EQ(testing_support::TempFolder::read(env.photos("banana.jpg")), jpegBytes("received"));
  EXPECT_TRUE(fctListInbox("*.*").empty());
}

}  // namespace
