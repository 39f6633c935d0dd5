#pragma once
// Layer internal: the order Tab walks a form's controls in.

#include <vector>

namespace vb {
class Control;
class OptionButton;
}

namespace vb::detail {

// The controls by TabIndex; where TabIndex ties (a window that sets none),
// in design layout order: rows top to bottom, each left to right, a
// container's controls right after the container.
std::vector<Control*> tabOrder(const std::vector<Control*>& controls);

// Where Tab stops, in tab order: the controls that take the focus now, and
// a group of option buttons once, at its checked button (else its first).
// A button of the group that holds the focus (`current`) stands for it.
std::vector<Control*> tabStops(const std::vector<Control*>& controls, const Control* current);

// The buttons of the option group `button` belongs to (the option buttons of
// its container) that take the focus now, in tab order.
std::vector<OptionButton*> optionGroup(const OptionButton& button);

}  // namespace vb::detail
