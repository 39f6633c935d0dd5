#pragma once
// Puts the interface texts named by number in a window's design data onto
// the window.

namespace vb {
class Form;
}

// Caption from the form's Tag, font from texts 20 and 21, and the texts of
// the controls: a label's Tag, a menu item's own caption, each tab's Tag and
// tool tip, each toolbar button's tool tip, each list column header's Tag,
// and for any other control the leading numbers of Tag and ToolTipText. A
// number missing or not found leaves the design text; nothing fails.
void subTranslateForm(vb::Form& form);
