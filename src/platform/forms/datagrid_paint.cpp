// The grid's cells as drawn. A cell not being edited shows its text on one
// line, cut with an ellipsis, and the current one a frame in the highlight
// colour. The cell being edited looks like a line edit: the window's base
// behind it, a frame in the text colour, its text scrolled to keep the
// caret in sight, the selection highlighted and the caret drawn. So the
// user sees whether a key would replace the cell or edit its text.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include <algorithm>

#include "platform/forms/internal/grid_view.h"

namespace vb::detail {

namespace {

class CellPainter : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& i) const override {
    const QVariant caret = i.data(CaretRole);
    if (caret.isValid()) {
      paintEdited(p, opt, i, caret.toInt(), i.data(SelectionRole));
      return;
    }
    QStyledItemDelegate::paint(p, opt, i);
    const QVariant pic = i.data(PictureRole);
    if (pic.isValid()) {
      const QImage img = pic.value<QImage>();
      const QRect r = opt.rect;
      const int x = i.data(PictureAlignmentRole).toInt() == 1 ? r.right() - img.width() - 2 : r.center().x() - img.width() / 2;
      p->drawImage(QPoint(x, r.center().y() - img.height() / 2), img);
    }
    if (opt.state & QStyle::State_HasFocus) {
      p->save();
      p->setPen(QPen(opt.palette.color(QPalette::Highlight), 2));
      p->drawRect(opt.rect.adjusted(1, 1, -1, -1));
      p->restore();
    }
  }

 private:
  void paintEdited(QPainter* p, QStyleOptionViewItem o, const QModelIndex& i, int caret, const QVariant& selection) const {
    initStyleOption(&o, i);
    const QWidget* w = o.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
    const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &o, w).adjusted(margin, 1, -margin, -1);
    QTextLayout layout(o.text, o.font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    const int caretX = static_cast<int>(line.cursorToX(caret));
    const int left = room.left() - scrollFor(i, caretX, static_cast<int>(line.naturalTextWidth()) + 1, room.width(),
                                             o.displayAlignment);
    const QPointF at(left, room.top() + (room.height() - line.height()) / 2);

    p->save();
    p->fillRect(o.rect, o.palette.base());
    p->setClipRect(room);
    p->setPen(o.palette.color(QPalette::Text));
    QList<QTextLayout::FormatRange> selected;
    if (selection.isValid()) {
      const QPoint range = selection.toPoint();
      QTextLayout::FormatRange r;
      r.start = range.x();
      r.length = range.y() - range.x();
      r.format.setBackground(o.palette.brush(QPalette::Highlight));
      r.format.setForeground(o.palette.brush(QPalette::HighlightedText));
      selected.append(r);
    }
    layout.draw(p, at, selected);
    p->fillRect(QRectF(at.x() + caretX, at.y(), 1, line.height()), o.palette.text());
    p->setClipping(false);
    p->setPen(QPen(o.palette.color(QPalette::Text), 1));
    p->drawRect(o.rect.adjusted(0, 0, -1, -1));
    p->restore();
  }

  // How far the edited text is scrolled left: none when it fits (it keeps
  // its column's alignment), else as a line edit scrolls, only as far as
  // keeps the caret in sight and no room to the right of the text.
  int scrollFor(const QModelIndex& i, int caretX, int textWidth, int width, Qt::Alignment alignment) const {
    if (scrolledCell_ != i) scrolledCell_ = i, scroll_ = 0;
    if (textWidth <= width) {
      scroll_ = 0;
      if (alignment & Qt::AlignRight) return textWidth - width;
      if (alignment & Qt::AlignHCenter) return (textWidth - width) / 2;
      return 0;
    }
    if (caretX - scroll_ >= width) scroll_ = caretX - width + 1;
    else if (caretX < scroll_) scroll_ = caretX;
    else if (textWidth - scroll_ < width) scroll_ = textWidth - width;
    return scroll_;
  }

  mutable QPersistentModelIndex scrolledCell_;
  mutable int scroll_ = 0;
};

}  // namespace

QStyledItemDelegate* makeCellPainter(QObject* parent) { return new CellPainter(parent); }

}  // namespace vb::detail
