#include "data/maintenance.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>

#include "data/connection.h"
#include "data_env.h"
#include "platform/vb/convert.h"
#include "support/child_process.h"
#include "support/write_hook.h"

namespace {

// Row counts of a database file, read through a separate open.
std::vector<long> rowCounts(const std::string& path) {
  auto db = jet::DBEngine::OpenDatabase(path);
  std::vector<long> counts;
  for (const char* table : {"Recipe", "Details", "Keyword", "Category", "Unit"}) {
    auto rs = db.OpenRecordset(std::string("SELECT Count(*) FROM ") + table, jet::dbOpenSnapshot);
    counts.push_back(vb::CLng(rs.Fields(0).Value()));
  }
  db.Close();
  return counts;
}

}  // namespace

class Maintenance : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    makeRecipes(schema::Version::V200, 300);
    makeNutrients();
    ASSERT_TRUE(fctOpenDatabase());
  }
};

TEST_F(Maintenance, CompactReplacesTheFileWithAllItsRows) {
  const auto before = rowCounts(recipesPath());
  EXPECT_TRUE(fctCompactDatabase());
  EXPECT_FALSE(gblnDatabaseOpen);
  EXPECT_FALSE(gdbRecipes.isOpen());
  EXPECT_FALSE(std::filesystem::exists(recipesPath() + "_New.cmc"));
  EXPECT_EQ(hooks.status, (std::vector<std::string>{"T1370...", "T1226"}));
  EXPECT_EQ(rowCounts(recipesPath()), before);
  ASSERT_TRUE(fctOpenDatabase());  // links and version survive
  EXPECT_TRUE(gblnNutrientDB);
}

ino_t inodeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

struct stat statOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

// Fault: the copy was made with the default mode and took the file's mode
// only once complete: while it was written, every user could read the
// recipes of a private database from it. It has the file's mode, owner and
// group (root may give them) when its first byte is written.
TEST_F(Maintenance, TheCopyIsAsPrivateAsTheFileAtItsFirstWrite) {
  const bool root = ::geteuid() == 0;
  for (const mode_t mode : {0600, 0640}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(::chmod(recipesPath().c_str(), mode), 0);
    if (root) {
      ASSERT_EQ(::chown(recipesPath().c_str(), 4242, 4343), 0);
    }
    const struct stat file = statOf(recipesPath());
    std::vector<struct stat> atFirstWrite;
    {
      testing_support::WriteHook hook("_New.cmc", [&](const std::string& copy, int write) {
        if (write == 1) atFirstWrite.push_back(statOf(copy));
      });
      EXPECT_TRUE(fctCompactDatabase());
    }
    ASSERT_EQ(atFirstWrite.size(), 1u);
    EXPECT_EQ(atFirstWrite[0].st_mode & 07777, mode);
    EXPECT_EQ(atFirstWrite[0].st_uid, file.st_uid);
    EXPECT_EQ(atFirstWrite[0].st_gid, file.st_gid);
    EXPECT_EQ(statOf(recipesPath()).st_mode & 07777, mode);
  }
}

// A user who may not give the copy the file's group (one they are not in)
// leaves the copy in their own group, with none of the group's rights: the
// group's members may read the file, the user's own group may not. Run as
// another user: root may give any group.
TEST_F(Maintenance, WhereTheGroupCannotBeGivenTheCopyGivesTheGroupNoRights) {
  const int uid = 1500;
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand the file to another user";
  subCloseDatabase();  // the child shares no lock of ours
  ASSERT_EQ(::chown(gstrDatabasePath.c_str(), uid, uid), 0);
  ASSERT_EQ(::chown(recipesPath().c_str(), uid, 4343), 0);
  ASSERT_EQ(::chmod(recipesPath().c_str(), 0664), 0);
  const ino_t was = inodeOf(recipesPath());
  testing_support::ChildProcess compact([](const std::function<void()>&) {
    mode_t atFirstWrite = 0;
    testing_support::WriteHook hook("_New.cmc", [&](const std::string& copy, int write) {
      if (write == 1) atFirstWrite = statOf(copy).st_mode & 07777;
    });
    if (!fctCompactDatabase()) return 1;
    return atFirstWrite == 0604 ? 0 : 2;
  }, uid);
  EXPECT_EQ(compact.exitCode(), 0);
  const struct stat after = statOf(recipesPath());
  EXPECT_NE(after.st_ino, was);  // the copy replaced the file
  EXPECT_EQ(after.st_mode & 07777, 0604u);
  EXPECT_EQ(after.st_uid, static_cast<uid_t>(uid));
  EXPECT_EQ(after.st_gid, static_cast<gid_t>(uid));
}

