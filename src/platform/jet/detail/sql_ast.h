#pragma once
// The parsed form of a Jet SQL statement or expression.

#include <memory>
#include <string>
#include <vector>

#include "platform/vb/variant.h"

namespace jet::detail {

struct Expr;
using ExprPtr = std::shared_ptr<const Expr>;

struct Expr {
  enum Kind { Literal, Column, Star, Unary, Binary, Like, IsNull, Call, Paren };
  Kind kind = Literal;
  vb::Variant value;      // Literal: Null, number or text (Yes/No are -1/0)
  std::string qualifier;  // Column, Star: the table ("" when none)
  std::string name;       // Column: the column; Call: the function in upper case
  std::string op;         // Unary: NOT, -, +; Binary: = <> < > <= >= + - * / \ AND OR
  std::vector<ExprPtr> args;
  bool negated = false;  // NOT LIKE, IS NOT NULL
  int depth = 1;         // levels of this tree: the parser bounds it
};

// Deepest expression or join nesting a statement may have: the parser, the
// generator and SQLite all recurse over it.
inline constexpr int kMaxNesting = 200;

struct TableRef;
using TableRefPtr = std::shared_ptr<const TableRef>;
struct TableRef {
  enum Kind { Table, Join };
  Kind kind = Table;
  std::string name;      // Table
  std::string joinType;  // Join: INNER, LEFT, RIGHT, or "," for a cross product
  TableRefPtr left, right;
  ExprPtr on;
  bool parenthesized = false;
  int depth = 1;
};

struct SelectItem {
  ExprPtr expr;
  std::string alias;
};

struct OrderItem {
  ExprPtr expr;
  bool descending = false;
};

struct ColumnDef {
  std::string name;
  int type = 0;  // DataTypeEnum
  long size = 0;
};

struct Assignment {
  std::string qualifier;
  std::string column;
  ExprPtr value;
};

struct Statement {
  enum Kind { Select, Insert, Update, Delete, CreateIndex, DropIndex, AddColumn, DropColumn, CreateTable, DropTable };
  Kind kind = Select;

  // SELECT
  bool distinct = false;
  std::vector<SelectItem> items;
  TableRefPtr from;
  ExprPtr where;
  std::vector<ExprPtr> groupBy;
  ExprPtr having;
  std::vector<OrderItem> orderBy;

  // INSERT, UPDATE, DELETE, DDL: the table
  std::string table;
  std::vector<std::string> columns;  // INSERT columns, index columns
  std::vector<bool> descending;      // index columns
  std::vector<ExprPtr> values;       // INSERT
  std::vector<Assignment> assignments;  // UPDATE
  std::vector<std::string> deleteTargets;  // DELETE t.*: the t

  // DDL
  std::string index;
  bool unique = false;
  bool primary = false;
  bool disallowNull = false;
  std::vector<ColumnDef> columnDefs;  // CREATE TABLE, ADD COLUMN
  std::string column;                 // DROP COLUMN

  bool isAction() const { return kind != Select; }
  bool isDdl() const { return kind >= CreateIndex; }
};

// Parses one statement (a trailing ';' is allowed). Raises jet::Error with
// a syntax number naming the unknown or malformed construct.
Statement parseStatement(std::string_view sql);
// Parses find criteria or any expression.
ExprPtr parseExpression(std::string_view text);

bool hasAggregate(const Expr& e);
// Upper-cased ASCII copy, for keyword and name comparison.
std::string upperAscii(std::string_view s);
bool sameName(std::string_view a, std::string_view b);

}  // namespace jet::detail
