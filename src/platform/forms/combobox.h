#pragma once
// ComboBox (standard drop-down list). ListIndex -1 = nothing selected;
// setting ListIndex raises Click when it changes; duplicates are allowed.

#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace vb {

class ComboBox : public Control {
 public:
  ComboBox(Form* form, std::string name);
  std::string typeName() const override { return "ComboBox"; }
  bool canTakeFocus() const override { return true; }

  void AddItem(const std::string& item, int index = -1);
  void RemoveItem(int index);
  void Clear();
  int ListCount() const { return static_cast<int>(items_.size()); }
  // List(i): throws 381 out of range.
  const std::string& List(int i) const;
  int ListIndex() const { return listIndex_; }
  // Raises Click when the index changes; outside -1..ListCount-1 throws 380.
  void setListIndex(int i);
  // The selected entry's text ("" when none). Setting it selects the first
  // entry with that text (raising Click), or none.
  std::string Text() const;
  void setText(const std::string& t);
  // 0 drop-down combo, 2 drop-down list.
  void setStyle(int s) { style_ = s; }

  Event<> Click;

  // The user picks entry i from the open list.
  void chooseItem(int i);
  // Up/Down move the selection (raising Click).
  bool applyKey(int KeyCode, int Shift, int KeyAscii) override;
  void syncView() override;

 private:
  std::vector<std::string> items_;
  int listIndex_ = -1;
  int style_ = 2;
};

}  // namespace vb
