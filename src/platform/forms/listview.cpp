/*
 * Keeps a list's columns and items as objects of its own and rebuilds the rows of a QTreeWidget
 * from them after a change. Changes that can affect the order go through itemChanged(), which
 * sorts before it redraws; the others call syncView() directly. Row n of the widget is items_[n],
 * and the mouse hook relies on this to turn a press into an item, then into clickItem() or
 * dblClickItem().
 */
#include "platform/forms/listview.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidget>

#include <algorithm>

#include "platform/forms/form.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/internal/view.h"
#include "platform/vb/error.h"

namespace vb {

void ColumnHeader::setText(const std::string& t) { text_ = t, owner_->syncView(); }
void ColumnHeader::setWidth(double w) { width_ = w, owner_->syncView(); }
void ColumnHeader::setAlignment(int a) { alignment_ = a, owner_->syncView(); }

void ListItem::setText(const std::string& t) { text_ = t, owner_->itemChanged(); }

std::string ListItem::SubItems(int n) const {
  if (n < 1) vb::raise(380, "Invalid property value");
  return n <= static_cast<int>(sub_.size()) ? sub_[static_cast<std::size_t>(n - 1)] : std::string();
}

void ListItem::setSubItems(int n, const std::string& t) {
  if (n < 1) vb::raise(380, "Invalid property value");
  // Grows to the highest n set: SubItems 3 on a new item leaves 1 and 2 empty. Texts beyond the
  // last column are kept but not drawn.
  if (static_cast<int>(sub_.size()) < n) sub_.resize(static_cast<std::size_t>(n));
  sub_[static_cast<std::size_t>(n - 1)] = t;
  owner_->itemChanged();
}

// Searched for on each call, so it stays right after sorting and removals.
int ListItem::Index() const { return owner_->indexOf(this); }

ListView::ListView(Form* form, std::string name) : Control(form, std::move(name)) {
  auto* t = new QTreeWidget();
  t->setRootIsDecorated(false);
  t->setUniformRowHeights(true);
  t->setAllColumnsShowFocus(true);
  t->header()->setStretchLastSection(false);
  t->header()->setSectionsClickable(false);
  // Qualified because ListView::setView(int) hides the base method.
  Control::setView(std::make_unique<detail::View>(t));
  detail::routeInput(this, t, detail::InputFilter::Mouse::FocusThenPass);
  // The viewport now has two filters, and Qt runs the one installed last first. When the hook
  // consumes a left press, the FocusThenPass filter does not see it, which is why clickItem()
  // moves the focus itself.
  auto* f = detail::routeInput(this, t->viewport(), detail::InputFilter::Mouse::Pass);
  f->mouseHook = [this, t](QObject*, QEvent* e) {
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick) return false;
    QTreeWidgetItem* item = t->itemAt(static_cast<QMouseEvent*>(e)->position().toPoint());
    // Below the last row there is no item; the null pointer makes indexOf() give 0, and the press
    // is consumed without a Click.
    const ListItem* under = item ? items_[static_cast<std::size_t>(t->indexOfTopLevelItem(item))].get() : nullptr;
    if (e->type() == QEvent::MouseButtonPress) firstPress_.pressed(under);
    const int i = indexOf(e->type() == QEvent::MouseButtonDblClick ? firstPress_.forDoubleClick(under) : under);
    if (i < 1) return true;
    if (e->type() == QEvent::MouseButtonDblClick) detail::userAction([this, i] { dblClickItem(i); }, true);
    else detail::userAction([this, i] { clickItem(i); }, true);
    return true;
  };
  setBackColor(vbWindowBackground);
}

ListView::~ListView() = default;

ColumnHeader& ListView::addColumnHeader(const std::string& text, double width, int alignment) {
  columns_.push_back(std::make_unique<ColumnHeader>(this, columnCount() + 1));
  ColumnHeader& c = *columns_.back();
  c.text_ = text, c.width_ = width, c.alignment_ = alignment;
  syncView();
  return c;
}

ColumnHeader& ListView::ColumnHeaders(int index) {
  if (index < 1 || index > columnCount()) vb::raise(35600, "Index out of bounds");
  return *columns_[static_cast<std::size_t>(index - 1)];
}

ListItem& ListView::addItem(const std::string& text, const std::string& key) {
  items_.push_back(std::make_unique<ListItem>(this, text, key));
  // Taken before the sort, after which back() may be another item. Sorting moves the pointers, not
  // the items, so the reference holds.
  ListItem& it = *items_.back();
  itemChanged();
  return it;
}

