#pragma once
// The rows of a recordset (shared by its clones) and a cursor over them.

#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/jet/detail/connection.h"
#include "platform/jet/detail/expr_eval.h"
#include "platform/jet/detail/field_source.h"
#include "platform/jet/detail/row_store.h"

namespace jet::detail {

struct ResultColumn {
  std::string name;          // the engine's field name
  std::string table, column; // base table and column ("" when computed)
  int type = 0;
  long size = 0;
  int key = -1;  // index of its table among the keys; -1: not writable
};

// Rows of a recordset. Table and dynaset rows carry the rowids of their base
// tables and are re-read when the file changed since they were read.
class RowSet {
 public:
  static constexpr sqlite3_int64 kNoKey = StoredRow::kNoKey;
  static constexpr uint64_t kNeverRead = StoredRow::kNeverRead;
  using Row = StoredRow;

  RowSet(std::shared_ptr<Connection> connection, std::string source, int type, bool readOnly);

  // keysOnly: rows are read when first used (a whole table as source).
  void load(std::string_view jetSql, bool keysOnly = false);

  std::shared_ptr<Connection> connection;
  std::string source;
  int type;
  bool readOnly;
  std::vector<ResultColumn> columns;
  std::vector<std::string> keyTables;
  RowStore rows;
  long deletedCount = 0;
  std::string addTable;  // AddNew target: the single base table, if any

  bool live(long slot);  // refreshes a stale row; false when deleted
  // Rows not deleted; anyAtAll: only whether there is one (cheaper).
  long liveCount(bool anyAtAll);
  void refresh(long slot);
  void refreshAll();
  int resolve(std::string_view qualifier, std::string_view name) const;
  const CompiledCriteria& criteria(std::string_view text);
  // A prepared write statement, kept (reset) for the next row.
  Stmt& statement(const std::string& sql);

 private:
  bool stale(const Row& r) const;
  void markDeleted(Row& r);
  std::map<std::string, std::shared_ptr<CompiledCriteria>, std::less<>> criteria_;
  std::vector<std::unique_ptr<Stmt>> refetch_;  // per key table
  std::map<std::string, std::unique_ptr<Stmt>> statements_;
  std::vector<std::vector<int>> keyColumns_;    // per key table: its columns
  // A whole table: its rows among ours as last counted in the file.
  long tableCount_ = 0;
  uint64_t counted_ = kNeverRead;
  bool exactCount_ = false;
};

class Cursor : public FieldSource, public std::enable_shared_from_this<Cursor> {
 public:
  explicit Cursor(std::shared_ptr<RowSet> rows);

  RowSet& rows() const;  // 3420 once closed
  std::shared_ptr<RowSet> sharedRows() const {
    rows();
    return rows_;
  }
  bool closed() const { return !rows_; }
  void close();

  long slot = -1;  // -1: before the first row; rows.size(): after the last
  bool noMatch = false;
  long lastModified = -1;

  bool eof();
  bool bof();
  bool hasCurrent();  // on a live row
  void requireCurrent();

  // Positions a new recordset on its first row (none when empty).
  void start();
  void moveFirst();
  void moveLast();
  void moveNext();
  void movePrevious();
  void move(long n);
  long absolutePosition();
  void setAbsolutePosition(long p);
  void setBookmark(long b);
  long recordCount();
  bool empty();
  void find(std::string_view criteria, bool first);

  int editMode = 0;
  void addNew();
  void edit();
  void update();
  void cancelUpdate();
  void remove();

  // FieldSource
  int count() override;
  int indexOf(std::string_view name) override;
  std::string name(int i) override;
  int type(int i) override;
  long size(int i) override;
  vb::Variant value(int i) override;
  void setValue(int i, const vb::Variant& v) override;
  std::string sourceTable(int i) override;
  std::string sourceField(int i) override;
  bool updatable(int i) override;

 private:
  long nextLive(long from, int step);
  void leaveEdit() { editMode = 0; }
  std::shared_ptr<RowSet> rows_;
  std::vector<vb::Variant> buffer_;
  std::vector<bool> changed_;
  long editSlot_ = -1;
};

}  // namespace jet::detail
