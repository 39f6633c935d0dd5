#pragma once
// Image (shows a picture, stretched or natural size), Shape and Line
// (decoration with fixed geometry and colour).

#include "platform/forms/control.h"
#include "platform/forms/picture.h"

namespace vb {

class Image : public Control {
 public:
  Image(Form* form, std::string name);
  std::string typeName() const override { return "Image"; }

  const vb::Picture& Picture() const { return picture_; }
  // Without Stretch the control takes the picture's natural size.
  void setPicture(const vb::Picture& p);
  bool Stretch() const { return stretch_; }
  void setStretch(bool v);
  void setBorderStyle(int v);

  Event<> Click;
  Event<> DblClick;
  void performClick() override { Click.raise(); }
  void performDblClick() override { DblClick.raise(); }
  void syncView() override;

 private:
  vb::Picture picture_;
  bool stretch_ = false;
  int borderStyle_ = 0;
};

// Shape: 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle.
class Shape : public Control {
 public:
  Shape(Form* form, std::string name);
  std::string typeName() const override { return "Shape"; }
  void setShape(int s);
  int ShapeKind() const { return shape_; }
  // FillStyle 0 solid, 1 transparent.
  void setFillStyle(int v);
  int FillStyle() const { return fillStyle_; }
  void setFillColor(long c);
  long FillColor() const { return fillColor_; }
  void setBorderColor(long c);
  long BorderColor() const { return borderColor_; }
  void syncView() override;

 private:
  int shape_ = 0, fillStyle_ = 1;
  long fillColor_ = 0, borderColor_ = 0;
};

// Line from (X1, Y1) to (X2, Y2) in the container, twips.
class Line : public Control {
 public:
  Line(Form* form, std::string name);
  std::string typeName() const override { return "Line"; }
  void setPoints(double x1, double y1, double x2, double y2);
  double X1() const { return x1_; }
  double Y1() const { return y1_; }
  double X2() const { return x2_; }
  double Y2() const { return y2_; }
  void setBorderColor(long c);
  long BorderColor() const { return borderColor_; }
  void setBorderWidth(int w);
  void syncView() override;

 private:
  double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  long borderColor_ = 0x808080;
  int borderWidth_ = 1;
};

}  // namespace vb
