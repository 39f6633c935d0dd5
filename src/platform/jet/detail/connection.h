#pragma once
// One SQLite connection per database file in this process, shared by every
// Database object on that file, with the engine's functions registered.

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jet/detail/file_lock.h"
#include "platform/jet/detail/translator.h"
#include "platform/vb/variant.h"

namespace jet::detail {

class Connection;
class StatementCache;

// A prepared statement, finalized when it goes out of scope; or, taken from
// a connection, kept prepared for the next use of the same text.
class Stmt {
 public:
  Stmt(sqlite3* db, std::string_view sql);
  Stmt(Connection& connection, std::string_view sql);
  ~Stmt();
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  sqlite3_stmt* get() const { return stmt_; }
  bool step();  // true while a row is ready; raises on errors
  void reset();
  void bind(int i, const vb::Variant& v);
  void bindText(int i, std::string_view text);
  void bindInt(int i, sqlite3_int64 n);
  std::string text(int i) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  std::shared_ptr<StatementCache> cache_;  // null: finalized at the end
  std::string sql_;
  uint64_t generation_ = 0;
};

class Connection {
 public:
  // The connection of this file, opened on first use. create: a new file.
  // An existing file must be ours and writable; each refusal names the
  // file and what is wrong with it.
  static std::shared_ptr<Connection> open(const std::string& path, bool create);
  // A file from outside: read-only, on a connection of its own (outside the
  // registry and the workspace's transactions), its links not followed and
  // its schema not trusted.
  static std::shared_ptr<Connection> openReceived(const std::string& path);
  // True when this process holds an open connection to the file.
  static bool isOpen(const std::string& path);
  // Closes this process's connection to the file, whoever holds it; the
  // next open opens the file anew.
  static void closeFile(const std::string& path);
  static std::string canonicalPath(const std::string& path);
  // Every live connection (for the workspace's transactions).
  static std::vector<std::shared_ptr<Connection>> all();

  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Null once closed.
  sqlite3* db() const { return db_; }
  // Closes the file now (at most once); the object stays, closed.
  void close();
  bool isClosed() const { return db_ == nullptr; }
  // Rank among the connections this process opened.
  uint64_t openOrder() const { return openOrder_; }
  const std::string& path() const { return path_; }

  void exec(std::string_view sql);  // raw SQLite text
  // Translation of Jet SQL (cached by text).
  std::shared_ptr<const Translation> translate(std::string_view jetSql, bool withKeys);
  SchemaInfo schema();
  bool isLocalTable(std::string_view name);
  bool isLinkedTable(std::string_view name);
  // Real name of a local table or link (case as stored), "" when absent.
  std::string tableName(std::string_view name);
  // Call after DDL: drops cached translations and statements.
  void schemaChanged();
  // Call after every write through the layer.
  void noteWrite() { ++writes_; }
  // Changes whenever rows of this file may have changed through this process
  // (cheap: read on every field access of a dynaset).
  uint64_t changeStamp() const;

  // Links: (re)attach every recorded link of the file.
  void attachLinks();
  void attachLink(const std::string& name, const std::string& file, const std::string& source);

 private:
  Connection(std::string path, std::shared_ptr<FileLock> lock, sqlite3* db);
  static sqlite3* openFile(const std::string& canonical, const std::string& path, int flags);
  void registerFunctions();
  // Raises 3343 unless the file is one of our databases.
  void requireOurs(const std::string& path);

  std::string path_;
  std::shared_ptr<FileLock> lock_;  // released after the connection closes
  sqlite3* db_;
  TranslationCache translations_;
  std::shared_ptr<StatementCache> statements_;
  int attachCount_ = 0;
  uint64_t writes_ = 0;
  uint64_t openOrder_ = 0;
  friend class Stmt;
  friend class WriteLock;
};

// How long a connection waits for another process's lock on its file.
inline constexpr int kBusyTimeoutMs = 5000;

// SQLite's own write lock on a file, which every program on it honours: a
// connection of its own in a write transaction. Taking it waits as every
// write does, then raises 3218 while another connection holds it; readers
// are no obstacle. Held until it goes (nothing is written through it).
// Meant for replacing the file by another one: a writer that still has the
// old file open can no longer write to it once it is renamed over
// (SQLite refuses a moved file). A file in WAL mode is turned back to a
// rollback journal first, since its -wal file would be read into the new
// file; that needs no other connection on it.
class WriteLock {
 public:
  WriteLock(const std::string& canonical, const std::string& path);
  ~WriteLock();
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

 private:
  sqlite3* db_ = nullptr;
};

// Runs `attempt` (a read of the file at `canonical` that is only allowed to
// read it; returns an SQLite result code). A writer killed in mid-write
// leaves a journal that such a reader may not roll back, so it would fail
// on it for good: the file is then opened read-write once, which rolls the
// change back, and `attempt` runs again. Raises 3734 when that cannot be
// done either (the file or its folder cannot be written).
int withLeftChangeUndone(const std::string& canonical, const std::string& path, const std::function<int()>& attempt);
// Raises the engine error for a failed SQLite call.
[[noreturn]] void raiseSqlite(sqlite3* db, int rc);
// Raises 3049 for a database file that cannot be read as one: it names the
// file and asks for a backup copy.
[[noreturn]] void raiseDamaged(const std::string& file, const std::string& reason);
// Catalogue of the layer, created in every new database.
inline constexpr const char* kCatalogue =
    "CREATE TABLE jet_links (name TEXT NOT NULL, connect TEXT NOT NULL, source TEXT NOT NULL);"
    "CREATE TABLE jet_indexes (tbl TEXT NOT NULL, name TEXT NOT NULL, is_primary INTEGER NOT NULL);"
    "CREATE TABLE jet_fields (tbl TEXT NOT NULL, name TEXT NOT NULL, allow_zero_length INTEGER NOT NULL);";
bool isSystemTable(std::string_view name);
// ";Database=path" -> path ("" when not of that form).
std::string pathOfConnect(std::string_view connect);

}  // namespace jet::detail
