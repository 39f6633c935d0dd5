#pragma once
// All-or-nothing work on the databases of the default workspace.

#include "platform/jet/engine.h"

// Runs `work` in one transaction: committed when it returns, rolled back
// when it raises (the error goes on to the caller).
template <class F>
void inTransaction(F&& work) {
  jet::TransactionLevel level;
  work();
  level.commit();
}
