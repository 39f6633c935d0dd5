/*
 * Carries out Jet's schema statements on SQLite and reads the schema back in Jet's terms. What
 * SQLite has no place for is kept in the tables jet_indexes, jet_fields and jet_links, so a change
 * to a table, column or link has to update both sides. Jet index names are stored with their
 * table's name in front, and tableIndexes() uses that prefix to find them and takes it off again.
 * runDdl() picks the function for a parsed statement; changes to tables, columns and indexes
 * finish with schemaChanged() on the connection.
 */
#include "platform/jet/detail/ddl.h"

#include <algorithm>
#include <filesystem>

#include "platform/jet/detail/values.h"
#include "platform/jet/error.h"

namespace jet::detail {

namespace {

// The stored spelling of a local table; 3078 when there is none.
std::string localTable(Connection& c, const std::string& table) {
  if (!c.isLocalTable(table)) raise(err::TableNotFound, table);
  return c.tableName(table);
}

// Marks the indexes made by ensureHelperIndex(). Their names do not start with the table's name
// and a dot, so tableIndexes() does not report them.
constexpr std::string_view kHelperPrefix = "jet_ix ";

std::vector<std::string> indexColumns(Connection& c, const std::string& index) {
  std::vector<std::string> out;
  Stmt info(c.db(), "SELECT name FROM pragma_index_info(?1) ORDER BY seqno");
  info.bindText(1, index);
  while (info.step()) out.push_back(info.text(0));
  return out;
}

// SQLite refuses to drop a column that an index uses: the layer's own go first.
void dropHelperIndexesOn(Connection& c, const std::string& table, const std::string& column) {
  // The names are collected first and dropped after the listing statement is gone, because SQLite
  // refuses to drop an index while a query is still running.
  std::vector<std::string> drop;
  {
    Stmt list(c.db(), "SELECT name FROM pragma_index_list(?1)");
    list.bindText(1, table);
    while (list.step()) {
      std::string name = list.text(0);
      if (name.rfind(kHelperPrefix, 0) != 0) continue;
      for (const auto& f : indexColumns(c, name))
        if (sameName(f, column)) drop.push_back(name);
    }
  }
  for (const auto& name : drop) c.exec("DROP INDEX " + quoteName(name));
}

// The index "Orders.ByDate" has the triggers "Orders.ByDate.insert" and "Orders.ByDate.update".
std::string triggerName(const std::string& index, const char* event) { return index + "." + event; }

// An index that allows nulls has no triggers, hence IF EXISTS.
void dropIndexTriggers(Connection& c, const std::string& mangled) {
  c.exec("DROP TRIGGER IF EXISTS " + quoteName(triggerName(mangled, "insert")));
  c.exec("DROP TRIGGER IF EXISTS " + quoteName(triggerName(mangled, "update")));
}

// Null in a primary (or DISALLOW NULL) index is refused with 3058.
void createNullTriggers(Connection& c, const std::string& table, const std::string& mangled,
                        const std::vector<std::string>& columns) {
  // For the columns A and B, when becomes NEW.A IS NULL OR NEW.B IS NULL, and of becomes A, B.
  std::string when, of;
  for (size_t i = 0; i < columns.size(); ++i) {
    when += (i ? " OR NEW." : "NEW.") + quoteName(columns[i]) + " IS NULL";
    of += (i ? ", " : "") + quoteName(columns[i]);
  }
  // ABORT undoes the whole statement that wrote the null, and the text becomes SQLite's error
  // message.
  std::string body = " BEGIN SELECT RAISE(ABORT, 'jet3058'); END";
  c.exec("CREATE TRIGGER " + quoteName(triggerName(mangled, "insert")) + " BEFORE INSERT ON " + quoteName(table) +
         " WHEN " + when + body);
  // Limited to the index's columns, so an update that sets none of them does not fire the trigger.
  c.exec("CREATE TRIGGER " + quoteName(triggerName(mangled, "update")) + " BEFORE UPDATE OF " + of + " ON " +
         quoteName(table) + " WHEN " + when + body);
}

}  // namespace

// A statement of another kind is passed over without an error. AddColumn uses the first column
// definition, so the list must not be empty.
void runDdl(Connection& c, const Statement& s) {
  switch (s.kind) {
    case Statement::CreateTable: createTable(c, s.table, s.columnDefs); break;
    case Statement::DropTable: dropTable(c, s.table); break;
    case Statement::AddColumn: addColumn(c, s.table, s.columnDefs.front()); break;
    case Statement::DropColumn: dropColumn(c, s.table, s.column); break;
    case Statement::CreateIndex: createIndex(c, s); break;
    case Statement::DropIndex: dropIndex(c, s.table, s.index); break;
    default: break;
  }
}

void createTable(Connection& c, const std::string& table, const std::vector<ColumnDef>& columns) {
  // An empty tableName() means the name is not taken. System names are refused in the same way as
  // existing ones.
  if (!c.tableName(table).empty() || isSystemTable(table)) raise(err::TableExists, table);
  if (columns.empty()) raise(err::SyntaxInStatement, "a table needs at least one field");
  std::string sql = "CREATE TABLE " + quoteName(table) + " (";
  for (size_t i = 0; i < columns.size(); ++i)
    sql += (i ? ", " : "") + quoteName(columns[i].name) + " " +
           declarationOf(columns[i].name, columns[i].type, columns[i].size);
  c.exec(sql + ")");
  c.schemaChanged();
}

// For a linked table only the link goes; the table in the other file is left alone.
void dropTable(Connection& c, const std::string& table) {
  if (c.isLinkedTable(table)) {
    deleteLink(c, table);
    return;
  }
  std::string name = localTable(c, table);
  c.exec("DROP TABLE " + quoteName(name));
  // SQLite removes the table's own indexes and triggers with it, but not these rows. Left behind,
  // they would apply to a later table with the same name.
  Stmt a(c.db(), "DELETE FROM jet_indexes WHERE tbl = ?1 COLLATE NOCASE");
  a.bindText(1, name);
  a.step();
  Stmt b(c.db(), "DELETE FROM jet_fields WHERE tbl = ?1 COLLATE NOCASE");
  b.bindText(1, name);
  b.step();
  c.schemaChanged();
}

void addColumn(Connection& c, const std::string& table, const ColumnDef& column) {
  std::string name = localTable(c, table);
  c.exec("ALTER TABLE " + quoteName(name) + " ADD COLUMN " + quoteName(column.name) + " " +
         declarationOf(column.name, column.type, column.size));
  c.schemaChanged();
}

// The check for Jet indexes comes before anything is changed, so a refused drop leaves the helper
// indexes in place.
void dropColumn(Connection& c, const std::string& table, const std::string& column) {
  std::string name = localTable(c, table);
  for (const auto& index : tableIndexes(c, name))
    for (const auto& f : index.FieldNames())
      if (sameName(f, column)) raise(err::FieldInIndex, column);
  dropHelperIndexesOn(c, name, column);
  c.exec("ALTER TABLE " + quoteName(name) + " DROP COLUMN " + quoteName(column));
  // Otherwise a new column with the same name would take over the old one's settings.
  Stmt s(c.db(), "DELETE FROM jet_fields WHERE tbl = ?1 COLLATE NOCASE AND name = ?2 COLLATE NOCASE");
  s.bindText(1, name);
  s.bindText(2, column);
  s.step();
  c.schemaChanged();
}

// SQLite itself adjusts the indexes and triggers that use the column; the row in jet_fields has to
// be renamed here.
void renameColumn(Connection& c, const std::string& table, const std::string& from, const std::string& to) {
  std::string name = localTable(c, table);
  c.exec("ALTER TABLE " + quoteName(name) + " RENAME COLUMN " + quoteName(from) + " TO " + quoteName(to));
  Stmt s(c.db(), "UPDATE jet_fields SET name = ?3 WHERE tbl = ?1 COLLATE NOCASE AND name = ?2 COLLATE NOCASE");
  s.bindText(1, name);
  s.bindText(2, from);
  s.bindText(3, to);
  s.step();
  c.schemaChanged();
}

// All checks run before the index is made, so a refusal leaves the schema as it was.
void createIndex(Connection& c, const Statement& s) {
  std::string table = localTable(c, s.table);
  std::string mangled = mangledIndexName(table, s.index);
  // A table may have one primary index, and the flag for it is found through jet_indexes.
  if (s.primary) {
    for (const auto& index : tableIndexes(c, table))
      if (index.Primary()) raise(err::PrimaryExists);
  }
  if (s.disallowNull) {
    // The triggers act on later writes only, so nulls already in the table have to be looked for
    // here. One such row is enough to refuse the index.
    std::string where;
    for (size_t i = 0; i < s.columns.size(); ++i) where += (i ? " OR " : "") + quoteName(s.columns[i]) + " IS NULL";
    Stmt nulls(c.db(), "SELECT 1 FROM " + quoteName(table) + " WHERE " + where + " LIMIT 1");
    if (nulls.step()) raise(err::NullInPrimaryKey);
  }
  // A unique index in SQLite accepts any number of nulls, so UNIQUE alone does not keep them out.
  std::string sql = std::string("CREATE ") + (s.unique ? "UNIQUE " : "") + "INDEX " + quoteName(mangled) + " ON " +
                    quoteName(table) + " (";
  // s.descending runs parallel to s.columns and must be as long. Columns ID and Day, the second
  // one descending, give (ID, Day DESC).
  for (size_t i = 0; i < s.columns.size(); ++i)
    sql += (i ? ", " : "") + quoteName(s.columns[i]) + (s.descending[i] ? " DESC" : "");
  c.exec(sql + ")");
  if (s.disallowNull) createNullTriggers(c, table, mangled, s.columns);
  // Only primary indexes get a row; tableIndexes() takes a missing row to mean not primary.
  if (s.primary) {
    Stmt p(c.db(), "INSERT INTO jet_indexes (tbl, name, is_primary) VALUES (?1, ?2, 1)");
    p.bindText(1, table);
    p.bindText(2, s.index);
    p.step();
  }
  c.schemaChanged();
}

// Returns true when the index is there afterwards, whether found or made. A table that is not
// local, an empty column list or an unknown column gives false, with nothing changed.
bool ensureHelperIndex(Connection& c, const std::string& table, const std::vector<std::string>& columns) {
  if (!c.isLocalTable(table) || columns.empty()) return false;
  std::string name = c.tableName(table);
  std::string indexName(kHelperPrefix);
  indexName += name;
  std::string list;
  for (const auto& column : columns) {
    Stmt s(c.db(), "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE");
    s.bindText(1, name);
    s.bindText(2, column);
    if (!s.step()) return false;
    // The name spells out the table and the columns in order, as in "jet_ix Orders CustomerID
    // Day". Looking up the name is therefore enough to tell whether this index exists, and another
    // column order makes another index.
    indexName += " " + column;
    list += (list.empty() ? "" : ", ") + quoteName(column);
  }
  {
    Stmt s(c.db(), "SELECT 1 FROM main.sqlite_master WHERE type = 'index' AND name = ?1");
    s.bindText(1, indexName);
    if (s.step()) return true;
  }
  c.exec("CREATE INDEX " + quoteName(indexName) + " ON " + quoteName(name) + " (" + list + ")");
  c.schemaChanged();
  return true;
}

// The lookup sits in its own block so that its statement is finished before the DROP INDEX, which
// SQLite refuses while a query is running.
void dropIndex(Connection& c, const std::string& table, const std::string& index) {
  std::string name = localTable(c, table);
  std::string mangled = mangledIndexName(name, index);
  {
    Stmt s(c.db(), "SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?1 COLLATE NOCASE");
    s.bindText(1, mangled);
    if (!s.step()) raise(err::IndexNotFound, index);
  }
  // The triggers belong to the table, not to the index. DROP INDEX would leave them behind, and
  // they would go on refusing nulls.
  dropIndexTriggers(c, mangled);
  c.exec("DROP INDEX " + quoteName(mangled));
  Stmt s(c.db(), "DELETE FROM jet_indexes WHERE tbl = ?1 COLLATE NOCASE AND name = ?2 COLLATE NOCASE");
  s.bindText(1, name);
  s.bindText(2, index);
  s.step();
  c.schemaChanged();
}

// Checks the path, the file, the source table and the free name, in that order, and records the
// link once all have passed.
void appendLink(Connection& c, const std::string& name, const std::string& connect, const std::string& source) {
  std::string file = pathOfConnect(connect);
  if (file.empty()) raise(err::InvalidOperation);
  std::error_code ec;
  // exists() returns false both for a missing file and for a failed check; ec tells them apart.
  if (!std::filesystem::exists(file, ec)) raise(ec ? err::CannotOpenFile : err::FileNotFound, file);
  {
    // The source table must exist in that file; it is only read.
    bool found = false;
    int rc = withLeftChangeUndone(Connection::canonicalPath(file), file, [&] {
      sqlite3* probe = nullptr;
      // Read-only without the create flag, so a wrong path cannot leave an empty database behind.
      int result = sqlite3_open_v2(file.c_str(), &probe, SQLITE_OPEN_READONLY, nullptr);
      if (result == SQLITE_OK) {
        sqlite3_extended_result_codes(probe, 1);
        // Another process committing to the file holds it for a moment: wait
        // for it as every connection does, rather than call it no database.
        sqlite3_busy_timeout(probe, kBusyTimeoutMs);
        sqlite3_stmt* s = nullptr;
        // SQLite reads the file lazily: opening can succeed on a file that is no database, and the
        // error first shows when a statement is prepared.
        result = sqlite3_prepare_v2(probe, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE",
                                    -1, &s, nullptr);
        if (result == SQLITE_OK) {
          sqlite3_bind_text(s, 1, source.c_str(), -1, SQLITE_TRANSIENT);
          found = sqlite3_step(s) == SQLITE_ROW;
        }
        // Does nothing for a null statement, so it also covers a failed prepare. It must come
        // before the close, which SQLite refuses while a statement is open.
        sqlite3_finalize(s);
      }
      // A failed open can still hand back a handle that has to be closed.
      sqlite3_close(probe);
      return result;
    });
    // Tested before found, which is also false when the file could not be read at all.
    if (rc != SQLITE_OK) raise(err::NotADatabase, file);
    if (!found) raise(err::ObjectNotFound, source);
  }
  if (!c.tableName(name).empty() || isSystemTable(name)) raise(err::ObjectExists, name);
  Stmt s(c.db(), "INSERT INTO jet_links (name, connect, source) VALUES (?1, ?2, ?3)");
  s.bindText(1, name);
  s.bindText(2, connect);
  s.bindText(3, source);
  s.step();
  c.attachLink(name, file, source);
}

// A link appears on this connection as a temp view of the same name, which goes together with its
// row. The source file is not touched.
void deleteLink(Connection& c, const std::string& name) {
  Stmt s(c.db(), "DELETE FROM jet_links WHERE name = ?1 COLLATE NOCASE");
  s.bindText(1, name);
  s.step();
  c.exec("DROP VIEW IF EXISTS temp." + quoteName(name));
  c.schemaChanged();
}

// A linked table is a view in temp and a local one lives in main. Naming the schema makes sure the
// right one of the two is described.
std::vector<ColumnInfo> tableColumns(Connection& c, const std::string& table) {
  std::string schema = c.isLinkedTable(table) ? "temp" : "main";
  std::vector<ColumnInfo> out;
  Stmt s(c.db(), "SELECT name, type FROM pragma_table_info(?1, ?2)");
  s.bindText(1, table);
  s.bindText(2, schema);
  while (s.step()) {
    ColumnType t = columnTypeOf(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1)));
    out.push_back({s.text(0), t.type, t.size});
  }
  if (out.empty()) raise(err::TableNotFound, table);
  return out;
}

