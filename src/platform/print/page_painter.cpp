/*
 * Draws the page model in twips on whatever painter it is given; the caller's scale turns twips
 * into device units. pageImage is one such caller, with an image as the surface.
 */
#include "platform/print/page_painter.h"

#include <QPen>

#include "platform/forms/picture_qt.h"
#include "platform/print/qt_fonts.h"

namespace prn::detail {

namespace {
// The documents set pen widths made for coarse printer pens (60 to 140
// twips); drawn at full width such rules would cover the text beside them.
constexpr double RuleWeight = 0.25;
}  // namespace

// Pictures go first, then rules, then text, so that text stays readable over both. Pen, font and
// render hints are left changed for the caller.
void paintPage(QPainter& painter, const Page& page) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  for (const PictureItem& p : page.pictures) {
    const QImage image = vb::detail::imageOf(p.picture);
    if (!image.isNull()) painter.drawImage(QRectF(p.x, p.y, p.width, p.height), image);
  }
  for (const LineItem& l : page.lines) {
    QPen pen(Qt::black);
    // A 60 twip pen is drawn 15 wide. The floor of 1 matters because Qt draws a pen of width 0 as
    // one device pixel at any scale.
    pen.setWidthF(qMax(1.0, l.width * RuleWeight));
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
  }
  painter.setPen(Qt::black);
  for (const TextItem& t : page.texts) {
    painter.setFont(qtFont(t.font));
    const int align = t.align == Align::Right ? Qt::AlignRight : t.align == Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
    // TextDontClip lets text larger than its box run over the edge instead of being cut off.
    painter.drawText(QRectF(t.x, t.y, t.width, t.height), align | Qt::AlignTop | Qt::TextDontClip,
                     QString::fromStdString(t.text));
  }
}

QImage pageImage(const Document& doc, int index, double dpi) {
  const double scale = dpi / 1440.0;
  // A4 at 96 dpi gives 794 by 1123 pixels. At least one pixel each way is kept, as a painter
  // cannot begin on an empty image.
  QImage image(qMax(1, qRound(doc.pageWidth * scale)), qMax(1, qRound(doc.pageHeight * scale)), QImage::Format_RGB32);
  image.fill(Qt::white);
  if (index < 0 || index >= static_cast<int>(doc.pages.size())) return image;
  QPainter painter(&image);
  painter.scale(scale, scale);
  paintPage(painter, doc.pages[static_cast<std::size_t>(index)]);
  return image;
}

}  // namespace prn::detail
