#pragma once
// A write fault met at one statement: every row this process's connection
// adds to `table` (or, with failWriting, changes in it) fails as a full or
// failing disk makes it fail, while the other statements go through (a page
// cap alone leaves room for a small row). Cleared by clearWriteFault. Or
// another program holds the write lock (OtherProgramHoldingWrites).

#include <sqlite3.h>

#include <string>

#include "platform/jet/database.h"
#include "platform/jet/detail/database_impl.h"
#include "support/page_limit.h"

namespace testing_support {

enum class WriteFault { DiskFull, DiskError };

// `statement` is the trigger event: "INSERT", "UPDATE" or "DELETE".
inline void failWriting(const jet::Database& db, const std::string& statement, const std::string& table,
                        WriteFault fault) {
  jet::detail::Connection& c = db.impl()->connection();
  std::string body;
  if (fault == WriteFault::DiskFull) {
    // A row far larger than the pages left: SQLite finds the disk full.
    c.exec("CREATE TABLE IF NOT EXISTS main.test_fault_filler (b BLOB)");
    body = "INSERT INTO test_fault_filler VALUES (zeroblob(1000000));";
    capPages(db, 0);
  } else {
    sqlite3_create_function_v2(
        c.db(), "test_fault_disk_error", 0, SQLITE_UTF8, nullptr,
        [](sqlite3_context* ctx, int, sqlite3_value**) {
          sqlite3_result_error(ctx, "disk I/O error", -1);
          sqlite3_result_error_code(ctx, SQLITE_IOERR_WRITE);
        },
        nullptr, nullptr, nullptr);
    body = "SELECT test_fault_disk_error();";
  }
  c.exec("CREATE TEMP TRIGGER test_fault BEFORE " + statement + " ON main." + table + " BEGIN " + body + " END");
}

inline void failAddingTo(const jet::Database& db, const std::string& table, WriteFault fault) {
  failWriting(db, "INSERT", table, fault);
}


inline void clearWriteFault(const jet::Database& db) {
  db.impl()->connection().exec("DROP TRIGGER IF EXISTS temp.test_fault");
  uncapPages(db);
}

// Another program's connection holding the database's write lock.
class OtherProgramHoldingWrites {
 public:
  explicit OtherProgramHoldingWrites(const std::string& file) {
    if (sqlite3_open(file.c_str(), &db_) == SQLITE_OK)
      held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~OtherProgramHoldingWrites() { release(); }
  OtherProgramHoldingWrites(const OtherProgramHoldingWrites&) = delete;
  OtherProgramHoldingWrites& operator=(const OtherProgramHoldingWrites&) = delete;
  bool held() const { return held_; }
  void release() {
    if (held_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    held_ = false;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
};

}  // namespace testing_support
