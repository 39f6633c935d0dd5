#pragma once
// Where a label's text is drawn: the label rendered as it is and with room
// below it, so that a line the label's height cuts off shows.

#include <QImage>
#include <QLabel>
#include <QWidget>

namespace testing_support {

struct LabelInk {
  // Rows of text drawn below the label's contents when it is given room.
  int rowsBelow = 0;
  // Rows of the label's contents, from their top, down to the last line.
  int textRows = 0;
  // The label's rows for its text: its contents rect's height.
  int contentRows = 0;
};

inline LabelInk labelInk(QWidget* widget) {
  auto* label = qobject_cast<QLabel*>(widget);
  LabelInk ink;
  if (!label) return ink;
  const QRect kept = label->geometry();
  const QRect contents = label->contentsRect();
  ink.contentRows = contents.height();
  label->resize(kept.width(), kept.height() + 4 * label->fontMetrics().lineSpacing());
  const QImage image = label->grab().toImage();
  const QRect room = label->contentsRect();
  label->setGeometry(kept);
  const QRgb paper = image.pixel(room.right(), room.bottom());
  for (int y = room.top(); y <= room.bottom(); ++y) {
    bool inked = false;
    for (int x = room.left(); x <= room.right() && !inked; ++x) inked = image.pixel(x, y) != paper;
    if (!inked) continue;
    ink.textRows = y - room.top() + 1;
    if (y >= contents.bottom() + 1) ++ink.rowsBelow;
  }
  return ink;
}

}  // namespace testing_support
