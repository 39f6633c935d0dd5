#pragma once
// Controls that hold others: Frame, PictureBox (also a picture holder) and
// the scrolling view port. Children's positions are relative to the
// container's top-left corner (the view port's content for a view port).

#include "platform/forms/control.h"
#include "platform/forms/picture.h"

namespace vb {

class Frame : public Control, public Container {
 public:
  Frame(Form* form, std::string name);
  std::string typeName() const override { return "Frame"; }

  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& c);
  bool trySetCaption(const std::string& c) override;
  // 0 none, 1 fixed single (design).
  void setBorderStyle(int v);

  detail::View* contentView() const override;
  Control* asControl() override { return this; }
  void syncView() override;

 private:
  std::string caption_;
  int borderStyle_ = 1;
};

class PictureBox : public Control, public Container {
 public:
  PictureBox(Form* form, std::string name);
  std::string typeName() const override { return "PictureBox"; }
  // Picture boxes take the focus (a panel carries its help context).
  bool canTakeFocus() const override { return tabStop_; }

  const vb::Picture& Picture() const { return picture_; }
  // With AutoSize the box takes the picture's natural size at once.
  void setPicture(const vb::Picture& p);
  bool AutoSize() const { return autoSize_; }
  void setAutoSize(bool v);
  // 0 none, 1 fixed single.
  void setBorderStyle(int v);
  void setFocusable(bool v) { tabStop_ = v; }

  Event<> Click;
  Event<> DblClick;

  detail::View* contentView() const override;
  Control* asControl() override { return this; }
  void performClick() override { Click.raise(); }
  void performDblClick() override { DblClick.raise(); }
  void syncView() override;

 private:
  vb::Picture picture_;
  bool autoSize_ = false, tabStop_ = true;
  int borderStyle_ = 1;
};

// A scrolling view port: children are placed in content coordinates; scroll
// bars appear when the content is larger than the view.
class ViewPort : public Control, public Container {
 public:
  ViewPort(Form* form, std::string name);
  std::string typeName() const override { return "ViewPort"; }

  double VirtualWidth() const { return virtualWidth_; }
  double VirtualHeight() const { return virtualHeight_; }
  void setVirtualWidth(double v);
  void setVirtualHeight(double v);
  // Scroll position in twips.
  void scrollTo(double x, double y);
  double scrollX() const;
  double scrollY() const;

  detail::View* contentView() const override;
  Control* asControl() override { return this; }
  void syncView() override;

 private:
  double virtualWidth_ = 0, virtualHeight_ = 0;
};

// The print layer's preview control sits in this host: geometry, Visible and
// the form's handlers; the print layer fills it with its own widget.
class ControlHost : public Control {
 public:
  ControlHost(Form* form, std::string name);
  std::string typeName() const override { return "Hosted"; }
  // Opaque widget pointer (a QWidget*) owned by the host from then on.
  void adoptWidget(void* qwidget);
  void* hostedWidget() const;
};

}  // namespace vb
