// Files, transactions, links and text rules of the engine.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include <fstream>
#include <iterator>

#include "jet_fixture.h"
#include "platform/jet/detail/connection.h"
#include "platform/jet/detail/text_rules.h"
#include "support/page_limit.h"

using namespace jet_test;
using testing_support::capPages;

// What the file system answers to flock (0: its real answer).
static int flockError = 0;
// Defined in the test program, this replaces the C library's flock for the calls linked against
// it, so a test can choose what the engine is told about its lock. While flockError is 0 the real
// lock is taken, and the tests that expect FileInUse depend on that.
extern "C" int flock(int fd, int operation) noexcept {
  if (flockError != 0) {
    errno = flockError;
    // The failure follows the system's convention, -1 with the reason in errno, so the caller
    // can't tell it from a real one.
    return -1;
  }
  // The system call is made directly because calling flock by name here would call this function
  // again.
  return static_cast<int>(::syscall(SYS_flock, fd, operation));
}

namespace {

// Gives the number of the jet::Error that f throws, or 0 when f finishes. Exceptions of other
// types pass through and fail the test, so 0 means that nothing was thrown.
long errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const jet::Error& e) {
    return e.number();
  }
  return 0;
}

// Reads the file as raw bytes, for comparing it before and after. A file that can't be opened
// gives an empty string, the same as an empty file.
std::string contentOf(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write(const std::string& file, const std::string& content) {
  // The stream is a temporary: it is flushed and closed at the end of this statement, so the
  // caller can open the file at once. Earlier content is replaced, not appended to.
  std::ofstream(file, std::ios::binary) << content;
}

TEST(Files, BadFilesFailAtOpenAndStayUntouched) {
  TempFolder folder;
  EXPECT_EQ(errorOf([&] { jet::DBEngine::OpenDatabase(folder.file("missing.cmc")); }), jet::err::FileNotFound);
  // SQLite creates a missing file when it opens one with its default flags, so the error alone
  // would not show that the folder stayed clean.
  EXPECT_FALSE(std::filesystem::exists(folder.file("missing.cmc")));

  std::string good = folder.file("good.cmc");
  {
    jet::Database db = jet::DBEngine::CreateDatabase(good);
    db.Execute("CREATE TABLE Version (Version TEXT(10))");
  }
  // Read only after the block above has ended the Database, so that the bytes are those of a
  // finished file.
  std::string full = contentOf(good);
  // A file of ours cut short is damaged; anything else is foreign.
  struct Bad {
    const char* name;
    std::string content;
    long error;
  };
  // The 700 bytes kept of the good file include SQLite's 100-byte header but only part of the
  // data, so the file can still be recognised as one of the engine's and is reported as Corrupt
  // instead of NotADatabase.
  const Bad bad[] = {
      {"text.cmc", "This is not a database at all, just some text.\n", jet::err::NotADatabase},
      {"empty.cmc", "", jet::err::NotADatabase},
      {"truncated.cmc", full.substr(0, 700), jet::err::Corrupt},
      {"plain-sqlite.cmc", "", jet::err::NotADatabase},  // filled below: an SQLite file without our catalogue
  };
  for (const auto& b : bad) {
    std::string file = folder.file(b.name);
    write(file, b.content);
    // SQLite takes the empty file just written as a new database, and creating a table gives it a
    // valid header and schema. What it lacks is the engine's own catalogue.
    if (std::string(b.name) == "plain-sqlite.cmc") {
      sqlite3* raw = nullptr;
      sqlite3_open(file.c_str(), &raw);
      sqlite3_exec(raw, "CREATE TABLE t (x)", nullptr, nullptr, nullptr);
      sqlite3_close(raw);
    }
    // Taken after the raw connection has closed, so the baseline for the plain SQLite file
    // includes its table.
    std::string before = contentOf(file);
    EXPECT_EQ(errorOf([&] { jet::DBEngine::OpenDatabase(file); }), b.error) << b.name;
    EXPECT_EQ(contentOf(file), before) << b.name;
  }
}

TEST(Files, CreateRefusesExistingFilesAndMissingFolders) {
  TempFolder folder;
  std::string file = folder.file("export.cmc");
  jet::DBEngine::CreateDatabase(file, jet::dbLangGeneral).Close();
  EXPECT_EQ(errorOf([&] { jet::DBEngine::CreateDatabase(file); }), jet::err::DatabaseExists);
  // A missing folder is reported as such and is not created on the way, which the next line
  // checks.
  EXPECT_EQ(errorOf([&] { jet::DBEngine::CreateDatabase(folder.file("Outbox/export.cmc")); }), jet::err::InvalidPath);
  EXPECT_FALSE(std::filesystem::exists(folder.file("Outbox")));
}

TEST_F(RecipeDb, CompactWritesANewCopyOnly) {
  std::string copy = folder.file("Recipes.cmc_New.cmc");
  // The fixture still has the source open here, and compacting needs sole use of it. After
  // db.Close() the same call gets as far as checking the target.
  EXPECT_EQ(errorOf([&] { jet::DBEngine::CompactDatabase(path, copy); }), jet::err::FileInUse);
  db.Close();
  write(copy, "");  // a leftover, even empty, is never overwritten
  EXPECT_EQ(errorOf([&] { jet::DBEngine::CompactDatabase(path, copy); }), jet::err::DatabaseExists);
  std::filesystem::remove(copy);
  jet::DBEngine::CompactDatabase(path, copy, jet::dbLangGeneral);
  jet::Database compacted = jet::DBEngine::OpenDatabase(copy);
  EXPECT_EQ(rowsOf(compacted, "SELECT Code FROM Recipe"), "11\n12\n13\n");
  // The pattern is in lower case and the table is a link, so this shows that the copy has kept the
  // link and that Like still ignores case.
  EXPECT_EQ(rowsOf(compacted, "SELECT CodeN FROM N_Item WHERE Name Like \"tomato*\""), "1003\n");
  // Indexes have to be carried over along with the rows.
  EXPECT_EQ(compacted.TableDefs()["Unit"].Indexes().size(), 1u);
  compacted.Close();

  // This works because db was closed above and compacted is another file. Once db is open again,
  // the same call at the end of the test fails with FileInUse.
  jet::DBEngine::RepairDatabase(path);
  db = jet::DBEngine::OpenDatabase(path);
  EXPECT_EQ(countOf(db, "Details"), 5);
  EXPECT_EQ(errorOf([&] { jet::DBEngine::RepairDatabase(path); }), jet::err::FileInUse);
}

// Gives the description where errorOf gives the number. Without an error the text is empty, so a
// search for a phrase in it fails and a missing error is noticed too.
std::string errorTextOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const jet::Error& e) {
    return e.description();
  }
  return {};
}