ListItem& ListView::ListItems(int index) {
  if (index < 1 || index > itemCount()) vb::raise(35600, "Index out of bounds");
  return *items_[static_cast<std::size_t>(index - 1)];
}

void ListView::removeItem(int index) {
  // Called for its range check alone: a bad index raises 35600 before anything changes.
  ListItems(index);
  if (selected_ == items_[static_cast<std::size_t>(index - 1)].get()) selected_ = nullptr;
  items_.erase(items_.begin() + (index - 1));
  // The item is gone, so a later double click must not be matched to its pointer.
  firstPress_.forget();
  syncView();
}

void ListView::clearItems() {
  items_.clear();
  firstPress_.forget();
  selected_ = nullptr;
  syncView();
}

int ListView::indexOf(const ListItem* item) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].get() == item) return static_cast<int>(i) + 1;
  return 0;
}

void ListView::setSelectedItem(ListItem* it) {
  selected_ = it;
  syncView();
}

// Turning sorting off leaves the items in their current order; the order of adding is not
// restored.
void ListView::setSorted(bool v) { sorted_ = v, itemChanged(); }
void ListView::setSortKey(int k) { sortKey_ = k, itemChanged(); }
void ListView::setSortOrder(int o) { sortOrder_ = o, itemChanged(); }

void ListView::resort() {
  if (!sorted_) return;
  auto keyOf = [this](const ListItem& i) { return sortKey_ == 0 ? i.Text() : i.SubItems(sortKey_); };
  // Keys compare as text without regard to case, so "10" comes before "9". Items with equal keys
  // keep their relative order. Both directions use a strict comparison, as the sort requires equal
  // keys to give false.
  std::stable_sort(items_.begin(), items_.end(), [&](const auto& a, const auto& b) {
    const int c = QString::compare(detail::qs(keyOf(*a)), detail::qs(keyOf(*b)), Qt::CaseInsensitive);
    return sortOrder_ == lvwAscending ? c < 0 : c > 0;
  });
}

void ListView::itemChanged() {
  resort();
  syncView();
}

void ListView::clickItem(int index) {
  detail::userAction([this, index] {
    if (!isEnabledInTree() || (!hasFocus() && !focus())) return;
    // The index is looked up after focus() has run, so it refers to the list as it is then. The
    // selection is set before the event, so a handler finds the item in SelectedItem().
    setSelectedItem(&ListItems(index));
    Click.raise();
  });
}

void ListView::dblClickItem(int index) {
  detail::userAction([this, index] {
    if (!isEnabledInTree() || (!hasFocus() && !focus())) return;
    setSelectedItem(&ListItems(index));
    DblClick.raise();
  });
}

void ListView::syncView() {
  auto* t = qobject_cast<QTreeWidget*>(view() ? view()->widget() : nullptr);
  if (!t) return;
  QSignalBlocker b(t);
  t->clear();
  // One column at least, so that item texts show before a header is added.
  t->setColumnCount(std::max(1, columnCount()));
  QStringList headers;
  for (auto& c : columns_) headers << detail::qs(c->Text());
  t->setHeaderLabels(headers);
  for (int i = 0; i < columnCount(); ++i) {
    const ColumnHeader& c = *columns_[static_cast<std::size_t>(i)];
    t->setColumnWidth(i, std::max(0, detail::px(c.Width())));
    t->headerItem()->setTextAlignment(i, c.Alignment() == lvwColumnCenter ? Qt::AlignHCenter
                                         : c.Alignment() == lvwColumnRight ? Qt::AlignRight
                                                                            : Qt::AlignLeft);
  }
  for (auto& ip : items_) {
    auto* item = new QTreeWidgetItem(t);
    item->setText(0, detail::qs(ip->Text()));
    // Column 0 holds the item's own text, so column c shows SubItems(c).
    for (int c = 1; c < columnCount(); ++c) {
      item->setText(c, detail::qs(ip->SubItems(c)));
      const int a = columns_[static_cast<std::size_t>(c)]->Alignment();
      item->setTextAlignment(c, a == lvwColumnCenter ? Qt::AlignHCenter : a == lvwColumnRight ? Qt::AlignRight : Qt::AlignLeft);
    }
    if (ip.get() == selected_) t->setCurrentItem(item);
  }
  t->setHeaderHidden(view_ != 3);
  if (!selected_) t->clearSelection();
}

}  // namespace vb
