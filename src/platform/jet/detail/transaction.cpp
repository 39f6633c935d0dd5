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
// SQLite ended the transaction on its own (a full disk, an I/O error):
// nothing of it can be kept, and no write may go to disk on its own. Read
// without the lock by the commit hook.
std::atomic<bool> lost{false};

std::string savepoint(int level) { return "jet_level" + std::to_string(level); }

// True when a member has left its transaction.
bool anyMemberLeft(const State& s) {
  for (const auto& c : s.members)
    if (!c->isClosed() && sqlite3_get_autocommit(c->db())) return true;
  return false;
}

// Ends the transaction on every member, whatever state each one is in.
void abandonAll(State& s) {
  for (auto& c : s.members) {
    if (!c->isClosed() && !sqlite3_get_autocommit(c->db())) {
      try {
        c->exec("ROLLBACK");
      } catch (const jet::Error&) {
        // Nothing more can be done; the connection's own state decides.
      }
    }
    c->schemaChanged();
  }
}

void end(State& s) {
  s.members.clear();
  s.depth = 0;
  lost = false;
}

}  // namespace

int workspaceDepth() {
  std::lock_guard lock(state().mutex);
  return state().depth;
}

bool workspaceLost() { return lost.load(); }

uint64_t workspaceGeneration() { return generation.load(); }

void noteFailedStatement(sqlite3* db) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (s.depth == 0 || lost || !sqlite3_get_autocommit(db)) return;
  for (const auto& c : s.members)
    if (c->db() == db) lost = true;
}

void beginWorkspaceTransaction() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (s.depth > 0 && !lost && anyMemberLeft(s)) lost = true;
  if (lost) raise(err::TransactionLost);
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
    for (size_t i = 0; i < s.members.size(); ++i) {
      try {
        s.members[i]->exec("SAVEPOINT " + savepoint(s.depth + 1));
      } catch (...) {
        // The members no longer agree on their levels: the transaction
        // cannot go on, and the caller rolls it back.
        if (i > 0 || anyMemberLeft(s)) lost = true;
        throw;
      }
    }
  }
  ++s.depth;
}

void commitWorkspaceTransaction() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (s.depth == 0) raise(err::NoTransaction);
  if (!lost && anyMemberLeft(s)) lost = true;
  if (lost) raise(err::TransactionLost);
  // A failure leaves the level open: the caller rolls it back.
  if (s.depth > 1) {
    for (size_t i = 0; i < s.members.size(); ++i) {
      try {
        s.members[i]->exec("RELEASE " + savepoint(s.depth));
      } catch (...) {
        if (i > 0) lost = true;  // some members have left this level
        throw;
      }
    }
    --s.depth;
    return;
  }
  for (size_t i = 0; i < s.members.size(); ++i) {
    try {
      s.members[i]->exec("COMMIT");
    } catch (...) {
      if (i > 0) lost = true;  // the files before it are committed
      throw;
    }
  }
  end(s);
}

void rollbackWorkspaceTransaction() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (s.depth == 0) raise(err::NoTransaction);
  ++generation;
  if (!lost && anyMemberLeft(s)) lost = true;
  if (s.depth == 1 || lost) {
    // Nothing is left to keep: every level ends here.
    abandonAll(s);
    end(s);
    return;
  }
  try {
    for (auto& c : s.members) {
      c->exec("ROLLBACK TO " + savepoint(s.depth));
      c->exec("RELEASE " + savepoint(s.depth));
      c->schemaChanged();
    }
    --s.depth;
  } catch (const jet::Error&) {
    // This level cannot be undone alone: the whole transaction goes, and the
    // levels around it are lost until they are rolled back too.
    abandonAll(s);
    --s.depth;
    lost = true;
  }
}

void joinWorkspaceTransaction(const std::shared_ptr<Connection>& connection) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (s.depth == 0 || lost) return;
  connection->exec("BEGIN IMMEDIATE");
  for (int level = 2; level <= s.depth; ++level) connection->exec("SAVEPOINT " + savepoint(level));
  s.members.push_back(connection);
}

}  // namespace jet::detail
