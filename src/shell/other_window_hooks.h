#pragma once
// The other windows of later subsystems that the shell opens, and the inbox
// import that the main window's timer runs. Their subsystems install the
// hooks; until then these calls do nothing.

namespace vb {
class Form;
}

class OtherWindowHooks {
 public:
  virtual ~OtherWindowHooks() = default;

  // Reference lists, each shown modally; `owner` is null where the window
  // has none.
  virtual void showCategoryList(vb::Form* owner) { (void)owner; }
  virtual void showUnitList(vb::Form* owner) { (void)owner; }
  virtual void showPortionUnitList(vb::Form* owner) { (void)owner; }
  virtual void showChefList(vb::Form* owner) { (void)owner; }
  // fmPreview, modal, owned by the main window; the caller set gintPrintMode.
  virtual void showPreview(vb::Form& owner) { (void)owner; }
  // fmGetEmail, modal, owned by the main window.
  virtual void showGetEmail(vb::Form& owner) { (void)owner; }
  // One tick of the inbox import (fmMain.Timer1_Timer).
  virtual void importInbox() {}
};

void setOtherWindowHooks(OtherWindowHooks* hooks);
OtherWindowHooks& otherWindowHooks();