// Lists the Jet indexes of a table, sorted by name without regard to case.
std::vector<Index> tableIndexes(Connection& c, const std::string& table) {
  std::string name = c.tableName(table);
  std::string prefix = name + ".";
  std::vector<Index> out;
  Stmt list(c.db(), "SELECT name, \"unique\" FROM pragma_index_list(?1) ORDER BY seq DESC");
  list.bindText(1, name);
  while (list.step()) {
    std::string mangled = list.text(0);
    // Passes over helper indexes and those SQLite makes for itself. With the prefix "Orders.", the
    // index "Orders.ByDate" is kept and reported as ByDate.
    if (!sameName(std::string_view(mangled).substr(0, prefix.size()), prefix)) continue;
    std::string jetName = mangled.substr(prefix.size());
    bool unique = sqlite3_column_int(list.get(), 1) != 0;
    std::vector<std::string> fields;
    Stmt info(c.db(), "SELECT name FROM pragma_index_info(?1) ORDER BY seqno");
    info.bindText(1, mangled);
    while (info.step()) fields.push_back(info.text(0));
    Stmt primary(c.db(), "SELECT is_primary FROM jet_indexes WHERE tbl = ?1 COLLATE NOCASE AND name = ?2 COLLATE NOCASE");
    primary.bindText(1, name);
    primary.bindText(2, jetName);
    // No row in jet_indexes means the index is not primary.
    bool isPrimary = primary.step() && sqlite3_column_int(primary.get(), 0) != 0;
    out.emplace_back(jetName, isPrimary, unique, std::move(fields));
  }
  std::sort(out.begin(), out.end(), [](const Index& a, const Index& b) { return upperAscii(a.Name()) < upperAscii(b.Name()); });
  return out;
}

