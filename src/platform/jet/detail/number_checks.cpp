#include "platform/jet/detail/number_checks.h"

#include <sqlite3.h>

#include <regex>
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

}  // namespace

void renewNumberChecks(sqlite3* layer, const std::string& path) {
  const std::string find = std::string("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND instr(sql, '") +
                           "IN (''real'', ''integer'', ''null''))') > 0";
  auto earlier = [&find](sqlite3* db) {
    std::vector<std::pair<std::string, std::string>> tables;  // name, renewed text
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, find.c_str(), -1, &s, nullptr) == SQLITE_OK) {
      while (sqlite3_step(s) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                            renewed(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))));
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
  const auto tables = done ? earlier(db) : decltype(earlier(db)){};
  if (done && !tables.empty()) {
    // The documented way to change a check that leaves the stored rows as
    // they are: the schema text, then a new schema version.
    int version = 0;
    sqlite3_stmt* v = nullptr;
    done = sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &v, nullptr) == SQLITE_OK && sqlite3_step(v) == SQLITE_ROW;
    if (done) version = sqlite3_column_int(v, 0);
    sqlite3_finalize(v);
    done = done && run(db, "PRAGMA writable_schema = ON");
    for (const auto& [name, sql] : tables) {
      sqlite3_stmt* u = nullptr;
      done = done && sqlite3_prepare_v2(db, "UPDATE sqlite_master SET sql = ?1 WHERE type = 'table' AND name = ?2", -1,
                                        &u, nullptr) == SQLITE_OK;
      if (done) {
        sqlite3_bind_text(u, 1, sql.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(u, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        done = sqlite3_step(u) == SQLITE_DONE;
      }
      sqlite3_finalize(u);
    }
    done = done && run(db, "PRAGMA schema_version = " + std::to_string(version + 1));
    run(db, "PRAGMA writable_schema = OFF");
  }
  run(db, done ? "COMMIT" : "ROLLBACK");
  sqlite3_close(db);
}

}  // namespace jet::detail
