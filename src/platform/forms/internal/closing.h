#pragma once
// Layer internal: one close of a form under way (its close box, an Unload).
// The focused field is left once per close, however many steps the close
// takes (the close box presses a button that unloads); when the outermost
// step ends, the next close leaves the field again.

#include <vector>

#include "platform/forms/runtime.h"

namespace vb {

class Form;

struct ClosingScope {
  // `how`: what a refused write does to this close, when it is the
  // outermost step (the close the user or the owner started).
  ClosingScope(Form& f, CloseFault how);
  ~ClosingScope();
  ClosingScope(const ClosingScope&) = delete;
  ClosingScope& operator=(const ClosingScope&) = delete;

  Form& form;
  // The other windows whose fields an MDI parent's close left.
  std::vector<Form*> others;
};

// The click of a button that discards what the window shows (Cancel, the
// key Escape): a close it runs leaves no field.
struct DiscardingScope {
  explicit DiscardingScope(Form* f);
  ~DiscardingScope();
  DiscardingScope(const DiscardingScope&) = delete;
  DiscardingScope& operator=(const DiscardingScope&) = delete;

  Form* form;
};

}  // namespace vb
