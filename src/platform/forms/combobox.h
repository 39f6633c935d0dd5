#pragma once
// ComboBox: Style 2 drop-down list (the default) or Style 0 drop-down combo
// (an edit box over the list). ListIndex -1 = nothing selected; setting
// ListIndex raises Click when it changes; duplicates are allowed. In a
// drop-down combo the user types into Text (KeyPress, then Change per edit);
// typing leaves ListIndex -1, picking an entry copies it into Text (Click).

#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/internal/edit_keys.h"
#include "platform/forms/internal/typed_paste.h"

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
  // Drop-down list: the selected entry's text ("" when none); setting it
  // selects the first entry with that text (raising Click); a text that no
  // entry has selects none, or raises 383 when not "".
  // Drop-down combo: the edit text; setting it raises Change when it changes
  // and selects the first entry with that text, else none (no Click).
  std::string Text() const;
  void setText(const std::string& t);
  // 0 drop-down combo, 2 drop-down list (design).
  int Style() const { return style_; }
  void setStyle(int s);
  // Selection in the edit text of a drop-down combo, in characters.
  long SelStart() const { return edit_.selStart; }
  long SelLength() const { return edit_.selLength; }
  void setSelStart(long v);
  void setSelLength(long v);
  std::string SelText() const;
  // Drop-down combo: the most characters typing or pasting leaves in the
  // text (0: no limit); code may set a longer one.
  long MaxLength() const { return edit_.maxLength; }
  void setMaxLength(long v) { edit_.maxLength = v < 0 ? 0 : v; }

  Event<> Click;
  // Drop-down combo: the edit text changed (typing or code).
  Event<> Change;

  // The user picks entry i from the open list.
  void chooseItem(int i);
  // Up/Down move the selection (raising Click); in a drop-down combo the
  // editing keys edit Text; in a drop-down list a character selects the next
  // entry starting with it. Alt+Down and F4 open the list.
  bool applyKey(int KeyCode, int Shift, int KeyAscii) override;
  // Entered from the keyboard, a drop-down combo selects its whole text.
  void keyboardEntered() override;
  std::optional<std::string> fieldValue() const override { return Text(); }
  void syncView() override;
  // The edit widget changed its text by itself (its menu, a drop): Text
  // follows; what it put in goes in as a paste.
  void textFromView(const std::string& viewText);

 private:
  void setEditText(const std::string& t, bool raiseChange);
  void replaceSelection(const std::string& s);
  // The text changed from `before` by typing or a paste.
  void edited(const std::string& before);
  bool editKey(int KeyCode, int Shift, int KeyAscii);
  bool selectByInitial(int KeyAscii);
  std::vector<std::string> items_;
  int listIndex_ = -1;
  int style_ = 2;
  detail::LineText edit_;
  detail::PastePaths paste_{*this, edit_, [this](const std::string& before) { edited(before); }};
};

}  // namespace vb
