#pragma once
// Translation of a parsed Jet statement to SQLite, and the per-connection
// cache of translations by statement text.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/jet/detail/sql_ast.h"

namespace jet::detail {

struct SchemaColumn {
  std::string name;
  int type = 0;  // DataTypeEnum
};

// What the translator needs to know about the schema.
struct SchemaInfo {
  // A table of this file (false for linked tables, which are views).
  std::function<bool(std::string_view)> isLocalTable;
  // Columns of a local table in order, none when unknown (may be unset).
  std::function<std::vector<SchemaColumn>(std::string_view)> columns;
};

struct Translation {
  Statement statement;
  std::string sql;                     // SQLite text (empty for DDL)
  std::vector<std::string> keyTables;  // tables whose rowids end each row (SELECT)
  bool readOnly = true;                // SELECT: no keys, rows cannot be written
};

// The text between two quote characters, each quote inside doubled.
std::string quoteWith(std::string_view text, char quote);
std::string quoteName(std::string_view name);    // "name" with " doubled
std::string quoteString(std::string_view text);  // 'text' with ' doubled
// SQLite name of a Jet index: index names are per table in Jet.
std::string mangledIndexName(std::string_view table, std::string_view index);
// SQLite text of an expression.
std::string generateExpression(const Expr& e);
// withKeys: append the rowids of the base tables (dynasets, tables).
Translation translate(Statement statement, const SchemaInfo& schema, bool withKeys);

class TranslationCache {
 public:
  std::shared_ptr<const Translation> get(std::string_view sql, const SchemaInfo& schema, bool withKeys);
  void clear();

 private:
  std::mutex mutex_;
  std::unordered_map<std::string, std::shared_ptr<const Translation>> entries_;
};

}  // namespace jet::detail
