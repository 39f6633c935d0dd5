#pragma once
// Transactions of the default workspace: they span every connection of the
// process (connections opened meanwhile join), and may nest.

#include <cstdint>
#include <memory>

namespace jet::detail {

class Connection;

void beginWorkspaceTransaction();
void commitWorkspaceTransaction();
void rollbackWorkspaceTransaction();
int workspaceDepth();
// Grows at every rollback (cached rows are stale afterwards).
uint64_t workspaceGeneration();
void joinWorkspaceTransaction(const std::shared_ptr<Connection>& connection);

}  // namespace jet::detail