// A compact killed while it writes its copy leaves a copy that no one but
// the database's owner can read; the next compact replaces it and keeps
// every row.
TEST_F(Maintenance, ACompactKilledMidwayLeavesAPrivateCopyTheNextOneReplaces) {
  const auto before = rowCounts(recipesPath());
  const std::string copy = recipesPath() + "_New.cmc";
  ASSERT_EQ(::chmod(recipesPath().c_str(), 0600), 0);
  subCloseDatabase();  // the child shares no lock of ours
  {
    testing_support::ChildProcess compact([](const std::function<void()>& pause) {
      testing_support::WriteHook hook("_New.cmc", [&](const std::string&, int write) {
        if (write == 3) pause();  // killed here, two pages written
      });
      return fctCompactDatabase() ? 0 : 1;
    });
    ASSERT_TRUE(compact.waitPaused());
    EXPECT_GT(statOf(copy).st_size, 0);
    ASSERT_TRUE(compact.kill());
  }
  const struct stat left = statOf(copy);
  EXPECT_EQ(left.st_mode & 07777, 0600u);
  EXPECT_EQ(left.st_uid, statOf(recipesPath()).st_uid);
  if (::geteuid() == 0) {
    // Another user, for whom the folder is open, cannot read it.
    testing_support::ChildProcess other(
        [&](const std::function<void()>&) { return ::open(copy.c_str(), O_RDONLY) < 0 && errno == EACCES ? 0 : 1; },
        4242);
    EXPECT_EQ(other.exitCode(), 0);
  }
  ASSERT_TRUE(fctOpenDatabase());
  EXPECT_TRUE(fctCompactDatabase());
  EXPECT_FALSE(std::filesystem::exists(copy));
  EXPECT_EQ(hooks.status.back(), "T1226");
  EXPECT_EQ(rowCounts(recipesPath()), before);
  EXPECT_EQ(statOf(recipesPath()).st_mode & 07777, 0600u);
}

// Fault: a database reached through a link was replaced by a plain file in
// the link's place, and the file the link named received no change after.
TEST_F(Maintenance, ADatabaseReachedThroughALinkIsCompactedWhereTheLinkPoints) {
  namespace fs = std::filesystem;
  subCloseDatabase();
  const std::string linked = temp.file("synced/Recipes.cmc");
  fs::create_directories(fs::path(linked).parent_path());
  fs::rename(recipesPath(), linked);
  fs::create_symlink("../synced/Recipes.cmc", recipesPath());
  const auto before = rowCounts(linked);
  const ino_t was = inodeOf(linked);
  ASSERT_TRUE(fctOpenDatabase());
  EXPECT_TRUE(fctCompactDatabase());
  EXPECT_EQ(hooks.status.back(), "T1226");
  ASSERT_TRUE(fs::is_symlink(recipesPath()));
  EXPECT_EQ(fs::read_symlink(recipesPath()), "../synced/Recipes.cmc");
  EXPECT_NE(inodeOf(linked), was);  // the compacted copy
  EXPECT_FALSE(fs::exists(linked + "_New.cmc"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(recipesPath() + "_New.cmc")));
  EXPECT_EQ(rowCounts(linked), before);
  // A change made through the link lands in the file it names.
  ASSERT_TRUE(fctOpenDatabase());
  gdbRecipes.Execute("UPDATE Recipe SET Name = \"Linked\" WHERE Code = 11", jet::dbFailOnError);
  subCloseDatabase();
  auto db = jet::DBEngine::OpenDatabase(linked);
  EXPECT_EQ(vb::CStr(db.OpenRecordset("SELECT Name FROM Recipe WHERE Code = 11", jet::dbOpenSnapshot).Fields(0).Value()),
            "Linked");
  db.Close();
}

