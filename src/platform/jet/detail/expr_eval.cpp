/*
 * Turns criteria text into a tree once and then tests rows against it in memory. The constructor
 * parses the text and runs compile, which binds column names to ordinals and prepares constant
 * Like patterns, so unknown fields fail before a row is seen. matches then walks the tree with
 * evaluate and reduces the result through truth. Nodes are not changed after compile, so the row
 * is the only input that varies, and its values must stand in the order of the resolver's
 * ordinals.
 */
#include "platform/jet/detail/expr_eval.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/jet/detail/text_rules.h"
#include "platform/jet/detail/values.h"
#include "platform/jet/error.h"

namespace jet::detail {

// args runs parallel to expr->args: evaluate takes the operator from expr and the bound operands
// from here. column stays -1 except on Column nodes, where compile refuses a negative ordinal, so
// evaluate indexes the row without a check.
struct CompiledCriteria::Node {
  ExprPtr expr;
  int column = -1;
  std::vector<std::shared_ptr<const Node>> args;
  std::shared_ptr<const LikePattern> pattern;  // a constant Like pattern
};

namespace {

using NodePtr = std::shared_ptr<const CompiledCriteria::Node>;

bool isText(const vb::Variant& v) { return v.isString(); }

std::string textOf(const vb::Variant& v) {
  if (v.isString()) return v.rawString();
  if (v.isBoolean()) return v.rawBool() ? "True" : "False";
  if (v.isDate()) return isoFromSerial(v.rawDate());
  if (v.type() == vb::VarType::Double) return doubleText(v.rawDouble());
  return std::to_string(static_cast<long long>(v.numericValue()));
}

// False only for text that does not parse as a number; each caller decides whether that is an
// error.
bool numberOf(const vb::Variant& v, double& out) {
  if (!v.isString()) {
    out = v.numericValue();
    return true;
  }
  return parseNumber(v.rawString(), out);
}

// <0, 0, >0; Null operands are handled by the caller.
int compareValues(const vb::Variant& a, const vb::Variant& b) {
  // Two texts are never compared as numbers, even when both look numeric; "10" against 9 does
  // compare as numbers and gives 1.
  if (isText(a) && isText(b)) return compareText(a.rawString(), b.rawString());
  double x, y;
  if (numberOf(a, x) && numberOf(b, y)) return x < y ? -1 : x > y ? 1 : 0;
  if (isText(a) || isText(b)) raise(err::TypeConversion, "");
  return 0;
}

vb::Variant boolean(bool b) { return vb::Variant(b); }

// An empty optional is the third state, unknown. Text counts by its number, so "0" is false and
// "-1" is true, while text that is no number raises.
std::optional<bool> truth(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return std::nullopt;
  double d;
  if (!numberOf(v, d)) raise(err::TypeConversion);
  return d != 0;
}


vb::Variant evaluate(const CompiledCriteria::Node& n, const std::vector<vb::Variant>& row);


vb::Variant arithmetic(const std::string& op, const vb::Variant& a, const vb::Variant& b) {
  if (a.isNull() || b.isNull()) return vb::Variant::null();
  // Only two texts are joined: "1" + "2" gives "12", but "1" + 2 falls through to the sum 3.
  if (op == "+" && isText(a) && isText(b)) return vb::Variant(a.rawString() + b.rawString());
  double x, y;
  if (!numberOf(a, x) || !numberOf(b, y)) raise(err::TypeConversion);
  if (op == "+") return vb::Variant(x + y);
  if (op == "-") return vb::Variant(x - y);
  if (op == "*") return vb::Variant(x * y);
  if (op == "\\") {
    // Whole-number division of the rounded operands.
    x = std::nearbyint(x);
    y = std::nearbyint(y);
    // Tested after rounding, because a divisor such as 0.4 has only now become 0.
    if (y == 0) return vb::Variant::null();
    return vb::Variant(std::trunc(x / y));
  }
  if (y == 0) return vb::Variant::null();
  return vb::Variant(x / y);
}

vb::Variant evaluate(const CompiledCriteria::Node& n, const std::vector<vb::Variant>& row) {
  const Expr& e = *n.expr;
  switch (e.kind) {
    case Expr::Literal: return e.value;
    case Expr::Column: return row[static_cast<size_t>(n.column)];
    case Expr::Paren: return evaluate(*n.args[0], row);
    case Expr::Star: raise(err::SyntaxInCriteria, "'*'");
    case Expr::Unary: {
      vb::Variant v = evaluate(*n.args[0], row);
      if (v.isNull()) return v;
      if (e.op == "NOT") return boolean(!*truth(v));
      double d;
      if (!numberOf(v, d)) raise(err::TypeConversion);
      return vb::Variant(e.op == "-" ? -d : d);
    }
    case Expr::Binary: {
      if (e.op == "AND" || e.op == "OR") {
        // When the left side settles the result, the right side is not evaluated and cannot raise
        // a conversion error.
        auto a = truth(evaluate(*n.args[0], row));
        if (e.op == "AND" && a == false) return boolean(false);
        if (e.op == "OR" && a == true) return boolean(true);
        auto b = truth(evaluate(*n.args[1], row));
        if (e.op == "AND" && b == false) return boolean(false);
        if (e.op == "OR" && b == true) return boolean(true);
        // Unknown survives only if the other side did not decide: Null AND False is False, Null
        // AND True is Null.
        if (!a || !b) return vb::Variant::null();
        // Both sides are known and neither decided, so AND has two trues and OR has two falses.
        return boolean(e.op == "AND");
      }
      vb::Variant a = evaluate(*n.args[0], row);
      vb::Variant b = evaluate(*n.args[1], row);
      if (e.op == "+" || e.op == "-" || e.op == "*" || e.op == "/" || e.op == "\\") return arithmetic(e.op, a, b);
      // "= Null" / "<> Null" test for Null, as in statements.
      bool nullLiteral = (n.args[1]->expr->kind == Expr::Literal && n.args[1]->expr->value.isNull()) ||
                         (n.args[0]->expr->kind == Expr::Literal && n.args[0]->expr->value.isNull());
      // Only a Null written in the criteria gets this test; two columns that happen to hold Null
      // compare to Null below.
      if (nullLiteral && (e.op == "=" || e.op == "<>")) {
        bool isNull = (a.isNull() || b.isNull());
        bool bothNull = a.isNull() && b.isNull();
        return boolean(e.op == "=" ? bothNull : !bothNull && isNull);
      }
      if (a.isNull() || b.isNull()) return vb::Variant::null();
      int c = compareValues(a, b);
      if (e.op == "=") return boolean(c == 0);
      if (e.op == "<>") return boolean(c != 0);
      if (e.op == "<") return boolean(c < 0);
      if (e.op == ">") return boolean(c > 0);
      if (e.op == "<=") return boolean(c <= 0);
      return boolean(c >= 0);
    }
    case Expr::Like: {
      vb::Variant a = evaluate(*n.args[0], row);
      if (a.isNull()) return a;
      bool m;
      if (n.pattern) {
        m = n.pattern->matches(textOf(a));
      } else {
        // A pattern that is not a text constant may differ by row, so it is built anew each time.
        vb::Variant p = evaluate(*n.args[1], row);
        if (p.isNull()) return p;
        m = LikePattern(textOf(p)).matches(textOf(a));
      }
      return boolean(m != e.negated);
    }
    case Expr::IsNull: return boolean(evaluate(*n.args[0], row).isNull() != e.negated);
    case Expr::Call: {
      vb::Variant v = evaluate(*n.args[0], row);
      if (v.isNull()) return v;
      if (e.name == "UCASE") return vb::Variant(upperText(textOf(v)));
      if (e.name == "LCASE") {
        std::string s = textOf(v), out;
        // nextChar moves i forward, which is why the loop has no step of its own.
        for (size_t i = 0; i < s.size();) appendUtf8(out, foldChar(nextChar(s, i)));
        return vb::Variant(out);
      }
      raise(err::SyntaxInCriteria, "aggregate " + e.name + " in criteria");
    }
  }
  return vb::Variant::null();
}

NodePtr compile(const ExprPtr& e, const ColumnResolver& resolve) {
  auto n = std::make_shared<CompiledCriteria::Node>();
  n->expr = e;
  if (e->kind == Expr::Column) {
    n->column = resolve(e->qualifier, e->name);
    if (n->column < 0) raise(err::UnknownField, e->qualifier.empty() ? e->name : e->qualifier + "." + e->name);
  }
  for (const auto& a : e->args) n->args.push_back(compile(a, resolve));
  // Null and numeric patterns are left to evaluate, which returns Null for the one and converts
  // the other to text.
  if (e->kind == Expr::Like && e->args[1]->kind == Expr::Literal && e->args[1]->value.isString())
    n->pattern = std::make_shared<LikePattern>(e->args[1]->value.rawString());
  return n;
}

}  // namespace

CompiledCriteria::CompiledCriteria(std::string_view criteria, const ColumnResolver& resolve)
    : root_(compile(parseExpression(criteria), resolve)) {}

bool CompiledCriteria::matches(const std::vector<vb::Variant>& row) const {
  // An unknown result counts as no match.
  return truth(evaluate(*root_, row)).value_or(false);
}

}  // namespace jet::detail