// A damaged page opens (checking every page would cost seconds) but the
// statement that reaches it, and a repair, say which file is damaged.
TEST(Files, ADamagedPageIsReportedWithTheFilesName) {
  TempFolder folder;
  std::string file = folder.file("r.cmc");
  {
    jet::Database db = jet::DBEngine::CreateDatabase(file);
    db.Execute("CREATE TABLE T (Name TEXT(200))");
    // One transaction lets the 400 rows and the index reach the file in a single commit instead of
    // one for every statement.
    jet::DBEngine::BeginTrans();
    for (int i = 0; i < 400; ++i) db.Execute("INSERT INTO T (Name) VALUES (\"row " + std::to_string(i) + " of many\")");
    db.Execute("CREATE INDEX Name ON T (Name)");
    jet::DBEngine::CommitTrans();
  }
  std::string content = contentOf(file);
  // Overwrites bytes 12388 to 20479. With pages of 4096 bytes that is the fourth page from its
  // byte 100 on and the whole fifth page. The first page, with the file header and the root of the
  // schema, stays intact, so the file still opens. The size check keeps the loop inside a shorter
  // file.
  for (size_t i = 3 * 4096 + 100; i < content.size() && i < 5 * 4096; ++i) content[i] = static_cast<char>(0x5A);
  write(file, content);
  // The message names the file by its canonical path, which can differ from the path the test
  // opened, for instance where the temporary folder is reached through a link.
  const std::string named = "'" + jet::detail::Connection::canonicalPath(file) + "' is damaged";
  {
    jet::Database db = jet::DBEngine::OpenDatabase(file);
    // A pattern that begins with a wildcard can't be narrowed to a range of an index, so the count
    // has to go through all the entries and meets the damaged pages.
    const std::string error = errorTextOf([&] {
      auto rs = db.OpenRecordset("SELECT Count(*) FROM T WHERE Name Like \"*9*\"", jet::dbOpenSnapshot);
    });
    EXPECT_NE(error.find(named), std::string::npos) << error;
  }
  // The Database above has gone out of scope by now. Repair refuses a file that is in use, and
  // that error would hide the one expected here.
  const std::string error = errorTextOf([&] { jet::DBEngine::RepairDatabase(file); });
  EXPECT_NE(error.find("is damaged beyond repair"), std::string::npos) << error;
}

TEST_F(RecipeDb, RolledBackDdlLeavesTheFileAsItWas) {
  std::string before = rowsOf(db, "SELECT Code, Name FROM Unit");
  jet::Workspace ws = jet::DBEngine::Workspaces(0);
  ws.BeginTrans();
  db.Execute("DROP INDEX PrimaryKey ON Unit");
  // The next four statements retype Code: a new column takes over the values, the old column goes,
  // and the new one gets its name. Inside the transaction Code therefore ends up as the last
  // field.
  db.Execute("ALTER TABLE [Unit] ADD COLUMN AlterTempField Long");
  db.Execute("UPDATE DISTINCTROW [Unit] SET AlterTempField = [Code]");
  db.Execute("ALTER TABLE [Unit] DROP COLUMN [Code]");
  db.TableDefs()["Unit"].Fields("AlterTempField").setName("Code");
  db.TableDefs()["Unit"].Fields("Name").setAllowZeroLength(false);
  jet::TableDef source = db.CreateTableDef("Chef");
  source.Fields().Append(source.CreateField("Code", jet::dbLong));
  db.TableDefs().Append(source);
  db.TableDefs().Delete("N_Item");
  jet::TableDef extra = db.CreateTableDef("N_Extra");
  extra.setConnect(";Database=" + nutrientPath);
  extra.setSourceTableName("N_Name");
  db.TableDefs().Append(extra);
  jet::Database control = jet::DBEngine::OpenDatabase(path);  // joins the open transaction
  // Written through a second Database on the same file, yet undone by the one Rollback below,
  // since both belong to the same workspace transaction.
  control.Execute("DELETE * FROM Recipe");
  ws.Rollback();
  EXPECT_EQ(rowsOf(db, "SELECT Code, Name FROM Unit"), before);
  // Code is the first field again. Had the retyping survived, it would have moved to the end.
  EXPECT_EQ(db.TableDefs()["Unit"].Fields(0).Name(), "Code");
  EXPECT_TRUE(db.TableDefs()["Unit"].Fields("Name").AllowZeroLength());
  EXPECT_EQ(db.TableDefs()["Unit"].Indexes().size(), 1u);
  EXPECT_FALSE(db.TableDefs().contains("Chef"));
  EXPECT_FALSE(db.TableDefs().contains("N_Extra"));
  // The list of tables and the opening of a recordset are checked separately, so a link that is
  // gone from the list but still opens would be caught.
  EXPECT_EQ(errorOf([&] { db.OpenRecordset("N_Extra"); }), jet::err::TableNotFound);
  // Reading through the link proves more than its being listed: the deleted N_Item is attached
  // again and reaches its rows.
  EXPECT_EQ(rowsOf(db, "SELECT CodeN FROM N_Item WHERE CodeN = 1001"), "1001\n");
  EXPECT_EQ(countOf(control, "Recipe"), 3);
  EXPECT_EQ(errorOf([&] { ws.Rollback(); }), jet::err::NoTransaction);
  EXPECT_EQ(errorOf([&] { ws.CommitTrans(); }), jet::err::NoTransaction);
}

