#pragma once
// DBEngine and its default workspace.

#include <memory>
#include <string>

#include "platform/jet/constants.h"
#include "platform/jet/database.h"

namespace jet {

// Transactions of the default workspace; they cover every database open in
// this process (DDL included).
class Workspace {
 public:
  void BeginTrans();
  void CommitTrans();
  // 3034 without a transaction. A lost transaction (see transactionLost)
  // ends at once, every level of it.
  void Rollback();
  bool inTransaction() const;
  // SQLite ended the transaction on its own after a failed statement (a full
  // disk, an I/O error): until it is rolled back, every write, BeginTrans and
  // CommitTrans raises 3246, and nothing is written on its own.
  bool transactionLost() const;
  Database OpenDatabase(const std::string& path) const;
};

// One level of the workspace's transaction: begun on construction, rolled
// back when it goes out of scope uncommitted, unless a rollback has already
// ended that level.
class TransactionLevel {
 public:
  TransactionLevel();
  ~TransactionLevel();
  TransactionLevel(const TransactionLevel&) = delete;
  TransactionLevel& operator=(const TransactionLevel&) = delete;
  void commit();
  // Rolls the level back now, with any level begun inside it and left
  // open (a no-op when it is no longer open).
  void rollback();

 private:
  int level_;
  bool open_ = true;
};

// Sole use of a database file for maintenance, across processes: while it is
// held no other instance of this program can open the file, and no other
// program can write to it (SQLite's write lock; readers go on reading).
// Released when the last copy goes.
class MaintenanceHold {
 public:
  MaintenanceHold() = default;
  explicit MaintenanceHold(std::shared_ptr<void> lock) : lock_(std::move(lock)) {}

 private:
  std::shared_ptr<void> lock_;
};

class DBEngine {
 public:
  // Workgroup settings: stored, the workgroup file need not exist.
  static std::string SystemDB();
  static void setSystemDB(const std::string& path);
  static std::string DefaultUser();
  static void setDefaultUser(const std::string& user);
  static std::string DefaultPassword();
  static void setDefaultPassword(const std::string& password);

  // Opens an existing database file, shared (a missing file raises 3024,
  // a file that is not a database 3343; neither is created nor changed).
  static Database OpenDatabase(const std::string& path, bool exclusive = false, bool readOnly = false,
                               const std::string& connect = "");
  // Opens a database file received from outside: read-only (writes raise
  // 3027), the links it lists are not followed, and it takes no part in the
  // workspace's transactions.
  static Database OpenReceivedDatabase(const std::string& path);
  // Creates a new, empty database: 3204 when the file exists, 3044 when its
  // folder is missing. The locale is accepted and ignored.
  static Database CreateDatabase(const std::string& path, const std::string& locale = dbLangGeneral,
                                 int options = 0);
  // Writes a compacted copy of src to dst. dst must not exist (3204); src
  // must not be open in this process nor in another one (3356). dst is made
  // with src's permission bits (and its owner and group where allowed)
  // before anything is written to it.
  static void CompactDatabase(const std::string& src, const std::string& dst, const std::string& locale = "");
  // Checks and rebuilds a closed database in place; a damaged file raises,
  // and so does one open in another instance (3356) or one whose write lock
  // another program holds (3218, after the wait of every write): nothing is
  // changed then.
  static void RepairDatabase(const std::string& path);
  // Closes this process's connection to the file, whoever holds it: every
  // Database on it is closed, and so is every recordset (its use raises
  // 3420). Nothing is left open on the file; harmless when nothing is.
  static void CloseFile(const std::string& path);
  // Holds path for maintenance (a compact followed by the rename of its copy):
  // 3356 when this or another instance has it open; 3218 when, after the
  // wait of every write, another program still holds its write lock (or,
  // for a file in WAL mode, has it open). Nothing of this process may write
  // to the file while it is held.
  static MaintenanceHold HoldForMaintenance(const std::string& path);

  static Workspace Workspaces(int index = 0);
  static void BeginTrans() { Workspaces(0).BeginTrans(); }
  static void CommitTrans() { Workspaces(0).CommitTrans(); }
  static void Rollback() { Workspaces(0).Rollback(); }
};

}  // namespace jet
