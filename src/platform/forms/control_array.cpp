/*
 * Raises the errors control arrays report for a missing or duplicate element, naming the array and
 * the index asked for.
 */
#include "platform/forms/control_array.h"

namespace vb::detail {

void throwNoElement(const std::string& name, int index) {
  vb::raise(err::SubscriptOutOfRange, "Control array element '" + name + "(" + std::to_string(index) + ")' doesn't exist");
}

void throwElementExists(const std::string& name, int index) {
  vb::raise(360, "Object already loaded: " + name + "(" + std::to_string(index) + ")");
}

}  // namespace vb::detail