TEST_F(RecipeDb, ATransactionTheDatabaseEndedRefusesWritesUntilItIsRolledBack) {
  const std::string before = contentOf(path);
  // The cap on the file's pages makes the inserts below run into DiskFull without filling a real
  // disk.
  capPages(db, 3);
  jet::Workspace ws = jet::DBEngine::Workspaces(0);
  ws.BeginTrans();
  db.Execute("DELETE * FROM Recipe WHERE Code = 11");
  // A second level, so that the single Rollback further down has two levels to end.
  ws.BeginTrans();
  // Lines until the disk is full: SQLite then gives up the whole transaction.
  const std::string line = "INSERT INTO Details (CodeRecipe, Name) VALUES (12, \"" + std::string(250, 'x') + "\")";
  long full = 0;
  // Stops at the first error and keeps its number. With 250 characters of text in each line, 100
  // lines would need about 25 KB.
  for (int i = 0; i < 100 && !full; ++i) full = errorOf([&] { db.Execute(line); });
  ASSERT_EQ(full, jet::err::DiskFull);
  EXPECT_TRUE(ws.transactionLost());
  // SQLite has already ended its transaction, but the workspace goes on counting its levels as
  // open. Otherwise the next write would be committed on its own, outside the transaction the
  // caller believes in.
  EXPECT_TRUE(ws.inTransaction());

  // No write goes to disk on its own, at any level, until the rollback.
  jet::Recordset details = db.OpenRecordset("Details", jet::dbOpenDynaset);
  // Five ways to change something: an SQL statement, a recordset, DDL, a new level and a commit.
  // CommitTrans must fail too, or the caller would take the lost rows for stored. Opening the
  // recordset just above was allowed, since it only reads.
  const std::function<void()> refused[] = {
      [&] { db.Execute("INSERT INTO Details (CodeRecipe, Name) VALUES (12, \"orphan\")"); },
      [&] {
        details.AddNew();
        details.Fields("CodeRecipe").setValue(12L);
        details.Update();
      },
      [&] { db.Execute("CREATE TABLE Orphan (Code LONG)"); },
      [&] { ws.BeginTrans(); },
      [&] { ws.CommitTrans(); },
  };
  for (const auto& write : refused) EXPECT_EQ(errorOf(write), jet::err::TransactionLost);
  // The refused Update leaves the new record pending, so it is dropped before the recordset is
  // closed.
  details.CancelUpdate();
  details.Close();
  EXPECT_TRUE(ws.inTransaction());

  ws.Rollback();  // every level at once
  EXPECT_FALSE(ws.inTransaction());
  EXPECT_FALSE(ws.transactionLost());
  // Compared inside EXPECT_TRUE, so that a failure prints the short message and not the bytes of
  // two whole files.
  EXPECT_TRUE(contentOf(path) == before) << "the file changed";
  EXPECT_EQ(errorOf([&] { ws.Rollback(); }), jet::err::NoTransaction);

  // The workspace works as before.
  {
    jet::TransactionLevel outer;
    db.Execute("DELETE * FROM Recipe WHERE Code = 11");
    {
      jet::TransactionLevel inner;
      db.Execute("DELETE * FROM Recipe WHERE Code = 12");
    }  // not committed: rolled back
    // Commits the outer level only: the deletion of 11 stays, while that of 12 was undone with the
    // inner level. Rows 12 and 13 remain.
    outer.commit();
  }
  EXPECT_FALSE(ws.inTransaction());
  EXPECT_EQ(rowsOf(db, "SELECT Code FROM Recipe"), "12\n13\n");
}

TEST_F(RecipeDb, GuardsOfALostTransactionEndItOnce) {
  capPages(db, 3);
  const std::string line = "INSERT INTO Details (CodeRecipe, Name) VALUES (12, \"" + std::string(250, 'x') + "\")";
  long error = 0;
  {
    jet::TransactionLevel outer;
    try {
      jet::TransactionLevel inner;
      // The insert that fills the file throws, so inner.commit() is not reached and the inner
      // guard is destroyed while its transaction is already lost.
      for (int i = 0; i < 100; ++i) db.Execute(line);
      inner.commit();
    } catch (const jet::Error& e) {
      error = e.number();
    }
    // The inner guard has ended all the levels, including that of outer, which is still in scope.
    // The destructor of outer must then find nothing left to do.
    EXPECT_FALSE(jet::DBEngine::Workspaces(0).inTransaction());
  }
  EXPECT_EQ(error, jet::err::DiskFull);
  // None of the inserted lines remains, and the statement also shows that the connection can be
  // used again.
  EXPECT_EQ(countOf(db, "Details"), 5);
  jet::DBEngine::BeginTrans();  // a new transaction is not touched by the old guards
  jet::DBEngine::CommitTrans();
}

