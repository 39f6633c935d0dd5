#pragma once
// Database: an open database file. All Database objects of one file share
// one connection (and the transactions of the default workspace). Copies are
// the same object; Close is harmless when repeated or never opened, and the
// object lingers closed (use of it then raises 3420).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jet/querydef.h"
#include "platform/jet/recordset.h"
#include "platform/jet/tabledef.h"

namespace jet {

namespace detail {
class DatabaseImpl;
}

class Database {
 public:
  Database() = default;  // Nothing
  bool isNothing() const { return !impl_; }
  bool isOpen() const;

  std::string Name() const;  // the file path as opened

  // source: a table name (local or linked) or a Jet SQL text. Type
  // dbOpenDefault gives a table recordset for a local table, a dynaset
  // otherwise; options may hold dbReadOnly.
  Recordset OpenRecordset(std::string_view source, int type = 0, int options = 0) const;
  // Runs an action statement (INSERT, UPDATE, DELETE, DDL) in the Jet dialect.
  // Without dbFailOnError rows refused for a duplicate key are skipped; every
  // other failure raises.
  void Execute(std::string_view sql, int options = 0) const;
  // Rows changed by the last Execute.
  long RecordsAffected() const;

  TableDefList TableDefs() const;
  TableDef CreateTableDef(const std::string& name = "") const;
  QueryDef CreateQueryDef(const std::string& name = "", const std::string& sql = "") const;

  // An index of the layer's own on table(columns), for speed: created when
  // missing, never listed among the table's Indexes, dropped with its table
  // or column. False when the table or a column does not exist.
  bool EnsureHelperIndex(const std::string& table, const std::vector<std::string>& columns) const;

  void Close();

  // Internal.
  explicit Database(std::shared_ptr<detail::DatabaseImpl> impl) : impl_(std::move(impl)) {}
  const std::shared_ptr<detail::DatabaseImpl>& impl() const { return impl_; }

 private:
  std::shared_ptr<detail::DatabaseImpl> impl_;
};

}  // namespace jet
