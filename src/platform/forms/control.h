#pragma once
// Base of every VB control: name, array index, container, geometry in twips,
// the common properties, focus and the common events. The VB state is kept
// here; the Qt widget (inside the layer) only mirrors it.

#include <memory>
#include <optional>
#include <string>

#include "platform/forms/event.h"
#include "platform/forms/font.h"

namespace vb {

class Form;
class Container;
namespace detail {
class View;
}

// VB colours (OLE colour numbers). System colours have the high bit set.
inline constexpr long vbButtonFace = 0x8000000F;
inline constexpr long vbWindowBackground = 0x80000005;
inline constexpr long vbWindowText = 0x80000008;
inline constexpr long vbHighlight = 0x8000000D;
inline constexpr long vbBlack = 0x000000;
inline constexpr long vbWhite = 0xFFFFFF;
inline long RGB(int r, int g, int b) { return (r & 255) | ((g & 255) << 8) | ((b & 255) << 16); }

class Control {
 public:
  Control(Form* form, std::string name);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  const std::string& Name() const { return name_; }
  // Element index in a control array, -1 for a plain control.
  int Index() const { return index_; }
  Form& Parent() const { return *form_; }
  Container* container() const { return container_; }
  // VB's TypeName: "Label", "TextBox", "Menu", ...
  virtual std::string typeName() const = 0;

  // Geometry in twips relative to the container, stored exactly as set.
  double Left() const { return left_; }
  double Top() const { return top_; }
  virtual double Width() const { return width_; }
  virtual double Height() const { return height_; }
  void setLeft(double v);
  void setTop(double v);
  virtual void setWidth(double v);
  virtual void setHeight(double v);
  // VB's Move: a negative width/height keeps the current value.
  void Move(double left, double top, double width = -1, double height = -1);

  bool Visible() const { return visible_; }
  virtual void setVisible(bool v);
  bool Enabled() const { return enabled_; }
  virtual void setEnabled(bool v);
  // Visible here, in every container up to the form, and on a visible form.
  bool isShown() const;
  // Enabled here and in every container.
  bool isEnabledInTree() const;

  const std::string& Tag() const { return tag_; }
  void setTag(const std::string& v) { tag_ = v; }
  const std::string& ToolTipText() const { return toolTip_; }
  virtual void setToolTipText(const std::string& v);
  long HelpContextID() const { return helpContextId_; }
  void setHelpContextID(long id) { helpContextId_ = id; }
  long WhatsThisHelpID() const { return whatsThisId_; }
  void setWhatsThisHelpID(long id) { whatsThisId_ = id; }
  long BackColor() const { return backColor_; }
  virtual void setBackColor(long c);
  long ForeColor() const { return foreColor_; }
  virtual void setForeColor(long c);
  const vb::Font& Font() const { return font_; }
  virtual void setFont(const vb::Font& f);

  // Tab order (design). Controls are in tab order of creation unless set.
  int TabIndex() const { return tabIndex_; }
  void setTabIndex(int i) { tabIndex_ = i; }
  bool TabStop() const { return tabStop_; }
  void setTabStop(bool v) { tabStop_ = v; }

  // subTranslateForm support: each may fail (returns false) without effect.
  virtual bool trySetCaption(const std::string& caption);
  bool trySetFont(const vb::Font& f);

  // Design: put the control into a frame, picture box or view port.
  void setContainer(Container& c);

  // Focus. SetFocus throws Error 5 on a hidden or disabled control or one
  // on a hidden form; a request made inside a focus event runs afterwards.
  virtual bool canTakeFocus() const { return false; }
  void SetFocus();
  bool hasFocus() const;
  // Repaint now (display only).
  void Refresh();

  // User entry points (tests and widgets use the same ones). A mouse press
  // moves the focus first (Validate may cancel, which swallows the click).
  virtual void click();
  virtual void dblClick();
  // The user focuses the control (mouse press without action, access key).
  bool focus();
  // Keys sent to the form with this control focused (focuses it first).
  void pressKey(int KeyCode, int Shift = 0);
  void typeText(const std::string& text);

