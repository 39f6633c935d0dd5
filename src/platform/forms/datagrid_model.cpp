// The grid's rows as the table view reads them: texts, ticks, colours,
// pictures, and the caret and selection of the cell being edited.

#include <QBrush>
#include <QImage>
#include <QPoint>

#include <algorithm>
#include <utility>

#include "platform/forms/datagrid.h"
#include "platform/forms/internal/edit_keys.h"
#include "platform/forms/internal/grid_view.h"
#include "platform/forms/internal/view.h"
#include "platform/forms/picture_qt.h"
#include "platform/vb/strings.h"

namespace vb::detail {

namespace {
// Characters of `t` to its UTF-16 units, as the painter counts them.
int unitsOf(const std::string& t, long chars) { return units(vb::toUtf32(t), chars); }
}  // namespace

int GridModel::rowCount(const QModelIndex&) const {
  return static_cast<int>(grid_->Rows() + (grid_->AllowAddNew() ? 1 : 0));
}

int GridModel::columnCount(const QModelIndex&) const { return grid_->columnCount(); }

QVariant GridModel::data(const QModelIndex& i, int role) const {
  const long row = i.row();
  const int col = i.column();
  GridColumn& c = grid_->Columns(col);
  const bool edited = grid_->editingCell() && row == grid_->Row() && col == grid_->Col();
  auto text = [&]() -> std::string {
    if (edited) return grid_->editText();
    // Painting loads rows scrolled into view; a failing RowLoaded shows
    // the row as read, never breaks the paint.
    try {
      return grid_->cellDisplay(row, col);
    } catch (...) {
      return std::string();
    }
  };
  switch (role) {
    case Qt::DisplayRole:
      if (c.Style() == ssStyleCheckBox) return QVariant();
      return qs(text());
    case Qt::CheckStateRole:
      if (c.Style() != ssStyleCheckBox || row >= grid_->Rows()) return QVariant();
      return text() == "0" || text().empty() ? Qt::Unchecked : Qt::Checked;
    case Qt::TextAlignmentRole:
      return static_cast<int>((c.Alignment() == ssCaptionAlignmentRight    ? Qt::AlignRight
                               : c.Alignment() == ssCaptionAlignmentCenter ? Qt::AlignHCenter
                                                                           : Qt::AlignLeft) |
                              Qt::AlignVCenter);
    case Qt::BackgroundRole: {
      const std::string style = safeStyle(row, col);
      if (StyleSet* s = style.empty() ? nullptr : grid_->findStyleSet(style); s && s->BackColor >= 0)
        return QBrush(toQColor(s->BackColor));
      if (c.BackColor() >= 0) return QBrush(toQColor(c.BackColor()));
      return QVariant();
    }
    case Qt::ForegroundRole:
      if (c.ForeColor() >= 0) return QBrush(toQColor(c.ForeColor()));
      return QVariant();
    case CaretRole:
    case SelectionRole: {
      if (!edited) return QVariant();
      const LineText& t = std::as_const(*grid_).editedLine();
      if (role == CaretRole) return unitsOf(t.text, t.caretAtStart ? t.selStart : t.selStart + t.selLength);
      if (t.selLength <= 0) return QVariant();
      return QPoint(unitsOf(t.text, t.selStart), unitsOf(t.text, t.selStart + t.selLength));
    }
    case Qt::DecorationRole:
    case PictureRole:
    case PictureAlignmentRole: {
      // A style set's picture: left of the text (as an icon), or drawn
      // centred / right by the painter.
      const std::string style = safeStyle(row, col);
      StyleSet* s = style.empty() ? nullptr : grid_->findStyleSet(style);
      if (!s || s->Picture.isNone()) return QVariant();
      const bool left = s->AlignmentPicture == 0;
      if (role == Qt::DecorationRole) return left ? QVariant(imageOf(s->Picture)) : QVariant();
      if (left) return QVariant();
      return role == PictureRole ? QVariant(imageOf(s->Picture)) : QVariant(s->AlignmentPicture);
    }
    default: return QVariant();
  }
}

QVariant GridModel::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole) return QVariant();
  if (o == Qt::Horizontal) return section < grid_->columnCount() ? qs(grid_->Columns(section).Caption()) : QVariant();
  // The current row's selector: a pencil while one of its cells is being edited.
  if (section == grid_->Row()) return grid_->editingCell() ? QStringLiteral("\u270E") : QStringLiteral("\u25B6");
  return section >= grid_->Rows() ? QStringLiteral("*") : QString();
}

void GridModel::changedAll() {
  if (rowCount() && columnCount()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  emit headerDataChanged(Qt::Vertical, 0, std::max(0, rowCount() - 1));
}

std::string GridModel::safeStyle(long row, int col) const {
  try {
    return grid_->cellStyle(row, col);
  } catch (...) {
    return std::string();
  }
}

}  // namespace vb::detail
