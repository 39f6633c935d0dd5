/*
 * Runs a translated Jet query and keeps its rows in a RowSet, over which one or more Cursors move
 * and edit. RowSet::load() must come first: it works out the columns, finds which of them belong
 * to a base table, and either stores the rows or opens the whole table for reading on demand.
 * Stored rows carry the rowids of their base tables and a change stamp; live() compares the stamp
 * with the connection's and re-reads the row by rowid when they differ. A Cursor holds a slot
 * number and an edit buffer, skips deleted slots as it moves, and writes back by rowid in update()
 * and remove().
 */
#include "platform/jet/detail/cursor.h"

#include <unordered_map>

#include "platform/jet/constants.h"
#include "platform/jet/detail/values.h"
#include "platform/jet/error.h"

namespace jet::detail {

namespace {

// SQLite's column metadata functions return null for a computed column, and a std::string or
// string_view must not be built from null.
const char* text(const char* p) { return p ? p : ""; }

// For each output column: the alias written in the statement ("" for none)
// and whether the item is a plain column reference or star.
struct ItemInfo {
  std::string alias;
  bool plainColumn = true;
};

// A star stands for several output columns, so the items have to be spread out to line up with the
// result. With one star, its width is whatever the other items leave: two items and 5 visible
// columns give 5 - 1 = 4 entries for the star.
std::vector<ItemInfo> itemInfo(const Statement& s, int visible) {
  std::vector<ItemInfo> out;
  int stars = 0;
  for (const auto& item : s.items) stars += item.expr->kind == Expr::Star;
  int starWidth = stars == 1 ? visible - static_cast<int>(s.items.size() - 1) : 0;
  for (const auto& item : s.items) {
    if (item.expr->kind == Expr::Star) {
      for (int k = 0; k < starWidth; ++k) out.push_back({});
    } else {
      out.push_back({item.alias, item.expr->kind == Expr::Column});
    }
  }
  // The caller indexes this by output column, so it must hold exactly one entry for each visible
  // column.
  out.resize(static_cast<size_t>(visible));
  return out;
}

}  // namespace

RowSet::RowSet(std::shared_ptr<Connection> c, std::string src, int t, bool ro)
    : connection(std::move(c)), source(std::move(src)), type(t), readOnly(ro) {}

// Fills columns, keyTables and addTable, then the rows. Key columns are asked for when the
// recordset may be written; a snapshot or read-only one normally goes without them.
void RowSet::load(std::string_view jetSql, bool keysOnly) {
  bool withKeys = type != dbOpenSnapshot && !readOnly;
  auto translation = connection->translate(jetSql, withKeys);
  const Statement& statement = translation->statement;
  if (statement.kind != Statement::Select) raise(err::InvalidOperation);
  keyTables = translation->keyTables;
  // The translation can make the recordset read-only but cannot make a read-only one writable.
  if (translation->readOnly) readOnly = true;
  // addTable stays empty for joins and other sources, and addNew() and remove() refuse to work
  // without it. When it is set there is exactly one key table, so a row's rowid is keys[0].
  if (statement.from->kind == TableRef::Table && keyTables.size() == 1) addTable = keyTables.front();

  Stmt s(*connection, translation->sql);
  sqlite3_stmt* st = s.get();
  // The columns are read after the first step: a statement prepared before
  // another connection changed the table (kept, or prepared on the schema
  // this connection read last) is prepared again by SQLite there.
  bool row = s.step();
  int total = sqlite3_column_count(st);
  // The rowids come after the visible columns, one for each key table. With 7 columns in all and 2
  // key tables, columns 0 to 4 are visible and 5 and 6 are keys.
  int visible = total - static_cast<int>(keyTables.size());
  auto items = itemInfo(statement, visible);

  // The engine's field names: alias, else the base column, else Expr1000...;
  // base columns whose name occurs twice become Table.Column.
  int expressions = 0;
  columns.resize(static_cast<size_t>(visible));
  for (int i = 0; i < visible; ++i) {
    ResultColumn& c = columns[static_cast<size_t>(i)];
    const char* origin = sqlite3_column_origin_name(st, i);
    // A computed item keeps column and table empty. The code below reads that as "no base column":
    // it gets an Expr name unless it has an alias, and its key stays -1.
    if (origin && items[static_cast<size_t>(i)].plainColumn) {
      c.column = origin;
      c.table = text(sqlite3_column_table_name(st, i));
    }
    ColumnType ct = columnTypeOf(sqlite3_column_decltype(st, i));
    c.type = ct.type;
    c.size = ct.size;
    if (!items[static_cast<size_t>(i)].alias.empty()) {
      c.name = items[static_cast<size_t>(i)].alias;
    } else if (!c.column.empty()) {
      c.name = c.column;
    } else {
      // Only computed columns without an alias use up a number, so the first is Expr1000 and the
      // next Expr1001, wherever they stand in the list.
      c.name = "Expr" + std::to_string(1000 + expressions++);
    }
    // Only columns stored in the main database become writable. A table of the same name in an
    // attached file must not match, since the rowid would then be used on the wrong table.
    if (!c.column.empty() && std::string_view(text(sqlite3_column_database_name(st, i))) == "main") {
      for (size_t k = 0; k < keyTables.size(); ++k)
        if (sameName(keyTables[k], c.table)) c.key = static_cast<int>(k);
    }
  }
  // A second pass, because each name is compared with all the other columns. Orders.ID and
  // Items.ID, both selected without an alias, become "Orders.ID" and "Items.ID". A computed column
  // takes part under its own name, so an expression with the alias ID also makes a base column ID
  // qualified.
  for (int i = 0; i < visible; ++i) {
    ResultColumn& c = columns[static_cast<size_t>(i)];
    if (!items[static_cast<size_t>(i)].alias.empty() || c.column.empty()) continue;
    for (int j = 0; j < visible; ++j) {
      if (j != i && sameName(columns[static_cast<size_t>(j)].column.empty() ? columns[static_cast<size_t>(j)].name
                                                                             : columns[static_cast<size_t>(j)].column,
                             c.column)) {
        c.name = c.table + "." + c.column;
        break;
      }
    }
  }

  // The reverse of ResultColumn::key: for each key table, the result columns that a refresh has to
  // read again.
  keyColumns_.assign(keyTables.size(), {});
  for (int i = 0; i < visible; ++i)
    if (columns[static_cast<size_t>(i)].key >= 0) keyColumns_[static_cast<size_t>(columns[static_cast<size_t>(i)].key)].push_back(i);
  // One empty place per key table; refresh() prepares the statement the first time it needs it.
  refetch_.resize(keyTables.size());

  if (keysOnly && keyTables.size() == 1) {
    // A whole table: its size now, its rows as they are used. The count and
    // the highest rowid come from one read.
    s.reset();
    const std::string table = quoteName(keyTables.front());
    sqlite3_int64 count = 0, last = 0;
    // Outside a transaction a savepoint starts one, so both SELECTs see the same state of the file
    // even if another connection commits between them.
    connection->exec("SAVEPOINT jet_table_size");
    try {
      Stmt n(*connection, "SELECT count(*) FROM " + table);
      if (n.step()) count = sqlite3_column_int64(n.get(), 0);
      Stmt m(*connection, "SELECT max(rowid) FROM " + table);
      // On an empty table max() still returns one row, holding NULL, which is read as 0.
      if (m.step()) last = sqlite3_column_int64(m.get(), 0);
    } catch (...) {
      // ROLLBACK TO leaves the savepoint open, so it has to be released as well; otherwise the
      // transaction would stay open after the error.
      connection->exec("ROLLBACK TO jet_table_size; RELEASE jet_table_size");
      throw;
    }
    connection->exec("RELEASE jet_table_size");
    rows.openTable(connection->db(), keyTables.front(), static_cast<size_t>(count), last, static_cast<size_t>(visible));
    return;
  }
  // The rows of one load share this stamp; stale() later compares it with the connection's current
  // one.
  uint64_t stamp = connection->changeStamp();
  for (; row; row = s.step()) {
    Row r;
    r.values.reserve(static_cast<size_t>(visible));
    r.keys.reserve(static_cast<size_t>(total - visible));
    for (int i = 0; i < visible; ++i) r.values.push_back(readColumn(st, i, columns[static_cast<size_t>(i)].type));
    // A rowid is NULL where a join found no partner, as on the empty side of an outer join. kNoKey
    // marks that part of the row as having nothing to refresh or update.
    for (int k = visible; k < total; ++k)
      r.keys.push_back(sqlite3_column_type(st, k) == SQLITE_NULL ? kNoKey : sqlite3_column_int64(st, k));
    r.stamp = stamp;
    rows.push_back(std::move(r));
  }
}

// Stored rows are counted by subtraction. For a whole table the count is made of two parts: the
// table's rows up to the last key, counted in the file, and the rows added here that are not
// deleted. With 100 in the file and 2 added, the answer is 102.
long RowSet::liveCount(bool anyAtAll) {
  if (!rows.isTable()) return static_cast<long>(rows.size()) - deletedCount;
  long added = 0;
  for (const auto& r : rows.added()) added += !r.deleted;
  // One added row already answers "is there any", so the file need not be asked.
  if (added > 0 && anyAtAll) return added;
  // The table's rows among ours are counted in the file, once per change.
  uint64_t now = connection->changeStamp();
  // An exact count also answers the yes-or-no question, but a probe result does not answer the
  // exact one; exactCount_ remembers which of the two is kept.
  if (counted_ != now || (!anyAtAll && !exactCount_)) {
    std::string table = quoteName(keyTables.front());
    Stmt s(*connection, anyAtAll ? "SELECT 1 FROM " + table + " WHERE rowid <= ?1 LIMIT 1"
                                      : "SELECT count(*) FROM " + table + " WHERE rowid <= ?1");
    // The upper bound keeps rows with higher rowids out of this part; those added through this
    // recordset are counted above.
    s.bindInt(1, rows.lastKey());
    // For the probe this is 1 or 0, not a number of rows.
    tableCount_ = s.step() ? static_cast<long>(sqlite3_column_int64(s.get(), 0)) : 0;
    counted_ = now;
    exactCount_ = !anyAtAll;
  }
  return tableCount_ + added;
}

// Without key tables there is no rowid to read a row by, so such rows stay as they were loaded.
bool RowSet::stale(const Row& r) const { return !keyTables.empty() && r.stamp != connection->changeStamp(); }

// The test makes repeated calls harmless: liveCount() subtracts deletedCount, so a row must be
// counted as deleted once.
void RowSet::markDeleted(Row& r) {
  if (!r.deleted) {
    r.deleted = true;
    ++deletedCount;
  }
}

// The slot must be in range; callers check that first. May read the file and may mark the row
// deleted, so a slot that was live a moment ago can turn out gone here.
bool RowSet::live(long slot) {
  Row& r = rows[static_cast<size_t>(slot)];
  if (r.deleted) return false;
  // The table's own rows come before the added ones: with 100 slots and 3 added, they are slots 0
  // to 96. There a missing key means the row could not be read, while in a stored join row it just
  // means an unmatched side.
  if (rows.isTable() && static_cast<size_t>(slot) < rows.size() - rows.added().size() && r.keys.front() == kNoKey) {
    markDeleted(r);  // gone from the table before it was read
    return false;
  }
  if (stale(r)) refresh(slot);
  return !r.deleted;
}

// Reads the row's base columns again, one query by rowid for each key table. Computed columns keep
// the value they were loaded with, as they belong to no key table.
void RowSet::refresh(long slot) {
  Row& r = rows[static_cast<size_t>(slot)];
  for (size_t k = 0; k < keyTables.size(); ++k) {
    if (r.keys[k] == kNoKey) continue;
    if (!refetch_[k]) {
      // The leading 1 keeps the statement valid when no column of this table was selected; the
      // query then just tests that the row exists. It also shifts the real columns by one, hence j
      // + 1 below.
      std::string sql = "SELECT 1";
      for (int i : keyColumns_[k]) sql += ", " + quoteName(columns[static_cast<size_t>(i)].column);
      refetch_[k] = std::make_unique<Stmt>(*connection, sql + " FROM " + quoteName(keyTables[k]) + " WHERE rowid = ?1");
    }
    Stmt& s = *refetch_[k];
    // SQLite refuses to bind parameters on a statement that is still running, so it is reset
    // first.
    s.reset();
    s.bindInt(1, r.keys[k]);
    // A joined row counts as deleted as soon as one of its base rows is gone.
    if (!s.step()) {
      s.reset();
      markDeleted(r);
      return;
    }
    for (size_t j = 0; j < keyColumns_[k].size(); ++j) {
      int i = keyColumns_[k][j];
      r.values[static_cast<size_t>(i)] = readColumn(s.get(), static_cast<int>(j) + 1, columns[static_cast<size_t>(i)].type);
    }
    // A statement left on its row would keep a read open on the file.
    s.reset();
  }
  // Set once all key tables have been read; a row found deleted returns earlier and is never asked
  // for again.
  r.stamp = connection->changeStamp();
}

// Brings many stale rows up to date with one scan of each key table instead of one query per row.
// The scanned table is held in memory while its rows are matched by rowid.
void RowSet::refreshAll() {
  // A whole table is read row by row as it is used.
  if (keyTables.empty() || rows.isTable()) return;
  // Taken before the scans, so a change that arrives during them leaves the rows stale and they
  // are read again later.
  uint64_t now = connection->changeStamp();
  size_t staleRows = 0;
  for (const auto& r : rows.added()) staleRows += !r.deleted && r.stamp != now;
  // With 255 stale rows nothing happens here and live() refreshes each as it is reached; from 256
  // on, the scan is used.
  if (staleRows < 256) return;  // row by row is cheaper
  for (size_t k = 0; k < keyTables.size(); ++k) {
    std::string sql = "SELECT rowid";
    for (int i : keyColumns_[k]) sql += ", " + quoteName(columns[static_cast<size_t>(i)].column);
    Stmt s(connection->db(), sql + " FROM " + quoteName(keyTables[k]));
    std::unordered_map<sqlite3_int64, std::vector<vb::Variant>> current;
    while (s.step()) {
      std::vector<vb::Variant> v;
      for (size_t j = 0; j < keyColumns_[k].size(); ++j)
        v.push_back(readColumn(s.get(), static_cast<int>(j) + 1, columns[static_cast<size_t>(keyColumns_[k][j])].type));
      current.emplace(sqlite3_column_int64(s.get(), 0), std::move(v));
    }
    for (auto& r : rows.added()) {
      // Also skips rows that an earlier key table in this loop has already marked deleted.
      if (r.deleted || r.stamp == now || r.keys[k] == kNoKey) continue;
      auto it = current.find(r.keys[k]);
      if (it == current.end()) {
        markDeleted(r);
        continue;
      }
      for (size_t j = 0; j < keyColumns_[k].size(); ++j) r.values[static_cast<size_t>(keyColumns_[k][j])] = it->second[j];
    }
  }
  for (auto& r : rows.added()) r.stamp = now;
}

// Returns the column index, or -1 when the name is unknown or ambiguous. Field names are tried
// before base columns, so an alias wins over a base column of the same name.
int RowSet::resolve(std::string_view qualifier, std::string_view name) const {
  auto count = static_cast<int>(columns.size());
  if (qualifier.empty()) {
    for (int i = 0; i < count; ++i)
      if (sameName(columns[static_cast<size_t>(i)].name, name)) return i;
    int found = -1;
    for (int i = 0; i < count; ++i) {
      if (sameName(columns[static_cast<size_t>(i)].column, name)) {
        // Two base columns with this name and no field called so: neither is picked. ID fails this
        // way when the fields are "Orders.ID" and "Items.ID".
        if (found >= 0) return -1;
        found = i;
      }
    }
    return found;
  }
  // The joined form matches fields that load() had to qualify; the second loop finds those whose
  // field name is an alias or the bare column name.
  std::string full = std::string(qualifier) + "." + std::string(name);
  for (int i = 0; i < count; ++i)
    if (sameName(columns[static_cast<size_t>(i)].name, full)) return i;
  for (int i = 0; i < count; ++i) {
    const auto& c = columns[static_cast<size_t>(i)];
    if (sameName(c.table, qualifier) && sameName(c.column, name)) return i;
  }
  return -1;
}

// Compiled once per exact text and kept, so a repeated find with the same criteria skips the
// compiling. The compiled form calls back into this RowSet to resolve names, so it must not
// outlive it.
const CompiledCriteria& RowSet::criteria(std::string_view text) {
  auto it = criteria_.find(text);
  if (it == criteria_.end()) {
    auto c = std::make_shared<CompiledCriteria>(
        text, [this](std::string_view q, std::string_view n) { return resolve(q, n); });
    it = criteria_.emplace(std::string(text), std::move(c)).first;
  }
  return *it->second;
}

// Kept by its SQL text, so updates that change the same columns share one statement. A reset does
// not clear old parameter values, so callers must bind each parameter again.
Stmt& RowSet::statement(const std::string& sql) {
  auto& slot = statements_[sql];
  if (!slot) slot = std::make_unique<Stmt>(*connection, sql);
  slot->reset();
  return *slot;
}

// ---- Cursor

Cursor::Cursor(std::shared_ptr<RowSet> rows) : rows_(std::move(rows)) {}

// The cursor's methods reach the rows through here, which is what makes them raise ObjectClosed
// after close().
RowSet& Cursor::rows() const {
  if (!rows_) raise(err::ObjectClosed);
  return *rows_;
}

// Gives up this cursor's share only; clones that hold the same RowSet go on working.
void Cursor::close() {
  rows_.reset();
  editMode = 0;
}

long Cursor::recordCount() { return rows().liveCount(false); }
bool Cursor::empty() { return rows().liveCount(true) == 0; }

// The slot is tested first because empty() may have to query the file. With no live rows, eof()
// and bof() are both true wherever the slot is.
bool Cursor::eof() { return slot >= static_cast<long>(rows().rows.size()) || empty(); }
bool Cursor::bof() { return slot < 0 || empty(); }

bool Cursor::hasCurrent() {
  RowSet& r = rows();
  return slot >= 0 && slot < static_cast<long>(r.rows.size()) && r.live(slot);
}

// Tells two failures apart: a slot inside the range whose row is gone raises RecordDeleted, and a
// slot before the first or after the last row raises NoCurrentRecord.
void Cursor::requireCurrent() {
  if (hasCurrent()) return;
  RowSet& r = rows();
  if (slot >= 0 && slot < static_cast<long>(r.rows.size())) raise(err::RecordDeleted);
  raise(err::NoCurrentRecord);
}

// Looks for a live row from the given slot on, that slot included. When there is none it returns
// the end it ran off: the row count going forward, -1 going back, both of which are valid values
// for slot.
long Cursor::nextLive(long from, int step) {
  RowSet& r = rows();
  auto n = static_cast<long>(r.rows.size());
  for (long s = from; s >= 0 && s < n; s += step)
    if (r.live(s)) return s;
  return step > 0 ? n : -1;
}

// Unlike moveFirst(), does not raise when there is no live row, so an empty recordset can be
// opened.
void Cursor::start() {
  long s = nextLive(0, 1);
  slot = s < static_cast<long>(rows().rows.size()) ? s : -1;
}

// The moves drop a pending edit without saving it. When no live row is found the slot stays where
// it was.
void Cursor::moveFirst() {
  leaveEdit();
  long s = nextLive(0, 1);
  if (s >= static_cast<long>(rows().rows.size())) raise(err::NoCurrentRecord);
  slot = s;
}

void Cursor::moveLast() {
  leaveEdit();
  long s = nextLive(static_cast<long>(rows().rows.size()) - 1, -1);
  if (s < 0) raise(err::NoCurrentRecord);
  slot = s;
}

// Stepping off the last row is allowed and the next call raises: with 3 rows, slot 2 goes to 3,
// and a further moveNext() fails.
void Cursor::moveNext() {
  leaveEdit();
  auto n = static_cast<long>(rows().rows.size());
  if (slot >= n || empty()) raise(err::NoCurrentRecord);
  slot = nextLive(slot + 1, 1);
}

void Cursor::movePrevious() {
  leaveEdit();
  if (slot < 0 || empty()) raise(err::NoCurrentRecord);
  slot = nextLive(slot - 1, -1);
}

// Counts live rows, not slots: from slot 1 with slot 2 deleted, move(2) goes to 3 and then 4.
// Running off either end stops there without an error. A move of 0 returns at once and even leaves
// a pending edit alone.
void Cursor::move(long n) {
  if (n == 0) return;
  requireCurrent();
  leaveEdit();
  int step = n > 0 ? 1 : -1;
  for (long k = 0; k < (n > 0 ? n : -n); ++k) {
    slot = nextLive(slot + step, step);
    if (slot < 0 || slot >= static_cast<long>(rows().rows.size())) return;
  }
}

// Zero-based position among the rows not known to be deleted, or -1 without a current row. Slot 5
// with slots 1 and 3 deleted is position 3.
long Cursor::absolutePosition() {
  if (!hasCurrent()) return -1;
  RowSet& r = rows();
  if (r.deletedCount == 0) return slot;
  long p = 0;
  for (long s = 0; s < slot; ++s) p += !r.rows.deleted(static_cast<size_t>(s));
  return p;
}

// Walks p live rows on from the first, the inverse of absolutePosition(): with slot 1 deleted,
// position 1 is slot 2.
void Cursor::setAbsolutePosition(long p) {
  RowSet& r = rows();
  if (p < 0 || p >= recordCount()) raise(err::InvalidArgument);
  leaveEdit();
  long s = nextLive(0, 1);
  for (long k = 0; k < p && s < static_cast<long>(r.rows.size()); ++k) s = nextLive(s + 1, 1);
  // The walk refreshes rows and may find some gone that recordCount() still included, so the end
  // can be reached despite the check above.
  if (s >= static_cast<long>(r.rows.size())) raise(err::InvalidArgument);
  slot = s;
}

// A bookmark is a slot number. Rows are appended or marked deleted but not removed, so a slot
// keeps meaning the same row, for clones as well.
void Cursor::setBookmark(long b) {
  RowSet& r = rows();
  if (b < 0 || b >= static_cast<long>(r.rows.size())) raise(err::InvalidBookmark);
  if (!r.live(b)) raise(err::RecordDeleted);
  leaveEdit();
  slot = b;
}

// Searches forward from the first row or from the one after the current. Without a match it sets
// noMatch and leaves the slot where it was. The criteria are compiled before the edit is dropped,
// so a bad text leaves the edit pending.
void Cursor::find(std::string_view criteria, bool first) {
  RowSet& r = rows();
  const CompiledCriteria& c = r.criteria(criteria);
  leaveEdit();
  r.refreshAll();
  auto n = static_cast<long>(r.rows.size());
  for (long s = first ? 0 : std::max(slot + 1, 0L); s < n; ++s) {
    if (r.live(s) && c.matches(r.rows[static_cast<size_t>(s)].values)) {
      slot = s;
      noMatch = false;
      return;
    }
  }
  noMatch = true;
}

// Starts a new row in the buffer only; the slot does not move and nothing is written until
// update().
void Cursor::addNew() {
  RowSet& r = rows();
  if (r.readOnly || r.addTable.empty()) raise(err::NotUpdatable);
  buffer_.assign(r.columns.size(), vb::Variant::null());
  // A Boolean base column shows False rather than Null. It is not marked as changed, so the INSERT
  // leaves it out unless it is set.
  for (size_t i = 0; i < r.columns.size(); ++i)
    if (r.columns[i].type == dbBoolean && r.columns[i].key >= 0) buffer_[i] = vb::Variant(false);
  changed_.assign(r.columns.size(), false);
  editMode = dbEditAdd;
}

void Cursor::edit() {
  RowSet& r = rows();
  if (r.readOnly) raise(err::NotUpdatable);
  requireCurrent();
  // Read again whatever its stamp, so that editing starts from the stored values. This may find
  // the row deleted, hence the second check.
  r.refresh(slot);
  requireCurrent();
  buffer_ = r.rows[static_cast<size_t>(slot)].values;
  changed_.assign(r.columns.size(), false);
  // update() writes to this slot.
  editSlot_ = slot;
  editMode = dbEditInProgress;
}

void Cursor::cancelUpdate() {
  // Called just for its check that the cursor is still open.
  rows();
  editMode = 0;
}

// Writes the changed columns and ends the edit. editMode is cleared at the end of each path, so an
// exception on the way leaves the buffer and the edit in place.
void Cursor::update() {
  RowSet& r = rows();
  if (editMode == 0) raise(err::UpdateWithoutEdit);
  sqlite3* db = r.connection->db();
  r.connection->noteWrite();
  if (editMode == dbEditAdd) {
    std::string cols, marks;
    std::vector<size_t> set;
    for (size_t i = 0; i < r.columns.size(); ++i) {
      if (!changed_[i]) continue;
      cols += (set.empty() ? "" : ", ") + quoteName(r.columns[i].column);
      marks += set.empty() ? "?" : ", ?";
      set.push_back(i);
    }
    // Columns not set are left out and get their table defaults. With a and c set, the text is
    // INSERT INTO t (a, c) VALUES (?, ?); with none set, DEFAULT VALUES is needed because SQLite
    // accepts no empty column list.
    std::string sql = "INSERT INTO " + quoteName(r.addTable) +
                      (set.empty() ? " DEFAULT VALUES" : " (" + cols + ") VALUES (" + marks + ")");
    Stmt& s = r.statement(sql);
    for (size_t k = 0; k < set.size(); ++k) s.bind(static_cast<int>(k) + 1, buffer_[set[k]]);
    s.step();
    s.reset();
    RowSet::Row row;
    row.values = buffer_;
    // Must be read before anything else inserts on this connection, since SQLite keeps just the
    // latest rowid.
    row.keys = {sqlite3_last_insert_rowid(db)};
    row.stamp = RowSet::kNeverRead;  // read back as stored when first used
    r.rows.push_back(std::move(row));
    lastModified = static_cast<long>(r.rows.size()) - 1;
    // With 3 rows and slot 3, the new row takes slot 3 and the cursor goes to 4; otherwise it
    // would suddenly stand on the new row.
    if (slot >= lastModified) slot = lastModified + 1;  // stays after the last row
    editMode = 0;
    return;
  }
  RowSet::Row& row = r.rows[static_cast<size_t>(editSlot_)];
  // A joined row can have changes in several tables; each table with changes gets its own UPDATE.
  for (size_t k = 0; k < r.keyTables.size(); ++k) {
    std::string sets;
    std::vector<size_t> set;
    for (size_t i = 0; i < r.columns.size(); ++i) {
      if (!changed_[i] || r.columns[i].key != static_cast<int>(k)) continue;
      sets += (set.empty() ? "" : ", ") + quoteName(r.columns[i].column) + " = ?";
      set.push_back(i);
    }
    if (set.empty()) continue;
    // The unmatched side of an outer join has no stored row to change.
    if (row.keys[k] == RowSet::kNoKey) raise(err::NotUpdatable);
    Stmt& s = r.statement("UPDATE " + quoteName(r.keyTables[k]) + " SET " + sets + " WHERE rowid = ?");
    for (size_t j = 0; j < set.size(); ++j) s.bind(static_cast<int>(j) + 1, buffer_[set[j]]);
    // The rowid is the last parameter: after two SET values it is number 3.
    s.bindInt(static_cast<int>(set.size()) + 1, row.keys[k]);
    s.step();
    s.reset();
  }
  // Reads back what was stored, which can differ from the buffer, and gives the row the current
  // stamp.
  r.refresh(editSlot_);
  lastModified = editSlot_;
  editMode = 0;
}

// The slot stays on the deleted row, so reading a value raises RecordDeleted until the cursor is
// moved.
void Cursor::remove() {
  RowSet& r = rows();
  if (r.readOnly || r.addTable.empty()) raise(err::NotUpdatable);
  if (editMode == dbEditAdd) raise(err::NoCurrentRecord);
  requireCurrent();
  editMode = 0;
  RowSet::Row& row = r.rows[static_cast<size_t>(slot)];
  r.connection->noteWrite();
  Stmt& s = r.statement("DELETE FROM " + quoteName(r.addTable) + " WHERE rowid = ?1");
  s.bindInt(1, row.keys[0]);
  s.step();
  s.reset();
  // requireCurrent() has just shown that the row was not deleted, so it is counted once here too.
  row.deleted = true;
  ++r.deletedCount;
}

// ---- FieldSource

int Cursor::count() { return static_cast<int>(rows().columns.size()); }

// The whole name is tried first because a field name can itself contain a dot, such as
// "Orders.ID". Only then is it split at the first dot into table and column.
int Cursor::indexOf(std::string_view name) {
  RowSet& r = rows();
  int i = r.resolve("", name);
  if (i >= 0) return i;
  auto dot = name.find('.');
  if (dot == std::string_view::npos) return -1;
  return r.resolve(name.substr(0, dot), name.substr(dot + 1));
}

std::string Cursor::name(int i) { return rows().columns[static_cast<size_t>(i)].name; }
// A column without a known type is treated as text, here and in size() and setValue().
int Cursor::type(int i) {
  int t = rows().columns[static_cast<size_t>(i)].type;
  return t ? t : dbText;
}
long Cursor::size(int i) {
  const auto& c = rows().columns[static_cast<size_t>(i)];
  return typeSize(c.type ? c.type : dbText, c.size);
}
std::string Cursor::sourceTable(int i) { return rows().columns[static_cast<size_t>(i)].table; }
std::string Cursor::sourceField(int i) { return rows().columns[static_cast<size_t>(i)].column; }
bool Cursor::updatable(int i) { return !rows().readOnly && rows().columns[static_cast<size_t>(i)].key >= 0; }

// During an edit the buffer is read, so values just set are visible and a new row can be read
// without a current record.
vb::Variant Cursor::value(int i) {
  if (editMode != 0) {
    rows();
    return buffer_[static_cast<size_t>(i)];
  }
  requireCurrent();
  return rows().rows[static_cast<size_t>(slot)].values[static_cast<size_t>(i)];
}

// Changes the buffer only. While adding, the column must belong to the table that receives the new
// row.
void Cursor::setValue(int i, const vb::Variant& v) {
  RowSet& r = rows();
  const ResultColumn& c = r.columns[static_cast<size_t>(i)];
  if (r.readOnly) raise(err::NotUpdatable);
  if (editMode == 0) raise(err::UpdateWithoutEdit);
  if (c.key < 0 || (editMode == dbEditAdd && !sameName(r.keyTables[static_cast<size_t>(c.key)], r.addTable)))
    raise(err::FieldNotUpdatable, c.name);
  // Coercion comes before the change mark, so a value it rejects with an exception leaves the
  // column as it was. Without a declared size, 255 is used.
  buffer_[static_cast<size_t>(i)] = coerceForField(v, c.type ? c.type : dbText, c.size > 0 ? c.size : 255);
  changed_[static_cast<size_t>(i)] = true;
}

}  // namespace jet::detail
