#include "data/connection.h"

#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/syscall.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "data_env.h"
#include "support/child_process.h"
#include "platform/vb/convert.h"

namespace {

constexpr const char* kNoDatabase = "There is no database opened. Please open a database first.";
constexpr const char* kNoNutrients =
    "The nutrient database is not available. You will not be able to access nutrient information.";

bool opens(const char* table) {
  try {
    gdbRecipes.OpenRecordset(table, jet::dbOpenSnapshot).Close();
    return true;
  } catch (const vb::Error&) {
    return false;
  }
}

// Another program writes to `file` in a transaction larger than its cache,
// so that the file is changed in place, and is killed before it commits:
// its journal is left beside the file.
void killWriterInTheMiddle(const std::string& file) {
  testing_support::ChildProcess writer([&](const std::function<void()>& pause) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return 1;
    const char* change =
        "PRAGMA cache_size = 4; BEGIN; DELETE FROM N_Item; CREATE TABLE Junk (Data BLOB);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
        "INSERT INTO Junk SELECT randomblob(3000) FROM n;";
    if (sqlite3_exec(db, change, nullptr, nullptr, nullptr) != SQLITE_OK) return 2;
    pause();  // killed here, in the middle of its transaction
    return 3;
  });
  ASSERT_TRUE(writer.waitPaused());
  ASSERT_TRUE(writer.kill());
  ASSERT_TRUE(std::filesystem::exists(file + "-journal"));
}

std::string read(const std::string& file) { return testing_support::TempFolder::read(file); }

// The files the links of a database name, read from the file itself.
std::string linkedFiles(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT DISTINCT connect FROM jet_links", -1, &s, nullptr);
  std::string files;
  while (sqlite3_step(s) == SQLITE_ROW) files += std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) + ";";
  sqlite3_finalize(s);
  sqlite3_close(db);
  return files;
}

