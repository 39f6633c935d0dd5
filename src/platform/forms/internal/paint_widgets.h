/*
 * Paints a framed picture, or a shape or line, from public fields that the owner sets before
 * calling update().
 */
#pragma once
// Layer internal: small widgets that paint a picture, a shape or a line.

#include <QFrame>
#include <QImage>
#include <QPainter>

namespace vb::detail {

class PictureWidget : public QFrame {
 public:
  QImage image;
  bool stretch = false;

 protected:
  void paintEvent(QPaintEvent* e) override {
    QFrame::paintEvent(e);
    // Without an image only the frame is painted.
    if (image.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect r = contentsRect();
    if (stretch) p.drawImage(r, image);
    else p.drawImage(r.topLeft(), image);
  }
};

class ShapeWidget : public QWidget {
 public:
  int shape = 0;  // 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle
  bool filled = false;
  QColor fill, border;
  bool line = false;
  QPointF from, to;
  int width = 1;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // Only the curved kinds are smoothed; straight edges and lines stay crisp.
    p.setRenderHint(QPainter::Antialiasing, shape >= 2);
    p.setPen(QPen(border, width));
    if (line) {
      p.drawLine(from, to);
      return;
    }
    p.setBrush(filled ? QBrush(fill) : Qt::NoBrush);
    // One pixel less keeps a border of width 1 inside the widget at the right and bottom.
    QRectF r = QRectF(rect()).adjusted(0, 0, -1, -1);
    if (shape == 1 || shape == 3) {
      const double s = std::min(r.width(), r.height());
      // Squares and circles are centred on the shorter side: a 100 by 60 widget gives side 59,
      // starting at x 20.
      r = QRectF(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
    }
    if (shape == 2 || shape == 3) p.drawEllipse(r);
    else if (shape == 4) p.drawRoundedRect(r, 6, 6);
    else p.drawRect(r);
  }
};

}  // namespace vb::detail
