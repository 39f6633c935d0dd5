#pragma once
// CommandButton, CheckBox, OptionButton. Code-set values raise Click when
// the value changes, exactly as a user click does.

#include "platform/forms/control.h"

namespace vb {

inline constexpr int vbUnchecked = 0;
inline constexpr int vbChecked = 1;
inline constexpr int vbGrayed = 2;

class CommandButton : public Control {
 public:
  CommandButton(Form* form, std::string name);
  std::string typeName() const override { return "CommandButton"; }
  bool canTakeFocus() const override { return true; }

  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& c);
  bool trySetCaption(const std::string& c) override;
  // Enter presses the Default button, Esc the Cancel button (design).
  bool Default() const { return default_; }
  void setDefault(bool v);
  bool Cancel() const { return cancel_; }
  void setCancel(bool v) { cancel_ = v; }
  // A Cancel button that is not also the Default one discards what its
  // window shows: its click checks and writes no field, and a close it
  // runs leaves none.
  bool discards() const { return cancel_ && !default_; }
  bool causesValidation() const override { return !discards(); }
  // A button that ends its window (OK, Exit) or its edit (Done): its click
  // leaves the focused field as the close box does, so a write the
  // database refuses asks whether to go on without the value (design).
  void setCloses(bool v) { closes_ = v; }
  // A closing button that ends its window's edit, not the window (Done):
  // the question on a refused write says so (CloseFault::AskEndingEdit).
  void setEndsEdit(bool v) { closes_ = endsEdit_ = v; }
  bool endsEdit() const { return endsEdit_; }
  bool clicksAsClose() const override { return closes_ && !discards(); }
  // The what's-this pop-up of the button's own WhatsThisHelpID.
  void ShowWhatsThis();

  Event<> Click;

  // Click without a focus move (Default/Cancel keys); nothing when disabled.
  void press();
  void performClick() override;
  // Enter or Space presses the button that holds the focus.
  bool applyKey(int KeyCode, int Shift, int KeyAscii) override;
  void syncView() override;
  // The default frame is on the button Return presses: the focused button,
  // else the Default one (layer internal, after each focus move).
  void syncDefaultFrame();

 private:
  std::string caption_;
  bool default_ = false, cancel_ = false, closes_ = false, endsEdit_ = false;
};

class CheckBox : public Control {
 public:
  CheckBox(Form* form, std::string name);
  std::string typeName() const override { return "CheckBox"; }
  bool canTakeFocus() const override { return true; }

  int Value() const { return value_; }
  void setValue(int v);
  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& c);
  bool trySetCaption(const std::string& c) override;

  Event<> Click;

  void performClick() override;
  bool applyKey(int KeyCode, int Shift, int KeyAscii) override;
  void syncView() override;

 private:
  int value_ = vbUnchecked;
  std::string caption_;
};

class OptionButton : public Control {
 public:
  OptionButton(Form* form, std::string name);
  std::string typeName() const override { return "OptionButton"; }
  bool canTakeFocus() const override { return true; }

  bool Value() const { return value_; }
  // True: clears the group's others silently and raises Click on this one
  // when it was not selected. False raises nothing.
  void setValue(bool v);
  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& c);
  bool trySetCaption(const std::string& c) override;
  // The width, in twips, that shows the whole caption beside the button.
  double CaptionWidth() const;

  Event<> Click;

  void performClick() override;
  // Space checks the focused button; an arrow key moves to the previous or
  // next button of its group and checks it.
  bool applyKey(int KeyCode, int Shift, int KeyAscii) override;
  void syncView() override;

 private:
  bool value_ = false;
  std::string caption_;
};

}  // namespace vb
