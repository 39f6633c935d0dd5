/*
 * Keeps one Err object per thread and fills it from caught exceptions, so a swallowed failure can
 * still be read afterwards.
 */
#include "platform/vb/onerror.h"

namespace vb {

ErrObject& Err() {
  thread_local ErrObject err;
  return err;
}

void ErrObject::Raise(long number, const std::string& description) const {
  if (description.empty()) raise(number);
  raise(number, description);
}

void recordError(std::exception_ptr e) {
  ErrObject& err = Err();
  try {
    // Rethrowing gives the stored exception its type back, which lets the catch clauses sort it.
    std::rethrow_exception(e);
  } catch (const Error& x) {
    err.Number = x.number();
    err.Description = x.description();
  } catch (const std::exception& x) {
    err.Number = err::InvalidProcedureCall;
    err.Description = x.what();
  } catch (...) {
    err.Number = err::InvalidProcedureCall;
    err.Description = "Unknown error";
  }
}

}  // namespace vb
