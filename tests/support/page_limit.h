#pragma once
// A disk that fills up: the database file may grow by `room` pages at most,
// for this process's connection to it.

#include <sqlite3.h>

#include <string>

#include "platform/jet/database.h"
#include "platform/jet/detail/database_impl.h"

namespace testing_support {

inline void capPages(const jet::Database& db, long room) {
  jet::detail::Connection& c = db.impl()->connection();
  jet::detail::Stmt count(c.db(), "PRAGMA main.page_count");
  count.step();
  c.exec("PRAGMA main.max_page_count = " + std::to_string(sqlite3_column_int64(count.get(), 0) + room));
}

inline void uncapPages(const jet::Database& db) {
  db.impl()->connection().exec("PRAGMA main.max_page_count = 1073741823");
}

}  // namespace testing_support
