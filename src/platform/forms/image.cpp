/*
 * Keeps the settings of the picture, shape and line controls in fields and shows them through a Qt
 * widget. The setters store a value and call syncView, which copies the fields to the widget and
 * asks for a repaint. The constructors hand the widget to a View first, since syncView finds it
 * only through view().
 */
#include "platform/forms/image.h"

#include "platform/forms/form.h"
#include "platform/forms/internal/paint_widgets.h"
#include "platform/forms/internal/view.h"
#include "platform/forms/picture_qt.h"

namespace vb {

// ---- Image -------------------------------------------------------------------------

Image::Image(Form* form, std::string name) : Control(form, std::move(name)) {
  auto* w = new detail::PictureWidget();
  setView(std::make_unique<detail::View>(w));
  detail::routeInput(this, w, detail::InputFilter::Mouse::Click);
}

void Image::setPicture(const vb::Picture& p) {
  picture_ = p;
  // The picture sizes the control only while stretch is off; an empty picture leaves the size as
  // it was.
  if (!stretch_ && !p.isNone()) setMeasuredSize(p.Width(), p.Height());
  syncView();
}

void Image::setStretch(bool v) {
  stretch_ = v;
  syncView();
}

void Image::setBorderStyle(int v) {
  borderStyle_ = v;
  syncView();
}

void Image::syncView() {
  auto* w = dynamic_cast<detail::PictureWidget*>(view() ? view()->widget() : nullptr);
  // Without a picture widget in the view the values just stay in the fields.
  if (!w) return;
  w->image = detail::imageOf(picture_);
  w->stretch = stretch_;
  w->setFrameStyle(borderStyle_ ? QFrame::Box : QFrame::NoFrame);
  w->update();
}

// ---- Shape -------------------------------------------------------------------------

Shape::Shape(Form* form, std::string name) : Control(form, std::move(name)) {
  auto* w = new detail::ShapeWidget();
  w->setAttribute(Qt::WA_TransparentForMouseEvents);
  setView(std::make_unique<detail::View>(w));
  syncView();
}

void Shape::setShape(int s) { shape_ = s, syncView(); }
void Shape::setFillStyle(int v) { fillStyle_ = v, syncView(); }
void Shape::setFillColor(long c) { fillColor_ = c, syncView(); }
void Shape::setBorderColor(long c) { borderColor_ = c, syncView(); }

void Shape::syncView() {
  auto* w = dynamic_cast<detail::ShapeWidget*>(view() ? view()->widget() : nullptr);
  if (!w) return;
  w->shape = shape_;
  // Style 0 alone fills the inside; any other value, such as the initial 1, leaves it unpainted.
  w->filled = fillStyle_ == 0;
  w->fill = detail::toQColor(fillColor_);
  w->border = detail::toQColor(borderColor_);
  w->update();
}

// ---- Line --------------------------------------------------------------------------

Line::Line(Form* form, std::string name) : Control(form, std::move(name)) {
  auto* w = new detail::ShapeWidget();
  w->line = true;
  w->setAttribute(Qt::WA_TransparentForMouseEvents);
  setView(std::make_unique<detail::View>(w));
  setPoints(0, 0, 0, 0);
}

void Line::setPoints(double x1, double y1, double x2, double y2) {
  x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
  // The box starts at the smaller x and y, whichever way the line runs. The extra 15 twips are one
  // pixel, so a level or upright line still has a box to be drawn in.
  Move(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 15, std::abs(y2 - y1) + 15);
  syncView();
}

void Line::setBorderColor(long c) { borderColor_ = c, syncView(); }
void Line::setBorderWidth(int w) { borderWidth_ = w, syncView(); }

void Line::syncView() {
  auto* w = dynamic_cast<detail::ShapeWidget*>(view() ? view()->widget() : nullptr);
  if (!w) return;
  // The widget wants pixels from the box's corner, at 15 twips each: (300, 0) to (0, 150) becomes
  // (20, 0) to (0, 10).
  const double l = std::min(x1_, x2_), t = std::min(y1_, y2_);
  w->from = QPointF((x1_ - l) / 15.0, (y1_ - t) / 15.0);
  w->to = QPointF((x2_ - l) / 15.0, (y2_ - t) / 15.0);
  w->border = detail::toQColor(borderColor_);
  w->width = borderWidth_;
  w->update();
}

}  // namespace vb
