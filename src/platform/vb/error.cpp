#include "platform/vb/error.h"

namespace vb {

namespace {
std::string standardDescription(long number) {
  switch (number) {
    case err::InvalidProcedureCall: return "Invalid procedure call or argument";
    case err::Overflow: return "Overflow";
    case err::SubscriptOutOfRange: return "Subscript out of range";
    case err::DivisionByZero: return "Division by zero";
    case err::TypeMismatch: return "Type mismatch";
    case err::FileNotFound: return "File not found";
    case err::FileAlreadyOpen: return "File already open";
    case err::FileExists: return "File already exists";
    case err::PermissionDenied: return "Permission denied";
    case err::PathFileAccessError: return "Path/File access error";
    case err::PathNotFound: return "Path not found";
    case err::InvalidUseOfNull: return "Invalid use of Null";
    case err::ObjectRequired: return "Object required";
    default: return "Application-defined or object-defined error";
  }
}
}  // namespace

void raise(long number) { throw Error(number, standardDescription(number)); }
void raise(long number, const std::string& description) { throw Error(number, description); }

}  // namespace vb
