#pragma once
// The rows behind a recordset. A query's rows are read at once; a whole
// table is read lazily: its rowids in chunks as the cursor reaches them and
// each row's values when first used, with only a bounded number of rows kept
// in memory (a table of 500,000 lines costs nothing until it is walked).

#include <sqlite3.h>

#include <climits>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/jet/detail/connection.h"
#include "platform/vb/variant.h"

namespace jet::detail {

struct StoredRow {
  static constexpr sqlite3_int64 kNoKey = INT64_MIN;
  static constexpr uint64_t kNeverRead = UINT64_MAX;

  std::vector<vb::Variant> values;
  std::vector<sqlite3_int64> keys;
  uint64_t stamp = 0;
  bool deleted = false;
};

class RowStore {
 public:
  // A whole table of `count` rows, those with a rowid up to `last` (rows
  // added later, by this recordset or otherwise, are not among them).
  void openTable(sqlite3* db, const std::string& table, size_t count, sqlite3_int64 last, size_t width);
  bool isTable() const { return !table_.empty(); }
  sqlite3_int64 lastKey() const { return last_; }

  size_t size() const { return base_ + added_.size(); }
  // The row in `slot` (< size()); a table row not yet read comes back with
  // stamp kNeverRead, and with key kNoKey when the table lost it meanwhile.
  // The reference lasts until another slot is asked for.
  StoredRow& operator[](size_t slot);
  bool deleted(size_t slot) const;
  void push_back(StoredRow row) { added_.push_back(std::move(row)); }
  // A query's rows and the rows added to a table (every row in memory;
  // growing never moves the rows read before).
  std::deque<StoredRow>& added() { return added_; }

 private:
  void loadKeysThrough(size_t slot);

  std::deque<StoredRow> added_;
  // A whole table.
  sqlite3* db_ = nullptr;
  std::string table_;
  size_t base_ = 0, width_ = 0;
  sqlite3_int64 last_ = 0;
  std::vector<sqlite3_int64> keys_;  // rowids of the slots read so far
  bool exhausted_ = false;
  std::unique_ptr<Stmt> next_;
  std::unordered_map<size_t, StoredRow> cached_;
};

}  // namespace jet::detail
