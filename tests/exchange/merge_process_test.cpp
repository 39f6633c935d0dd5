// Merging with a second instance of the program at work: a merge killed
// midway, and two merges racing for one file, each a process of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "data/fixtures/fixtures.h"
#include "data/globals.h"
#include "exchange/exchange_env.h"
#include "exchange/inbox_files.h"
#include "exchange/inbox_poll.h"
#include "exchange/recipe_export.h"

using Rows = std::vector<std::string>;

namespace {

constexpr long Recipes = 3000;
constexpr long Lines = 10;

class MergeProcesses : public ::testing::Test {
 protected:
  ExchangeEnv env;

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
  pid_t start() const {
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (!std::freopen("/dev/null", "w", stdout)) ::_exit(99);
      const std::string program = env.program, db = env.program + "recipes.cmc";
      ::execl(MERGE_CHILD_PATH, MERGE_CHILD_PATH, program.c_str(), db.c_str(), static_cast<char*>(nullptr));
      ::_exit(98);
    }
    return pid;
  }
  static int wait(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
  }
  // Recipes, the span of their codes, and lines.
  Rows counts() const {
    Rows r = rows(gdbRecipes, "SELECT Count(*), Max(Code) - Min(Code) + 1 FROM Recipe");
    r.push_back(rows(gdbRecipes, "SELECT Count(*) FROM Details").at(0));
    return r;
  }
  static Rows whole(long recipes) {
    return {std::to_string(recipes) + "|" + std::to_string(recipes), std::to_string(recipes * Lines)};
  }
};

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

}  // namespace