// A second process with the database open, which writes once it is let go.
testing_support::ChildProcess otherInstance(const std::string& path) {
  return testing_support::ChildProcess([path](const std::function<void()>& pause) {
    auto db = jet::DBEngine::OpenDatabase(path);
    pause();
    db.Execute("UPDATE Recipe SET Name = \"Kept\" WHERE Code = 11", jet::dbFailOnError);
    return db.RecordsAffected() == 1 ? 0 : 1;
  });
}

// Both operations, with the status text each leaves on failure.
const struct Operation {
  const char* name;
  bool (*operation)();
  const char* failure;
} kOperations[] = {{"compact", &fctCompactDatabase, "T9001"}, {"repair", &fctRepairDatabase, "T9000"}};

TEST_F(Maintenance, CompactAndRepairRefuseWhileAnotherProcessHasTheFileOpen) {
  for (const auto& c : kOperations) {
    SCOPED_TRACE(c.name);
    subCloseDatabase();  // the child shares nothing of ours
    auto other = otherInstance(recipesPath());
    ASSERT_TRUE(other.waitPaused());
    ASSERT_TRUE(fctOpenDatabase());
    fakes.msgbox.expect(vb::vbExclamation, "open in another program").containing();
    EXPECT_FALSE(c.operation());
    ASSERT_FALSE(fakes.msgbox.log().empty());
    EXPECT_NE(fakes.msgbox.log().back().prompt.find("open in another program"), std::string::npos);
    EXPECT_EQ(hooks.status.back(), c.failure);
    EXPECT_FALSE(std::filesystem::exists(recipesPath() + "_New.cmc"));
    // The other process's transaction lands in the file that stays.
    EXPECT_EQ(other.exitCode(), 0);
    ASSERT_TRUE(fctOpenDatabase());
    EXPECT_EQ(vb::CStr(scalar("SELECT Name FROM Recipe WHERE Code = 11")), "Kept");
    gdbRecipes.Execute("UPDATE Recipe SET Name = \"Again\" WHERE Code = 11", jet::dbFailOnError);
  }
  // With the other process gone both work again.
  EXPECT_TRUE(fctCompactDatabase());
  EXPECT_TRUE(fctRepairDatabase());
}

// Another program on the file (any SQLite client, not a second instance):
// it opens the file, runs `before` (a transaction it leaves open), pauses,
// then runs `after`. Its exit code is the result of `after`'s last statement.
testing_support::ChildProcess otherProgram(const std::string& path, const char* before, const char* after) {
  return testing_support::ChildProcess([=](const std::function<void()>& pause) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return 90;
    sqlite3_extended_result_codes(db, 1);
    if (sqlite3_exec(db, before, nullptr, nullptr, nullptr) != SQLITE_OK) return 91;
    pause();
    const int rc = sqlite3_exec(db, after, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc == SQLITE_OK ? 0 : rc == SQLITE_READONLY_DBMOVED ? 1 : 92;
  });
}

// Fault: with another program's change pending under its write lock, Compact
// copied the file without it, put the copy in its place and said so; the
// other program's commit then went into the replaced file and was lost.
// Both operations now wait for the lock as a write does, say the database is
// locked and leave the file as it was; the other program's commit is kept.
TEST_F(Maintenance, CompactAndRepairLeaveAFileAnotherProgramIsWriting) {
  int servings = 70;
  for (const auto& c : kOperations) {
    SCOPED_TRACE(c.name);
    const std::string change = "BEGIN IMMEDIATE; UPDATE Recipe SET PortionValue = " + std::to_string(++servings) +
                               " WHERE Code = 11";
    auto other = otherProgram(recipesPath(), change.c_str(), "COMMIT");
    ASSERT_TRUE(other.waitPaused());
    const ino_t before = inodeOf(recipesPath());
    fakes.msgbox.expect(vb::vbExclamation, jet::errorText(jet::err::Locked)).containing();
    EXPECT_FALSE(c.operation());
    EXPECT_TRUE(fakes.msgbox.done());
    EXPECT_EQ(hooks.status.back(), c.failure);
    EXPECT_EQ(inodeOf(recipesPath()), before);
    EXPECT_FALSE(std::filesystem::exists(recipesPath() + "_New.cmc"));
    EXPECT_EQ(other.exitCode(), 0);
    ASSERT_TRUE(fctOpenDatabase());
    EXPECT_EQ(vb::CLng(scalar("SELECT PortionValue FROM Recipe WHERE Code = 11")), servings);
  }
}

