#pragma once
// Toolbar: buttons indexed from 1 in design order, with keys, styles
// (push, check, separator), images from an image list. Toolbar buttons never
// take the focus; a disabled button raises nothing.

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace vb {

inline constexpr int tbrDefault = 0;
inline constexpr int tbrCheck = 1;
inline constexpr int tbrSeparator = 3;
inline constexpr int tbrUnpressed = 0;
inline constexpr int tbrPressed = 1;

class Toolbar;
class ImageList;

class Button {
 public:
  Button(Toolbar* owner, int index) : owner_(owner), index_(index) {}
  int Index() const { return index_; }
  const std::string& Key() const { return key_; }
  void setKey(const std::string& k) { key_ = k; }
  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& c);
  const std::string& ToolTipText() const { return toolTip_; }
  void setToolTipText(const std::string& t);
  bool Enabled() const { return enabled_; }
  void setEnabled(bool v);
  bool Visible() const { return visible_; }
  void setVisible(bool v);
  // Pressed state of a check button (by code: no event).
  int Value() const { return value_; }
  void setValue(int v);
  int Style() const { return style_; }
  void setStyle(int s);
  // Separator width in twips.
  double Width() const { return width_; }
  void setWidth(double w);
  // Image index in the toolbar's image list (from 1; 0 none).
  int Image() const { return image_; }
  void setImage(int i);
  const std::string& Tag() const { return tag_; }
  void setTag(const std::string& t) { tag_ = t; }

 private:
  Toolbar* owner_;
  int index_;
  std::string key_, caption_, toolTip_, tag_;
  bool enabled_ = true, visible_ = true;
  int value_ = tbrUnpressed, style_ = tbrDefault, image_ = 0;
  double width_ = 0;
};

class Toolbar : public Control {
 public:
  Toolbar(Form* form, std::string name);
  ~Toolbar() override;
  std::string typeName() const override { return "Toolbar"; }

  // Design: appends a button (index = count).
  Button& addButton(const std::string& key, int style = tbrDefault, int image = 0,
                    const std::string& toolTip = std::string());
  void setImageList(ImageList* l);
  ImageList* imageList() const { return imageList_; }

  // Buttons(i) from 1; Buttons("key"). Out of range throws 35600.
  Button& Buttons(int index);
  Button& Buttons(const std::string& key);
  int buttonCount() const { return static_cast<int>(buttons_.size()); }

  Event<Button&> ButtonClick;

  // The user clicks a button (by index or key): no focus move, but the
  // focused field is left first (Form::Command) and a refusal stops the
  // click; a check button toggles; nothing when the toolbar or the button
  // is disabled.
  void clickButton(int index);
  void clickButton(const std::string& key);
  // Rebuilds every button's widget (image list, design).
  void syncView() override;

  // Keyboard: a toolbar made a tab stop takes the focus; Left and Right
  // choose a button (drawn raised while the toolbar has the focus), Space
  // or Enter presses it.
  bool canTakeFocus() const override;
  bool applyKey(int KeyCode, int Shift, int KeyAscii) override;
  // The button the keyboard is on (0 when none yet).
  int currentButton() const { return current_; }
  // Draws the keyboard's button raised while the toolbar has the focus.
  void showCurrent(bool focused);
  // Mirrors one button's state into its own widget only.
  void buttonChanged(Button& b);

 private:
  struct Actions;
  void appendAction(Button& b, bool layoutNow = true);
  // A button whose style changed gets a new widget in the same place.
  void replaceAction(Button& b);
  friend class Button;

  std::vector<std::unique_ptr<Button>> buttons_;
  ImageList* imageList_ = nullptr;
  std::unique_ptr<Actions> actions_;
  int current_ = 0;
  bool pressable(const Button& b) const;
  // The next pressable button from `from` in `step` direction (wraps).
  int nextButton(int from, int step) const;
};

}  // namespace vb
