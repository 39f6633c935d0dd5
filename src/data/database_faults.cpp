/*
 * Sorts database faults from other errors and builds the message for a refused write.
 */
#include "data/database_faults.h"

#include "data/texts.h"
#include "platform/jet/engine.h"
#include "platform/jet/error.h"

bool fctIsDatabaseFault(const std::exception& e) {
  // Asked before the exception's type, so once the transaction is lost any exception counts as a
  // fault.
  if (jet::DBEngine::Workspaces(0).transactionLost()) return true;
  const auto* error = dynamic_cast<const vb::Error*>(&e);
  if (!error) return false;
  using namespace jet::err;
  for (long n : {Locked, DiskFull, DiskError, TransactionLost})
    if (error->number() == n) return true;
  return false;
}

std::string fctRefusedWriteMessage(long text, const std::exception& e) { return fctGetText(text) + "\r\n\r\n" + e.what(); }