// A caller that begins a level without a guard and fails before ending it
// leaves that level open inside the guard's: the guard ends both.
TEST_F(RecipeDb, AGuardRollsBackTheLevelsLeftOpenInsideIt) {
  jet::Workspace ws = jet::DBEngine::Workspaces(0);
  // Both passes open three levels. The first ends them through rollback(), after which the
  // destructor must not act again; the second leaves it all to the destructor.
  for (bool explicitly : {true, false}) {
    SCOPED_TRACE(explicitly ? "rollback" : "out of scope");
    {
      jet::TransactionLevel outer;
      db.Execute("DELETE * FROM Recipe WHERE Code = 11");
      ws.BeginTrans();
      db.Execute("DELETE * FROM Recipe WHERE Code = 12");
      ws.BeginTrans();
      db.Execute("DELETE * FROM Recipe WHERE Code = 13");
      if (explicitly) {
        outer.rollback();
        EXPECT_FALSE(ws.inTransaction());
      }
    }
    EXPECT_FALSE(ws.inTransaction());
    // All three rows being back also gives the next pass, and the block after the loop, the same
    // starting point.
    EXPECT_EQ(rowsOf(db, "SELECT Code FROM Recipe"), "11\n12\n13\n");
  }
  {
    jet::TransactionLevel outer;
    db.Execute("DELETE * FROM Recipe WHERE Code = 11");
    {
      jet::TransactionLevel inner;
      db.Execute("DELETE * FROM Recipe WHERE Code = 12");
      // This is the third level: 11 is deleted in the first, 12 in the second and 13 in this one.
      // The inner guard undoes the last two and leaves the first open for outer.commit(), so 12
      // and 13 remain.
      ws.BeginTrans();
      db.Execute("DELETE * FROM Recipe WHERE Code = 13");
    }  // the inner guard's level and the one left open inside it
    EXPECT_TRUE(ws.inTransaction());
    outer.commit();
  }
  EXPECT_FALSE(ws.inTransaction());
  EXPECT_EQ(rowsOf(db, "SELECT Code FROM Recipe"), "12\n13\n");
}

TEST_F(RecipeDb, OnlyALockHeldElsewhereMeansTheFileIsInUse) {
  // The fixture's own handle goes first, so that each case opens the file anew and meets the
  // chosen flock error.
  db.Close();
  const std::string copy = folder.file("copy.cmc");
  struct Case {
    int error;
    long number;  // of opening; 0: it opens
    const char* says;
  };
  // EWOULDBLOCK is the answer when someone else holds the lock. ENOLCK and EOPNOTSUPP say only
  // that locking isn't available, so the file is used without it. Other failures, such as EIO,
  // stop the opening and pass on the system's text.
  const Case cases[] = {
      {EWOULDBLOCK, jet::err::FileInUse, "is being compacted or repaired by another program"},
      {ENOLCK, 0, ""},      // a file system without locks
      {EOPNOTSUPP, 0, ""},  // the same
      {EIO, jet::err::CannotOpenFile, "could not be locked for use (Input/output error)"},
  };
  for (const Case& c : cases) {
    // Set just before the engine is called and reset before the results are checked, so that the
    // cases don't affect one another.
    flockError = c.error;
    long number = 0;
    std::string says;
    try {
      jet::Database opened = jet::DBEngine::OpenDatabase(path);
      EXPECT_EQ(countOf(opened, "Recipe"), 3);
      opened.Close();
      jet::DBEngine::CompactDatabase(path, copy);  // the sole use cannot be checked either
      // Removed because compacting refuses a target that exists, and the next case that gets this
      // far uses the same name.
      std::filesystem::remove(copy);
    } catch (const jet::Error& e) {
      number = e.number();
      says = e.description();
    }
    flockError = 0;
    EXPECT_EQ(number, c.number) << c.error << ": " << says;
    // For the cases that open, c.says is empty and is found in any text, so the error number
    // decides them.
    EXPECT_NE(says.find(c.says), std::string::npos) << says;
  }
}

TEST_F(RecipeDb, RetypingAColumnMovesItToTheEnd) {
  // SQLite refuses to drop a column that an index still uses, so the index goes first and is
  // created again once the new column has its name.
  db.Execute("DROP INDEX Unit ON Details");
  jet::QueryDef q = db.CreateQueryDef("", "Select * from Details");
  // The text given at creation is replaced before the first Execute; the same query object then
  // runs the three statements one after another.
  q.setSQL("ALTER TABLE [Details] ADD COLUMN AlterTempField Long");
  q.Execute();
  q.setSQL("UPDATE DISTINCTROW [Details] SET AlterTempField = [Unit]");
  q.Execute();
  q.setSQL("ALTER TABLE [Details] DROP COLUMN [Unit]");
  q.Execute();
  jet::TableDef details = db.TableDefs()["Details"];
  details.Fields("AlterTempField").setName("Unit");
  db.Execute("CREATE INDEX Unit ON Details (Unit)");
  // Fetched anew after the rename, so the order checked is that of the table and not of the
  // earlier TableDef.
  jet::FieldList fields = db.TableDefs()["Details"].Fields();
  EXPECT_EQ(fields[fields.Count() - 1].Name(), "Unit");
  EXPECT_EQ(rowsOf(db, "SELECT Unit FROM Details ORDER BY Position"), "2\n1\n2\n3\n3\n");
}

