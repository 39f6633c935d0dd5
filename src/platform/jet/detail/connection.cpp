#include "platform/jet/detail/connection.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/jet/detail/ddl.h"
#include "platform/jet/detail/number_checks.h"
#include "platform/jet/detail/text_rules.h"
#include "platform/jet/detail/transaction.h"
#include "platform/jet/detail/value_functions.h"
#include "platform/jet/detail/values.h"
#include "platform/jet/error.h"

namespace jet::detail {

namespace {

// Never destroyed: connections held by globals end after every static of
// this file, and their destructors still look here.
std::recursive_mutex& registryMutex() {
  static auto* m = new std::recursive_mutex;
  return *m;
}
std::map<std::string, std::weak_ptr<Connection>>& registry() {
  static auto* r = new std::map<std::string, std::weak_ptr<Connection>>;
  return *r;
}
uint64_t opened = 0;

// At process exit, before the globals that hold databases are destroyed:
// every connection still open is closed once, the latest opened first.
void closeAllAtExit() {
  auto open = Connection::all();
  std::sort(open.begin(), open.end(), [](const auto& a, const auto& b) { return a->openOrder() > b->openOrder(); });
  for (auto& c : open) c->close();
}

// ---- functions registered on every connection

int collateJet(void*, int na, const void* a, int nb, const void* b) {
  return compareText(std::string_view(static_cast<const char*>(a), static_cast<size_t>(na)),
                     std::string_view(static_cast<const char*>(b), static_cast<size_t>(nb)));
}

void textResultError(sqlite3_context* ctx, const jet::Error& e) {
  std::string msg = "jet" + std::to_string(e.number()) + ":" + e.description();
  sqlite3_result_error(ctx, msg.c_str(), -1);
}

void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (argc == 3) {
    sqlite3_result_error(ctx, "jet3075:ESCAPE is not supported in Like", -1);
    return;
  }
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  auto* pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0));
  if (!pattern) {
    try {
      auto text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
      pattern = new LikePattern(std::string_view(text, static_cast<size_t>(sqlite3_value_bytes(argv[0]))));
    } catch (const jet::Error& e) {
      textResultError(ctx, e);
      return;
    }
    sqlite3_set_auxdata(ctx, 0, pattern, [](void* p) { delete static_cast<LikePattern*>(p); });
    pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern) {
      sqlite3_result_error_nomem(ctx);
      return;
    }
  }
  auto text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
  bool match = pattern->matches(std::string_view(text, static_cast<size_t>(sqlite3_value_bytes(argv[1]))));
  sqlite3_result_int(ctx, match ? 1 : 0);
}

void caseFunction(sqlite3_context* ctx, int, sqlite3_value** argv, bool upper) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  auto text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  std::string_view s(text, static_cast<size_t>(sqlite3_value_bytes(argv[0])));
  std::string out;
  if (upper) {
    out = upperText(s);
  } else {
    for (size_t i = 0; i < s.size();) appendUtf8(out, foldChar(nextChar(s, i)));
  }
  sqlite3_result_text(ctx, out.c_str(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

}  // namespace

// ---- Stmt

// Statements of a connection not in use, reset, by their text. Preparing
// costs more than most of the reads and writes a recordset does with them.
class StatementCache {
 public:
  ~StatementCache() { clear(); }
  sqlite3_stmt* take(const std::string& sql) {
    auto it = idle_.find(sql);
    if (it == idle_.end()) return nullptr;
    sqlite3_stmt* s = it->second;
    idle_.erase(it);
    return s;
  }
  // Keeps a statement prepared before the last change of the schema or the
  // close of the connection no longer: its columns may be others now.
  void give(std::string sql, sqlite3_stmt* s, uint64_t generation) {
    if (!open || generation != generation_ || idle_.size() >= kKept) {
      sqlite3_finalize(s);
      return;
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    idle_.emplace(std::move(sql), s);
  }
  void clear() {
    for (auto& [sql, s] : idle_) sqlite3_finalize(s);
    idle_.clear();
    ++generation_;
  }
  uint64_t generation() const { return generation_; }
  bool open = true;

 private:
  static constexpr size_t kKept = 256;
  std::unordered_multimap<std::string, sqlite3_stmt*> idle_;
  uint64_t generation_ = 0;
};

Stmt::Stmt(sqlite3* db, std::string_view sql) : db_(db) {
  int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
  if (rc != SQLITE_OK) raiseSqlite(db, rc);
}

Stmt::Stmt(Connection& connection, std::string_view sql)
    : db_(connection.db()), cache_(connection.statements_), sql_(sql), generation_(cache_->generation()) {
  if (!db_) {
    cache_.reset();
    raise(err::ObjectClosed);
  }
  stmt_ = cache_->take(sql_);
  if (stmt_) return;
  int rc = sqlite3_prepare_v2(db_, sql_.data(), static_cast<int>(sql_.size()), &stmt_, nullptr);
  if (rc != SQLITE_OK) {
    cache_.reset();
    raiseSqlite(db_, rc);
  }
}

Stmt::~Stmt() {
  if (cache_ && stmt_)
    cache_->give(std::move(sql_), stmt_, generation_);
  else
    sqlite3_finalize(stmt_);
}

bool Stmt::step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  sqlite3_reset(stmt_);
  raiseSqlite(db_, rc);
}

void Stmt::reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

void Stmt::bind(int i, const vb::Variant& v) { bindValue(stmt_, i, v); }
void Stmt::bindText(int i, std::string_view text) {
  sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}
void Stmt::bindInt(int i, sqlite3_int64 n) { sqlite3_bind_int64(stmt_, i, n); }
std::string Stmt::text(int i) const {
  auto p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
  return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, i))) : std::string();
}