  // Common events; only focusable controls raise the focus and key events.
  Event<> GotFocus;
  Event<> LostFocus;
  Event<bool&> Validate;
  Event<int&> KeyPress;
  // True while KeyPress sees the characters of a paste, not typed keys: a
  // filter may keep a pasted character that it refuses typed.
  bool pasting() const;
  Event<int&, int> KeyDown;
  Event<int, int, double, double> MouseMove;  // Button, Shift, X, Y

  // Layer internals.
  detail::View* view() const { return view_.get(); }
  void setIndex(int i) { index_ = i; }
  // Copies the design properties of another element (control arrays' Load).
  virtual void copyDesignFrom(const Control& other);
  // Called by the key dispatcher after KeyPress kept the key: the control's
  // own edit. Returns true when it used the key.
  virtual bool applyKey(int KeyCode, int Shift, int KeyAscii);
  // Tab or Shift+Tab inside the control (a grid's cells); false lets the
  // focus move on to the next control.
  virtual bool tabKey(bool backwards) { (void)backwards; return false; }
  // Escape is the control's own (an edit to give up) before the window's
  // Cancel button takes it.
  virtual bool takesEscape() const { return false; }
  // A click or access key that brings the focus here checks the field it
  // leaves (VB's CausesValidation); a button that discards does not.
  virtual bool causesValidation() const { return true; }
  // A click that closes the window or its edit leaves the focused field as
  // the close box does, not as a focus move does (a button that closes).
  virtual bool clicksAsClose() const { return false; }
  // Return (with Ctrl or Shift, or the keypad's Enter) is the control's own
  // (a line break) before the window's Default button takes it.
  virtual bool takesReturn() const { return false; }
  // The click action after the focus has moved (raises Click, toggles...).
  virtual void performClick() {}
  virtual void performDblClick() {}
  // Visual state into the widget (after a property change).
  virtual void syncView();
  // The user closes the form: write pending edits (grids).
  virtual void beforeFormClose() {}
  // The focus is about to leave this control (before Validate); false keeps
  // it here (a grid whose row write was cancelled).
  virtual bool beforeFocusLeaves() { return true; }
  // The value a leave keeps (a box's text), to tell whether the user changed
  // it since; none when the control cannot tell, which is then left each
  // time.
  virtual std::optional<std::string> fieldValue() const { return std::nullopt; }
  // The focus has just come to this control (before GotFocus).
  virtual void focusEntered() {}
  // The focus came from the keyboard (Tab, an access key, a window opening
  // on the control), after GotFocus: an edit box selects its text here.
  virtual void keyboardEntered() {}
  // Tab or an access key came back to the control that has the focus.
  virtual void keyboardReentered() { keyboardEntered(); }
  // Alignment inside the form (0 none, 1 top, 2 bottom): aligned controls
  // span the form's width and stack at its edge.
  int Align() const { return align_; }
  void setAlign(int a);

 protected:
  void setView(std::unique_ptr<detail::View> v);
  void applyGeometry();
  // The widget has just been placed (moved or sized).
  virtual void placed() {}
  // Width/height that the platform measured (auto size), in twips.
  void setMeasuredSize(double w, double h);

 private:
  Form* form_;
  std::string name_;
  int index_ = -1;
  Container* container_ = nullptr;
  double left_ = 0, top_ = 0, width_ = 1200, height_ = 375;
  bool visible_ = true, enabled_ = true, tabStop_ = true;
  std::string tag_, toolTip_;
  long helpContextId_ = 0, whatsThisId_ = 0;
  long backColor_ = vbButtonFace, foreColor_ = vbWindowText;
  vb::Font font_;
  int tabIndex_ = 0;
  int align_ = 0;
  std::unique_ptr<detail::View> view_;
};

// A control that holds others (Frame, PictureBox, ViewPort; the Form too).
class Container {
 public:
  virtual ~Container() = default;
  // The widget children are placed on (layer internal).
  virtual detail::View* contentView() const = 0;
  virtual Control* asControl() { return nullptr; }
};

}  // namespace vb