// Statements are kept prepared between recordsets; a recordset opened
// after the table changed, or while another reads the same text, sees the
// table as it is.
TEST_F(RecipeDb, ARecordsetOpenedAfterTheTableChangedSeesItsNewFields) {
  const std::string sql = "SELECT * FROM Category ORDER BY Code";
  jet::Recordset first = db.OpenRecordset(sql, jet::dbOpenSnapshot);
  jet::Recordset second = db.OpenRecordset(sql, jet::dbOpenSnapshot);
  const int fields = first.Fields().Count();
  // The two recordsets go to opposite ends of the same rows. If they shared one prepared statement
  // and its position, both would show the same Code.
  second.MoveLast();
  first.MoveFirst();
  EXPECT_NE(textOf(first.Fields("Code").Value()), textOf(second.Fields("Code").Value()));
  first.Close();
  second.Close();
  db.Execute("ALTER TABLE Category ADD COLUMN Extra Long");
  jet::Recordset after = db.OpenRecordset(sql, jet::dbOpenSnapshot);
  EXPECT_EQ(after.Fields().Count(), fields + 1);
  // Fields count from 0, so the old count is the index of the first new field: with 3 fields
  // before, Extra would be number 3.
  EXPECT_EQ(after.Fields(fields).Name(), "Extra");
  after.Close();
  db.Execute("ALTER TABLE Category DROP COLUMN Extra");
  EXPECT_EQ(db.OpenRecordset(sql, jet::dbOpenSnapshot).Fields().Count(), fields);
}

