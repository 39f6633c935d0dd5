#include "platform/jet/detail/number_checks.h"

#include <sqlite3.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "platform/jet/detail/values.h"

namespace jet::detail {

namespace {

std::string renewed(const std::string& sql) {
  static const std::regex check(R"(CHECK \(typeof\(("(?:[^"]|"")*")\) IN \('real', 'integer', 'null'\)\))");
  std::string out;
  auto last = sql.cbegin();
  for (std::sregex_iterator it(sql.begin(), sql.end(), check), end; it != end; ++it) {
    out.append(last, (*it)[0].first);
    out += numberCheck((*it)[1].str());
    last = (*it)[0].second;
  }
  out.append(last, sql.cend());
  return out;
}

bool run(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }

// The column names of `table` as the connection reads its schema now; empty
// when the schema cannot be read.
std::vector<std::string> columnNames(sqlite3* db, const std::string& table) {
  std::vector<std::string> names;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1, 'main')", -1, &s, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(s, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    if (rc != SQLITE_DONE) names.clear();
  }
  sqlite3_finalize(s);
  return names;
}

struct Renewal {
  std::string name, sql;
  std::vector<std::string> columns;  // before the renewal
};

}  // namespace

void renewNumberChecks(sqlite3* layer, const std::string& path) {
  const std::string find = std::string("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND instr(sql, '") +
                           "IN (''real'', ''integer'', ''null''))') > 0";
  // Only tables whose text the renewal changes: one it leaves as it is would
  // be written again, with a new schema version, at every open.
  auto earlier = [&find](sqlite3* db) {
    std::vector<Renewal> tables;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, find.c_str(), -1, &s, nullptr) == SQLITE_OK) {
      while (sqlite3_step(s) == SQLITE_ROW) {
        const std::string sql = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        std::string text = renewed(sql);
        if (text != sql) tables.push_back({reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), std::move(text), {}});
      }
    }
    sqlite3_finalize(s);
    return tables;
  };
  if (earlier(layer).empty()) return;
  // A connection of its own: the layer's connection re-reads the schema on
  // its next statement, as it would after another program changed it.
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return;
  }
  sqlite3_busy_timeout(db, 1000);
  bool done = run(db, "BEGIN IMMEDIATE");
  auto tables = done ? earlier(db) : std::vector<Renewal>{};
  for (auto& table : tables) table.columns = columnNames(db, table.name);
  if (done && !tables.empty()) {
    // The documented way to change a check that leaves the stored rows as
    // they are: the schema text, then a new schema version.
    int version = 0;
    sqlite3_stmt* v = nullptr;
    done = sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &v, nullptr) == SQLITE_OK && sqlite3_step(v) == SQLITE_ROW;
    if (done) version = sqlite3_column_int(v, 0);
    sqlite3_finalize(v);
    done = done && run(db, "PRAGMA writable_schema = ON");
    for (const auto& table : tables) {
      sqlite3_stmt* u = nullptr;
      done = done && sqlite3_prepare_v2(db, "UPDATE sqlite_master SET sql = ?1 WHERE type = 'table' AND name = ?2", -1,
                                        &u, nullptr) == SQLITE_OK;
      if (done) {
        sqlite3_bind_text(u, 1, table.sql.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(u, 2, table.name.c_str(), -1, SQLITE_TRANSIENT);
        done = sqlite3_step(u) == SQLITE_DONE;
      }
      sqlite3_finalize(u);
    }
    done = done && run(db, "PRAGMA schema_version = " + std::to_string(version + 1));
    // The schema is read again from the new text before it is committed:
    // every renewed table must load, with the columns it had.
    run(db, "PRAGMA writable_schema = RESET");
    for (const auto& table : tables) done = done && !table.columns.empty() && columnNames(db, table.name) == table.columns;
  }
  run(db, done ? "COMMIT" : "ROLLBACK");
  sqlite3_close(db);
}

}  // namespace jet::detail
