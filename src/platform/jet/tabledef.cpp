/*
 * Implements table definitions that live in two states. Before a definition is appended, its
 * columns sit in memory in pending; afterwards the database is the only source, and each question
 * about a column reads it again through the connection. TableDef objects are handles on a shared
 * TableDefImpl, which is also the FieldSource behind Fields(). TableDefList looks tables up,
 * creates, links and drops them, and its Append is what moves a definition from the first state to
 * the second.
 */
#include "platform/jet/tabledef.h"

#include "platform/jet/constants.h"
#include "platform/jet/detail/ddl.h"
#include "platform/jet/detail/tabledef_impl.h"
#include "platform/jet/detail/values.h"
#include "platform/jet/error.h"

namespace jet {

namespace detail {

int TableDefImpl::count() {
  // Once appended, pending no longer counts, even though it still holds the columns the table was
  // created from.
  return appended ? static_cast<int>(tableColumns(db->connection(), name_).size()) : static_cast<int>(pending.size());
}

int TableDefImpl::indexOf(std::string_view name) {
  if (!appended) {
    for (size_t i = 0; i < pending.size(); ++i)
      if (sameName(pending[i].name, name)) return static_cast<int>(i);
    return -1;
  }
  // The columns are read once for the whole search, and the returned index is valid only until the
  // table's columns change.
  auto cols = tableColumns(db->connection(), name_);
  for (size_t i = 0; i < cols.size(); ++i)
    if (sameName(cols[i].name, name)) return static_cast<int>(i);
  return -1;
}

std::string TableDefImpl::name(int i) {
  return appended ? tableColumns(db->connection(), name_).at(static_cast<size_t>(i)).name
                  : pending.at(static_cast<size_t>(i)).name;
}

void TableDefImpl::setName(int i, const std::string& name) {
  if (!appended) {
    pending.at(static_cast<size_t>(i)).name = name;
    return;
  }
  // The columns of a linked table belong to another file, so they cannot be renamed from here.
  if (!connect.empty()) raise(err::NotUpdatable);
  // The current name is looked up by ordinal first, because the rename works on names. this-> is
  // needed as the parameter hides the method.
  renameColumn(db->connection(), name_, this->name(i), name);
}

int TableDefImpl::type(int i) {
  return appended ? tableColumns(db->connection(), name_).at(static_cast<size_t>(i)).type
                  : pending.at(static_cast<size_t>(i)).type;
}

long TableDefImpl::size(int i) {
  if (!appended) {
    const auto& c = pending.at(static_cast<size_t>(i));
    return typeSize(c.type, c.size);
  }
  const auto c = tableColumns(db->connection(), name_).at(static_cast<size_t>(i));
  return typeSize(c.type, c.size);
}

bool TableDefImpl::allowZeroLength(int i) {
  if (!appended) return pendingAllowZeroLength.at(static_cast<size_t>(i));
  // detail:: picks the free function; unqualified, the name would find this method instead.
  return detail::allowZeroLength(db->connection(), name_, name(i));
}

void TableDefImpl::setAllowZeroLength(int i, bool allow) {
  if (!appended) {
    pendingAllowZeroLength.at(static_cast<size_t>(i)) = allow;
    return;
  }
  detail::setAllowZeroLength(db->connection(), name_, name(i), allow);
}

// Copies the field's description, so later changes to the Field passed in do not reach the table.
void TableDefImpl::append(const jet::Field& field) {
  ColumnDef def{field.Name(), field.Type(), field.Type() == dbText ? field.Size() : 0};
  // Catches a Text field that comes without a size, since CreateField is not the only source of
  // fields.
  if (def.type == dbText && def.size <= 0) def.size = 255;
  // Checked in both states, against pending or against the stored columns, before anything is
  // changed.
  if (indexOf(def.name) >= 0) raise(err::FieldExists, def.name);
  if (appended) {
    addColumn(db->connection(), name_, def);
    // The property is set by column name, so the column has to exist first.
    if (field.AllowZeroLength()) detail::setAllowZeroLength(db->connection(), name_, def.name, true);
    return;
  }
  pending.push_back(def);
  // Runs in step with pending: the same index means the same column in both, and
  // TableDefList::Append depends on that.
  pendingAllowZeroLength.push_back(field.AllowZeroLength());
}

}  // namespace detail

namespace {
detail::TableDefImpl& table(const std::shared_ptr<detail::TableDefImpl>& impl) {
  if (!impl) raise(err::ObjectClosed);
  return *impl;
}
}  // namespace

std::string TableDef::Name() const { return table(impl_).name_; }
std::string TableDef::Connect() const { return table(impl_).connect; }
void TableDef::setConnect(const std::string& connect) {
  // Link settings only take effect when the definition is appended, so later changes are refused.
  // table() has also ruled out a null impl_ for the next line.
  if (table(impl_).appended) raise(err::InvalidOperation);
  impl_->connect = connect;
}
std::string TableDef::SourceTableName() const { return table(impl_).source; }
void TableDef::setSourceTableName(const std::string& name) {
  if (table(impl_).appended) raise(err::InvalidOperation);
  impl_->source = name;
}
bool TableDef::isLinked() const { return !table(impl_).connect.empty(); }
// The list shares the definition itself as its source, so Fields().Append() changes this table.
FieldList TableDef::Fields() const { return FieldList(std::shared_ptr<detail::FieldSource>(impl_)); }

Field TableDef::CreateField(const std::string& name, int type, long size) const {
  // Called only for its check: a Nothing definition raises, although the new field does not depend
  // on the table.
  table(impl_);
  switch (type) {
    case dbBoolean:
    case dbByte:
    case dbInteger:
    case dbLong:
    case dbDouble:
    case dbDate:
    case dbMemo: break;
    case dbText:
      // Zero or a negative size means the default, so only sizes above 255 are refused.
      if (size <= 0) size = 255;
      if (size > 255) raise(err::InvalidArgument);
      break;
    default: raise(err::InvalidArgument);
  }
  // The field gets a one-column source of its own, hence index 0, and belongs to no table until
  // Fields().Append() copies it.
  return Field(std::make_shared<detail::FieldDefinition>(detail::ColumnDef{name, type, type == dbText ? size : 0}), 0);
}

std::vector<Index> TableDef::Indexes() const {
  auto& t = table(impl_);
  // A definition not yet appended has no stored indexes to read, and for a linked table none are
  // reported.
  if (!t.appended || !t.connect.empty()) return {};
  return detail::tableIndexes(t.db->connection(), t.name_);
}

// ---- TableDefs

std::vector<std::string> TableDefList::names() const {
  if (!db_) raise(err::ObjectClosed);
  return detail::tableNames(db_->connection());
}

int TableDefList::Count() const { return static_cast<int>(names().size()); }

TableDef TableDefList::operator[](int index) const {
  auto all = names();
  if (index < 0 || index >= static_cast<int>(all.size())) raise(err::ItemNotFound, std::to_string(index));
  // Positions come from a list read anew at each call, so an index can mean another table after
  // one is added or dropped.
  return (*this)[std::string_view(all[static_cast<size_t>(index)])];
}

TableDef TableDefList::operator[](std::string_view name) const {
  if (!db_) raise(err::ObjectClosed);
  detail::Connection& c = db_->connection();
  // An empty result means no such table; otherwise this is the name used for the calls below.
  std::string real = c.tableName(name);
  if (real.empty()) raise(err::ItemNotFound, name);
  // Each lookup builds a separate definition, already marked as appended, with the link settings
  // as they are now.
  auto impl = std::make_shared<detail::TableDefImpl>(db_, real, true);
  impl->connect = detail::linkConnect(c, real);
  impl->source = detail::linkSource(c, real);
  return TableDef(impl);
}

bool TableDefList::contains(std::string_view name) const {
  if (!db_) raise(err::ObjectClosed);
  return !db_->connection().tableName(name).empty();
}

void TableDefList::Append(const TableDef& td) {
  if (!db_) raise(err::ObjectClosed);
  auto& t = table(td.impl());
  detail::Connection& c = db_->connection();
  // A definition may be appended again once its table was deleted.
  if (t.appended && !c.tableName(t.name_).empty()) raise(err::ObjectExists, t.name_);
  // A non-empty connect string makes this a link, and pending columns are then ignored. Without a
  // source name, the link looks for a table of its own name.
  if (!t.connect.empty()) {
    detail::appendLink(c, t.name_, t.connect, t.source.empty() ? t.name_ : t.source);
  } else {
    detail::createTable(c, t.name_, t.pending);
    for (size_t i = 0; i < t.pending.size(); ++i)
      if (t.pendingAllowZeroLength[i]) detail::setAllowZeroLength(c, t.name_, t.pending[i].name, true);
  }
  // Set last, so that a definition whose creation raised stays as it was and can be appended
  // again. The state is shared, so the caller's object and its copies read from the database from
  // here on.
  t.db = db_;
  t.appended = true;
}

void TableDefList::Delete(std::string_view name) {
  if (!db_) raise(err::ObjectClosed);
  detail::Connection& c = db_->connection();
  std::string real = c.tableName(name);
  if (real.empty()) raise(err::ItemNotFound, name);
  detail::dropTable(c, real);
}

}  // namespace jet
