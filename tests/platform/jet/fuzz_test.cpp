// Mutations of the program's statements through the whole layer: any input
// may be refused with an engine error, none may crash or escape as another
// exception. Fixed seed, so a failure repeats.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "corpus_statements.h"
#include "jet_fixture.h"
#include "platform/jet/dao.h"
#include "platform/jet/detail/sql_ast.h"

using namespace jet_test;

namespace {

// Pieces that have broken translators: signs, quotes, brackets, odd numbers,
// names of the layer's own tables, comment starters.
const char* const kFragments[] = {
    "(",      ")",         "-",          "- -",      "--",      "+",         "/",          "\\",
    "*",      "&",         "\"",         "'",        "[",       "]",         "`",          ".5",
    "1e999",  "99999999999999999999",    "0x1",      "#",       "?",         "!",          ".",
    ",",      ";",         " Null ",     " NOT ",    " AND ",   " OR ",      " LIKE ",     " IS ",
    " Is Null", "SELECT ", " FROM ",     " WHERE ",  "TEXT(.5)", "TEXT(0)",  " rowid ",    "jet_links",
    "sqlite_master",       "\"zzz\"",    " Nmae ",   "UCASE(",  "Count(*)",  "/*",         "*/",
    "\xff",   "\xc3\xa9",  "\t",         "1.2.3",    "2e",      " = ",       " <> ",       "\"\"",
    " , ",    " ON ",      " INNER JOIN ", " LEFT JOIN ", " SET ", " VALUES (",  " ORDER BY ", " GROUP BY ",
};

// Operands that keep a statement well formed when they replace a word.
const char* const kOperands[] = {
    "- -1", "1e300",     "\"x\"", "Null",   "Name + \"x\"", "7\\2", "1/0",        "UCASE(Name)", "Nmae",
    "rowid", "\"2024-13-45\"", "(1)", "-Code", "Code - -Code", "\"\"",  "0 = 2 > 3", "\"a\" = \"A\"",
};

class Mutator {
 public:
  explicit Mutator(std::vector<std::string> seeds) : seeds_(std::move(seeds)) {}

  std::string next() {
    std::string s = pick(seeds_);
    int steps = below(2) ? 1 : 2 + below(2);
    for (int i = 0; i < steps; ++i) mutate(s);
    return s;
  }

 private:
  size_t below(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng_) : 0; }
  const std::string& pick(const std::vector<std::string>& v) { return v[below(v.size())]; }

  // Mostly between words, so that many mutants still parse and reach SQLite.
  size_t position(const std::string& s) {
    if (below(4) == 0) return below(s.size() + 1);
    std::vector<size_t> gaps{0, s.size()};
    for (size_t i = 0; i < s.size(); ++i)
      if (s[i] == ' ') gaps.push_back(i);
    return gaps[below(gaps.size())];
  }

  void mutate(std::string& s) {
    size_t at = position(s);
    switch (below(9)) {
      case 8: {
        size_t end = std::min(s.find(' ', at + 1), s.size());
        s.replace(at, end - at, std::string(" ") + kOperands[below(std::size(kOperands))]);
        break;
      }
      case 0: {
        size_t end = s.find(' ', at + 1);
        s.erase(at, below(2) ? end - at : 1 + below(12));
        break;
      }
      case 1: s.insert(at, kFragments[below(std::size(kFragments))]); break;
      case 2: s.insert(at, s.substr(below(s.size() + 1), below(30))); break;
      case 3:
        if (!s.empty()) s[below(s.size())] = static_cast<char>(below(256));
        break;
      case 4: {
        // Deep nesting around a part of the statement.
        size_t depth = below(4) == 0 ? 8000 : below(300);
        size_t end = at + below(s.size() - at + 1);
        s.insert(end, std::string(depth, ')'));
        s.insert(at, std::string(depth, '('));
        break;
      }
      case 5: {
        // The head of one statement on the tail of another.
        const std::string& other = pick(seeds_);
        s = s.substr(0, at) + other.substr(below(other.size() + 1));
        break;
      }
      case 6: s.resize(at); break;
      default: {
        // A long chain of one operator.
        std::string chain;
        const char* ops[] = {" + 1", " AND 1=1", " - -1", " * 2", " OR Code = 1"};
        const char* op = ops[below(std::size(ops))];
        for (size_t i = 0, n = below(3) == 0 ? 5000 : below(50); i < n; ++i) chain += op;
        s.insert(at, chain);
        break;
      }
    }
  }

  std::vector<std::string> seeds_;
  std::mt19937 rng_{20260612};
};

bool isSelect(const std::string& sql) {
  size_t a = sql.find_first_not_of(" \t(");
  return a != std::string::npos && sql.size() - a >= 6 && jet::detail::sameName(sql.substr(a, 6), "SELECT");
}

std::vector<std::string> corpusStatements() {
  std::vector<std::string> out;
  for (const auto& c : corpusCases()) {
    out.emplace_back(c.sql);
    if (c.check && isSelect(c.check)) out.emplace_back(c.check);
  }
  return out;
}

class Fuzz : public RecipeDb {};

// An engine error is a refusal; any other exception escaping is a fault.
template <typename F>
bool refused(const std::string& sql, F attempt) {
  try {
    attempt();
    return false;
  } catch (const vb::Error& e) {
    EXPECT_FALSE(e.description().empty()) << sql;
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what() << " escaped from: " << sql.substr(0, 300);
  }
  return true;
}

TEST_F(Fuzz, MutatedStatementsAreRefusedOrRunButNeverCrash) {
  constexpr int kMutations = 6000;
  constexpr auto kTimeCap = std::chrono::seconds(60);
  Mutator mutator(corpusStatements());
  auto start = std::chrono::steady_clock::now();
  int run = 0, refusals = 0;
  for (; run < kMutations && std::chrono::steady_clock::now() - start < kTimeCap; ++run) {
    std::string sql = mutator.next();
    // Each statement on the same rows: its changes are rolled back.
    jet::DBEngine::BeginTrans();
    refusals += refused(sql, [&] {
      if (!isSelect(sql)) return db.Execute(sql, run % 2 ? jet::dbFailOnError : 0);
      jet::Recordset rs = db.OpenRecordset(sql, run % 2 ? jet::dbOpenDynaset : jet::dbOpenSnapshot);
      for (int rows = 0; !rs.Eof() && rows < 100; ++rows) {
        for (int i = 0; i < rs.Fields().Count(); ++i) rs.Fields(i).Value();
        rs.MoveNext();
      }
    });
    // The criteria of a find go through the same parser and an evaluator of their own.
    if (auto where = sql.find(" WHERE "); where != std::string::npos) {
      refused(sql, [&] {
        jet::Recordset rs = db.OpenRecordset("Details", jet::dbOpenDynaset);
        rs.FindFirst(sql.substr(where + 7));
      });
    }
    jet::DBEngine::Rollback();
  }
  EXPECT_GE(run, 1000) << "too few mutations within the time cap";
  // Most mutants are broken, but not all: the fuzzing reaches SQLite.
  EXPECT_GT(run - refusals, run / 100);
}

}  // namespace