// Another program changes a table's fields between two reads of the same
// statement here: the second read names the fields it now has.
TEST_F(RecipeDb, ARecordsetSeesTheFieldsAnotherConnectionGaveTheTable) {
  // The three recordset types are tested in turn, since each may read the table's fields in its
  // own way. The table type takes a table name, the others a SELECT.
  for (int type : {jet::dbOpenSnapshot, jet::dbOpenDynaset, jet::dbOpenTable}) {
    SCOPED_TRACE(type == jet::dbOpenSnapshot ? "snapshot" : type == jet::dbOpenDynaset ? "dynaset" : "table");
    db.Execute("CREATE TABLE Pair (A TEXT(10), B TEXT(10))");
    db.Execute("INSERT INTO Pair (A, B) VALUES (\"a1\", \"b1\")");
    const std::string source = type == jet::dbOpenTable ? "Pair" : "SELECT * FROM Pair";
    // Called before and after the change with the same source and type, so the second call can
    // meet whatever was kept from the first.
    const auto fieldsOf = [&] {
      jet::Recordset rs = db.OpenRecordset(source, type);
      std::string out;
      for (int i = 0; i < rs.Fields().Count(); ++i)
        out += rs.Fields(i).Name() + "=" + textOf(rs.Fields(i).Value()) + " ";
      rs.Close();
      return out;
    };
    EXPECT_EQ(fieldsOf(), "A=a1 B=b1 ");

    // Another instance: it knows the layer's collation, which the ALTER needs.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // SQLite reads the schema again during ALTER TABLE and needs each collation named there. The
    // texts come with byte lengths and need not end in a zero, hence the string_views.
    sqlite3_create_collation(other, "JET", SQLITE_UTF8, nullptr, [](void*, int na, const void* a, int nb, const void* b) {
      return jet::detail::compareText(std::string_view(static_cast<const char*>(a), static_cast<size_t>(na)),
                                      std::string_view(static_cast<const char*>(b), static_cast<size_t>(nb)));
    });
    // Dropping A and adding C keeps the number of fields at two. A check that only compared counts
    // would miss the change and still name them A and B.
    EXPECT_EQ(sqlite3_exec(other, "ALTER TABLE Pair DROP COLUMN A; ALTER TABLE Pair ADD COLUMN C TEXT; UPDATE Pair SET C = 'c1'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(other);
    sqlite3_close(other);

    std::string after;
    try {
      after = fieldsOf();
    } catch (const jet::Error& e) {
      // An error becomes the compared text, so a failure shows its message and the table is still
      // dropped for the next type.
      after = e.what();
    }
    EXPECT_EQ(after, "B=b1 C=c1 ");
    db.Execute("DROP TABLE Pair");
  }
}

TEST_F(RecipeDb, LinksSurviveClosingAndAreRemadeThrough3012) {
  db.Close();
  db = jet::DBEngine::OpenDatabase(path);
  EXPECT_EQ(countOf(db, "N_Item"), 3);
  jet::TableDef link = db.CreateTableDef("N_Item");
  link.setConnect(";Database=" + nutrientPath);
  link.setSourceTableName("N_Item");
  // Append doesn't replace a link of the same name. A caller that gets ObjectExists deletes the
  // old link and appends the same TableDef again, as the next lines do.
  EXPECT_EQ(errorOf([&] { db.TableDefs().Append(link); }), jet::err::ObjectExists);
  db.TableDefs().Delete("N_Item");
  db.TableDefs().Append(link);
  EXPECT_EQ(countOf(db, "N_Item"), 3);
  EXPECT_EQ(db.TableDefs()["N_Item"].Connect(), ";Database=" + nutrientPath);

  jet::TableDef wrong = db.CreateTableDef("N_Other");
  wrong.setConnect(";Database=" + nutrientPath);
  wrong.setSourceTableName("N_Nothing");
  // Append looks into the other file at once: a missing source table and a missing file give
  // different errors, and neither waits for the first read.
  EXPECT_EQ(errorOf([&] { db.TableDefs().Append(wrong); }), jet::err::ObjectNotFound);
  wrong.setConnect(";Database=" + folder.file("gone.mdb"));
  EXPECT_EQ(errorOf([&] { db.TableDefs().Append(wrong); }), jet::err::FileNotFound);

  // A link whose file went away fails at open; putting the file back and
  // linking again repairs it.
  db.Close();
  std::filesystem::rename(nutrientPath, nutrientPath + ".away");
  // The database itself must open although the file behind one of its links is gone; only using
  // the link fails.
  db = jet::DBEngine::OpenDatabase(path);
  EXPECT_EQ(errorOf([&] { db.OpenRecordset("N_Item", jet::dbOpenSnapshot); }), jet::err::TableNotFound);
  std::filesystem::rename(nutrientPath + ".away", nutrientPath);
  // The broken link is still listed, so it has to be deleted before the new one can be added, even
  // though its file is back.
  EXPECT_EQ(errorOf([&] { db.TableDefs().Append(link); }), jet::err::ObjectExists);
  db.TableDefs().Delete("N_Item");
  db.TableDefs().Append(link);
  EXPECT_EQ(countOf(db, "N_Item"), 3);
}

TEST_F(RecipeDb, LinksReachFilesWhoseNamesHoldAnyCharacter) {
  // In an SQLite file URI, '?' starts the parameters, '#' the fragment, and '%20' stands for a
  // space. A path passed on without escaping would lead to another file. The last name has letters
  // outside ASCII.
  for (const char* name : {"Nut 1.mdb", "Nut?x=1#2.mdb", "Nut%20.mdb", "Nütrients é.mdb"}) {
    SCOPED_TRACE(name);
    const std::string file = folder.file(name);
    std::filesystem::copy_file(nutrientPath, file, std::filesystem::copy_options::overwrite_existing);
    // The fixture's link, or the one from the pass before, holds the name and would make Append
    // fail.
    db.TableDefs().Delete("N_Item");
    jet::TableDef link = db.CreateTableDef("N_Item");
    link.setConnect(";Database=" + file);
    link.setSourceTableName("N_Item");
    db.TableDefs().Append(link);
    EXPECT_EQ(countOf(db, "N_Item"), 3);
  }
}

TEST_F(RecipeDb, AReceivedFileIsReadOnlyAndItsLinksAreNotFollowed) {
  // The fixture's connection is closed first, so that the bytes read next and those at the end are
  // compared without it.
  db.Close();
  const std::string before = TempFolder::read(path);
  jet::Database received = jet::DBEngine::OpenReceivedDatabase(path);
  EXPECT_EQ(countOf(received, "Recipe"), countOf(received, "Recipe WHERE Code > 0"));
  // The link gives the same error as one whose file is missing, although this file is there.
  EXPECT_EQ(errorOf([&] { received.OpenRecordset("N_Item", jet::dbOpenSnapshot); }), jet::err::TableNotFound);
  EXPECT_EQ(errorOf([&] { received.Execute("DELETE * FROM Recipe"); }), jet::err::NotUpdatable);
  jet::Recordset rs = received.OpenRecordset("Recipe", jet::dbOpenDynaset);
  // Only some error is required, whichever of the three calls raises it.
  EXPECT_NE(errorOf([&] {
              rs.AddNew();
              rs.Fields("Code").setValue(99);
              rs.Update();
            }),
            0);
  // The workspace's transactions leave it alone.
  jet::DBEngine::BeginTrans();
  jet::DBEngine::CommitTrans();
  rs.Close();
  received.Close();
  EXPECT_EQ(TempFolder::read(path), before);
}

TEST_F(RecipeDb, TextIgnoresCaseButNotAccents) {
  db.Execute("INSERT INTO UNWANTED (Unwanted) VALUES (\"Café\")");
  db.Execute("INSERT INTO UNWANTED (Unwanted) VALUES (\"cafe\")");
  db.Execute("INSERT INTO UNWANTED (Unwanted) VALUES (\"CAFÉS\")");
  db.Execute("INSERT INTO UNWANTED (Unwanted) VALUES (\"Éclair\")");
  // É and é count as the same letter, but é and e do not, so cafe is not found.
  EXPECT_EQ(rowsOf(db, "SELECT Unwanted FROM UNWANTED WHERE Unwanted = \"CAFÉ\""), "Café\n");
  // The question mark stands for one character, not one byte: é takes two bytes in UTF-8 and still
  // matches. CAFÉS has one character too many.
  EXPECT_EQ(rowsOf(db, "SELECT Unwanted FROM UNWANTED WHERE Unwanted Like \"caf?\""), "Café\ncafe\n");
  // Accents decide only between words that are otherwise equal: cafe comes before Café, yet Éclair
  // sorts among the words with e, ahead of garlic. The comparison with null lets all six words
  // through, where standard SQL would return no row.
  EXPECT_EQ(rowsOf(db, "SELECT Unwanted FROM UNWANTED WHERE Unwanted<>null ORDER BY Unwanted"),
            "cafe\nCafé\nCAFÉS\nÉclair\ngarlic\nOnion\n");
  EXPECT_EQ(rowsOf(db, "SELECT Count(*), Max(Unwanted) FROM UNWANTED WHERE Unwanted Like \"c*\" GROUP BY Unwanted"),
            "1\tcafe\n1\tCafé\n1\tCAFÉS\n");
  db.Execute("CREATE UNIQUE INDEX Word ON UNWANTED (Unwanted)");
  // The unique index compares as the queries do, so GARLIC collides with garlic. ÉCLAIRS below is
  // accepted because it is one letter longer than Éclair.
  EXPECT_EQ(errorOf([&] { db.Execute("INSERT INTO UNWANTED (Unwanted) VALUES (\"GARLIC\")", jet::dbFailOnError); }),
            jet::err::DuplicateKey);
  db.Execute("INSERT INTO UNWANTED (Unwanted) VALUES (\"ÉCLAIRS\")", jet::dbFailOnError);
  db.Execute("CREATE INDEX PrimaryKey ON Category (Code) WITH PRIMARY");
  // An ordinary unique index in SQLite accepts nulls, so the refusal comes from WITH PRIMARY. It
  // is reported here without dbFailOnError.
  EXPECT_EQ(errorOf([&] { db.Execute("INSERT INTO Category (Code, Name) VALUES (Null, \"x\")"); }),
            jet::err::NullInPrimaryKey);
}

TEST_F(RecipeDb, TableDefsCreateTablesWithFieldsInOrder) {
  jet::Database exportDb = jet::DBEngine::CreateDatabase(folder.file("Outbox.cmc"));
  jet::TableDef unit = exportDb.CreateTableDef("Unit");
  unit.Fields().Append(unit.CreateField("Code", jet::dbLong));
  unit.Fields().Append(unit.CreateField("Name", jet::dbText, 6));
  unit.Fields().Append(unit.CreateField("Language", jet::dbByte));
  unit.Fields().Append(unit.CreateField("Selected", jet::dbBoolean));
  unit.Fields().Append(unit.CreateField("When", jet::dbDate));
  exportDb.TableDefs().Append(unit);
  EXPECT_EQ(errorOf([&] { exportDb.TableDefs().Append(unit); }), jet::err::ObjectExists);
  // Looked up in lower case on purpose: table names ignore case.
  jet::TableDef again = exportDb.TableDefs()["unit"];
  ASSERT_EQ(again.Fields().Count(), 5);
  EXPECT_EQ(again.Fields(std::string_view("Name")).Size(), 6);
  EXPECT_EQ(again.Fields()[3].Type(), jet::dbBoolean);
  EXPECT_EQ(again.Fields()[4].Type(), jet::dbDate);
  // One table was appended to a new file, so whatever the layer stores there for itself must not
  // be listed.
  EXPECT_EQ(exportDb.TableDefs().Count(), 1);

  jet::Recordset rs = exportDb.OpenRecordset("Unit", jet::dbOpenDynaset);
  rs.AddNew();
  rs.Fields("Code").setValue(1);
  rs.Fields("Name").setValue("");  // zero-length text is stored as such
  // The whole part counts days from 30 December 1899, and 45353 is 2 March 2024. The fraction
  // .4375 of 24 hours is 10.5 hours, that is 10:30.
  rs.Fields("When").setValue(vb::Variant::date(45353.4375));
  rs.Update();
  // Finding the row by an empty text shows that the name was not stored as Null. Selected was not
  // set and reads as False.
  EXPECT_EQ(rowsOf(exportDb, "SELECT Name, Selected, When FROM Unit WHERE Name = \"\""),
            "\tFalse\t2024-03-02 10:30:00\n");
  exportDb.TableDefs().Delete("Unit");
  EXPECT_EQ(exportDb.TableDefs().Count(), 0);
}


// Each row written is checked against its field's type. No check may need a
// temporary index: one is built and freed for every row, and a merge of many
// rows then spends most of its time handing memory back to the system.
TEST_F(RecipeDb, WritingRowsBuildsNoTemporaryIndexAndStillChecksTypes) {
  // One column for each type, so that the check of every one of them becomes part of the
  // statements examined below.
  db.Execute("CREATE TABLE Every (L Long, I Integer, B Byte, F Bit, D Double, W DateTime, T Text(10), M Memo)");
  // The layer's own connection: its collation and functions are registered.
  const auto connection = jet::detail::Connection::open(path, false);
  // Borrowed from connection, which has to outlive its use; it is not closed here.
  sqlite3* raw = connection->db();
  auto texts = [&](const std::string& sql, int column) {
    std::vector<std::string> out;
    sqlite3_stmt* s = nullptr;
    // SQL that doesn't compile gives the error message as the only row, so the check for Halt
    // below fails and prints it.
    if (sqlite3_prepare_v2(raw, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) return std::vector<std::string>{sqlite3_errmsg(raw)};
    while (sqlite3_step(s) == SQLITE_ROW) out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, column)));
    sqlite3_finalize(s);
    return out;
  };
  const auto tables = texts("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'jet%'", 0);
  // Without this, an empty list of tables would let the loop pass with nothing checked.
  ASSERT_GT(tables.size(), 5u);
  for (const auto& table : tables) {
    std::string columns, marks, sets;
    // Builds the parts of both statements. For columns A and B, columns becomes "A", "B", marks
    // becomes ?, ? and sets becomes "A" = ?, "B" = ?.
    for (const auto& c : texts("SELECT name FROM pragma_table_info('" + table + "')", 0)) {
      columns += (columns.empty() ? "\"" : ", \"") + c + "\"";
      marks += marks.empty() ? "?" : ", ?";
      sets += (sets.empty() ? "\"" : ", \"") + c + "\" = ?";
    }
    for (const std::string& sql : {"INSERT INTO \"" + table + "\" (" + columns + ") VALUES (" + marks + ")",
                                   "UPDATE \"" + table + "\" SET " + sets + " WHERE rowid = ?"}) {
      std::string program;
      // EXPLAIN returns the compiled program without running it, so no row is written and the
      // parameters can stay unbound. Column 1 holds the name of each instruction.
      for (const auto& op : texts("EXPLAIN " + sql, 1)) program += op + " ";
      ASSERT_NE(program.find("Halt"), std::string::npos) << program;  // prepared
      // OpenEphemeral is the instruction that sets up a temporary table or index, for example for
      // the values of an IN list.
      EXPECT_EQ(program.find("OpenEphemeral"), std::string::npos) << sql;
    }
  }

  struct Case {
    const char* value;
    long error;
  };
  // D takes whole numbers, fractions and Null; only the text is refused. The checks must not lose
  // this by avoiding the temporary index.
  for (const Case& c : {Case{"1", 0}, Case{"1.5", 0}, Case{"Null", 0}, Case{"\"x\"", jet::err::TypeConversion}})
    EXPECT_EQ(errorOf([&] { db.Execute(std::string("INSERT INTO Every (D) VALUES (") + c.value + ")", jet::dbFailOnError); }),
              c.error)
        << c.value;
}

