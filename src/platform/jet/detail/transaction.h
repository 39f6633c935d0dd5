#pragma once
// Transactions of the default workspace: they span every connection of the
// process (connections opened meanwhile join), and may nest.

#include <cstdint>
#include <memory>

struct sqlite3;

namespace jet::detail {

class Connection;

void beginWorkspaceTransaction();
void commitWorkspaceTransaction();
void rollbackWorkspaceTransaction();
int workspaceDepth();
// SQLite ended the workspace's transaction on its own; writes are refused
// until it is rolled back.
bool workspaceLost();
// Call after a statement on `db` failed: notices a transaction SQLite ended.
void noteFailedStatement(sqlite3* db);
// Grows at every rollback (cached rows are stale afterwards).
uint64_t workspaceGeneration();
void joinWorkspaceTransaction(const std::shared_ptr<Connection>& connection);

}  // namespace jet::detail
