/*
 * Declares the panel, status bar and progress bar models that programs read and write in place of
 * the Qt widgets. A Panel holds its own text, tooltip and width, and reports changes to the
 * StatusBar that owns it, which then refreshes its view; a ProgressBar refreshes itself.
 */
#pragma once
// StatusBar with text panels indexed from 1, and ProgressBar.

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace vb {

class StatusBar;

class Panel {
 public:
  Panel(StatusBar* owner, int index) : owner_(owner), index_(index) {}
  int Index() const { return index_; }
  const std::string& Text() const { return text_; }
  void setText(const std::string& t);
  const std::string& ToolTipText() const { return toolTip_; }
  void setToolTipText(const std::string& t);
  const std::string& Key() const { return key_; }
  // Stored without a refresh, because the key is not displayed.
  void setKey(const std::string& k) { key_ = k; }
  // Width in twips (design); 0 = fills the remaining space.
  double Width() const { return width_; }
  void setWidth(double w);

 private:
  // Not owned: the bar holds the panel, so it outlives it.
  StatusBar* owner_;
  // Position from 1, fixed when the panel is created.
  int index_;
  std::string text_, toolTip_, key_;
  double width_ = 0;
};

class StatusBar : public Control {
 public:
  StatusBar(Form* form, std::string name);
  ~StatusBar() override;
  std::string typeName() const override { return "StatusBar"; }

  Panel& addPanel(const std::string& text = std::string(), double width = 0);
  // Panels(i) from 1; out of range throws 35600.
  Panel& Panels(int index);
  int panelCount() const { return static_cast<int>(panels_.size()); }
  void syncView() override;

 private:
  std::vector<std::unique_ptr<Panel>> panels_;
};

class ProgressBar : public Control {
 public:
  ProgressBar(Form* form, std::string name);
  std::string typeName() const override { return "ProgressBar"; }
  double Min() const { return min_; }
  double Max() const { return max_; }
  double Value() const { return value_; }
  void setMin(double v);
  void setMax(double v);
  // A value outside Min..Max throws 380.
  void setValue(double v);
  void syncView() override;

 private:
  // setValue and setMax compare against these, so the starting range accepts 0 to 100.
  double min_ = 0, max_ = 100, value_ = 0;
};

}  // namespace vb
