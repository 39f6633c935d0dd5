// The cell being edited takes keys as a text box does: caret moves and
// selections, the clipboard keys, and the same right-click menu. A paste
// is typed as into a box (typed_paste.h): each character passes KeyPress,
// and the column's size cuts it.

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

#include <functional>
#include <memory>

#include "platform/forms/internal/datagrid_impl.h"
#include "platform/forms/internal/edit_keys.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/internal/typed_paste.h"
#include "platform/forms/internal/view.h"
#include "platform/forms/runtime.h"
#include "platform/vb/strings.h"

namespace vb {

namespace {

QTableView* tableOf(const DataGrid& grid) {
  return grid.view() && grid.view()->widget() ? grid.view()->widget()->findChild<QTableView*>() : nullptr;
}

class CellMenuFilter : public QObject {
 public:
  CellMenuFilter(std::function<void(QPoint)> show, QObject* parent) : QObject(parent), show_(std::move(show)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::ContextMenu) return false;
    show_(static_cast<QContextMenuEvent*>(e)->pos());
    return true;
  }

 private:
  std::function<void(QPoint)> show_;
};

// The keys a text box's menu entries stand for (key code, shift, KeyAscii),
// by the entry's text as the line edit words it.
struct MenuKey {
  const char* entry;
  int KeyCode, Shift, KeyAscii;
};
constexpr MenuKey MenuKeys[] = {
    {"Cu&t", 88, 2, 24}, {"&Copy", 67, 2, 3}, {"&Paste", 86, 2, 22}, {"Delete", 46, 0, 0}, {"Select All", 65, 2, 1},
};

// The entry's text without the shortcut shown after it.
bool isEntry(const QAction* a, const MenuKey& k) {
  return a->text().section(QLatin1Char('\t'), 0, 0) == QCoreApplication::translate("QLineEdit", k.entry);
}

bool isCtrl(int Shift) { return (Shift & 6) == 2; }

}  // namespace

bool DataGrid::editingCell() const { return impl_->editing; }
const std::string& DataGrid::editText() const { return impl_->edit.text; }
const detail::LineText& DataGrid::editedLine() const { return impl_->edit; }
detail::LineText& DataGrid::editedLine() { return impl_->edit; }

bool DataGrid::editKey(int KeyCode, int Shift, int KeyAscii) {
  // With Ctrl or Alt only the clipboard keys and Ctrl+A belong to the text;
  // Ctrl+Home and the other commands are the grid's.
  const bool textCommand = isCtrl(Shift) && (KeyAscii == 1 || KeyAscii == 3 || KeyAscii == 22 || KeyAscii == 24);
  if (detail::isCommandKey(Shift, KeyAscii) && !textCommand &&
      detail::clipboardKey(KeyCode, Shift) == detail::ClipboardKey::None)
    return false;
  detail::LineText& t = editedLine();
  t.maxLength = Columns(Col()).MaxLength();
  if (detail::isPasteKey(KeyCode, Shift, KeyAscii)) {
    detail::typePaste(*this, vb::Clipboard.GetText(), t);
    syncView();
    return true;
  }
  std::string insert;
  bool typed = false;
  switch (detail::lineKey(t, KeyCode, Shift, KeyAscii, insert, typed)) {
    case detail::LineKey::None: return false;
    case detail::LineKey::Done: break;
    case detail::LineKey::Replace: t.replaceSelection(insert); break;
  }
  syncView();
  return true;
}

bool DataGrid::cellClipboardKey(int KeyCode, int Shift, int KeyAscii) {
  const detail::ClipboardKey key = detail::clipboardKey(KeyCode, Shift);
  const bool copy = key == detail::ClipboardKey::Copy || (isCtrl(Shift) && KeyAscii == 3);
  const bool change = key == detail::ClipboardKey::Paste || key == detail::ClipboardKey::Cut ||
                      (isCtrl(Shift) && (KeyAscii == 22 || KeyAscii == 24));
  if ((!copy && !change) || !cellEditable() || Columns(Col()).Style() == ssStyleCheckBox) return false;
  // Shift+Delete on rows selected by their headers deletes them.
  if (key == detail::ClipboardKey::Cut && AllowDelete() && selBookmarks_.Count() > 0) return false;
  if (copy) {
    const std::string text = cellDisplay(Row(), Col());
    if (!text.empty()) vb::Clipboard.SetText(text);
    return true;
  }
  openCell();
  if (!editingCell()) return true;
  const std::string before = impl_->edit.text;
  impl_->edit.selectAll();
  editKey(KeyCode, Shift, KeyAscii);
  // A paste that brought nothing, a cut of an empty cell: the cell stays
  // as it was, not opened.
  if (impl_->edit.text == before) {
    impl_->editing = false;
    syncView();
  }
  return true;
}

void DataGrid::routeCellMenu() {
  QTableView* t = tableOf(*this);
  t->viewport()->installEventFilter(new CellMenuFilter([this](QPoint p) { cellMenu(p.x(), p.y()); }, t->viewport()));
}

void DataGrid::cellMenu(int x, int y) {
  QTableView* t = tableOf(*this);
  const QModelIndex at = t->indexAt(QPoint(x, y));
  // Only a cell that takes text has the menu. Elsewhere, in a list above
  // all, the right button changes nothing: no click, no tick.
  if (!at.isValid() || !cellEditableAt(at.row(), at.column()) || Columns(at.column()).Style() == ssStyleCheckBox) return;
  // The cell right-clicked becomes current, as by a click.
  bool offered = false;
  detail::userAction([&] {
    if (at.row() != Row() || at.column() != Col() || !hasFocus()) clickRow(at.row(), at.column());
    offered = Row() == at.row() && Col() == at.column() && hasFocus() && cellEditable() &&
              Columns(Col()).Style() != ssStyleCheckBox;
  }, true);
  if (!offered) return;
  // A text box's own menu, over the cell's text: a cell not being edited
  // counts as wholly selected.
  detail::LineText shown = editingCell() ? editedLine() : detail::LineText{cellDisplay(Row(), Col())};
  if (!editingCell()) shown.selectAll();
  QLineEdit probe;
  detail::showInWidget(&probe, shown);
  const std::unique_ptr<QMenu> menu(probe.createStandardContextMenu());
  for (QAction* a : menu->actions()) {
    QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
    if (isEntry(a, MenuKeys[2])) a->setEnabled(!vb::Clipboard.GetText().empty());
  }
  const QAction* chosen = menu->exec(t->viewport()->mapToGlobal(QPoint(x, y)));
  if (!chosen) return;
  for (const MenuKey& k : MenuKeys) {
    if (!isEntry(chosen, k)) continue;
    detail::userAction([this, k, &at] {
      if (Row() != at.row() || Col() != at.column() || !hasFocus()) return;
      if (!editingCell()) {
        // Copy, Paste and Cut as their keys do on a cell not being edited.
        if (cellClipboardKey(k.KeyCode, k.Shift, k.KeyAscii)) return;
        openCell();
        editedLine().selectAll();
      }
      if (editingCell()) editKey(k.KeyCode, k.Shift, k.KeyAscii);
    }, true);
  }
}

}  // namespace vb
