/*
 * Pops up a list just below a given rectangle and passes the picked row to a callback. Enter and a
 * click released on an item both go through choose(), which closes the popup before calling back;
 * Escape only closes it. The popup is deleted once closed, so the returned pointer is good only
 * while it is open.
 */
#include "platform/forms/internal/drop_list.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QTimer>

namespace vb::detail {

namespace {
class DropList : public QListWidget {
 public:
  explicit DropList(QWidget* owner) : QListWidget(owner) {
    setWindowFlags(Qt::Popup);
    setAttribute(Qt::WA_DeleteOnClose);
  }
  std::function<void(int)> chosen;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Escape) {
      close();
      return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      choose(currentRow());
      return;
    }
    QListWidget::keyPressEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    QListWidgetItem* item = itemAt(e->position().toPoint());
    if (item) choose(row(item));
    else QListWidget::mouseReleaseEvent(e);
  }

 private:
  // The callback is copied out first, since close() sets off this object's deletion. Enter on an
  // empty list arrives here as -1 and only closes.
  void choose(int index) {
    auto done = chosen;
    close();
    if (index >= 0 && done) done(index);
  }
};
}  // namespace

QWidget* showDropList(QWidget* owner, const QRect& cell, const QStringList& entries, int current,
                      std::function<void(int)> chosen) {
  auto* list = new DropList(owner);
  list->chosen = std::move(chosen);
  list->addItems(entries);
  list->setCurrentRow(current >= 0 ? current : 0);
  // 20 entries give a window 8 rows high, 3 entries one of 3.
  const int rows = std::clamp(static_cast<int>(entries.size()), 1, 8);
  const int height = rows * list->sizeHintForRow(0) + 2 * list->frameWidth();
  // A popup is a top-level window, so the cell must be given in screen coordinates.
  list->setGeometry(cell.left(), cell.bottom() + 1, std::max(cell.width(), list->sizeHintForColumn(0) + 24), height);
  list->show();
  list->setFocus(Qt::PopupFocusReason);
  return list;
}

}  // namespace vb::detail
