#pragma once
// Layer internal: one close of a form under way (its close box, an Unload).
// The focused field is left once per close, however many steps the close
// takes (the close box presses a button that unloads); when the outermost
// step ends, the next close leaves the field again.

#include <vector>

namespace vb {

class Form;

struct ClosingScope {
  explicit ClosingScope(Form& f);
  ~ClosingScope();
  ClosingScope(const ClosingScope&) = delete;
  ClosingScope& operator=(const ClosingScope&) = delete;

  Form& form;
  // The other windows whose fields an MDI parent's close left.
  std::vector<Form*> others;
};

}  // namespace vb
