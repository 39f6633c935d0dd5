// Draws the shell's pictures: the splash picture, the program icon and the
// pointing-hand pointer. Usage: shellart OUTPUT_FOLDER
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QImage>

#include <cstdio>

namespace {

const QColor Copper(196, 92, 38);
const QColor Cream(253, 246, 232);
const QColor Ink(70, 42, 26);

// A cooking pot with a lid and steam, in a square of side `s` at (x, y).
void drawPot(QPainter& p, double x, double y, double s, const QColor& body, const QColor& line) {
  p.save();
  p.translate(x, y);
  p.scale(s / 100.0, s / 100.0);
  QPen pen(line, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  // Steam
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 3; ++i) {
    QPainterPath steam;
    const double sx = 34 + i * 16;
    steam.moveTo(sx, 30);
    steam.cubicTo(sx - 7, 22, sx + 7, 16, sx, 6);
    p.drawPath(steam);
  }
  // Lid
  p.setBrush(body);
  p.drawRoundedRect(QRectF(18, 36, 64, 10), 5, 5);
  p.drawEllipse(QRectF(44, 29, 12, 9));
  // Body and handles
  QPainterPath pot;
  pot.moveTo(20, 48);
  pot.lineTo(80, 48);
  pot.lineTo(76, 86);
  pot.quadTo(75, 92, 68, 92);
  pot.lineTo(32, 92);
  pot.quadTo(25, 92, 24, 86);
  pot.closeSubpath();
  p.drawPath(pot);
  p.drawRoundedRect(QRectF(6, 54, 14, 8), 4, 4);
  p.drawRoundedRect(QRectF(80, 54, 14, 8), 4, 4);
  // A band on the pot
  p.setPen(QPen(line, 3));
  p.drawLine(QPointF(23, 62), QPointF(77, 62));
  p.restore();
}

QImage splash() {
  QImage img(400, 200, QImage::Format_ARGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient bg(0, 0, 0, 200);
  bg.setColorAt(0, Cream);
  bg.setColorAt(1, QColor(244, 222, 190));
  p.fillRect(img.rect(), bg);
  // A band along the bottom edge.
  p.fillRect(QRectF(0, 186, 400, 14), Copper);
  drawPot(p, 20, 40, 120, Copper, Ink);
  QFont title("DejaVu Serif", 26, QFont::Bold);
  p.setFont(title);
  p.setPen(Ink);
  p.drawText(QRectF(160, 50, 230, 60), Qt::AlignLeft | Qt::AlignVCenter, "Cookvault");
  QFont sub("DejaVu Sans", 10);
  p.setFont(sub);
  p.setPen(QColor(120, 80, 50));
  p.drawText(QRectF(164, 110, 230, 30), Qt::AlignLeft | Qt::AlignVCenter, "Your recipes, kept and shared");
  return img;
}

QImage icon(int size) {
  QImage img(size, size, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = size;
  p.setPen(Qt::NoPen);
  p.setBrush(Copper);
  p.drawRoundedRect(QRectF(s * 0.03, s * 0.03, s * 0.94, s * 0.94), s * 0.2, s * 0.2);
  drawPot(p, s * 0.1, s * 0.08, s * 0.8, Cream, QColor(120, 50, 20));
  return img;
}

// A hand pointing up with the index finger; its tip is the hot spot (10, 1).
QImage pointer() {
  QImage img(32, 32, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath hand;
  hand.moveTo(8, 4);
  hand.quadTo(10, 0.5, 12, 4);         // index finger tip
  hand.lineTo(12, 13);
  hand.quadTo(14, 11, 16, 13);         // middle finger
  hand.quadTo(18, 11, 20, 14);         // ring finger
  hand.quadTo(22, 12.5, 24, 15.5);     // little finger
  hand.lineTo(24, 23);
  hand.quadTo(24, 29, 18, 30);
  hand.lineTo(12, 30);
  hand.quadTo(8, 29.5, 6, 25);
  hand.lineTo(2.5, 18);
  hand.quadTo(2, 15, 5, 16);
  hand.lineTo(8, 19);
  hand.closeSubpath();
  p.setPen(QPen(Qt::black, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::white);
  p.drawPath(hand);
  p.setPen(QPen(Qt::black, 1));
  p.drawLine(QPointF(16, 13.5), QPointF(16, 19));
  p.drawLine(QPointF(20, 14.5), QPointF(20, 19));
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: shellart OUTPUT_FOLDER\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  const QString out = QString::fromLocal8Bit(argv[1]) + "/";
  bool ok = splash().save(out + "splash.png") && icon(64).save(out + "cookvault.png") &&
            icon(256).save(out + "cookvault-256.png") && pointer().save(out + "cursor101.png");
  return ok ? 0 : 1;
}
