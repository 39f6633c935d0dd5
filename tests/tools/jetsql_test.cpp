// The jetsql contract: arguments, output lines, errors and exit status.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/jet/dao.h"

namespace {

namespace fs = std::filesystem;

struct Result {
  // Stays -1 for a child that did not exit normally, for example one ended by a signal.
  int status = -1;
  std::string out, err;
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives each test its own folder, named from the process id and the test name, so that test
// processes running side by side do not share files.
class JetSql : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("jetsql_test_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    db = (dir / "Recipes.cmc").string();
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the real jetsql binary in a forked child whose stdout and stderr go to files, waits for
  // it, then reads both files back. With files instead of pipes, long output cannot block the
  // child. Each call overwrites the files of the call before.
  Result run(const std::vector<std::string>& args) {
    fs::path outFile = dir / "out.txt", errFile = dir / "err.txt";
    pid_t pid = ::fork();
    if (pid == 0) {
      // execv takes a null-terminated array of non-const pointers; these point into args, which
      // stays alive in the child until the exec.
      std::vector<char*> argv{const_cast<char*>(JETSQL_PATH)};
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      // _exit leaves the child without running the test process's exit handlers. Status 99 marks a
      // failed redirection, 98 a failed exec.
      if (!std::freopen(outFile.c_str(), "w", stdout) || !std::freopen(errFile.c_str(), "w", stderr)) ::_exit(99);
      ::execv(JETSQL_PATH, argv.data());
      ::_exit(98);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(outFile), slurp(errFile)};
  }

  fs::path dir;
  std::string db;
};

TEST_F(JetSql, CreatesAndRunsStatementsInOrder) {
  ASSERT_EQ(run({"--create", db}).status, 0);
  // One process runs all five statements in order, so the SELECT still sees Done as Yes and prints
  // True before the UPDATE clears it.
  Result r = run({db, "CREATE TABLE Shop (Code LONG, Name TEXT(40), [Date] DATETIME, Done BIT, Total DOUBLE, Note MEMO)",
                  "INSERT INTO Shop (Code, Name, [Date], Done, Total) VALUES (11, \"Mom's list\", \"2024-03-02 10:30:00\", "
                  "Yes, 0.1)",
                  "INSERT INTO Shop (Code, Total) VALUES (12, 1234567.5)",
                  "SELECT Code, Name, Date, Done, Total, Note FROM Shop", "UPDATE Shop SET Done = No"});
  EXPECT_EQ(r.status, 0) << r.err;
  // In row 12 the Boolean that was never set prints False, while the other unset columns print
  // NULL.
  EXPECT_EQ(r.out,
            "Code\tName\tDate\tDone\tTotal\tNote\n"
            "11\tMom's list\t2024-03-02 10:30:00\tTrue\t0.1\tNULL\n"
            "12\tNULL\tNULL\tFalse\t1234567.5\tNULL\n");
  EXPECT_EQ(r.err, "");
  // A second process finds both rows with Done = No, which shows that the update was stored. The
  // unnamed count column gets the name Expr1000.
  EXPECT_EQ(run({db, "SELECT Max(Code) AS MaxSN, Count(*) FROM Shop WHERE Done = No"}).out, "MaxSN\tExpr1000\n12\t2\n");
}

TEST_F(JetSql, StopsAtTheFirstError) {
  ASSERT_EQ(run({"--create", db}).status, 0);
  // "tablespoon" has 10 characters and the column takes 6, so the first INSERT fails and the
  // second must not run.
  Result r = run({db, "CREATE TABLE Unit (Code LONG, Name TEXT(6))", "INSERT INTO Unit (Code, Name) VALUES (1, \"tablespoon\")",
                  "INSERT INTO Unit (Code, Name) VALUES (2, \"g\")"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("error 3163: ", 0), 0u) << r.err;
  // Only the header line comes back: neither row was added, but the table made before the error is
  // there.
  EXPECT_EQ(run({db, "SELECT Code FROM Unit"}).out, "Code\n");

  // Creating over an existing file has to be refused, not replace it.
  EXPECT_EQ(run({"--create", db}).err.rfind("error 3204: ", 0), 0u);
  Result bad = run({db, "SELECT Code FROM Unit WHERE Name = \"open"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err.rfind("error 3075: ", 0), 0u) << bad.err;

  std::ofstream(dir / "notes.txt") << "plain text";
  Result notDb = run({(dir / "notes.txt").string(), ".tables"});
  EXPECT_EQ(notDb.status, 1);
  EXPECT_EQ(notDb.err.rfind("error 3343: ", 0), 0u) << notDb.err;
  // A file that is no database must keep its content after the failed open.
  EXPECT_EQ(slurp(dir / "notes.txt"), "plain text");
  EXPECT_NE(run({db, ".nothing"}).status, 0);
}

TEST_F(JetSql, DotCommandsDescribeTablesIndexesAndLinks) {
  std::string nut = (dir / "Cvs_Nut.mdb").string();
  ASSERT_EQ(run({"--create", nut}).status, 0);
  ASSERT_EQ(run({nut, "CREATE TABLE N_Item (CodeN LONG, Name TEXT(200))", "INSERT INTO N_Item (CodeN, Name) VALUES (1001, \"Onions, raw\")"}).status, 0);
  ASSERT_EQ(run({"--create", db}).status, 0);
  Result r = run({db, "CREATE TABLE Keyword (Code LONG, Name TEXT(50), Parent LONG, Root BIT, Weight DOUBLE, Note MEMO, Seen DATETIME, Lang BYTE, Small SHORT)",
                  "CREATE INDEX PrimaryKey ON Keyword (Parent,Name) WITH PRIMARY", "CREATE INDEX Code ON Keyword (Code)",
                  ".link N_Item " + nut + " N_Item", ".tables", ".fields Keyword", ".indexes Keyword",
                  "SELECT Name FROM N_Item WHERE Name Like \"*ONION*\""});
  // The query went through the link to the other file, and "*ONION*" matched "Onions, raw", so
  // Like ignores case here.
  EXPECT_EQ(r.status, 0) << r.err;
  // Index lines read name, primary, unique, fields. Code is listed before PrimaryKey although it
  // was created after it.
  EXPECT_EQ(r.out,
            "Keyword\nN_Item\n"
            "Code\tLong\t4\nName\tText\t50\nParent\tLong\t4\nRoot\tBoolean\t1\nWeight\tDouble\t8\nNote\tMemo\t0\n"
            "Seen\tDate\t8\nLang\tByte\t1\nSmall\tInteger\t2\n"
            "Code\tno\tno\tCode\nPrimaryKey\tyes\tyes\tParent,Name\n"
            "Name\nOnions, raw\n");
  // The link stays in the file.
  EXPECT_EQ(run({db, ".tables"}).out, "Keyword\nN_Item\n");
}

}  // namespace
