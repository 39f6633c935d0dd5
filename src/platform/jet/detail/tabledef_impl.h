/*
 * Gives column definitions held in memory the FieldSource interface. FieldDefinition answers from
 * a single ColumnDef of its own, while TableDefImpl carries a shared database handle, the table's
 * name and lists of pending columns for its methods to work on.
 */
#pragma once
// The state behind TableDef objects and the fields made by CreateField.

#include <memory>
#include <string>
#include <vector>

#include "platform/jet/detail/database_impl.h"
#include "platform/jet/detail/field_source.h"
#include "platform/jet/detail/sql_ast.h"

namespace jet::detail {

// A field made by CreateField, not yet part of a table.
class FieldDefinition : public FieldSource {
 public:
  explicit FieldDefinition(ColumnDef def) : def_(std::move(def)) {}
  int count() override { return 1; }
  // The one field has index 0, and -1 means no match. The other methods ignore their index, so a
  // caller has to check this result itself.
  int indexOf(std::string_view name) override { return sameName(name, def_.name) ? 0 : -1; }
  std::string name(int) override { return def_.name; }
  void setName(int, const std::string& name) override { def_.name = name; }
  int type(int) override { return def_.type; }
  long size(int) override { return def_.size; }
  bool allowZeroLength(int) override { return allowZeroLength_; }
  void setAllowZeroLength(int, bool allow) override { allowZeroLength_ = allow; }

 private:
  ColumnDef def_;
  // Kept beside def_, not in it, so code that copies only the ColumnDef loses this setting.
  bool allowZeroLength_ = false;
};

class TableDefImpl : public FieldSource {
 public:
  // The parameter db hides the member and is moved from, so code added to the body must use
  // this->db.
  TableDefImpl(std::shared_ptr<DatabaseImpl> db, std::string name, bool appended)
      : db(std::move(db)), name_(std::move(name)), appended(appended) {}

  // Shared ownership: the database state lives at least as long as this object.
  std::shared_ptr<DatabaseImpl> db;
  std::string name_;
  bool appended;
  std::string connect;
  std::string source;
  std::vector<ColumnDef> pending;
  std::vector<bool> pendingAllowZeroLength;

  int count() override;
  int indexOf(std::string_view name) override;
  std::string name(int i) override;
  void setName(int i, const std::string& name) override;
  int type(int i) override;
  long size(int i) override;
  bool allowZeroLength(int i) override;
  void setAllowZeroLength(int i, bool allow) override;
  void append(const jet::Field& field) override;
};

}  // namespace jet::detail
