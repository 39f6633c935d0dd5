#pragma once
// VB's run-time error model: an exception carrying Err.Number and Err.Description.

#include <stdexcept>
#include <string>

namespace vb {

class Error : public std::runtime_error {
 public:
  Error(long number, std::string description)
      : std::runtime_error(description), number_(number), description_(std::move(description)) {}
  long number() const { return number_; }
  const std::string& description() const { return description_; }

 private:
  long number_;
  std::string description_;
};

// Common VB run-time error numbers.
namespace err {
inline constexpr long InvalidProcedureCall = 5;
inline constexpr long Overflow = 6;
inline constexpr long SubscriptOutOfRange = 9;
inline constexpr long DivisionByZero = 11;
inline constexpr long TypeMismatch = 13;
inline constexpr long FileNotFound = 53;
inline constexpr long FileAlreadyOpen = 55;
inline constexpr long FileExists = 58;
inline constexpr long PermissionDenied = 70;
inline constexpr long PathFileAccessError = 75;
inline constexpr long PathNotFound = 76;
inline constexpr long ObjectRequired = 424;
inline constexpr long InvalidUseOfNull = 94;
}  // namespace err

// Raises the error with VB's standard description for its number.
[[noreturn]] void raise(long number);
[[noreturn]] void raise(long number, const std::string& description);

}  // namespace vb
