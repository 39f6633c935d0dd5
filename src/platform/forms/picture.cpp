/*
 * Loads pictures from image files or from numbered program resources and hands them out as Picture
 * values that share one decoded image. LoadPicture and LoadResPicture both end in
 * pictureFromImage, which wraps the image and its path; a Picture without data means no picture
 * and reports size 0. Resources come from the resource folder first, and the drawings painted here
 * serve only when no file there gives an image.
 */
#include "platform/forms/picture.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include "platform/forms/internal/view.h"
#include "platform/forms/picture_qt.h"
#include "platform/vb/error.h"

namespace vb {

double Picture::Width() const { return data_ ? detail::twips(data_->image.width()) : 0; }
double Picture::Height() const { return data_ ? detail::twips(data_->image.height()) : 0; }

// The result is a reference, so the empty path has to be a static that outlives the call.
const std::string& Picture::sourcePath() const {
  static const std::string none;
  return data_ ? data_->path : none;
}

namespace detail {
// Each call makes new data, and Picture compares by data pointer: two loads of one file are
// unequal, while copies of one Picture are equal.
Picture pictureFromImage(const QImage& image, const std::string& path) {
  auto d = std::make_shared<PictureData>();
  d->image = image;
  d->path = path;
  return Picture(std::move(d));
}
}  // namespace detail

Picture LoadPicture(const std::string& path) {
  if (path.empty()) return Picture();
  const QString p = detail::qs(path);
  QFileInfo info(p);
  if (!info.exists() || !info.isFile()) vb::raise(err::FileNotFound, "File not found");
  QImageReader reader(p);
  // The bytes decide the format, so a file with the wrong extension still loads.
  reader.setDecideFormatFromContent(true);
  QImage img = reader.read();
  if (img.isNull()) vb::raise(481, "Invalid picture");
  return detail::pictureFromImage(img, path);
}

namespace {
std::string& resourceFolder() {
  static std::string f;
  return f;
}

// Built-in stand-ins for the program's bitmaps when no file is given:
// 101 tick, 102 cross, 103 linked chain, 104 broken chain, cursor 101 hand.
// Each painter ends before its image is returned.
QImage blank(int size) {
  QImage img(size, size, QImage::Format_ARGB32);
  // A new QImage holds uninitialised pixels; without the fill they would show around the drawing.
  img.fill(Qt::transparent);
  return img;
}

QImage handCursor() {
  QImage img = blank(32);
  QPainter c(&img);
  c.setBrush(Qt::white);
  c.setPen(QPen(Qt::black, 1));
  c.drawPolygon(QPolygon({QPoint(8, 2), QPoint(12, 2), QPoint(12, 12), QPoint(22, 14), QPoint(22, 26),
                          QPoint(10, 26), QPoint(4, 16), QPoint(8, 14)}));
  c.end();
  return img;
}

void paintBitmap(QPainter& p, int id) {
  p.setRenderHint(QPainter::Antialiasing);
  switch (id) {
    case 101:
      p.setPen(QPen(QColor(0, 140, 0), 2.5));
      p.drawPolyline(QPolygon({QPoint(3, 8), QPoint(7, 12), QPoint(13, 3)}));
      break;
    case 102:
      p.setPen(QPen(QColor(200, 0, 0), 2.5));
      p.drawLine(4, 4, 12, 12);
      p.drawLine(12, 4, 4, 12);
      break;
    default:  // 103, 104
      p.setPen(QPen(id == 103 ? QColor(0, 90, 170) : QColor(160, 160, 160), 2));
      p.drawRoundedRect(1, 5, 8, 6, 3, 3);
      p.drawRoundedRect(7, 5, 8, 6, 3, 3);
      if (id == 104) {
        p.setPen(QPen(QColor(200, 0, 0), 2));
        p.drawLine(8, 1, 8, 15);
      }
      break;
  }
}

QImage builtIn(int id, int type) {
  // Ids are read per type: 101 is the hand for a cursor, but the tick for a bitmap or an icon.
  if (type == vbResCursor) return id == 101 ? handCursor() : QImage();
  // This range check leaves only 103 and 104 for the default case of paintBitmap.
  if (id < 101 || id > 104) return QImage();
  QImage img = blank(16);
  QPainter p(&img);
  paintBitmap(p, id);
  p.end();
  return img;
}
}  // namespace

void setResourceFolder(const std::string& folder) { resourceFolder() = folder; }

Picture LoadResPicture(int id, int type) {
  const char* kind = type == vbResCursor ? "cursor" : type == vbResIcon ? "icon" : "bitmap";
  if (!resourceFolder().empty()) {
    // The first file that decodes wins: bitmap 101 tries bitmap101.png, then bitmap101.bmp and so
    // on. One that exists but does not decode is passed over for the next extension, and at last
    // for the built-in drawing.
    for (const char* ext : {".png", ".bmp", ".ico", ".cur"}) {
      const QString p = detail::qs(resourceFolder()) + "/" + kind + QString::number(id) + ext;
      if (QFileInfo::exists(p)) {
        QImage img(p);
        if (!img.isNull()) return detail::pictureFromImage(img);
      }
    }
  }
  QImage img = builtIn(id, type);
  if (img.isNull()) vb::raise(326, "Resource with identifier '" + std::to_string(id) + "' not found");
  return detail::pictureFromImage(img);
}

}  // namespace vb
