#pragma once
// Layer internal: the menu bar of a form built from its Menu controls.

class QMenuBar;

namespace vb {
class Form;
}

namespace vb::detail {
void buildMenuBar(Form& form, QMenuBar* bar);
}
