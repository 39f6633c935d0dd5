#pragma once
// The other windows of later subsystems that the shell opens, and the inbox
// import that the main window's timer runs. Each subsystem fills in its own
// entries when it is linked in; an entry left empty does nothing.

#include <functional>
#include <utility>

namespace vb {
class Form;
}

struct OtherWindowHooks {
  // Reference lists, each shown modally; `owner` is null where the window
  // has none.
  std::function<void(vb::Form*)> showCategoryList;
  std::function<void(vb::Form*)> showUnitList;
  std::function<void(vb::Form*)> showPortionUnitList;
  std::function<void(vb::Form*)> showChefList;
  // fmPreview, modal, owned by the main window; the caller set gintPrintMode.
  // Until the preview is linked in, this only takes the hourglass back.
  std::function<void(vb::Form&)> showPreview;
  // fmGetEmail, modal, owned by the main window.
  std::function<void(vb::Form&)> showGetEmail;
  // One tick of the inbox import (fmMain.Timer1_Timer).
  std::function<void()> importInbox;
};

// The one set of entries.
OtherWindowHooks& otherWindowHooks();

// Runs an entry when it is filled in.
template <class Hook, class... Args>
void runHook(const Hook& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}
