#pragma once
// TabStrip: only the row of tabs (the pages are other controls that Click
// shows or moves). SelectedItem set by code raises Click, also from inside
// Click (nesting allowed). The tab strip takes the focus.

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace vb {

class TabStrip;

class Tab {
 public:
  Tab(TabStrip* owner, int index) : owner_(owner), index_(index) {}
  int Index() const { return index_; }
  const std::string& Key() const { return key_; }
  void setKey(const std::string& k) { key_ = k; }
  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& c);
  const std::string& Tag() const { return tag_; }
  void setTag(const std::string& t) { tag_ = t; }
  const std::string& ToolTipText() const { return toolTip_; }
  void setToolTipText(const std::string& t);
  bool Selected() const;

 private:
  TabStrip* owner_;
  int index_;
  std::string key_, caption_, tag_, toolTip_;
};

class TabStrip : public Control {
 public:
  TabStrip(Form* form, std::string name);
  ~TabStrip() override;
  std::string typeName() const override { return "TabStrip"; }
  bool canTakeFocus() const override { return true; }

  // Design: appends a tab; the first becomes selected (no event).
  Tab& addTab(const std::string& caption, const std::string& key = std::string());
  // Tabs(i) from 1, or by key; out of range throws 35600.
  Tab& Tabs(int index);
  Tab& Tabs(const std::string& key);
  int TabsCount() const { return static_cast<int>(tabs_.size()); }
  Tab& SelectedItem();
  int selectedIndex() const { return selected_; }
  // Selects tab `index` (from 1) and raises Click when it changes.
  void setSelectedItem(int index);
  void setSelectedItem(const std::string& key);

  Event<> Click;

  // The user clicks tab `index`: focus moves to the strip first.
  void clickTab(int index);
  void syncView() override;
  void tabChanged(Tab& t);

 private:
  std::vector<std::unique_ptr<Tab>> tabs_;
  int selected_ = 0;
};

}  // namespace vb