// A file written before number checks were compared one type at a time gets
// them renewed when it is opened, and they still refuse text.
TEST(Files, NumberChecksOfAnEarlierFileAreRenewedWhenItIsOpened) {
  TempFolder folder;
  const std::string path = folder.file("Earlier.cmc");
  jet::DBEngine::CreateDatabase(path).Close();
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    // Written through plain SQLite to get the older form of the check. The first field is named
    // Q"ty, with the quote doubled inside the quoted name, so the renewal also has to cope with
    // such names.
    ASSERT_EQ(sqlite3_exec(raw,
                           "CREATE TABLE Old (\"Q\"\"ty\" DOUBLE CONSTRAINT jet3421 CHECK (typeof(\"Q\"\"ty\") IN "
                           "('real', 'integer', 'null')), \"W\" DOUBLE CONSTRAINT jet3421 CHECK (typeof(\"W\") IN "
                           "('real', 'integer', 'null')))",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
  }
  jet::Database db = jet::DBEngine::OpenDatabase(path);
  const auto connection = jet::detail::Connection::open(path, false);
  std::string program;
  {
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(connection->db(), "EXPLAIN INSERT INTO Old VALUES (?, ?)", -1, &s, nullptr), SQLITE_OK);
    while (sqlite3_step(s) == SQLITE_ROW) program += reinterpret_cast<const char*>(sqlite3_column_text(s, 1)) + std::string(" ");
    sqlite3_finalize(s);
  }
  // The statement covers both fields, so one check left in the old form would be enough to show up
  // here.
  EXPECT_EQ(program.find("OpenEphemeral"), std::string::npos) << program;
  // In the engine's SQL the name stands in brackets, where its quote is written once.
  db.Execute("INSERT INTO Old ([Q\"ty], W) VALUES (1.5, Null)", jet::dbFailOnError);
  EXPECT_EQ(errorOf([&] { db.Execute("INSERT INTO Old ([Q\"ty]) VALUES (\"x\")", jet::dbFailOnError); }),
            jet::err::TypeConversion);
  EXPECT_EQ(errorOf([&] { db.Execute("INSERT INTO Old (W) VALUES (\"x\")", jet::dbFailOnError); }),
            jet::err::TypeConversion);
  // Only the row with 1.5 is there; the two refused inserts left nothing behind.
  EXPECT_EQ(countOf(db, "Old"), 1);
  db.Close();
}

