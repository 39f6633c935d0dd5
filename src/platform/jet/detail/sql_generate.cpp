// Generates SQLite text from parsed Jet statements. Each dialect difference is
// one small rewrite below.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/jet/constants.h"
#include "platform/jet/detail/connection.h"
#include "platform/jet/detail/translator.h"
#include "platform/jet/detail/values.h"
#include "platform/jet/error.h"

namespace jet::detail {

std::string quoteWith(std::string_view text, char quote) {
  std::string out(1, quote);
  for (char c : text) {
    if (c == quote) out += quote;
    out += c;
  }
  return out + quote;
}

std::string quoteName(std::string_view name) { return quoteWith(name, '"'); }
std::string quoteString(std::string_view text) { return quoteWith(text, '\''); }

std::string mangledIndexName(std::string_view table, std::string_view index) {
  return std::string(table) + "." + std::string(index);
}

namespace {

// Literals: Jet's "..." and '...' both become SQLite strings; Yes/No are
// already -1/0; numbers keep '.' whatever the locale.
std::string literalText(const vb::Variant& v) {
  switch (v.type()) {
    case vb::VarType::Null: return "NULL";
    case vb::VarType::String: return quoteString(v.rawString());
    case vb::VarType::Long: return std::to_string(v.rawLong());
    case vb::VarType::Double: return doubleText(v.rawDouble());
    default: return std::to_string(static_cast<long long>(v.numericValue()));
  }
}

bool isNullLiteral(const ExprPtr& e) { return e && e->kind == Expr::Literal && e->value.isNull(); }

// "x = Null" and "x <> Null" mean IS NULL / IS NOT NULL.
bool nullComparison(const Expr& e, std::string& out) {
  if (e.kind != Expr::Binary || (e.op != "=" && e.op != "<>")) return false;
  const ExprPtr& a = e.args[0];
  const ExprPtr& b = e.args[1];
  if (!isNullLiteral(a) && !isNullLiteral(b)) return false;
  const ExprPtr& other = isNullLiteral(b) ? a : b;
  out = generateExpression(*other) + (e.op == "=" ? " IS NULL" : " IS NOT NULL");
  return true;
}

std::string columnText(const Expr& e) {
  return e.qualifier.empty() ? quoteName(e.name) : quoteName(e.qualifier) + "." + quoteName(e.name);
}

const Expr& withoutParens(const Expr& e) { return e.kind == Expr::Paren ? withoutParens(*e.args[0]) : e; }

bool isComparison(const Expr& e) {
  if (e.kind == Expr::Like || e.kind == Expr::IsNull) return true;
  return e.kind == Expr::Binary && (e.op == "=" || e.op == "<>" || e.op == "<" || e.op == ">" || e.op == "<=" ||
                                    e.op == ">=");
}

// Jet gives all comparisons one precedence, SQLite ranks < above =: a
// comparison inside another keeps its own parentheses.
std::string comparisonOperand(const Expr& e) {
  std::string text = generateExpression(e);
  return isComparison(e) ? "(" + text + ")" : text;
}

// Text compares without regard to case: a column brings its JET collation;
// anything else (literals, expressions) is given it.
std::string comparisonText(const Expr& e) {
  const Expr& l = *e.args[0];
  const Expr& r = *e.args[1];
  std::string left = comparisonOperand(l);
  std::string right = comparisonOperand(r);
  if (withoutParens(l).kind == Expr::Column || withoutParens(r).kind == Expr::Column)
    return left + " " + e.op + " " + right;
  return left + " " + e.op + " (" + right + ") COLLATE JET";
}

// Sort and group keys that are not plain columns get the JET collation too.
std::string keyText(const Expr& e) {
  std::string text = generateExpression(e);
  return withoutParens(e).kind == Expr::Column ? text : text + " COLLATE JET";
}

// Jet arithmetic: + joins two texts (Null when either is Null), / always
// divides as floating point, \ divides rounded whole numbers.
std::string binaryText(const Expr& e) {
  const std::string l = generateExpression(*e.args[0]);
  const std::string r = generateExpression(*e.args[1]);
  if (e.op == "+") return "jet_add(" + l + ", " + r + ")";
  if (e.op == "/") return "CAST(" + l + " AS REAL) / " + r;
  if (e.op == "\\") return "jet_idiv(" + l + ", " + r + ")";
  if (isComparison(e)) return comparisonText(e);
  return l + " " + e.op + " " + r;
}

// A sign before an operand that starts with a sign would make "--", a comment.
std::string unaryText(const Expr& e) {
  std::string operand = generateExpression(*e.args[0]);
  if (e.op == "NOT") return "NOT " + operand;
  bool startsWithSign = !operand.empty() && (operand[0] == '-' || operand[0] == '+');
  return e.op + (startsWithSign ? " " : "") + operand;
}

bool sameAnyName(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::any_of(names.begin(), names.end(), [&](std::string_view n) { return sameName(name, n); });
}

std::vector<SchemaColumn> columnsOf(const SchemaInfo& schema, const std::string& table) {
  return schema.columns ? schema.columns(table) : std::vector<SchemaColumn>();
}

const SchemaColumn* findColumn(const std::vector<SchemaColumn>& columns, std::string_view name) {
  for (const auto& c : columns)
    if (sameName(c.name, name)) return &c;
  return nullptr;
}

// Statements write the program's tables only: neither the layer's catalogue
// nor SQLite's rowid (unless a table has a real column of that name).
void checkWritable(const std::string& table, const std::vector<SchemaColumn>& columns,
                   const std::vector<std::string>& written) {
  if (isSystemTable(table)) raise(err::NotUpdatable);
  for (const auto& name : written)
    if (sameAnyName(name, {"rowid", "oid", "_rowid_"}) && !findColumn(columns, name)) raise(err::UnknownName, name);
}

// A value stored in a Date column must be a date (3464 otherwise).
std::string storedValue(const Expr& value, const SchemaColumn* column) {
  std::string text = generateExpression(value);
  return column && column->type == dbDate ? "jet_date(" + text + ")" : text;
}

std::string mirroredJoin(const std::string& type) {
  if (type == "LEFT") return "RIGHT";
  if (type == "RIGHT") return "LEFT";
  return type;
}

// Jet nests joins on the right ("A INNER JOIN (B LEFT JOIN C ON x) ON y");
// SQLite reads such a group as a subquery whose tables are out of scope. A
// join is rewritten left-deep: the group comes first and the single table
// joins it from the other side ("B LEFT JOIN C ON x INNER JOIN A ON y").
std::string joinChain(const TableRef& t) {
  if (t.kind == TableRef::Table) return quoteName(t.name);
  if (t.joinType == ",") return joinChain(*t.left) + ", " + joinChain(*t.right);
  std::string on = " ON " + generateExpression(*t.on);
  if (t.right->kind == TableRef::Table)
    return joinChain(*t.left) + " " + t.joinType + " JOIN " + quoteName(t.right->name) + on;
  if (t.left->kind == TableRef::Table)
    return joinChain(*t.right) + " " + mirroredJoin(t.joinType) + " JOIN " + quoteName(t.left->name) + on;
  raise(err::SyntaxInFrom, "a join of two joined groups is not supported");
}

std::string fromText(const TableRef& t) { return joinChain(t); }

void baseTables(const TableRef& t, std::vector<std::string>& out) {
  if (t.kind == TableRef::Table) {
    out.push_back(t.name);
  } else {
    baseTables(*t.left, out);
    baseTables(*t.right, out);
  }
}

std::string whereText(const ExprPtr& where) { return where ? " WHERE " + generateExpression(*where) : ""; }

// A single local table read without any order gets its natural (insertion) order.
bool needsNaturalOrder(const Statement& s, const SchemaInfo& schema) {
  if (!s.orderBy.empty() || !s.groupBy.empty() || s.distinct || s.from->kind != TableRef::Table) return false;
  if (std::any_of(s.items.begin(), s.items.end(), [](const SelectItem& i) { return hasAggregate(*i.expr); }))
    return false;
  return schema.isLocalTable && schema.isLocalTable(s.from->name);
}

Translation translateSelect(Translation t, const SchemaInfo& schema, bool withKeys) {
  const Statement& s = t.statement;
  bool aggregate = !s.groupBy.empty() || s.having ||
                   std::any_of(s.items.begin(), s.items.end(), [](const SelectItem& i) { return hasAggregate(*i.expr); });
  std::string sql = "SELECT ";
  if (s.distinct) sql += "DISTINCT ";
  for (size_t i = 0; i < s.items.size(); ++i) {
    if (i) sql += ", ";
    sql += generateExpression(*s.items[i].expr);
    if (!s.items[i].alias.empty()) sql += " AS " + quoteName(s.items[i].alias);
  }
  if (withKeys && !aggregate && !s.distinct) {
    std::vector<std::string> tables;
    baseTables(*s.from, tables);
    for (const auto& table : tables) {
      if (!schema.isLocalTable || !schema.isLocalTable(table)) continue;
      sql += ", " + quoteName(table) + ".rowid";
      t.keyTables.push_back(table);
    }
    t.readOnly = t.keyTables.empty();
  }
  sql += " FROM " + fromText(*s.from) + whereText(s.where);
  if (!s.groupBy.empty()) {
    sql += " GROUP BY ";
    for (size_t i = 0; i < s.groupBy.size(); ++i) sql += (i ? ", " : "") + keyText(*s.groupBy[i]);
  }
  if (s.having) sql += " HAVING " + generateExpression(*s.having);
  if (!s.orderBy.empty()) {
    sql += " ORDER BY ";
    for (size_t i = 0; i < s.orderBy.size(); ++i) {
      sql += (i ? ", " : "") + keyText(*s.orderBy[i].expr);
      if (s.orderBy[i].descending) sql += " DESC";
    }
  } else if (needsNaturalOrder(s, schema)) {
    sql += " ORDER BY " + quoteName(s.from->name) + ".rowid";
  }
  t.sql = std::move(sql);
  return t;
}

std::string translateInsert(const Statement& s, const SchemaInfo& schema) {
  auto columns = columnsOf(schema, s.table);
  checkWritable(s.table, columns, s.columns);
  std::string sql = "INSERT INTO " + quoteName(s.table);
  if (!s.columns.empty()) {
    sql += " (";
    for (size_t i = 0; i < s.columns.size(); ++i) sql += (i ? ", " : "") + quoteName(s.columns[i]);
    sql += ")";
  }
  sql += " VALUES (";
  for (size_t i = 0; i < s.values.size(); ++i) {
    const SchemaColumn* column = !s.columns.empty() ? findColumn(columns, s.columns[i])
                                 : i < columns.size() ? &columns[i] : nullptr;
    sql += (i ? ", " : "") + storedValue(*s.values[i], column);
  }
  return sql + ")";
}

// The table whose rows an UPDATE over a join changes: the one named in SET.
std::string updateTarget(const Statement& s) {
  std::string target;
  for (const auto& a : s.assignments) {
    if (a.qualifier.empty()) raise(err::SyntaxInUpdate, "Ambiguous field '" + a.column + "' in UPDATE over a join");
    if (target.empty()) target = a.qualifier;
    if (!sameName(target, a.qualifier)) raise(err::Unsupported, "UPDATE of several tables at once");
  }
  return target;
}

// UPDATE t SET t.c = v: the qualifier on a SET target is dropped; over a
// join the rows of the SET table are picked by rowid.
std::string translateUpdate(const Statement& s, const SchemaInfo& schema) {
  bool join = s.from->kind == TableRef::Join;
  std::string target = join ? updateTarget(s) : s.from->name;
  auto columns = columnsOf(schema, target);
  std::vector<std::string> written;
  for (const auto& a : s.assignments) written.push_back(a.column);
  checkWritable(target, columns, written);
  std::string sql = "UPDATE " + quoteName(target) + " SET ";
  for (size_t i = 0; i < s.assignments.size(); ++i) {
    const auto& a = s.assignments[i];
    if (!a.qualifier.empty() && !sameName(a.qualifier, target))
      raise(err::SyntaxInUpdate, "Field '" + a.qualifier + "." + a.column + "' is not in table '" + target + "'");
    sql += (i ? ", " : "") + quoteName(a.column) + " = " + storedValue(*a.value, findColumn(columns, a.column));
  }
  if (!join) return sql + whereText(s.where);
  return sql + " WHERE rowid IN (SELECT " + quoteName(target) + ".rowid FROM " + fromText(*s.from) +
         whereText(s.where) + ")";
}

// DELETE *, DELETE t.*, t.f FROM t and plain DELETE FROM t are one form;
// over a join the rows of the table written with .* are picked by rowid.
std::string translateDelete(const Statement& s) {
  if (s.from->kind == TableRef::Table) {
    for (const auto& target : s.deleteTargets)
      if (!sameName(target, s.from->name)) raise(err::SyntaxInStatement, "Table '" + target + "' is not in FROM");
    checkWritable(s.from->name, {}, {});
    return "DELETE FROM " + quoteName(s.from->name) + whereText(s.where);
  }
  if (s.deleteTargets.size() != 1)
    raise(err::SyntaxInStatement, "Specify the table containing the records you want to delete");
  const std::string& target = s.deleteTargets.front();
  checkWritable(target, {}, {});
  return "DELETE FROM " + quoteName(target) + " WHERE rowid IN (SELECT " + quoteName(target) + ".rowid FROM " +
         fromText(*s.from) + whereText(s.where) + ")";
}

}  // namespace

std::string generateExpression(const Expr& e) {
  std::string out;
  switch (e.kind) {
    case Expr::Literal: return literalText(e.value);
    case Expr::Column: return columnText(e);
    case Expr::Star: return e.qualifier.empty() ? "*" : quoteName(e.qualifier) + ".*";
    case Expr::Paren: return "(" + generateExpression(*e.args[0]) + ")";
    case Expr::Unary: return unaryText(e);
    case Expr::Binary:
      if (nullComparison(e, out)) return out;
      return binaryText(e);
    case Expr::Like:
      return comparisonOperand(*e.args[0]) + (e.negated ? " NOT LIKE " : " LIKE ") + comparisonOperand(*e.args[1]);
    case Expr::IsNull: return comparisonOperand(*e.args[0]) + (e.negated ? " IS NOT NULL" : " IS NULL");
    case Expr::Call: {
      std::string fn = e.name == "UCASE" ? "ucase" : e.name == "LCASE" ? "lcase" : e.name;
      return fn + "(" + generateExpression(*e.args[0]) + ")";
    }
  }
  return out;
}

Translation translate(Statement statement, const SchemaInfo& schema, bool withKeys) {
  Translation t;
  t.statement = std::move(statement);
  switch (t.statement.kind) {
    case Statement::Select: return translateSelect(std::move(t), schema, withKeys);
    case Statement::Insert: t.sql = translateInsert(t.statement, schema); break;
    case Statement::Update: t.sql = translateUpdate(t.statement, schema); break;
    case Statement::Delete: t.sql = translateDelete(t.statement); break;
    default: break;  // DDL runs through the catalogue code
  }
  return t;
}

std::shared_ptr<const Translation> TranslationCache::get(std::string_view sql, const SchemaInfo& schema,
                                                         bool withKeys) {
  std::string key(1, withKeys ? 'K' : 'S');
  key.append(sql);
  {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    if (it != entries_.end()) return it->second;
  }
  auto t = std::make_shared<const Translation>(translate(parseStatement(sql), schema, withKeys));
  std::lock_guard lock(mutex_);
  if (entries_.size() > 2000) entries_.clear();
  entries_.emplace(std::move(key), t);
  return t;
}

void TranslationCache::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace jet::detail