// Waits until the thread `tid` of this process sleeps (as SQLite does while
// it waits for a lock) or `done` is set, whichever comes first; without a
// readable /proc, a moment.
void waitUntilAsleepOrDone(long tid, const std::atomic<bool>& done) {
  const std::string syscallFile = "/proc/self/task/" + std::to_string(tid) + "/syscall";
  const auto start = std::chrono::steady_clock::now();
  while (!done) {
    std::ifstream in(syscallFile);
    long number = -1;
    if (!(in >> number)) {
      if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(200)) return;
    } else if (number == SYS_nanosleep || number == SYS_clock_nanosleep) {
      return;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

}  // namespace

using Connection = DataTest;

// A writer killed in the middle of a change to the nutrient database leaves
// its journal: every open rolls such a change back, first linking the
// tables, then through links made before.
TEST_F(Connection, AChangeAKilledWriterLeftInTheNutrientDatabaseIsRolledBack) {
  makeRecipes(schema::Version::V200, 3);
  makeNutrients();
  const std::string nutrients = gstrProgramPath + NutrientDatabaseName;
  for (const char* open : {"first", "linked before"}) {
    SCOPED_TRACE(open);
    ASSERT_NO_FATAL_FAILURE(killWriterInTheMiddle(nutrients));
    ASSERT_TRUE(fctOpenDatabase());
    EXPECT_TRUE(gblnNutrientDB);
    EXPECT_TRUE(fakes.msgbox.log().empty()) << fakes.msgbox.log().front().prompt;
    EXPECT_EQ(vb::CLng(scalar("SELECT Count(*) FROM N_Item")), 3);
    EXPECT_FALSE(std::filesystem::exists(nutrients + "-journal"));
    subCloseDatabase();
  }
}

// When the change cannot be rolled back (the nutrient database belongs to
// another user and its folder is not writable), the message says why.
TEST_F(Connection, AChangeLeftInANutrientDatabaseThatCannotBeWrittenIsNamed) {
  makeRecipes(schema::Version::V200, 3);
  makeNutrients();
  const std::string nutrients = gstrProgramPath + NutrientDatabaseName;
  ASSERT_NO_FATAL_FAILURE(killWriterInTheMiddle(nutrients));
  // The recipe database is the opening user's; the program folder is not.
  namespace fs = std::filesystem;
  fs::permissions(gstrDatabasePath, fs::perms::all);
  fs::permissions(recipesPath(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                     fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
  const std::string expected = std::string(kNoNutrients) + "\r\n\r\nT9011\r\n" + nutrients;
  const std::string said = gstrDatabasePath + "said.txt";
  // Permissions do not stop root: the open runs as another user there.
  testing_support::ChildProcess child(
      [&](const std::function<void()>&) {
        fakes.msgbox.expectAny();
        const bool opened = fctOpenDatabase();
        std::ofstream out(said, std::ios::binary);
        for (const auto& box : fakes.msgbox.log()) out << box.prompt;
        return opened && !gblnNutrientDB ? 0 : 1;
      },
      ::geteuid() == 0 ? 65534 : -1);
  EXPECT_EQ(child.exitCode(), 0);
  EXPECT_EQ(read(said), expected);
  EXPECT_TRUE(fs::exists(nutrients + "-journal"));  // left for a user who may roll it back
}

// The message above says to install the nutrient database again. The
// journal of the copy it replaces goes with it: played onto the new copy it
// would mix the two. The new copy here holds a fourth food.
TEST_F(Connection, ANutrientDatabaseInstalledAgainMeetsNoJournalOfTheOldCopy) {
  makeRecipes(schema::Version::V200, 3);
  makeNutrients();
  const std::string nutrients = gstrProgramPath + NutrientDatabaseName;
  ASSERT_NO_FATAL_FAILURE(killWriterInTheMiddle(nutrients));
  const std::string build = temp.file("build");
  std::filesystem::create_directories(build + "/resources");
  const std::string shipped = build + "/resources/" + NutrientDatabaseName;
  fixtures::createTinyNutrientDatabase(shipped);
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(shipped.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "INSERT INTO N_Item (CodeN, Name) VALUES (9003, 'Apples, raw')", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  std::filesystem::remove(nutrients);
  const std::string install = "COOKVAULT_HOME='" + gstrProgramPath + "' COOKVAULT_SETTINGS='" +
                              temp.file("installed.ini") + "' '" + testing_support::sourceDir() +
                              "/scripts/install-folder' '" + build + "' 2>/dev/null";
  ASSERT_EQ(std::system(install.c_str()), 0) << install;
  EXPECT_FALSE(std::filesystem::exists(nutrients + "-journal"));
  ASSERT_TRUE(fctOpenDatabase());
  EXPECT_TRUE(gblnNutrientDB);
  EXPECT_TRUE(fakes.msgbox.log().empty());
  EXPECT_EQ(vb::CLng(scalar("SELECT Count(*) FROM N_Item")), 4);
  subCloseDatabase();
  EXPECT_EQ(fixtures::fileBytes(nutrients), fixtures::fileBytes(shipped));
}

// Another program commits to the nutrient database just as the recipe
// database is opened for the first time (its nutrient tables are linked
// then): the open waits for the commit as every other read of the file does,
// and the nutrients are there for the session.
TEST_F(Connection, TheFirstOpenWaitsForAWriterOfTheNutrientDatabase) {
  makeRecipes(schema::Version::V200, 3);
  makeNutrients();
  const std::string nutrients = gstrProgramPath + NutrientDatabaseName;
  testing_support::ChildProcess writer([&](const std::function<void()>& pause) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(nutrients.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return 1;
    if (sqlite3_exec(db, "BEGIN EXCLUSIVE; UPDATE N_Item SET Name = Name;", nullptr, nullptr, nullptr) != SQLITE_OK)
      return 2;
    pause();  // holds the file until the open waits for it
    return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 3;
  });
  ASSERT_TRUE(writer.waitPaused());
  const long opener = ::syscall(SYS_gettid);
  std::atomic<bool> opened{false};
  int committed = -1;
  std::thread commit([&] {
    waitUntilAsleepOrDone(opener, opened);
    committed = writer.exitCode();
  });
  const bool open = fctOpenDatabase();
  opened = true;
  commit.join();
  EXPECT_EQ(committed, 0);
  ASSERT_TRUE(open);
  EXPECT_TRUE(gblnNutrientDB);
  EXPECT_TRUE(fakes.msgbox.log().empty()) << fakes.msgbox.log().front().prompt;
  EXPECT_EQ(vb::CLng(scalar("SELECT Count(*) FROM N_Item")), 3);
}

// The first open links the nutrient tables into the recipe database: on a
// full disk that write fails, and the message names the full disk.
TEST_F(Connection, AFullDiskAtTheFirstOpenIsNamedNotAMissingNutrientDatabase) {
  makeRecipes(schema::Version::V200, 3);
  makeNutrients();
  const std::string full = temp.file("full") + "/";
  std::filesystem::create_directories(full);
  const std::string said = temp.file("said.txt");
  // A small file system of its own, in a mount namespace of the child's.
  testing_support::ChildProcess child([&](const std::function<void()>&) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", full.c_str(), "tmpfs", 0, "size=2m") != 0)
      return 77;
    std::filesystem::copy_file(recipesPath(), full + "Recipes.cmc");
    {
      std::ofstream filler(full + "filler", std::ios::binary);
      const std::string block(4096, 'x');
      while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
      }
    }
    gstrDatabasePath = full;
    fakes.msgbox.expectAny();
    const bool opened = fctOpenDatabase();
    std::ofstream out(said, std::ios::binary);
    for (const auto& box : fakes.msgbox.log()) out << box.prompt;
    return opened && !gblnNutrientDB ? 0 : 1;
  });
  const int code = child.exitCode();
  if (code == 77) GTEST_SKIP() << "no small file system can be mounted here (needs root)";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(read(said), "T9010");
}

TEST_F(Connection, OpensACurrentDatabaseAndLinksTheNutrientTables) {
  makeRecipes(schema::Version::V200, 3);
  makeNutrients();
  gstrDatabaseName = "  Recipes.cmc ";

  ASSERT_TRUE(fctOpenDatabase());
  EXPECT_EQ(gstrDatabaseName, "Recipes.cmc");  // trimmed in the global
  EXPECT_TRUE(gblnDatabaseOpen);
  EXPECT_TRUE(gblnNutrientDB);
  EXPECT_EQ(hooks.panel2, "Recipes.cmc");
  EXPECT_EQ(hooks.panel2ToolTip, recipesPath());
  EXPECT_TRUE(hooks.closeMenu);
  for (const char* table : {"N_Details", "N_Item", "N_Measure", "N_Name", "N_Weight"}) EXPECT_TRUE(opens(table)) << table;
  EXPECT_EQ(vb::CLng(scalar("SELECT Count(*) FROM N_Item")), 3);
  EXPECT_TRUE(fakes.msgbox.log().empty());
}

// Each refusal names the file: a missing one as missing, one that is there
// but is no regular file (a pipe, a device) or no database as no database.
TEST_F(Connection, RefusedFilesOpenNothing) {
  makeRecipes(schema::Version::V200);
  const std::string missing = std::string(kNoDatabase) + "\r\n\r\nT9020\r\n";
  ASSERT_EQ(::mkfifo((gstrDatabasePath + "Pipe.cmc").c_str(), 0600), 0);
  struct Case {
    std::string path, name, message;
  } cases[] = {
      {gstrDatabasePath, "Missing.cmc", missing + gstrDatabasePath + "Missing.cmc"},
      {"", "Recipes.cmc", missing + "Recipes.cmc"},
      {gstrDatabasePath, "*.cmc", "T1146"},  // the chooser's pattern matches files, yet is no name
      {gstrDatabasePath, "Pipe.cmc", "T1146\r\n\r\n'" + gstrDatabasePath + "Pipe.cmc' is no regular file"},
      {"/dev/", "null", "T1146\r\n\r\n'/dev/null' is no regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gstrDatabasePath = c.path;
    gstrDatabaseName = c.name;
    fakes.msgbox.clear();
    fakes.msgbox.expect(vb::vbExclamation, c.message).containing();
    EXPECT_FALSE(fctOpenDatabase());
    EXPECT_TRUE(fakes.msgbox.done());
    EXPECT_FALSE(gblnDatabaseOpen);
    if (c.message.rfind(kNoDatabase, 0) == 0) {
      EXPECT_EQ(hooks.panel2, "");
    }
  }
}

// Fault: the reason named no file ("Unrecognized database format ''").
TEST_F(Connection, AFileThatIsNoDatabaseShowsTheFailureInThePanel) {
  gstrDatabaseName = "Broken.cmc";
  temp.write("data/Broken.cmc", "this is no database");
  expectBox(vb::vbExclamation,
            "T1146\r\n\r\n" + jet::errorText(jet::err::NotADatabase, gstrDatabasePath + "Broken.cmc"));
  EXPECT_FALSE(fctOpenDatabase());
  EXPECT_TRUE(fakes.msgbox.done());
  EXPECT_FALSE(gblnDatabaseOpen);
  EXPECT_EQ(hooks.panel2, "T1368");
  EXPECT_EQ(hooks.panel2ToolTip, "T1369");
}

TEST_F(Connection, AMissingNutrientDatabaseStillOpens) {
  makeRecipes(schema::Version::V200);
  expectBox(vb::vbExclamation, kNoNutrients);
  EXPECT_TRUE(fctOpenDatabase());
  EXPECT_TRUE(gblnDatabaseOpen);
  EXPECT_FALSE(gblnNutrientDB);
}

// Fault: a database copied out of another user's private program folder
// names that folder in its nutrient links; checking the linked file threw
// the file system's "Permission denied" out of the open, every time. A
// linked file this user cannot reach is taken as missing: the links are
// made again to this program folder's nutrient database. Run as another
// user where a permission is what stops the reach (root reads everything).
TEST_F(Connection, ANutrientLinkThisUserCannotFollowIsMadeAgainToTheProgramFolder) {
  namespace fs = std::filesystem;
  makeRecipes(schema::Version::V200, 3);
  makeNutrients();
  const std::string own = gstrProgramPath;
  const struct {
    const char* what;
    std::string home;  // holds the first user's program folder
    int uid;
  } cases[] = {
      {"another user's private folder", temp.file("alice"), 1500},
      {"a folder link that loops", temp.file("loop"), -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The links as the first user's open made them.
    fs::create_directories(c.home + "/program");
    fs::copy_file(own + "Cvs_Nut.mdb", c.home + "/program/Cvs_Nut.mdb");
    gstrProgramPath = c.home + "/program/";
    ASSERT_TRUE(fctOpenDatabase());
    subCloseDatabase();
    gstrProgramPath = own;
    if (c.uid < 0) {
      fs::remove_all(c.home);
      fs::create_directory_symlink("loop", c.home);
    } else {
      ASSERT_EQ(::chmod(c.home.c_str(), 0700), 0);
      ASSERT_EQ(::chown(c.home.c_str(), 4242, 4242), 0);
      ASSERT_EQ(::chown(gstrDatabasePath.c_str(), c.uid, c.uid), 0);
      ASSERT_EQ(::chown(recipesPath().c_str(), c.uid, c.uid), 0);
    }
    testing_support::ChildProcess child(
        [this](const std::function<void()>&) {
          fakes.msgbox.expectAny();
          if (!fctOpenDatabase()) return 1;
          if (!fakes.msgbox.log().empty()) return 2;
          return gblnNutrientDB && vb::CLng(scalar("SELECT Count(*) FROM N_Item")) == 3 ? 0 : 3;
        },
        c.uid);
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_EQ(linkedFiles(recipesPath()), ";Database=" + own + "Cvs_Nut.mdb;");
    fs::remove_all(c.home);
  }
}

TEST_F(Connection, AMissingItemLinkRemakesAllFiveLinks) {
  makeRecipes(schema::Version::V200);
  makeNutrients();
  ASSERT_TRUE(fctOpenDatabase());
  gdbRecipes.TableDefs().Delete("N_Item");
  subCloseDatabase();

  ASSERT_TRUE(fctOpenDatabase());
  EXPECT_TRUE(gblnNutrientDB);
  for (const char* table : {"N_Details", "N_Item", "N_Measure", "N_Name", "N_Weight"}) EXPECT_TRUE(opens(table)) << table;
}

TEST_F(Connection, LinkTableReplacesAnExistingDefinitionAndReportsFailures) {
  makeRecipes(schema::Version::V200);
  makeNutrients();
  ASSERT_TRUE(fctOpenDatabase());
  const std::string nutrients = gstrProgramPath + "Cvs_Nut.mdb";
  EXPECT_TRUE(fctLinkTable("N_Weight", nutrients));  // exists: deleted and appended again
  EXPECT_TRUE(opens("N_Weight"));
  EXPECT_FALSE(fctLinkTable("N_Nothing", nutrients));
  EXPECT_FALSE(fctLinkTable("N_Item", gstrProgramPath + "Missing.mdb"));
}

TEST_F(Connection, OpeningAnotherDatabaseClosesTheFirst) {
  makeRecipes(schema::Version::V200);
  makeNutrients();
  std::filesystem::copy_file(recipesPath(), gstrDatabasePath + "Other.cmc");
  ASSERT_TRUE(fctOpenDatabase());
  jet::Database first = gdbRecipes;
  gstrDatabaseName = "Other.cmc";
  ASSERT_TRUE(fctOpenDatabase());
  EXPECT_FALSE(first.isOpen());
  EXPECT_EQ(hooks.panel2, "Other.cmc");
}

TEST_F(Connection, CloseUnloadsTheRecipeWindowsAndIsHarmlessWhenNothingIsOpen) {
  EXPECT_NO_THROW(subCloseDatabase());
  EXPECT_EQ(hooks.unloads, 0);

  makeRecipes(schema::Version::V200);
  makeNutrients();
  ASSERT_TRUE(fctOpenDatabase());
  gblnRecipeWindowOpen = true;
  subCloseDatabase();
  EXPECT_EQ(hooks.unloads, 1);
  EXPECT_FALSE(gblnDatabaseOpen);
  EXPECT_FALSE(gdbRecipes.isOpen());
  EXPECT_EQ(hooks.panel2, "");
  EXPECT_FALSE(hooks.closeMenu);
  EXPECT_EQ(fakes.screen.pointer, vb::vbDefault);
}

// Close database leaves nothing of this process on the file, whoever still
// held it (a window's data control, a recordset): compact and repair can
// work on it, and the next open opens it anew.
TEST_F(Connection, CloseLeavesNoConnectionToTheFile) {
  makeRecipes(schema::Version::V200, 3);
  makeNutrients();
  ASSERT_TRUE(fctOpenDatabase());
  jet::Database window = jet::DBEngine::OpenDatabase(recipesPath());
  jet::Recordset kept = window.OpenRecordset("SELECT Code FROM Recipe", jet::dbOpenDynaset);
  subCloseDatabase();
  EXPECT_FALSE(window.isOpen());
  EXPECT_NO_THROW(jet::DBEngine::HoldForMaintenance(recipesPath()));
  try {
    kept.MoveFirst();
    kept.Edit();
    kept.Fields("Code").setValue(vb::Variant(99L));
    kept.Update();
    ADD_FAILURE() << "a recordset on the closed file wrote to it";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), jet::err::ObjectClosed) << e.what();
  }
  ASSERT_TRUE(fctOpenDatabase());
  EXPECT_EQ(vb::CLng(scalar("SELECT Count(*) FROM Recipe")), 3);
  EXPECT_TRUE(gblnNutrientDB);
}

TEST_F(Connection, UsedFlagsFollowTheRecipesLanguages) {
  makeRecipes(schema::Version::V200);
  makeNutrients();
  ASSERT_TRUE(fctOpenDatabase());
  // One recipe in French only; the starter rows mark English and French used.
  gdbRecipes.Execute("INSERT INTO Recipe (Code, Name, Category, Language) VALUES (11, \"Tarte\", 21, 2)");
  ASSERT_TRUE(fctUpdateLanguageUsed());
  ASSERT_TRUE(fctUpdateCategoryUsed());
  EXPECT_FALSE(vb::isTrue(scalar("SELECT Used FROM Language WHERE Code = 1")));
  EXPECT_FALSE(vb::isTrue(scalar("SELECT Selected FROM Language WHERE Code = 1")));
  EXPECT_TRUE(vb::isTrue(scalar("SELECT Used FROM Language WHERE Code = 2")));
  EXPECT_TRUE(vb::isTrue(scalar("SELECT Selected FROM Language WHERE Code = 2")));
  EXPECT_EQ(vb::CLng(scalar("SELECT Count(*) FROM Category WHERE Language = 1 AND Used = Yes")), 0);
  EXPECT_EQ(vb::CLng(scalar("SELECT Count(*) FROM Category WHERE Language = 2 AND Used = No")), 0);
  EXPECT_GT(vb::CLng(scalar("SELECT Count(*) FROM Category WHERE Language = 2")), 1);
}

namespace {

std::string queryPlan(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &s, nullptr);
  std::string plan;
  while (sqlite3_step(s) == SQLITE_ROW) plan += std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 3))) + ";";
  sqlite3_finalize(s);
  sqlite3_close(db);
  return plan;
}

}  // namespace

