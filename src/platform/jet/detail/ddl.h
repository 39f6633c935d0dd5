#pragma once
// Data definition on the layer's catalogue: tables, columns, indexes (per
// table in Jet, mangled in SQLite), links, field properties.

#include <string>
#include <vector>

#include "platform/jet/detail/connection.h"
#include "platform/jet/detail/sql_ast.h"
#include "platform/jet/tabledef.h"

namespace jet::detail {

void runDdl(Connection& c, const Statement& s);

void createTable(Connection& c, const std::string& table, const std::vector<ColumnDef>& columns);
void dropTable(Connection& c, const std::string& table);
void addColumn(Connection& c, const std::string& table, const ColumnDef& column);
void dropColumn(Connection& c, const std::string& table, const std::string& column);
void renameColumn(Connection& c, const std::string& table, const std::string& from, const std::string& to);
void createIndex(Connection& c, const Statement& s);
void dropIndex(Connection& c, const std::string& table, const std::string& index);

// The layer's own SQLite indexes, kept for speed: named "jet_ix ...", so the
// table's Indexes never list them. Created when missing; false (nothing
// done) when the table or a column is absent.
bool ensureHelperIndex(Connection& c, const std::string& table, const std::vector<std::string>& columns);

void appendLink(Connection& c, const std::string& name, const std::string& connect, const std::string& source);
void deleteLink(Connection& c, const std::string& name);

struct ColumnInfo {
  std::string name;
  int type = 0;
  long size = 0;
};
// Columns of a local table or link in order (3078 when absent).
std::vector<ColumnInfo> tableColumns(Connection& c, const std::string& table);
std::vector<Index> tableIndexes(Connection& c, const std::string& table);
// Local tables and links, in creation order.
std::vector<std::string> tableNames(Connection& c);
std::string linkConnect(Connection& c, const std::string& name);
std::string linkSource(Connection& c, const std::string& name);

bool allowZeroLength(Connection& c, const std::string& table, const std::string& column);
void setAllowZeroLength(Connection& c, const std::string& table, const std::string& column, bool allow);

}  // namespace jet::detail
