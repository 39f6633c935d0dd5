// Recursive-descent parser of the Jet dialect: statements and expressions.

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/jet/constants.h"
#include "platform/jet/detail/sql_ast.h"
#include "platform/jet/detail/sql_tokens.h"
#include "platform/jet/detail/values.h"
#include "platform/jet/error.h"

namespace jet::detail {

// Turns the text of one Jet statement, or of one bare expression, into a tree of Statement, Expr
// and TableRef nodes. The text is tokenized up front, then a single cursor moves forward while
// each grammar rule calls the next tighter one and builds nodes on the way back. Input that does
// not fit the grammar raises an error quoting the statement, and several recognised but
// unsupported forms get a message of their own. Recursion and tree depth share one limit, because
// code that later walks the tree recurses as deeply as the tree is high.
std::string upperAscii(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The sizes are compared first, so the three-iterator std::equal cannot run past the end of b. The
// unsigned char casts matter because toupper is undefined for negative values.
bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// Searches the whole subtree, so MAX(a) + 1 counts as an aggregate too. The plain comparison with
// upper-case names works because call() stores function names in upper case.
bool hasAggregate(const Expr& e) {
  if (e.kind == Expr::Call && (e.name == "MAX" || e.name == "MIN" || e.name == "COUNT" || e.name == "SUM" ||
                               e.name == "AVG"))
    return true;
  return std::any_of(e.args.begin(), e.args.end(), [](const ExprPtr& a) { return a && hasAggregate(*a); });
}

namespace {

// Words that never name a column in an expression.
bool isReservedWord(std::string_view upper) {
  // The argument must already be upper case, since the comparison is exact. YES, NO and function
  // names are absent on purpose of the grammar: primary() handles them itself, and name() may
  // still accept them, as in t.Yes.
  static const char* words[] = {"SELECT", "FROM",  "WHERE", "ORDER", "GROUP", "HAVING", "AND",  "OR",
                                "NOT",    "LIKE",  "IS",    "AS",    "ON",    "JOIN",   "INNER", "LEFT",
                                "RIGHT",  "BY",    "ASC",   "DESC",  "SET",   "VALUES", "INTO",  "NULL"};
  return std::any_of(std::begin(words), std::end(words), [&](const char* w) { return upper == w; });
}

class Parser {
 public:
  Parser(std::string_view text, long errorNumber) : text_(text), tokens_(tokenize(text, errorNumber)), errorNumber_(errorNumber) {}

  // CREATE, DROP and ALTER set s.kind themselves, because the word that decides it comes later.
  // One trailing semicolon is allowed; anything after it is an error, so a text holds exactly one
  // statement.
  Statement statement() {
    Statement s;
    if (acceptWord("SELECT")) {
      s.kind = Statement::Select;
      select(s);
    } else if (acceptWord("INSERT")) {
      s.kind = Statement::Insert;
      insert(s);
    } else if (acceptWord("UPDATE")) {
      s.kind = Statement::Update;
      update(s);
    } else if (acceptWord("DELETE")) {
      s.kind = Statement::Delete;
      remove(s);
    } else if (acceptWord("CREATE")) {
      create(s);
    } else if (acceptWord("DROP")) {
      drop(s);
    } else if (acceptWord("ALTER")) {
      alter(s);
    } else {
      raise(err::InvalidStatement, "'" + std::string(text_) + "'");
    }
    acceptSymbol(";");
    if (peek().kind != Token::End) fail("Unexpected '" + peek().text + "'");
    return s;
  }

  ExprPtr expressionOnly() {
    ExprPtr e = expression();
    acceptSymbol(";");
    if (peek().kind != Token::End) fail("Unexpected '" + peek().text + "'");
    return e;
  }

 private:
  // ---- token helpers
  const Token& peek(size_t ahead = 0) const { return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)]; }
  // The index is clamped to the last token but pos_ still moves on, so reading at the end yields
  // the end token again. Callers that look at tokens_[pos_ - 1] rely on having just advanced.
  const Token& next() { return tokens_[std::min(pos_++, tokens_.size() - 1)]; }
  // Only Word tokens can be keywords. A Name token spelled FROM stays a name, whatever its text.
  bool isWord(std::string_view upper, size_t ahead = 0) const {
    return peek(ahead).kind == Token::Word && sameName(peek(ahead).text, upper);
  }
  bool acceptWord(std::string_view upper) {
    if (!isWord(upper)) return false;
    ++pos_;
    return true;
  }
  void expectWord(std::string_view upper) {
    if (!acceptWord(upper)) fail("Expected " + std::string(upper) + " near '" + peek().text + "'");
  }
  bool isSymbol(std::string_view s, size_t ahead = 0) const {
    return peek(ahead).kind == Token::Symbol && peek(ahead).text == s;
  }
  bool acceptSymbol(std::string_view s) {
    if (!isSymbol(s)) return false;
    ++pos_;
    return true;
  }
  void expectSymbol(std::string_view s) {
    if (!acceptSymbol(s)) fail("Expected '" + std::string(s) + "' near '" + peek().text + "'");
  }
  [[noreturn]] void fail(const std::string& what) const {
    raise(errorNumber_, what + " in '" + std::string(text_) + "'");
  }
  // A Name token passes with any spelling, a Word only when it is not reserved. This is what stops
  // a list of names at the next clause keyword.
  std::string name() {
    const Token& t = peek();
    if (t.kind == Token::Name || (t.kind == Token::Word && !isReservedWord(upperAscii(t.text)))) {
      ++pos_;
      return t.text;
    }
    fail("Expected a name near '" + t.text + "'");
  }

  // ---- nesting: bounded on the way down (recursion) and in the tree built
  // (operator chains), so that no input exhausts the stack.
  class Nested {
   public:
    explicit Nested(Parser& p) : p_(p) {
      // The check comes before the increment: when it raises, the constructor has not finished and
      // the destructor does not run, so nesting_ must not have been raised yet.
      if (p_.nesting_ >= kMaxNesting) p_.tooDeep();
      ++p_.nesting_;
    }
    ~Nested() { --p_.nesting_; }
    Nested(const Nested&) = delete;
    Nested& operator=(const Nested&) = delete;

   private:
    Parser& p_;
  };
  [[noreturn]] void tooDeep() const {
    raise(err::QueryTooComplex, "more than " + std::to_string(kMaxNesting) + " nested levels in '" +
                                    std::string(text_.substr(0, 80)) + (text_.size() > 80 ? "...'" : "'"));
  }
  // Puts a node one level above its deepest child. Operator chains are built by loops that never
  // recurse, yet "a OR b OR c" becomes ((a OR b) OR c), one level higher per operator, so Nested
  // alone would not bound the tree. Children must not be null.
  ExprPtr node(std::shared_ptr<Expr> e) const {
    for (const auto& a : e->args) e->depth = std::max(e->depth, a->depth + 1);
    if (e->depth > kMaxNesting) tooDeep();
    return e;
  }

  // ---- expressions (Jet precedence: OR < AND < NOT < comparison < + - < \ < * /)
  ExprPtr expression() {
    // Parentheses and function arguments come back through here, so each of their levels is
    // counted.
    Nested guard(*this);
    return orExpr();
  }

  ExprPtr binary(std::string op, ExprPtr l, ExprPtr r) const {
    auto e = std::make_shared<Expr>();
    e->kind = Expr::Binary;
    e->op = std::move(op);
    e->args = {std::move(l), std::move(r)};
    return node(std::move(e));
  }

  // Takes a complete AND chain on each side, so "a OR b AND c" groups as a OR (b AND c). The other
  // binary levels below get their precedence in the same way.
  ExprPtr orExpr() {
    ExprPtr l = andExpr();
    while (acceptWord("OR")) l = binary("OR", l, andExpr());
    return l;
  }
  ExprPtr andExpr() {
    ExprPtr l = notExpr();
    while (acceptWord("AND")) l = binary("AND", l, notExpr());
    return l;
  }
  ExprPtr notExpr() {
    if (acceptWord("NOT")) {
      // NOT calls itself without passing through expression(), so a run such as NOT NOT NOT needs
      // its own guard.
      Nested guard(*this);
      auto e = std::make_shared<Expr>();
      e->kind = Expr::Unary;
      e->op = "NOT";
      e->args = {notExpr()};
      return node(std::move(e));
    }
    return comparison();
  }
  // Comparisons share one precedence and group from the left: "a < b = c" becomes (a < b) = c. The
  // generator adds parentheses where SQLite would group differently.
  ExprPtr comparison() {
    ExprPtr l = additive();
    for (;;) {
      const Token& t = peek();
      if (t.kind == Token::Symbol && (t.text == "=" || t.text == "<>" || t.text == "<" || t.text == ">" ||
                                      t.text == "<=" || t.text == ">=" || t.text == "!=")) {
        // Folds != into <>, the only spelling the generator tests for when it turns a comparison
        // with Null into IS NOT NULL. The other operators are read back from the token that next()
        // has just passed.
        std::string op = next().text == "!=" ? "<>" : tokens_[pos_ - 1].text;
        l = binary(op, l, additive());
      } else if (isWord("LIKE") || (isWord("NOT") && isWord("LIKE", 1))) {
        // NOT is consumed here only because the lookahead has already seen LIKE behind it.
        auto e = std::make_shared<Expr>();
        e->kind = Expr::Like;
        e->negated = acceptWord("NOT");
        expectWord("LIKE");
        e->args = {l, additive()};
        l = node(std::move(e));
      } else if (acceptWord("IS")) {
        auto e = std::make_shared<Expr>();
        e->kind = Expr::IsNull;
        e->negated = acceptWord("NOT");
        expectWord("NULL");
        e->args = {l};
        l = node(std::move(e));
      } else if (isWord("BETWEEN") || isWord("IN")) {
        fail("Unsupported operator " + upperAscii(peek().text));
      } else {
        return l;
      }
    }
  }
  // The unsupported & and Mod are caught at this level to name the operator; otherwise the
  // expression would simply end before them and the caller would report an unexpected token.
  ExprPtr additive() {
    ExprPtr l = integerDivision();
    for (;;) {
      if (isSymbol("+") || isSymbol("-")) {
        std::string op = next().text;
        l = binary(op, l, integerDivision());
      } else if (isSymbol("&")) {
        fail("Unsupported operator '&'");
      } else if (isWord("MOD")) {
        fail("Unsupported operator Mod");
      } else {
        return l;
      }
    }
  }
  ExprPtr integerDivision() {
    ExprPtr l = multiplicative();
    while (acceptSymbol("\\")) l = binary("\\", l, multiplicative());
    return l;
  }
  ExprPtr multiplicative() {
    ExprPtr l = unary();
    while (isSymbol("*") || isSymbol("/")) {
      std::string op = next().text;
      l = binary(op, l, unary());
    }
    return l;
  }
  ExprPtr unary() {
    if (isSymbol("-") || isSymbol("+")) {
      Nested guard(*this);
      std::string op = next().text;
      ExprPtr operand = unary();
      // Folds the sign into a numeric literal: -5 becomes the literal -5, and --5 becomes 5 again.
      // The operand is copied rather than changed in place. Negating a Long cannot overflow, as
      // number() yields at most 2147483647. A parenthesised number, as in -(5), stays a Unary
      // node.
      if (op == "-" && operand->kind == Expr::Literal && operand->value.isNumber()) {
        auto e = std::make_shared<Expr>(*operand);
        e->value = operand->value.type() == vb::VarType::Double ? vb::Variant(-operand->value.rawDouble())
                                                                 : vb::Variant(-operand->value.rawLong());
        return e;
      }
      auto e = std::make_shared<Expr>();
      e->kind = Expr::Unary;
      e->op = op;
      e->args = {operand};
      return node(std::move(e));
    }
    return primary();
  }

  static ExprPtr literal(vb::Variant v) {
    auto e = std::make_shared<Expr>();
    e->kind = Expr::Literal;
    e->value = std::move(v);
    return e;
  }

  ExprPtr number(const std::string& text) {
    // The whole token must be consumed for a Long: "12.5" stops at the point and becomes a Double.
    // So does 2147483648, one above the Long range, and a number too long even for long long. Only
    // the upper bound is tested because unary() deals with signs.
    long long whole = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), whole);
    if (ec == std::errc() && end == text.data() + text.size() && whole <= 2147483647LL)
      return literal(vb::Variant(static_cast<int>(whole)));
    double d = 0;
    if (!parseNumber(text, d)) fail("Malformed number " + text);
    return literal(vb::Variant(d));
  }

  ExprPtr primary() {
    // The reference stays valid after pos_ moves, since tokens_ does not change during parsing.
    const Token& t = peek();
    switch (t.kind) {
      case Token::String:
        ++pos_;
        return literal(vb::Variant(t.text));
      case Token::Number:
        ++pos_;
        return number(t.text);
      case Token::Symbol:
        if (acceptSymbol("(")) {
          auto e = std::make_shared<Expr>();
          // Parentheses are kept as a node of their own, so the generator can write them out again
          // and need not work out precedence.
          e->kind = Expr::Paren;
          e->args = {expression()};
          expectSymbol(")");
          return node(std::move(e));
        }
        if (t.text == "#") fail("Unsupported date literal");
        if (t.text == "?") fail("Unsupported parameter '?'");
        fail("Unexpected '" + t.text + "'");
      case Token::End:
        fail("Missing operand");
      case Token::Word: {
        std::string up = upperAscii(t.text);
        if (up == "NULL") {
          ++pos_;
          return literal(vb::Variant::null());
        }
        // Must come before the reserved-word test, because ON is also reserved. The ON of a join
        // never reaches this point, as joined() consumes it first.
        if (up == "YES" || up == "TRUE" || up == "ON") {
          ++pos_;
          return literal(vb::Variant(-1));
        }
        if (up == "NO" || up == "FALSE" || up == "OFF") {
          ++pos_;
          return literal(vb::Variant(0));
        }
        // A word counts as a function only when "(" follows directly, so a column may be called
        // Max or Count.
        if (isSymbol("(", 1)) return call();
        if (isReservedWord(up)) fail("Unexpected " + t.text);
        break;
      }
      case Token::Name:
        break;
    }
    return columnRef();
  }

  // Accepts the known functions only, each with exactly one argument, which is what the generator
  // reads. The star is allowed for COUNT alone and is built by hand, since expression() does not
  // accept a bare *.
  ExprPtr call() {
    std::string fn = upperAscii(next().text);
    static const char* known[] = {"MAX", "MIN", "COUNT", "SUM", "AVG", "UCASE", "LCASE"};
    if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return fn == k; }))
      fail("Unknown function '" + tokens_[pos_ - 1].text + "'");
    expectSymbol("(");
    auto e = std::make_shared<Expr>();
    e->kind = Expr::Call;
    e->name = fn;
    if (fn == "COUNT" && isSymbol("*")) {
      ++pos_;
      auto star = std::make_shared<Expr>();
      star->kind = Expr::Star;
      e->args.push_back(star);
    } else {
      e->args.push_back(expression());
    }
    if (isSymbol(",")) fail("Wrong number of arguments to " + fn);
    expectSymbol(")");
    return node(std::move(e));
  }

  // The first name is taken as the column until a "." or "!" shows that it was the qualifier. So
  // t.f and t!f give the same node, and t.* becomes a Star with qualifier t.
  ExprPtr columnRef() {
    auto e = std::make_shared<Expr>();
    e->kind = Expr::Column;
    e->name = name();
    if (isSymbol(".") || isSymbol("!")) {
      ++pos_;
      e->qualifier = e->name;
      if (acceptSymbol("*")) {
        e->kind = Expr::Star;
        e->name.clear();
        return e;
      }
      e->name = name();
      if (isSymbol(".")) fail("Unsupported name '" + e->qualifier + "." + e->name + ".'");
    }
    return e;
  }

  // ---- FROM clause
  TableRefPtr tableSource() {
    if (acceptSymbol("(")) {
      Nested guard(*this);
      // Copies the top node in order to mark it as parenthesized; the tables and joins below it
      // stay shared. The guard is needed because nested groups recurse through joined() without
      // touching expression().
      auto inner = std::make_shared<TableRef>(*joined());
      inner->parenthesized = true;
      expectSymbol(")");
      return inner;
    }
    if (isWord("SELECT")) fail("Unsupported subquery");
    auto t = std::make_shared<TableRef>();
    t->kind = TableRef::Table;
    t->name = name();
    if (isWord("AS")) fail("Unsupported table alias");
    return t;
  }

  std::shared_ptr<TableRef> join(std::string type, TableRefPtr left, TableRefPtr right) const {
    auto j = std::make_shared<TableRef>();
    j->kind = TableRef::Join;
    j->joinType = std::move(type);
    // The depths have to be read before left and right are moved into the node. The check bounds
    // long join chains, which the loop in joined() builds without recursion.
    j->depth = 1 + std::max(left->depth, right->depth);
    if (j->depth > kMaxNesting) tooDeep();
    j->left = std::move(left);
    j->right = std::move(right);
    return j;
  }

  // Joins group from the left, with a single source on the right: "A, B INNER JOIN C ON x" is (A,
  // B) INNER JOIN C. A join can stand on the right side only inside parentheses.
  TableRefPtr joined() {
    TableRefPtr left = tableSource();
    for (;;) {
      std::string type;
      if (acceptWord("INNER")) {
        type = "INNER";
      } else if (acceptWord("LEFT")) {
        type = "LEFT";
        acceptWord("OUTER");
      } else if (acceptWord("RIGHT")) {
        type = "RIGHT";
        acceptWord("OUTER");
      } else if (acceptSymbol(",")) {
        // A comma join has no ON condition, so its on stays unset and code that reads it must
        // check joinType first.
        left = join(",", left, tableSource());
        continue;
      } else {
        return left;
      }
      expectWord("JOIN");
      auto j = join(type, left, tableSource());
      expectWord("ON");
      // The condition is filled in after the node is made, which is why join() returns a pointer
      // to a modifiable TableRef.
      j->on = expression();
      left = j;
    }
  }

  // ---- statements
  void select(Statement& s) {
    // DISTINCTROW is read and leaves no trace in the statement; only DISTINCT sets the flag.
    if (acceptWord("DISTINCTROW")) {
    } else if (acceptWord("DISTINCT")) {
      s.distinct = true;
    } else if (isWord("TOP")) {
      fail("Unsupported TOP");
    }
    do {
      SelectItem item;
      // A bare * is handled here because an expression cannot start with it, while t.* arrives
      // through columnRef().
      if (acceptSymbol("*")) {
        auto star = std::make_shared<Expr>();
        star->kind = Expr::Star;
        item.expr = star;
      } else {
        item.expr = expression();
        if (acceptWord("AS")) item.alias = name();
      }
      s.items.push_back(std::move(item));
    } while (acceptSymbol(","));
    if (isWord("INTO")) fail("Unsupported SELECT ... INTO");
    expectWord("FROM");
    s.from = joined();
    // The clauses are accepted in this order only. A WHERE placed after ORDER BY is left unread
    // and refused by statement().
    if (acceptWord("WHERE")) s.where = expression();
    if (acceptWord("GROUP")) {
      expectWord("BY");
      do s.groupBy.push_back(expression());
      while (acceptSymbol(","));
    }
    if (acceptWord("HAVING")) s.having = expression();
    if (acceptWord("ORDER")) {
      expectWord("BY");
      do {
        OrderItem o;
        o.expr = expression();
        if (acceptWord("DESC")) {
          o.descending = true;
        } else {
          acceptWord("ASC");
        }
        s.orderBy.push_back(std::move(o));
      } while (acceptSymbol(","));
    }
    if (isWord("UNION")) fail("Unsupported UNION");
  }

  void insert(Statement& s) {
    expectWord("INTO");
    s.table = name();
    if (acceptSymbol("(")) {
      do s.columns.push_back(name());
      while (acceptSymbol(","));
      expectSymbol(")");
    }
    if (isWord("SELECT")) fail("Unsupported INSERT ... SELECT");
    expectWord("VALUES");
    expectSymbol("(");
    do s.values.push_back(expression());
    while (acceptSymbol(","));
    expectSymbol(")");
    // The generator looks up s.columns[i] for each value, so with two columns and three values it
    // would read past the end. Without a column list the count cannot be checked here, and values
    // go by table position.
    if (!s.columns.empty() && s.columns.size() != s.values.size())
      raise(err::SyntaxInStatement, "Number of query values and destination fields are not the same");
  }

  void update(Statement& s) {
    acceptWord("DISTINCTROW");
    s.from = joined();
    // Over a join s.table stays unset; the generator finds the table from the qualifiers in SET.
    if (s.from->kind == TableRef::Table) s.table = s.from->name;
    expectWord("SET");
    do {
      Assignment a;
      a.column = name();
      if (acceptSymbol(".")) {
        a.qualifier = a.column;
        a.column = name();
      }
      expectSymbol("=");
      // The first = belongs to SET and any further one is a comparison: "SET a = b = 1" stores the
      // result of b = 1 in a.
      a.value = expression();
      s.assignments.push_back(std::move(a));
    } while (acceptSymbol(","));
    if (acceptWord("WHERE")) s.where = expression();
  }

  // Only t.* records a target. After DELETE * or plain DELETE the list stays empty, which the
  // generator accepts for a single table but not for a join, where it wants exactly one.
  void remove(Statement& s) {
    acceptWord("DISTINCTROW");
    if (acceptSymbol("*")) {
    } else if (!isWord("FROM")) {
      do {
        std::string first = name();
        if (acceptSymbol(".")) {
          if (acceptSymbol("*")) {
            s.deleteTargets.push_back(first);
          } else {
            // In t.f the field name is read and dropped, because a delete removes whole rows.
            name();
          }
        }
      } while (acceptSymbol(","));
    }
    expectWord("FROM");
    s.from = joined();
    if (s.from->kind == TableRef::Table) s.table = s.from->name;
    if (acceptWord("WHERE")) s.where = expression();
  }

  // INTEGER means the Long type here, and the type behind dbInteger is written SHORT, SMALLINT or
  // INTEGER2. COUNTER also yields a plain dbLong, with nothing to tell it apart afterwards.
  ColumnDef columnType(std::string name) {
    ColumnDef c;
    c.name = std::move(name);
    std::string word = upperAscii(next().text);
    if (word == "LONG" || word == "INTEGER" || word == "INT" || word == "INTEGER4" || word == "COUNTER") {
      c.type = dbLong;
    } else if (word == "SHORT" || word == "SMALLINT" || word == "INTEGER2") {
      c.type = dbInteger;
    } else if (word == "BYTE" || word == "TINYINT" || word == "INTEGER1") {
      c.type = dbByte;
    } else if (word == "BIT" || word == "YESNO" || word == "LOGICAL" || word == "BOOLEAN") {
      c.type = dbBoolean;
    } else if (word == "DOUBLE" || word == "FLOAT" || word == "NUMBER" || word == "REAL") {
      c.type = dbDouble;
    } else if (word == "DATETIME" || word == "DATE") {
      c.type = dbDate;
    } else if (word == "TEXT" || word == "VARCHAR" || word == "CHAR") {
      c.type = dbText;
      c.size = 255;
      if (acceptSymbol("(")) {
        const Token& n = next();
        if (n.kind != Token::Number) fail("Expected a size");
        // All three tests are needed: on overflow from_chars leaves c.size at its default of 255,
        // which would look valid, and "10.5" would otherwise pass as 10. Sizes 1 to 255 are
        // accepted; 0 and 256 fail.
        auto [end, ec] = std::from_chars(n.text.data(), n.text.data() + n.text.size(), c.size);
        if (ec != std::errc() || end != n.text.data() + n.text.size() || c.size < 1 || c.size > 255)
          fail("Invalid field size " + n.text);
        expectSymbol(")");
      }
    } else if (word == "MEMO" || word == "LONGTEXT") {
      c.type = dbMemo;
    } else {
      raise(err::SyntaxInStatement, "Unknown field type '" + tokens_[pos_ - 1].text + "' in '" +
                                        std::string(text_) + "'");
    }
    return c;
  }

  void create(Statement& s) {
    if (acceptWord("TABLE")) {
      s.kind = Statement::CreateTable;
      s.table = name();
      expectSymbol("(");
      do s.columnDefs.push_back(columnType(name()));
      while (acceptSymbol(","));
      expectSymbol(")");
      return;
    }
    s.kind = Statement::CreateIndex;
    // TABLE was ruled out above, so CREATE UNIQUE TABLE ends in an error at the INDEX check.
    s.unique = acceptWord("UNIQUE");
    expectWord("INDEX");
    s.index = name();
    expectWord("ON");
    s.table = name();
    expectSymbol("(");
    do {
      s.columns.push_back(name());
      bool desc = acceptWord("DESC");
      if (!desc) acceptWord("ASC");
      // One entry is added per column, ascending ones included, so descending[i] always belongs to
      // columns[i].
      s.descending.push_back(desc);
    } while (acceptSymbol(","));
    expectSymbol(")");
    if (acceptWord("WITH")) {
      do {
        if (acceptWord("PRIMARY")) {
          // A primary key implies both other properties, whether or not they were written. Options
          // follow one another without commas.
          s.primary = s.unique = s.disallowNull = true;
        } else if (acceptWord("DISALLOW")) {
          expectWord("NULL");
          s.disallowNull = true;
        } else if (acceptWord("IGNORE")) {
          // IGNORE NULL is accepted but records nothing in the statement.
          expectWord("NULL");
        } else {
          fail("Unknown index option '" + peek().text + "'");
        }
      } while (isWord("PRIMARY") || isWord("DISALLOW") || isWord("IGNORE"));
    }
  }

  void drop(Statement& s) {
    if (acceptWord("TABLE")) {
      s.kind = Statement::DropTable;
      s.table = name();
      return;
    }
    expectWord("INDEX");
    s.kind = Statement::DropIndex;
    s.index = name();
    expectWord("ON");
    s.table = name();
  }

  void alter(Statement& s) {
    expectWord("TABLE");
    s.table = name();
    if (acceptWord("ADD")) {
      s.kind = Statement::AddColumn;
      // COLUMN is optional, so a plain word COLUMN at this place is taken as the keyword and not
      // as the name of the new field.
      acceptWord("COLUMN");
      s.columnDefs.push_back(columnType(name()));
    } else if (acceptWord("DROP")) {
      s.kind = Statement::DropColumn;
      acceptWord("COLUMN");
      s.column = name();
    } else {
      fail("Unsupported ALTER TABLE form");
    }
  }

  // A view and not a copy: the caller's text must outlive the parser, which quotes it in error
  // messages.
  std::string_view text_;
  // Must never be empty, since peek() and next() compute size() - 1, and must finish with an End
  // token for the checks at the end of the input to work.
  std::vector<Token> tokens_;
  size_t pos_ = 0;
  int nesting_ = 0;
  // Used by fail(). Errors with a fixed meaning, such as excessive depth or an unknown field type,
  // are raised with their own numbers.
  long errorNumber_;
};

}  // namespace

Statement parseStatement(std::string_view sql) { return Parser(sql, err::SyntaxInExpression).statement(); }

// Differs from a statement in its error number as well as its grammar, so a caller can tell a bad
// criteria string from bad SQL.
ExprPtr parseExpression(std::string_view text) { return Parser(text, err::SyntaxInCriteria).expressionOnly(); }

}  // namespace jet::detail
