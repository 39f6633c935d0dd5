/*
 * Runs Jet SQL and opens recordsets on a shared SQLite connection. Calls that need the file pass
 * through open(), which raises ObjectClosed for a Database that is Nothing or closed.
 * OpenRecordset first decides whether its source is a table name or SQL text, then settles the
 * recordset type and loads the rows. Execute hands its text to executeStatement and keeps the row
 * count in the shared DatabaseImpl. A QueryDef holds only text and runs it through the same
 * Database methods.
 */
#include "platform/jet/database.h"

#include "platform/jet/constants.h"
#include "platform/jet/detail/cursor.h"
#include "platform/jet/detail/database_impl.h"
#include "platform/jet/detail/ddl.h"
#include "platform/jet/detail/sql_tokens.h"
#include "platform/jet/detail/tabledef_impl.h"
#include "platform/jet/error.h"

namespace jet {

namespace detail {

Connection& DatabaseImpl::connection() const {
  if (!isOpen()) raise(err::ObjectClosed);
  return *connection_;
}

std::shared_ptr<Connection> DatabaseImpl::sharedConnection() const {
  // Called only for its check: it raises when the database is closed.
  connection();
  return connection_;
}

long executeStatement(Connection& c, std::string_view sql, int options) {
  auto t = c.translate(sql, false);
  const Statement& s = t->statement;
  if (s.kind == Statement::Select) raise(err::SelectNotAction);
  // A DDL statement takes its own path and reports 0 rows.
  if (s.isDdl()) {
    runDdl(c, s);
    return 0;
  }
  Stmt stmt(c, t->sql);
  c.noteWrite();
  try {
    stmt.step();
  } catch (const jet::Error& e) {
    // Without fail-on-error the engine skips rows refused for a duplicate key.
    if (e.number() == err::DuplicateKey && !(options & dbFailOnError)) return 0;
    throw;
  }
  // SQLite keeps this count per connection, so it is read before another statement can change it.
  return sqlite3_changes(c.db());
}

namespace {

// The table named by a source that is a single name ("Recipe", "[Unit]").
std::string tableNameOf(std::string_view source) {
  // Text that cannot be split into tokens gives an empty name, not an error, and the caller then
  // treats it as SQL. A lone word SELECT is not taken for a table.
  try {
    auto tokens = tokenize(source);
    if (tokens.size() == 2 && (tokens[0].kind == Token::Name ||
                               (tokens[0].kind == Token::Word && !sameName(tokens[0].text, "SELECT"))))
      return tokens[0].text;
  } catch (const jet::Error&) {
  }
  return {};
}

}  // namespace

}  // namespace detail

namespace {
detail::DatabaseImpl& open(const std::shared_ptr<detail::DatabaseImpl>& impl) {
  if (!impl) raise(err::ObjectClosed);
  impl->connection();
  return *impl;
}
}  // namespace

bool Database::isOpen() const { return impl_ && impl_->isOpen(); }
std::string Database::Name() const { return impl_ ? impl_->name() : std::string(); }

Recordset Database::OpenRecordset(std::string_view source, int type, int options) const {
  auto& db = open(impl_);
  detail::Connection& c = db.connection();
  std::string table = detail::tableNameOf(source);
  std::string sql;
  if (!table.empty()) {
    std::string real = c.tableName(table);
    if (real.empty()) raise(err::TableNotFound, table);
    bool linked = c.isLinkedTable(real);
    // With dbOpenDefault, a local table gives dbOpenTable and a linked one dbOpenDynaset; asking
    // for dbOpenTable on a linked table raises.
    if (type == dbOpenDefault) type = linked ? dbOpenDynaset : dbOpenTable;
    if (type == dbOpenTable && linked) raise(err::InvalidOperation);
    sql = "SELECT * FROM [" + real + "]";
  } else {
    if (type == dbOpenDefault) type = dbOpenDynaset;
    if (type == dbOpenTable) raise(err::InvalidOperation);
    sql = std::string(source);
  }
  // The default has been replaced by now, so 0 never arrives here, and only the three concrete
  // types pass.
  if (type != dbOpenTable && type != dbOpenDynaset && type != dbOpenSnapshot) raise(err::InvalidArgument);
  auto rows = std::make_shared<detail::RowSet>(db.sharedConnection(), std::string(source), type,
                                               (options & dbReadOnly) != 0);
  rows->load(sql, !table.empty());
  auto cursor = std::make_shared<detail::Cursor>(rows);
  cursor->start();
  return Recordset(cursor);
}

void Database::Execute(std::string_view sql, int options) const {
  auto& db = open(impl_);
  // Reset first, so a statement that raises leaves 0 and not the count of the one before.
  db.recordsAffected = 0;
  db.recordsAffected = detail::executeStatement(db.connection(), sql, options);
}

long Database::RecordsAffected() const { return open(impl_).recordsAffected; }

TableDefList Database::TableDefs() const {
  open(impl_);
  return TableDefList(impl_);
}

TableDef Database::CreateTableDef(const std::string& name) const {
  open(impl_);
  return TableDef(std::make_shared<detail::TableDefImpl>(impl_, name, false));
}

QueryDef Database::CreateQueryDef(const std::string& name, const std::string& sql) const {
  open(impl_);
  // Only unnamed queries are supported; a name raises Unsupported.
  if (!name.empty()) raise(err::Unsupported, "saved queries");
  return QueryDef(impl_, name, sql);
}

bool Database::EnsureHelperIndex(const std::string& table, const std::vector<std::string>& columns) const {
  return detail::ensureHelperIndex(open(impl_).connection(), table, columns);
}

void Database::Close() {
  if (impl_) impl_->close();
}

// ---- QueryDef

std::string QueryDef::Name() const { return state_ ? state_->name : std::string(); }
std::string QueryDef::SQL() const { return state_ ? state_->sql : std::string(); }

void QueryDef::setSQL(const std::string& sql) {
  if (!state_) raise(err::ObjectClosed);
  state_->sql = sql;
}

void QueryDef::Execute(int options) const {
  if (!state_) raise(err::ObjectClosed);
  // The temporary Database shares the same implementation, so RecordsAffected on the original
  // reports this run.
  Database(state_->db).Execute(state_->sql, options);
}

Recordset QueryDef::OpenRecordset(int type, int options) const {
  if (!state_) raise(err::ObjectClosed);
  // The default becomes a dynaset before the call, so even a query text that is just a local table
  // name does not open as a table recordset.
  return Database(state_->db).OpenRecordset(state_->sql, type == dbOpenDefault ? dbOpenDynaset : type, options);
}

}  // namespace jet
