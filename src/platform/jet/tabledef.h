#pragma once
// TableDef, Index and the TableDefs collection: tables, their fields and
// indexes, and linked tables (Connect ";Database=path", SourceTableName).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jet/field.h"

namespace jet {

namespace detail {
class TableDefImpl;
class DatabaseImpl;
}  // namespace detail

class Index {
 public:
  std::string Name() const { return name_; }
  bool Primary() const { return primary_; }
  bool Unique() const { return unique_; }
  const std::vector<std::string>& FieldNames() const { return fields_; }

  Index(std::string name, bool primary, bool unique, std::vector<std::string> fields)
      : name_(std::move(name)), primary_(primary), unique_(unique), fields_(std::move(fields)) {}

 private:
  std::string name_;
  bool primary_ = false;
  bool unique_ = false;
  std::vector<std::string> fields_;
};

class TableDef {
 public:
  TableDef() = default;  // Nothing
  bool isNothing() const { return !impl_; }

  std::string Name() const;
  // Linked tables: ";Database=path" and the table's name in that file.
  std::string Connect() const;
  void setConnect(const std::string& connect);
  std::string SourceTableName() const;
  void setSourceTableName(const std::string& name);
  bool isLinked() const;

  // Fields in their order. New table definitions take Append(CreateField()).
  FieldList Fields() const;
  Field Fields(std::string_view name) const { return Fields()[name]; }
  Field Fields(const char* name) const { return Fields()[std::string_view(name)]; }
  Field Fields(const std::string& name) const { return Fields()[std::string_view(name)]; }
  Field Fields(int index) const { return Fields()[index]; }
  // size: characters for dbText (default 255), ignored otherwise.
  Field CreateField(const std::string& name, int type, long size = 0) const;
  std::vector<Index> Indexes() const;  // by name

  // Internal.
  explicit TableDef(std::shared_ptr<detail::TableDefImpl> impl) : impl_(std::move(impl)) {}
  const std::shared_ptr<detail::TableDefImpl>& impl() const { return impl_; }

 private:
  std::shared_ptr<detail::TableDefImpl> impl_;
};

class TableDefList {
 public:
  TableDefList() = default;
  explicit TableDefList(std::shared_ptr<detail::DatabaseImpl> db) : db_(std::move(db)) {}

  // Local and linked tables, system tables excluded.
  int Count() const;
  TableDef operator[](int index) const;
  TableDef operator[](std::string_view name) const;  // 3265 when absent
  bool contains(std::string_view name) const;
  // Creates the table (fields in order) or the link: a link checks its file
  // (3024) and source table (3011); an existing name raises 3012.
  void Append(const TableDef& table);
  // Drops the table, or removes the link (the linked file is untouched).
  void Delete(std::string_view name);
  void Refresh() {}

 private:
  std::vector<std::string> names() const;
  std::shared_ptr<detail::DatabaseImpl> db_;
};

}  // namespace jet
