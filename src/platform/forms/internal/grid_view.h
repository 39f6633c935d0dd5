#pragma once
// Layer internal: the Qt side of the data grid: its rows as a table model
// the view reads, and the painting of its cells.

#include <QAbstractTableModel>

#include <string>

class QStyledItemDelegate;

namespace vb {
class DataGrid;
}

namespace vb::detail {

// What the painting reads of a cell beyond its text and colours: a style
// set's picture drawn centred or right (the picture, its alignment), and in
// the cell being edited the caret (UTF-16 units into its text) and the
// selection (a QPoint from, to; none when empty).
inline constexpr int PictureRole = Qt::UserRole;
inline constexpr int PictureAlignmentRole = Qt::UserRole + 1;
inline constexpr int CaretRole = Qt::UserRole + 2;
inline constexpr int SelectionRole = Qt::UserRole + 3;

class GridModel : public QAbstractTableModel {
 public:
  explicit GridModel(DataGrid* g) : grid_(g) {}
  int rowCount(const QModelIndex& = QModelIndex()) const override;
  int columnCount(const QModelIndex& = QModelIndex()) const override;
  QVariant data(const QModelIndex& i, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled | Qt::ItemIsSelectable; }
  void reset() {
    beginResetModel();
    endResetModel();
  }
  void changedAll();

 private:
  std::string safeStyle(long row, int col) const;
  DataGrid* grid_;
};

// The cells' painter: a cell not being edited shows its text in one line,
// cut with an ellipsis; the cell being edited shows it as a line edit does.
QStyledItemDelegate* makeCellPainter(QObject* parent);

}  // namespace vb::detail
