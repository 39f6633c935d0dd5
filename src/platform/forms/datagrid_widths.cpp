// Columns that show their texts whole: a column of amounts is never cut to
// "112.…"; the room it needs comes from another column of the grid, which
// keeps enough to name its row. Past that the grid scrolls sideways.

#include <QFontMetricsF>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <cmath>

#include "platform/forms/datagrid.h"
#include "platform/forms/internal/view.h"

namespace vb {

namespace {

QTableView* tableOf(const DataGrid& grid) {
  return grid.view() && grid.view()->widget() ? grid.view()->widget()->findChild<QTableView*>() : nullptr;
}

}  // namespace

void DataGrid::keepTextWhole(int col, int donor) {
  auto same = [col](const WholeText& w) { return w.col == col; };
  wholeTexts_.erase(std::remove_if(wholeTexts_.begin(), wholeTexts_.end(), same), wholeTexts_.end());
  wholeTexts_.push_back({col, donor});
  syncView();
}

// As the cell paints it: the text between the style's margins, which cut
// it short of the cell's right edge, and the grid line.
double DataGrid::cellTextWidth(const std::string& text) const {
  const QTableView* table = tableOf(*this);
  if (!table) return 0;
  const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
  const double advance = QFontMetricsF(table->font()).horizontalAdvance(detail::qs(text));
  const int grid = table->showGrid() ? 1 : 0;
  return detail::twips(static_cast<int>(std::ceil(advance)) + 2 * margin + grid);
}

// Ten characters of the grid's font, or the column's caption when wider:
// room for a short name, and the header still says what the column holds.
double DataGrid::leastWidth(int col) {
  const QTableView* table = tableOf(*this);
  if (!table || col < 0 || col >= columnCount()) return 0;
  const double tenChars = cellTextWidth("") + detail::twips(static_cast<int>(std::ceil(10 * QFontMetricsF(table->font()).averageCharWidth())));
  return std::max(tenChars, captionWidth(col));
}

double DataGrid::shownWidth(int col) {
  const std::vector<double> widths = shownWidths();
  return col >= 0 && col < static_cast<int>(widths.size()) ? widths[static_cast<std::size_t>(col)] : 0;
}

std::vector<double> DataGrid::shownWidths() {
  std::vector<double> widths;
  for (const auto& c : columns_) widths.push_back(c->Width());
  // Reading a row raises RowLoaded, whose handler may set a width again.
  if (wholeTexts_.empty() || measuring_) return widths;
  measuring_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{measuring_};
  auto shown = [&](int c) { return c >= 0 && c < columnCount() && Columns(c).Visible(); };
  for (const WholeText& w : wholeTexts_) {
    if (!shown(w.col) || Columns(w.col).Style() == ssStyleCheckBox) continue;
    double widest = 0;
    const long last = Rows() + (AllowAddNew() ? 1 : 0);
    for (long row = 0; row < last; ++row) {
      // A row that cannot be read shows empty, as when it is painted.
      try {
        widest = std::max(widest, cellTextWidth(cellDisplay(row, w.col)));
      } catch (...) {
      }
    }
    if (editingCell() && Col() == w.col) widest = std::max(widest, cellTextWidth(editText()));
    double& width = widths[static_cast<std::size_t>(w.col)];
    const double lack = widest - width;
    if (lack <= 0) continue;
    width = widest;
    if (w.donor != w.col && shown(w.donor)) {
      // A donor set narrower than its least width gives nothing.
      double& room = widths[static_cast<std::size_t>(w.donor)];
      room = std::max(std::min(room, leastWidth(w.donor)), room - lack);
    }
  }
  return widths;
}

}  // namespace vb
