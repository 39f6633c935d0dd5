#pragma once
// TextBox: Text with CR LF line ends in multi-line boxes; MaxLength limits
// typing and pasting, not code; Change fires on every change of Text, by the
// user or by code, and only when the text really changes. A box that hides
// its characters (PasswordChar) lets no key copy or cut them.

#include <memory>

#include "platform/forms/control.h"
#include "platform/forms/internal/edit_keys.h"

namespace vb {

class Data;
class DataBound;

class TextBox : public Control {
 public:
  TextBox(Form* form, std::string name);
  ~TextBox() override;
  std::string typeName() const override { return "TextBox"; }
  bool canTakeFocus() const override { return true; }

  const std::string& Text() const { return edit_.text; }
  void setText(const std::string& t);
  // SelStart/SelLength count characters.
  long SelStart() const { return edit_.selStart; }
  long SelLength() const { return edit_.selLength; }
  void setSelStart(long v);
  void setSelLength(long v);
  std::string SelText() const;
  void setSelText(const std::string& t);

  long MaxLength() const { return edit_.maxLength; }
  void setMaxLength(long v) { edit_.maxLength = v; }
  const std::string& PasswordChar() const { return passwordChar_; }
  void setPasswordChar(const std::string& c);
  bool MultiLine() const { return multiLine_; }
  void setMultiLine(bool v);
  // 0 none, 1 horizontal, 2 vertical, 3 both.
  int ScrollBars() const { return scrollBars_; }
  void setScrollBars(int v);
  bool Locked() const { return locked_; }
  void setLocked(bool v);
  // 0 left, 1 right, 2 centre.
  void setAlignment(int v);
  // The text as the box shows it ("*" per character for a password box).
  std::string displayText() const;

  // Bound to a field of a data control's current record: shows it after a
  // Refresh or a move of the recordset; the data control's UpdateRecord
  // writes a changed text back.
  void setDataSource(Data& d, const std::string& dataField);

  Event<> Change;
  Event<> Click;
  Event<> DblClick;

  bool applyKey(int KeyCode, int Shift, int KeyAscii) override;
  // A multi-line box keeps Return (a locked one ignores it), whatever the
  // window's Default button: Return never sends a half-typed text.
  bool takesReturn() const override { return multiLine_; }
  // Entered from the keyboard, a one-line box selects its whole text, so
  // typing replaces it; a multi-line box only drops its selection, so one
  // key never replaces a whole text. A caret the code placed stays.
  void keyboardEntered() override;
  void keyboardReentered() override;
  bool beforeFocusLeaves() override;
  std::optional<std::string> fieldValue() const override { return edit_.text; }
  void performClick() override { Click.raise(); }
  void performDblClick() override { DblClick.raise(); }
  void copyDesignFrom(const Control& other) override;
  void syncView() override;
  // A paste: what typing the text would put in (KeyPress, MaxLength).
  void pasteText(const std::string& t);
  // Caret/selection as the user placed it in the widget (layer internal);
  // `caretAtStart` when the caret is at the selection's start.
  void selectionFromView(long start, long length, bool caretAtStart = false);
  // The widget changed its text by itself (its menu, a drop): Text follows;
  // what it put in goes in as a paste.
  void textFromView(const std::string& viewText);

 private:
  void replaceSelection(const std::string& s, bool limit);
  bool moveInLines(int KeyCode, int Shift);
  void copySelection() const;
  void cutSelection();
  // Text, selection and MaxLength.
  detail::LineText edit_;
  std::string passwordChar_;
  bool multiLine_ = false, locked_ = false, syncing_ = false;
  bool selectionByCode_ = false;  // SelStart/SelLength set since the box was left
  int scrollBars_ = 0, alignment_ = 0;
  std::unique_ptr<DataBound> binding_;
};

}  // namespace vb
