// Draws the pictures of the sample recipes: mkphotos OUT_FOLDER.

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 360;

// Covers the whole canvas and so has to be drawn first; it also gives the new image's
// uninitialised pixels their first colour.
void table(QPainter& p, QColor cloth) {
  QLinearGradient g(0, 0, 0, kHeight);
  g.setColorAt(0, cloth.lighter(120));
  g.setColorAt(1, cloth.darker(130));
  p.fillRect(0, 0, kWidth, kHeight, g);
}

// Draws the rim, then the inner well at 72% of its radii: 190 by 80 gives 136.8 by 57.6. Its pen
// and brush stay set on p, so callers choose their own afterwards.
void plate(QPainter& p, QPointF centre, double rx, double ry) {
  p.setPen(QPen(QColor(200, 200, 205), 2));
  p.setBrush(QColor(250, 250, 248));
  p.drawEllipse(centre, rx, ry);
  p.setBrush(QColor(240, 240, 236));
  p.drawEllipse(centre, rx * 0.72, ry * 0.72);
}

QImage pancakes() {
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  table(p, QColor(70, 110, 160));
  plate(p, {240, 250}, 190, 80);
  // A stack of golden pancakes, bottom first.
  for (int i = 0; i < 6; ++i) {
    // Each pancake sits 18 pixels above the last and covers part of it: y is 250 for the first and
    // 160 for the sixth.
    double y = 250 - i * 18;
    QRadialGradient g(QPointF(240, y - 5), 150);
    g.setColorAt(0, QColor(236, 180, 90));
    g.setColorAt(1, QColor(180, 110, 40));
    p.setPen(QPen(QColor(140, 85, 30), 2));
    p.setBrush(g);
    p.drawEllipse(QPointF(240, y), 130, 45);
  }
  // Butter and syrup on top.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(150, 80, 20, 200));
  QPainterPath syrup;
  // The centre at y 158 puts the syrup on the top pancake, whose centre is at 160. Moving the
  // stack means moving this and the butter too.
  syrup.addEllipse(QPointF(235, 158), 85, 26);
  p.drawPath(syrup);
  p.setBrush(QColor(255, 236, 150));
  p.drawRoundedRect(QRectF(215, 140, 40, 22), 5, 5);
  return img;
}

QImage tomatoSalad() {
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  table(p, QColor(200, 190, 160));
  plate(p, {240, 185}, 210, 150);
  QRandomGenerator fixed(21);  // the same picture every build
  for (int i = 0; i < 9; ++i) {
    // Nine slices 40 degrees apart close the ring. The first lies at (360, 185); the unequal radii
    // 120 and 85 flatten the ring to suit the oval plate.
    double a = i * 40.0 * 3.14159 / 180.0;
    QPointF c(240 + 120 * std::cos(a), 185 + 85 * std::sin(a));
    p.setPen(QPen(QColor(150, 20, 20), 2));
    p.setBrush(QColor(215, 40, 35));
    p.drawEllipse(c, 42, 38);
    p.setBrush(QColor(245, 120, 100));
    p.setPen(Qt::NoPen);
    // Steps of 2.1 radians are about a third of a turn, which spreads the three spots evenly
    // around the slice.
    for (int s = 0; s < 3; ++s) p.drawEllipse(c + QPointF(std::cos(s * 2.1) * 18, std::sin(s * 2.1) * 16), 9, 7);
  }
  for (int i = 0; i < 8; ++i) {
    // bounded(n) gives 0 to n - 1, so x stays within 160 to 319 and y within 120 to 249, around
    // the middle of the plate.
    QPointF c(160 + fixed.bounded(160), 120 + fixed.bounded(130));
    p.save();
    // Moving the origin to c before rotating turns the leaf about its own centre; restore() keeps
    // the transforms from adding up over the leaves.
    p.translate(c);
    p.rotate(fixed.bounded(180));
    p.setBrush(QColor(40, 130, 50));
    p.setPen(QPen(QColor(20, 90, 30), 1));
    p.drawEllipse(QPointF(0, 0), 22, 10);
    p.restore();
  }
  return img;
}

QImage crepes() {
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  table(p, QColor(170, 60, 60));
  plate(p, {240, 190}, 200, 140);
  // Crêpes folded in quarters: fans of thin golden triangles.
  for (int i = 0; i < 3; ++i) {
    p.save();
    p.translate(240, 200);
    // Gives -60, 0 and 60 degrees, a fan about the shared tip at (240, 200).
    p.rotate(-60 + i * 60);
    QPainterPath fold;
    fold.moveTo(0, 0);
    // Angles run counter-clockwise from three o'clock, so 60 plus a sweep of 60 makes a wedge
    // pointing straight up. arcTo first joins the tip to the start of the arc, and closeSubpath
    // draws the other edge.
    fold.arcTo(QRectF(-150, -150, 300, 300), 60, 60);
    fold.closeSubpath();
    // Runs from the tip to the outer edge in the rotated coordinates, so the shading turns with
    // each fold.
    QLinearGradient g(0, 0, 0, -150);
    g.setColorAt(0, QColor(225, 170, 90));
    g.setColorAt(1, QColor(245, 210, 140));
    p.setPen(QPen(QColor(170, 110, 50), 2));
    p.setBrush(g);
    p.drawPath(fold);
    p.restore();
  }
  // Sugar dust.
  QRandomGenerator fixed(7);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 190));
  for (int i = 0; i < 160; ++i) p.drawEllipse(QPointF(120 + fixed.bounded(240), 60 + fixed.bounded(150)), 1.6, 1.6);
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkphotos OUT_FOLDER\n");
    return 2;
  }
  // The result is not checked here; a folder that could not be made shows up as a failed save
  // below.
  QDir().mkpath(QString::fromLocal8Bit(argv[1]));
  const QString folder = QString::fromLocal8Bit(argv[1]) + "/";
  struct Picture {
    const char* name;
    QImage (*draw)();
  };
  for (const Picture& pic : {Picture{"pancakes.png", pancakes}, Picture{"tomato_salad.png", tomatoSalad},
                             Picture{"crepes.png", crepes}}) {
    // The first failure ends the run, and pictures saved before it stay in the folder.
    if (!pic.draw().save(folder + pic.name, "PNG")) {
      std::fprintf(stderr, "mkphotos: cannot write %s\n", pic.name);
      return 1;
    }
  }
  return 0;
}
