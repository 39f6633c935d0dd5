#pragma once
// "On Error Resume Next" for the business code: run a statement with errors
// ignored, and read the last error afterwards as VB's Err object.
//
//   vb::Err().Clear();                         // the "On Error Resume Next" line
//   vb::resumeNext([&] { picture.load(path); });
//   if (vb::Err().Number != 0) { ... }
//
// Each statement that the program runs "with errors ignored" is wrapped on its own,
// so a failing statement skips only itself. Err is per thread.

#include <exception>
#include <string>
#include <utility>

#include "platform/vb/error.h"

namespace vb {

// The Err object: the last error caught by resumeNext / recordError.
struct ErrObject {
  long Number = 0;
  std::string Description;
  std::string Source;
  // Err.Clear
  void Clear() {
    Number = 0;
    Description.clear();
    Source.clear();
  }
  // Err.Raise number [, description]: throws vb::Error.
  [[noreturn]] void Raise(long number, const std::string& description = {}) const;
};

// The thread's Err object.
ErrObject& Err();

// Records an exception in Err (vb::Error: its number and description; any
// other std::exception: number 5 with its what(); anything else: number 5).
void recordError(std::exception_ptr e);

// Runs `statement` with errors ignored: a vb::Error or std::exception thrown by
// it is caught and recorded in Err(). Returns true when it ran without an error.
// A successful statement leaves Err as it was (as in VB).
template <class F>
bool resumeNext(F&& statement) noexcept {
  try {
    std::forward<F>(statement)();
    return true;
  } catch (...) {
    recordError(std::current_exception());
    return false;
  }
}

// Runs `expression` with errors ignored and returns its value, or `fallback`
// when it raised (recorded in Err).
template <class F, class T>
auto valueOr(F&& expression, T fallback) noexcept -> decltype(expression()) {
  try {
    return std::forward<F>(expression)();
  } catch (...) {
    recordError(std::current_exception());
    return fallback;
  }
}

// A block run under "On Error Resume Next": clears Err when created (the On
// Error statement) and offers run() for each statement.
class ErrorsIgnored {
 public:
  ErrorsIgnored() { Err().Clear(); }
  template <class F>
  bool run(F&& statement) noexcept {
    return resumeNext(std::forward<F>(statement));
  }
  // Err.Number != 0
  bool failed() const { return Err().Number != 0; }
};

}  // namespace vb