TEST_F(Connection, AFolderNamedLikeTheDatabaseIsCalledAFolder) {
  makeRecipes(schema::Version::V200, 3);
  makeNutrients();
  std::filesystem::create_directory(gstrDatabasePath + "Folder.cmc");
  gstrDatabaseName = "Folder.cmc";
  const std::string prompt = "T1146\r\n\r\n'" + gstrDatabasePath + "Folder.cmc' is a folder, not a database file.";
  expectBox(vb::vbExclamation, prompt);
  EXPECT_FALSE(fctOpenDatabase());
  EXPECT_FALSE(gblnDatabaseOpen);
  EXPECT_EQ(fakes.msgbox.prompts(), std::vector<std::string>{prompt});
}

// A database that cannot be written is refused once, with the reason:
// a file without write permission, and (fault: it opened without a word,
// the folder of the link being writable) a link to a file in a folder
// this user cannot write. Permissions do not stop root: the open runs as
// another user there.
TEST_F(Connection, AReadOnlyDatabaseIsRefusedAsSuchNotAsMissingNutrients) {
  namespace fs = std::filesystem;
  makeRecipes(schema::Version::V200, 3);
  makeNutrients();
  const int uid = ::geteuid() == 0 ? 65534 : -1;
  const std::string stick = temp.file("stick") + "/";
  const struct {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"a read-only file",
       [&] {
         fs::permissions(recipesPath(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       }},
      {"a link to a file in a read-only folder",
       [&] {
         fs::create_directories(stick);
         fs::rename(recipesPath(), stick + "Recipes.cmc");
         fs::create_symlink(stick + "Recipes.cmc", recipesPath());
         if (uid >= 0) {
           ASSERT_EQ(::chown(gstrDatabasePath.c_str(), uid, uid), 0);
           ASSERT_EQ(::chown((stick + "Recipes.cmc").c_str(), uid, uid), 0);
         }
         fs::permissions(stick + "Recipes.cmc", fs::perms::owner_read | fs::perms::owner_write);
         fs::permissions(stick, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    const std::string before = read(recipesPath());
    testing_support::ChildProcess child(
        [this](const std::function<void()>&) {
          fakes.msgbox.expectAny();
          if (fctOpenDatabase()) return 1;
          const auto& log = fakes.msgbox.log();
          if (log.size() != 1) return 2;
          return log[0].prompt.find("Recipes.cmc' is read-only") != std::string::npos ? 0 : 3;
        },
        uid);
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_EQ(read(recipesPath()), before);
    fs::remove(recipesPath());
    makeRecipes(schema::Version::V200, 3);
  }
}

TEST_F(Connection, OpeningAddsTheLayersOwnIndexesOutsideTheCatalogue) {
  makeRecipes(schema::Version::V200, 3);
  makeNutrients();
  const std::string lines = "SELECT Name FROM Details WHERE CodeRecipe = 11 ORDER BY Position";
  EXPECT_EQ(queryPlan(recipesPath(), lines).find("USING INDEX"), std::string::npos);
  ASSERT_TRUE(fctOpenDatabase());
  subCloseDatabase();
  EXPECT_NE(queryPlan(recipesPath(), lines).find("USING INDEX"), std::string::npos) << queryPlan(recipesPath(), lines);
  EXPECT_NE(queryPlan(recipesPath(), "SELECT Name FROM Recipe WHERE Code = 11").find("USING INDEX"), std::string::npos);
  ASSERT_TRUE(fctOpenDatabase());
  std::vector<std::string> listed;
  for (const char* table : {"Recipe", "Details"}) {
    for (const auto& index : gdbRecipes.TableDefs()[table].Indexes()) listed.push_back(index.Name());
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"Counter", "Main", "SourceNum", "Value", "Unit"}));
  // A column of the layer's index can still be dropped.
  gdbRecipes.Execute("ALTER TABLE Details DROP COLUMN Position");
}

// Two instances on two recipe databases that link the same nutrient file:
// neither one's transaction may wait for the other's.
TEST_F(Connection, TwoInstancesSharingTheNutrientDatabaseSaveAtOnce) {
  makeRecipes(schema::Version::V200, 3);
  fixtures::createRecipeDatabase(gstrDatabasePath + "Other.cmc", schema::Version::V200).Close();
  makeNutrients();
  const auto save = [] {
    jet::DBEngine::BeginTrans();
    gdbRecipes.Execute("UPDATE Recipe SET Counter = Counter + 1", jet::dbFailOnError);
  };
  testing_support::ChildProcess other([&](const std::function<void()>& pause) {
    gstrDatabaseName = "Other.cmc";
    if (!fctOpenDatabase() || !gblnNutrientDB) return 1;
    save();
    pause();  // holds its transaction open while the first instance saves
    jet::DBEngine::CommitTrans();
    return 0;
  });
  ASSERT_TRUE(other.waitPaused());
  ASSERT_TRUE(fctOpenDatabase());
  ASSERT_TRUE(gblnNutrientDB);
  std::string failure;
  try {
    save();
    jet::DBEngine::CommitTrans();
  } catch (const std::exception& e) {
    failure = e.what();
    if (jet::DBEngine::Workspaces(0).inTransaction()) jet::DBEngine::Rollback();
  }
  EXPECT_EQ(failure, "");
  EXPECT_EQ(vb::CLng(scalar("SELECT Count(*) FROM N_Item")), 3);
  EXPECT_EQ(other.exitCode(), 0);
  // Only the recipe file takes part in a commit: no super-journal names the nutrient file.
  for (const auto& entry : std::filesystem::directory_iterator(gstrDatabasePath))
    EXPECT_EQ(entry.path().filename().string().find("-mj"), std::string::npos) << entry.path();
}
