/*
 * Keeps SQL text, a name and the database to run against in one shared state, so that copies of a
 * QueryDef act as the same definition.
 */
#pragma once
// QueryDef: a temporary, unnamed query definition (SQL text run on demand).

#include <memory>
#include <string>

#include "platform/jet/recordset.h"

namespace jet {

namespace detail {
class DatabaseImpl;
}

class QueryDef {
 public:
  QueryDef() = default;
  QueryDef(std::shared_ptr<detail::DatabaseImpl> db, std::string name, std::string sql)
      : state_(std::make_shared<State>(State{std::move(db), std::move(name), std::move(sql)})) {}
  bool isNothing() const { return !state_; }

  std::string Name() const;
  std::string SQL() const;
  void setSQL(const std::string& sql);
  void Execute(int options = 0) const;
  Recordset OpenRecordset(int type = 0, int options = 0) const;
  // Does nothing: the state stays, so isNothing() remains false afterwards.
  void Close() {}

 private:
  struct State {
    // Holds the database object in memory as long as a copy of the definition exists.
    std::shared_ptr<detail::DatabaseImpl> db;
    std::string name;
    std::string sql;
  };
  std::shared_ptr<State> state_;
};

}  // namespace jet
