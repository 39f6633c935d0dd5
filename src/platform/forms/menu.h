#pragma once
// Menu items of the MDI parent. "-" is a separator; "&" marks access keys.
// A disabled menu disables everything under it; menu clicks never move the
// focus and are refused while a modal form is open. A command leaves the
// focused field of the window it acts on first (Form::Command).

#include <vector>

#include "platform/forms/control.h"

namespace vb {

class Menu : public Control {
 public:
  // A top-level menu of the form's menu bar, or an item under `parentMenu`.
  Menu(Form* form, std::string name, Menu* parentMenu = nullptr);
  std::string typeName() const override { return "Menu"; }

  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& c);
  bool trySetCaption(const std::string& c) override;
  bool Checked() const { return checked_; }
  void setChecked(bool v);
  void setVisible(bool v) override;
  void setEnabled(bool v) override;
  bool isSeparator() const { return caption_ == "-"; }
  Menu* parentMenu() const { return parentMenu_; }
  const std::vector<Menu*>& items() const { return items_; }
  // Reachable by the user: visible, enabled here and in every parent, and
  // no modal form open.
  bool reachable() const;
  // The command closes the window it acts on: that close leaves the focused
  // field, with its own report of a refusal; other commands leave it first.
  void setClosesWindow(bool v) { closesWindow_ = v; }

  Event<> Click;

  // The user chooses the item (nothing when not reachable). Returns true
  // when Click was raised.
  bool choose();
  void click() override { choose(); }
  void syncView() override;

 private:
  std::string caption_;
  bool checked_ = false, closesWindow_ = false;
  Menu* parentMenu_;
  std::vector<Menu*> items_;
};

}  // namespace vb