// ---- errors

void raiseDamaged(const std::string& file, const std::string& reason) {
  throw jet::Error(err::Corrupt, "The database '" + file + "' is damaged (" + reason + "). Open a backup copy.");
}

void raiseSqlite(sqlite3* db, int rc) {
  if (db) noteFailedStatement(db);
  std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  int ext = db ? sqlite3_extended_errcode(db) : rc;
  // Our own functions and triggers fail with "jetNNNN[:text]" and our checks
  // are named "jetNNNN"; a name in the message (a misspelt "jet3022") is not one.
  constexpr std::string_view check = "CHECK constraint failed: ";
  size_t at = msg.rfind(check, 0) == 0 ? check.size() : 0;
  long number = 0;
  if (msg.size() >= at + 7 && msg.compare(at, 3, "jet") == 0 &&
      std::from_chars(msg.data() + at + 3, msg.data() + at + 7, number).ptr == msg.data() + at + 7 &&
      (msg.size() == at + 7 || msg[at + 7] == ':')) {
    std::string text = msg.size() > at + 8 ? msg.substr(at + 8) : std::string();
    if (text.empty()) raise(number);
    throw jet::Error(number, text);
  }
  switch (ext) {
    case SQLITE_CONSTRAINT_COMMITHOOK: raise(err::TransactionLost);
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY: raise(err::DuplicateKey);
    case SQLITE_CONSTRAINT_NOTNULL: raise(err::NullInPrimaryKey);
    default: break;
  }
  switch (rc & 0xFF) {
    case SQLITE_NOTADB: raise(err::NotADatabase);
    case SQLITE_CORRUPT: {
      const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
      raiseDamaged(file ? file : "", msg);
    }
    case SQLITE_BUSY:
    case SQLITE_LOCKED: raise(err::Locked);
    case SQLITE_READONLY: raise(err::NotUpdatable, "the database is read-only");
    case SQLITE_CANTOPEN: raise(err::CannotOpenFile);
    case SQLITE_FULL: raise(err::DiskFull);
    case SQLITE_IOERR: raise(err::DiskError);
    default: break;
  }
  auto after = [&](std::string_view prefix) -> std::string {
    return msg.rfind(prefix, 0) == 0 ? msg.substr(prefix.size()) : std::string();
  };
  if (auto t = after("no such table: "); !t.empty()) {
    if (t.rfind("main.", 0) == 0) t = t.substr(5);
    raise(err::TableNotFound, t);
  }
  if (auto c = after("no such column: "); !c.empty()) raise(err::UnknownName, c);
  if (auto c = after("ambiguous column name: "); !c.empty()) raise(err::AmbiguousField, c);
  if (auto c = after("table ") ; !c.empty() && msg.find(" has no column named ") != std::string::npos)
    raise(err::UnknownName, msg.substr(msg.find(" named ") + 7));
  if (auto c = after("no such index: "); !c.empty()) raise(err::IndexNotFound, c);
  if (auto c = after("index "); !c.empty() && msg.find("already exists") != std::string::npos)
    raise(err::IndexExists, c.substr(0, c.find(' ')));
  if (auto c = after("table "); !c.empty() && msg.find("already exists") != std::string::npos)
    raise(err::TableExists, c.substr(0, c.find(' ')));
  if (auto c = after("duplicate column name: "); !c.empty()) raise(err::FieldExists, c);
  if ((rc & 0xFF) == SQLITE_CONSTRAINT) raise(err::Engine, msg);
  raise(err::Engine, msg);
}

