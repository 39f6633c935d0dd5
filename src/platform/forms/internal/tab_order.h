#pragma once
// Layer internal: the order Tab walks a form's controls in.

#include <vector>

namespace vb {
class Control;
}

namespace vb::detail {

// The controls by TabIndex; where TabIndex ties (a window that sets none),
// in design layout order: rows top to bottom, each left to right, a
// container's controls right after the container.
std::vector<Control*> tabOrder(const std::vector<Control*>& controls);

}  // namespace vb::detail