// Local tables come first and links after them. The layer's own tables and SQLite's are left out.
std::vector<std::string> tableNames(Connection& c) {
  std::vector<std::string> out;
  // Compared through substr() because the underscore is a wildcard in LIKE: 'jet_%' would also
  // hide a table called jetty.
  Stmt s(c.db(),
         "SELECT name FROM main.sqlite_master WHERE type = 'table' AND lower(substr(name, 1, 4)) <> 'jet_' "
         "AND lower(substr(name, 1, 7)) <> 'sqlite_' ORDER BY rowid");
  while (s.step()) out.push_back(s.text(0));
  Stmt l(c.db(), "SELECT name FROM main.jet_links ORDER BY rowid");
  while (l.step()) out.push_back(l.text(0));
  return out;
}

// Returns an empty string when the name is not a link.
std::string linkConnect(Connection& c, const std::string& name) {
  Stmt s(c.db(), "SELECT connect FROM main.jet_links WHERE name = ?1 COLLATE NOCASE");
  s.bindText(1, name);
  return s.step() ? s.text(0) : std::string();
}

std::string linkSource(Connection& c, const std::string& name) {
  Stmt s(c.db(), "SELECT source FROM main.jet_links WHERE name = ?1 COLLATE NOCASE");
  s.bindText(1, name);
  return s.step() ? s.text(0) : std::string();
}

// A column without a row in jet_fields does not allow zero-length text.
bool allowZeroLength(Connection& c, const std::string& table, const std::string& column) {
  Stmt s(c.db(), "SELECT allow_zero_length FROM jet_fields WHERE tbl = ?1 COLLATE NOCASE AND name = ?2 COLLATE NOCASE");
  s.bindText(1, table);
  s.bindText(2, column);
  return s.step() && sqlite3_column_int(s.get(), 0) != 0;
}

// Deleting before inserting leaves one row for the column, whether or not there was one, even if
// the names differed in case.
void setAllowZeroLength(Connection& c, const std::string& table, const std::string& column, bool allow) {
  Stmt d(c.db(), "DELETE FROM jet_fields WHERE tbl = ?1 COLLATE NOCASE AND name = ?2 COLLATE NOCASE");
  d.bindText(1, table);
  d.bindText(2, column);
  d.step();
  Stmt s(c.db(), "INSERT INTO jet_fields (tbl, name, allow_zero_length) VALUES (?1, ?2, ?3)");
  // Stores the table's own spelling rather than the caller's.
  s.bindText(1, c.tableName(table));
  s.bindText(2, column);
  s.bindInt(3, allow ? 1 : 0);
  s.step();
}

}  // namespace jet::detail