// ---- registry

std::string Connection::canonicalPath(const std::string& path) {
  std::error_code ec;
  auto p = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
  return ec ? path : p.string();
}

bool Connection::isOpen(const std::string& path) {
  std::lock_guard lock(registryMutex());
  auto it = registry().find(canonicalPath(path));
  if (it == registry().end()) return false;
  auto c = it->second.lock();
  return c && !c->isClosed();
}

void Connection::closeFile(const std::string& path) {
  std::shared_ptr<Connection> c;
  {
    std::lock_guard lock(registryMutex());
    auto it = registry().find(canonicalPath(path));
    if (it == registry().end()) return;
    c = it->second.lock();
    registry().erase(it);
  }
  if (c) c->close();
}

std::vector<std::shared_ptr<Connection>> Connection::all() {
  std::lock_guard lock(registryMutex());
  std::vector<std::shared_ptr<Connection>> out;
  for (auto& [path, weak] : registry())
    if (auto c = weak.lock()) out.push_back(std::move(c));
  return out;
}

namespace {

// `canonical` is the file itself, not a link to it: the journal is written
// beside the file, wherever a link to it lies.
bool folderWritable(const std::string& canonical) {
  auto folder = std::filesystem::path(canonical).parent_path();
  return ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

// An existing file of ours: refused with the reason when it cannot be
// written. A damaged page is reported, with the
// file's name, by the first statement that reaches it: checking every page
// on open takes over a second at 50,000 recipes, so repair does that.
void requireWritable(sqlite3* db, const std::string& canonical, const std::string& path) {
  if (sqlite3_db_readonly(db, "main") == 1 || !folderWritable(canonical))
    throw jet::Error(err::CannotOpenFile, "The database '" + path +
                                              "' is read-only: the file or its folder cannot be written. Change "
                                              "their permissions or copy the file to a folder of your own.");
}

}  // namespace

std::shared_ptr<Connection> Connection::open(const std::string& path, bool create) {
  std::string canonical = canonicalPath(path);
  std::unique_lock lock(registryMutex());
  if (auto it = registry().find(canonical); it != registry().end()) {
    if (auto c = it->second.lock(); c && !c->isClosed()) return c;
  }
  std::shared_ptr<FileLock> fileLock;
  if (!create) fileLock = FileLock::acquire(canonical, FileLock::Mode::Shared);
  // A connection is used by one thread at a time, like the objects on it.
  sqlite3* db = openFile(canonical, path, SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0));
  if (opened == 0) std::atexit(closeAllAtExit);
  std::shared_ptr<Connection> c(new Connection(canonical, fileLock, db));
  c->openOrder_ = ++opened;
  c->registerFunctions();
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // A write on its own while the workspace's transaction is lost would be
  // committed by itself: it is undone and fails instead.
  sqlite3_commit_hook(db, [](void*) { return workspaceLost() ? 1 : 0; }, nullptr);
  // A file that is no database is named by the first statement that reads
  // it, before a pragma that reads it too without naming it.
  if (!create) c->requireOurs(path);
  // Lists read a whole table and sort it: a cache that holds the recipe
  // table keeps the sort in memory and a second read off the disk.
  c->exec("PRAGMA cache_size = -16384");
  if (create) {
    c->exec("PRAGMA journal_mode=DELETE");
    c->exec(std::string("BEGIN;") + kCatalogue + "COMMIT;");
    c->lock_ = FileLock::acquire(canonical, FileLock::Mode::Shared);
  } else {
    requireWritable(db, canonical, path);
    renewNumberChecks(db, canonical);
  }
  registry()[canonical] = c;
  lock.unlock();
  c->attachLinks();
  joinWorkspaceTransaction(c);
  return c;
}

std::shared_ptr<Connection> Connection::openReceived(const std::string& path) {
  const std::string canonical = canonicalPath(path);
  sqlite3* db = openFile(canonical, path, SQLITE_OPEN_READONLY);
  std::shared_ptr<Connection> c(new Connection(canonical, nullptr, db));
  // Views and triggers of a foreign schema may call no function with side
  // effects, and nothing in it may be written.
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  c->registerFunctions();
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  c->exec("PRAGMA query_only = 1");
  c->requireOurs(path);
  return c;
}

sqlite3* Connection::openFile(const std::string& canonical, const std::string& path, int flags) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(canonical.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    raise(err::CannotOpenFile, path);
  }
  sqlite3_extended_result_codes(db, 1);
  // A misspelt name in "..." must be an error (3061), never a text literal:
  // the translator writes every string with single quotes.
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  return db;
}