// The schema text and version of an earlier file, as another program reads them.
std::string schemaOf(const std::string& path) {
  sqlite3* raw = nullptr;
  // Opened read-only, so that looking at the file can't change it.
  sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  std::string out;
  sqlite3_stmt* s = nullptr;
  // SQLite raises schema_version with each change to the schema, so a rewrite that ended in the
  // same text would still be noticed. The result is the schema's text, then " @" and that number.
  sqlite3_prepare_v2(raw, "SELECT (SELECT group_concat(sql, ';') FROM sqlite_master), schema_version FROM pragma_schema_version",
                     -1, &s, nullptr);
  if (sqlite3_step(s) == SQLITE_ROW)
    out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) + std::string(" @") +
          std::to_string(sqlite3_column_int(s, 1));
  sqlite3_finalize(s);
  sqlite3_close(raw);
  return out;
}

// Number checks that the renewal would rewrite wrongly (one of another form,
// one beside a field named like the check) are left as they are: the schema
// stays unchanged at every open, and the checks still refuse text.
TEST(Files, NumberChecksTheRenewalWouldGetWrongAreLeftAsTheyAre) {
  // In the first case W stands in the check without quotes. In the second, the name of a text
  // field itself reads like a check, so a plain search and replace in the schema text would rename
  // the field.
  struct Case {
    const char* what;
    const char* table;
  } cases[] = {
      {"a check of another form", "CREATE TABLE Old (W DOUBLE CONSTRAINT jet3421 CHECK (typeof(W) IN ('real', 'integer', 'null')))"},
      {"a field named like the check",
       "CREATE TABLE Old (\"CHECK (typeof(\"\"\"\") IN ('real', 'integer', 'null'))\" VARCHAR(60), \"W\" DOUBLE "
       "CONSTRAINT jet3421 CHECK (typeof(\"W\") IN ('real', 'integer', 'null')))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string path = folder.file("Earlier.cmc");
    jet::DBEngine::CreateDatabase(path).Close();
    {
      sqlite3* raw = nullptr;
      ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(raw, c.table, nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(raw);
    }
    const std::string before = schemaOf(path);
    // The second opening makes sure that a file left alone once is not changed later.
    for (int open = 0; open < 2; ++open) {
      jet::Database db = jet::DBEngine::OpenDatabase(path);
      db.Execute("INSERT INTO Old (W) VALUES (1.5)", jet::dbFailOnError);
      EXPECT_EQ(errorOf([&] { db.Execute("INSERT INTO Old (W) VALUES (\"x\")", jet::dbFailOnError); }),
                jet::err::TypeConversion);
      db.Close();
      // Adding rows doesn't touch the schema, so any difference comes from opening the file.
      EXPECT_EQ(schemaOf(path), before);
    }
  }
}
}  // namespace
