#include "platform/jet/detail/transaction.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/jet/detail/connection.h"
#include "platform/jet/error.h"

namespace jet::detail {

namespace {

struct State {
  std::recursive_mutex mutex;
  int depth = 0;
  std::vector<std::shared_ptr<Connection>> members;  // kept open until the end
};

State& state() {
  static State s;
  return s;
}

std::atomic<uint64_t> generation{0};

std::string savepoint(int level) { return "jet_level" + std::to_string(level); }

}  // namespace

int workspaceDepth() {
  std::lock_guard lock(state().mutex);
  return state().depth;
}

uint64_t workspaceGeneration() { return generation.load(); }

void beginWorkspaceTransaction() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (s.depth == 0) {
    s.members = Connection::all();
    for (size_t i = 0; i < s.members.size(); ++i) {
      try {
        s.members[i]->exec("BEGIN IMMEDIATE");
      } catch (...) {
        for (size_t j = 0; j < i; ++j) s.members[j]->exec("ROLLBACK");
        s.members.clear();
        throw;
      }
    }
  } else {
    for (auto& c : s.members) c->exec("SAVEPOINT " + savepoint(s.depth + 1));
  }
  ++s.depth;
}

void commitWorkspaceTransaction() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (s.depth == 0) raise(err::NoTransaction);
  if (s.depth > 1) {
    for (auto& c : s.members) c->exec("RELEASE " + savepoint(s.depth));
    --s.depth;
    return;
  }
  for (auto& c : s.members) c->exec("COMMIT");
  s.depth = 0;
  s.members.clear();
}

void rollbackWorkspaceTransaction() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (s.depth == 0) raise(err::NoTransaction);
  ++generation;
  if (s.depth > 1) {
    for (auto& c : s.members) {
      c->exec("ROLLBACK TO " + savepoint(s.depth));
      c->exec("RELEASE " + savepoint(s.depth));
      c->schemaChanged();
    }
    --s.depth;
    return;
  }
  auto members = std::move(s.members);
  s.members.clear();
  s.depth = 0;
  for (auto& c : members) {
    if (!sqlite3_get_autocommit(c->db())) c->exec("ROLLBACK");
    c->schemaChanged();
  }
}

void joinWorkspaceTransaction(const std::shared_ptr<Connection>& connection) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (s.depth == 0) return;
  connection->exec("BEGIN IMMEDIATE");
  for (int level = 2; level <= s.depth; ++level) connection->exec("SAVEPOINT " + savepoint(level));
  s.members.push_back(connection);
}

}  // namespace jet::detail