namespace {

// The file begins with the header every database file begins with.
bool hasDatabaseHeader(const std::string& path) {
  static constexpr char kHeader[] = "SQLite format 3";  // and its terminating zero
  char start[sizeof kHeader] = {};
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  const bool read = std::fread(start, 1, sizeof start, f) == sizeof start;
  std::fclose(f);
  return read && std::memcmp(start, kHeader, sizeof kHeader) == 0;
}

}  // namespace

void Connection::requireOurs(const std::string& path) {
  // Reading the schema makes a file that is not one of our databases fail
  // here, before anything is written to it.
  bool ours = false;
  try {
    Stmt s(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'jet_links'");
    ours = s.step() && sqlite3_column_int(s.get(), 0) == 1;
  } catch (const jet::Error& e) {
    if (e.number() != err::NotADatabase && e.number() != err::Corrupt) throw;
    // A file that begins as a database does but cannot be read (a copy cut
    // short, a damaged stick) is damaged, not foreign: the user needs a
    // backup copy, not another file.
    const bool corrupt = e.number() == err::Corrupt;
    if (corrupt || hasDatabaseHeader(path)) raiseDamaged(path, sqlite3_errstr(corrupt ? SQLITE_CORRUPT : SQLITE_NOTADB));
  }
  if (!ours) raise(err::NotADatabase, path);
}

Connection::Connection(std::string path, std::shared_ptr<FileLock> lock, sqlite3* db)
    : path_(std::move(path)), lock_(std::move(lock)), db_(db), statements_(std::make_shared<StatementCache>()) {}

Connection::~Connection() {
  {
    std::lock_guard lock(registryMutex());
    auto it = registry().find(path_);
    if (it != registry().end() && it->second.expired()) registry().erase(it);
  }
  close();
}

void Connection::close() {
  // Statements still prepared keep the handle until they are finalized.
  statements_->clear();
  statements_->open = false;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  // A closed connection keeps no other process from compacting the file.
  lock_.reset();
}

void Connection::registerFunctions() {
  sqlite3_create_collation_v2(db_, "JET", SQLITE_UTF8, nullptr, collateJet, nullptr);
  int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  sqlite3_create_function_v2(db_, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db_, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(
      db_, "ucase", 1, flags, nullptr, [](sqlite3_context* c, int n, sqlite3_value** v) { caseFunction(c, n, v, true); },
      nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(
      db_, "lcase", 1, flags, nullptr, [](sqlite3_context* c, int n, sqlite3_value** v) { caseFunction(c, n, v, false); },
      nullptr, nullptr, nullptr);
  registerValueFunctions(db_);
}

void Connection::exec(std::string_view sql) {
  std::string text(sql);
  char* msg = nullptr;
  int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &msg);
  sqlite3_free(msg);
  if (rc != SQLITE_OK) raiseSqlite(db_, rc);
}

SchemaInfo Connection::schema() {
  auto columns = [this](std::string_view table) {
    std::vector<SchemaColumn> out;
    if (!isLocalTable(table)) return out;
    for (auto& c : tableColumns(*this, std::string(table))) out.push_back({std::move(c.name), c.type});
    return out;
  };
  return SchemaInfo{[this](std::string_view name) { return isLocalTable(name); }, columns};
}

std::shared_ptr<const Translation> Connection::translate(std::string_view jetSql, bool withKeys) {
  return translations_.get(jetSql, schema(), withKeys);
}

bool Connection::isLocalTable(std::string_view name) {
  Stmt s(db_, "SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
  s.bindText(1, name);
  return s.step() && !isSystemTable(name);
}

bool Connection::isLinkedTable(std::string_view name) {
  Stmt s(db_, "SELECT 1 FROM main.jet_links WHERE name = ?1 COLLATE NOCASE");
  s.bindText(1, name);
  return s.step();
}

std::string Connection::tableName(std::string_view name) {
  Stmt s(db_,
         "SELECT name FROM main.sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE "
         "UNION ALL SELECT name FROM main.jet_links WHERE name = ?1 COLLATE NOCASE");
  s.bindText(1, name);
  return s.step() && !isSystemTable(name) ? s.text(0) : std::string();
}

void Connection::schemaChanged() {
  translations_.clear();
  statements_->clear();
  noteWrite();
}

uint64_t Connection::changeStamp() const {
  return writes_ + (workspaceGeneration() << 40);
}

namespace {

std::string readOnlyUri(const std::string& path) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char ch : path) {
    const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                       std::string_view("/-._~").find(static_cast<char>(ch)) != std::string_view::npos;
    if (plain) {
      uri += static_cast<char>(ch);
    } else {
      uri += '%';
      uri += hex[ch >> 4];
      uri += hex[ch & 15];
    }
  }
  return uri + "?mode=ro";
}

}  // namespace

void Connection::attachLinks() {
  std::vector<std::tuple<std::string, std::string, std::string>> links;
  {
    Stmt s(db_, "SELECT name, connect, source FROM main.jet_links ORDER BY rowid");
    while (s.step()) links.emplace_back(s.text(0), s.text(1), s.text(2));
  }
  for (auto& [name, connect, source] : links) {
    try {
      attachLink(name, pathOfConnect(connect), source);
    } catch (const jet::Error&) {
      // A link whose file is missing has no view: opening it fails.
    }
  }
}

void Connection::attachLink(const std::string& name, const std::string& file, const std::string& source) {
  std::string canonical = canonicalPath(file);
  // A file this user may not reach (in another user's private folder) is
  // no more there for the link than a missing one.
  std::error_code ec;
  if (!std::filesystem::exists(canonical, ec)) raise(ec ? err::CannotOpenFile : err::FileNotFound, file);
  std::string alias;
  {
    Stmt s(db_, "SELECT name FROM pragma_database_list WHERE file = ?1");
    s.bindText(1, canonical);
    if (s.step()) alias = s.text(0);
  }
  if (alias.empty()) {
    alias = "link" + std::to_string(++attachCount_);
    // Links are only read: attached read-only, a transaction takes no write
    // lock on the linked file (shared by other instances) and a commit
    // stays a commit of this file alone.
    const std::string sql = "ATTACH DATABASE ?1 AS " + quoteName(alias);
    const std::string uri = readOnlyUri(canonical);
    int rc = withLeftChangeUndone(canonical, file, [&] {
      sqlite3_stmt* a = nullptr;
      int result = sqlite3_prepare_v2(db_, sql.c_str(), -1, &a, nullptr);
      if (result == SQLITE_OK) {
        sqlite3_bind_text(a, 1, uri.c_str(), -1, SQLITE_TRANSIENT);
        result = sqlite3_step(a);
        if (result == SQLITE_DONE) result = SQLITE_OK;
      }
      sqlite3_finalize(a);
      return result;
    });
    if (rc != SQLITE_OK) raiseSqlite(db_, rc);
  }
  exec("DROP VIEW IF EXISTS temp." + quoteName(name));
  exec("CREATE TEMP VIEW " + quoteName(name) + " AS SELECT * FROM " + quoteName(alias) + "." + quoteName(source));
  schemaChanged();
}

WriteLock::WriteLock(const std::string& canonical, const std::string& path) {
  db_ = Connection::openFile(canonical, path, SQLITE_OPEN_READWRITE);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  auto run = [this](const char* sql) {
    if (int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
      try {
        raiseSqlite(db_, rc);
      } catch (...) {
        sqlite3_close(db_);
        throw;
      }
    }
  };
  bool wal = false;
  {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA main.journal_mode", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      wal = sqlite3_strnicmp(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal", 4) == 0;
    sqlite3_finalize(s);
  }
  if (wal) run("PRAGMA main.journal_mode = DELETE");
  run("BEGIN IMMEDIATE");
}

WriteLock::~WriteLock() {
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db_);
}

int withLeftChangeUndone(const std::string& canonical, const std::string& path, const std::function<int()>& attempt) {
  int rc = attempt();
  std::error_code ec;
  if (rc != SQLITE_READONLY_ROLLBACK || !std::filesystem::exists(canonical + "-journal", ec)) return rc;
  sqlite3* db = nullptr;
  int undone = sqlite3_open_v2(canonical.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (undone == SQLITE_OK) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // The first read rolls the change back (it fails when the connection
    // could only be opened read-only, or the journal cannot be removed).
    undone = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  }
  sqlite3_close(db);
  if (undone != SQLITE_OK) raise(err::ChangeLeftUnfinished, path);
  return attempt();
}

bool isSystemTable(std::string_view name) {
  return sameName(name.substr(0, 4), "jet_") || sameName(name.substr(0, 7), "sqlite_");
}

std::string pathOfConnect(std::string_view connect) {
  constexpr std::string_view key = "DATABASE=";
  std::string up = upperAscii(connect);
  auto at = up.find(key);
  if (at == std::string::npos) return {};
  auto start = at + key.size();
  auto end = connect.find(';', start);
  return std::string(connect.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

}  // namespace jet::detail