// A program only reading is no obstacle to a compact; what it writes on the
// old file afterwards is refused by SQLite, not lost unseen.
TEST_F(Maintenance, CompactGoesOnUnderAReader) {
  const auto rows = rowCounts(recipesPath());
  auto reader = otherProgram(recipesPath(), "BEGIN; SELECT count(*) FROM Recipe",
                             "COMMIT; UPDATE Recipe SET PortionValue = 99 WHERE Code = 11");
  ASSERT_TRUE(reader.waitPaused());
  const ino_t before = inodeOf(recipesPath());
  EXPECT_TRUE(fctCompactDatabase());
  EXPECT_EQ(hooks.status.back(), "T1226");
  EXPECT_NE(inodeOf(recipesPath()), before);
  EXPECT_EQ(reader.exitCode(), 1) << "the write on the replaced file was not refused";
  EXPECT_EQ(rowCounts(recipesPath()), rows);
}

// A file another program put in WAL mode: its -wal file would be read into
// the compacted copy, so the compact turns it back to a rollback journal
// first, which it can only do while nobody else has the file open.
TEST_F(Maintenance, CompactTakesAFileInWalModeBackToItsJournal) {
  subCloseDatabase();
  {
    auto wal = otherProgram(recipesPath(), "PRAGMA journal_mode = WAL; SELECT count(*) FROM Recipe", "SELECT 1");
    ASSERT_TRUE(wal.waitPaused());
    ASSERT_TRUE(fctOpenDatabase());
    fakes.msgbox.expect(vb::vbExclamation, jet::errorText(jet::err::Locked)).containing();
    EXPECT_FALSE(fctCompactDatabase());
    EXPECT_TRUE(fakes.msgbox.done());
    EXPECT_EQ(wal.exitCode(), 0);
  }
  ASSERT_TRUE(fctOpenDatabase());
  EXPECT_TRUE(fctCompactDatabase());
  EXPECT_FALSE(std::filesystem::exists(recipesPath() + "-wal"));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(recipesPath().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "delete");
  sqlite3_finalize(s);
  sqlite3_close(db);
}

TEST_F(Maintenance, CompactWithoutANameDeletesNothing) {
  gstrDatabaseName = "";
  fakes.msgbox.expect(vb::vbExclamation, "T9001");
  EXPECT_FALSE(fctCompactDatabase());
  EXPECT_FALSE(gdbRecipes.isOpen());
  EXPECT_TRUE(std::filesystem::exists(recipesPath()));
}

TEST_F(Maintenance, RepairKeepsTheRowsAndLeavesTheDatabaseClosed) {
  const auto before = rowCounts(recipesPath());
  EXPECT_TRUE(fctRepairDatabase());
  EXPECT_FALSE(gblnDatabaseOpen);
  EXPECT_FALSE(gdbRecipes.isOpen());
  EXPECT_EQ(hooks.status, (std::vector<std::string>{"T1395...", "T1396"}));
  EXPECT_EQ(rowCounts(recipesPath()), before);
}

TEST_F(Maintenance, ARepairThatFailsSaysSo) {
  subCloseDatabase();
  std::filesystem::remove(recipesPath());
  temp.write("data/Recipes.cmc", std::string(4096, 'x'));
  gblnDatabaseOpen = true;
  fakes.msgbox.expect(vb::vbExclamation, "T9000").containing();
  EXPECT_FALSE(fctRepairDatabase());
  EXPECT_EQ(hooks.status.back(), "T9000");
  EXPECT_FALSE(gblnDatabaseOpen);
}
