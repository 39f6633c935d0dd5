/*
 * Shows a tree of nodes in a QTreeWidget. The Node objects own the state and the widget items
 * mirror it; each item carries its Node pointer and each Node its item, so either can be reached
 * from the other. Mouse presses enter through a hook on the viewport and end in clickNode or
 * dblClickNode, which raise events; keys enter through applyKey and move the selection without
 * raising Click. roots_, selected_ and the child lists point into nodes_, which owns the nodes.
 */
#include "platform/forms/treeview.h"

#include <QMouseEvent>
#include <QTreeWidget>

#include <algorithm>

#include "platform/forms/form.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/internal/view.h"
#include "platform/forms/picture_qt.h"
#include "platform/vb/error.h"

namespace vb {

void Node::setText(const std::string& t) { text_ = t, owner_->nodeChanged(*this); }
// The flag is stored before the widget is told, so the signal the widget sends back finds it
// already set and the exchange stops there.
void Node::setExpanded(bool v) { expanded_ = v, owner_->nodeChanged(*this); }
void Node::EnsureVisible() { owner_->ensureVisible(*this); }

TreeView::TreeView(Form* form, std::string name) : Control(form, std::move(name)) {
  auto* t = new QTreeWidget();
  t->setHeaderHidden(true);
  t->setColumnCount(1);
  t->setRootIsDecorated(true);
  // A click never scrolls the node under the mouse away, at once or after a
  // while (a double-click would reach its neighbour): only keys and code
  // scroll the tree.
  t->setAutoScroll(false);
  setView(std::make_unique<detail::View>(t));
  detail::routeInput(this, t, detail::InputFilter::Mouse::FocusThenPass);
  // A scroll area receives its mouse events on the viewport, so the hook sits there and not on the
  // tree widget.
  auto* f = detail::routeInput(this, t->viewport(), detail::InputFilter::Mouse::Pass);
  f->mouseHook = [this, t](QObject*, QEvent* e) {
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick) return false;
    QTreeWidgetItem* item = t->itemAt(static_cast<QMouseEvent*>(e)->position().toPoint());
    Node* under = item ? static_cast<Node*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
    if (e->type() == QEvent::MouseButtonPress) firstPress_.pressed(under);
    Node* n = e->type() == QEvent::MouseButtonDblClick ? firstPress_.forDoubleClick(under) : under;
    // The node remembered from the first press may have been removed since, so it is looked up in
    // nodes_ before it is used.
    if (!n || !holds(n)) return false;
    if (e->type() == QEvent::MouseButtonDblClick) detail::userAction([this, n] { dblClickNode(*n); }, true);
    else detail::userAction([this, n] { clickNode(*n); }, true);
    // The widget still folds and unfolds, unless the second click landed on
    // another node, which it would make current.
    return n != under;
  };
  // Folding by the mouse is the node's state too (the keys walk it).
  QObject::connect(t, &QTreeWidget::itemExpanded, t, [](QTreeWidgetItem* i) {
    // Only a fold made by the widget differs from the node's flag here; one made by code has set
    // the flag already.
    if (auto* n = static_cast<Node*>(i->data(0, Qt::UserRole).value<void*>()); n && !n->Expanded()) n->setExpanded(true);
  });
  QObject::connect(t, &QTreeWidget::itemCollapsed, t, [](QTreeWidgetItem* i) {
    if (auto* n = static_cast<Node*>(i->data(0, Qt::UserRole).value<void*>()); n && n->Expanded()) n->setExpanded(false);
  });
  setBackColor(vbWindowBackground);
}

TreeView::~TreeView() = default;

// Both key checks come before anything is stored, so a refused node leaves the tree as it was.
// Nodes with an empty key skip the duplicate check.
Node& TreeView::addNode(const std::string& relative, int relationship, const std::string& key,
                        const std::string& text, int image) {
  for (auto& n : nodes_)
    if (!key.empty() && n->Key() == key) vb::raise(35602, "Key is not unique in collection");
  Node* parent = nullptr;
  if (!relative.empty()) {
    Node* rel = nullptr;
    for (auto& n : nodes_)
      if (n->Key() == relative) rel = n.get();
    if (!rel) vb::raise(35601, "Element not found");
    // tvwChild puts the node under the relative. Any other relationship takes the relative's own
    // parent, so the node joins the end of that level; beside a root it becomes a root.
    parent = relationship == tvwChild ? rel : rel->Parent();
  }
  nodes_.push_back(std::make_unique<Node>(this, parent, key, text, image));
  Node* n = nodes_.back().get();
  (parent ? parent->childList() : roots_).push_back(n);
  auto* tree = qobject_cast<QTreeWidget*>(view()->widget());
  auto* item = parent ? new QTreeWidgetItem(static_cast<QTreeWidgetItem*>(parent->item))
                      : new QTreeWidgetItem(tree);
  item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(n)));
  // The item is linked before nodeChanged, which does nothing for a node without one.
  n->item = item;
  nodeChanged(*n);
  return *n;
}

Node& TreeView::Nodes(const std::string& key) {
  for (auto& n : nodes_)
    if (n->Key() == key) return *n;
  vb::raise(35601, "Element not found");
}

// The items and the other pointers to nodes go before the nodes themselves. firstPress_ must
// forget too, or a later node at the same address could be taken for the old one.
void TreeView::clearNodes() {
  qobject_cast<QTreeWidget*>(view()->widget())->clear();
  roots_.clear();
  selected_ = nullptr;
  nodes_.clear();
  firstPress_.forget();
}

void TreeView::setSelectedItem(Node* n) {
  select(n);
  // Automatic scrolling is off, so selecting alone would leave the node out of view.
  if (n) qobject_cast<QTreeWidget*>(view()->widget())->scrollToItem(static_cast<QTreeWidgetItem*>(n->item));
}

void TreeView::select(Node* n) {
  selected_ = n;
  auto* tree = qobject_cast<QTreeWidget*>(view()->widget());
  tree->setCurrentItem(n ? static_cast<QTreeWidgetItem*>(n->item) : nullptr);
}

void TreeView::setImageList(ImageList* l) {
  imageList_ = l;
  for (auto& n : nodes_) nodeChanged(*n);
}

void TreeView::clickNode(Node& n) {
  detail::userAction([this, &n] {
    // When the focus cannot be taken, the selection stays and no event is raised. Otherwise the
    // node is selected first, so a handler finds it in SelectedItem.
    if (!isEnabledInTree() || (!hasFocus() && !focus())) return;
    select(&n);
    Click.raise();
  });
}

void TreeView::dblClickNode(Node& n) {
  detail::userAction([this, &n] {
    if (!isEnabledInTree() || (!hasFocus() && !focus())) return;
    select(&n);
    DblClick.raise();
  });
}

// Compares addresses only, so it can be asked about a node that no longer exists.
bool TreeView::holds(const Node* n) const {
  return std::any_of(nodes_.begin(), nodes_.end(), [n](const auto& p) { return p.get() == n; });
}

// Walks depth first: with A unfolded over B and C, then root D, the result is A, B, C, D; with A
// folded it is A, D. The lambda receives itself as an argument in order to recurse.
std::vector<Node*> TreeView::shownNodes() const {
  std::vector<Node*> shown;
  auto walk = [&shown](const std::vector<Node*>& level, auto& self) -> void {
    for (Node* n : level) {
      shown.push_back(n);
      if (n->Expanded()) self(n->Children(), self);
    }
  };
  walk(roots_, walk);
  return shown;
}

Node* TreeView::keyStart(const std::vector<Node*>& shown) const {
  // Climbs from a selected node hidden in a folded branch to its nearest ancestor on show.
  for (Node* n = selected_; n; n = n->Parent())
    if (std::find(shown.begin(), shown.end(), n) != shown.end()) return n;
  return nullptr;
}

bool TreeView::applyKey(int KeyCode, int Shift, int KeyAscii) {
  const std::vector<Node*> shown = shownNodes();
  if (shown.empty() || (Shift & 6)) return false;
  Node* at = keyStart(shown);
  // -1 stands for no starting node; Down then goes to index 0, the first node.
  const long i = at ? std::find(shown.begin(), shown.end(), at) - shown.begin() : -1;
  const long last = static_cast<long>(shown.size()) - 1;
  // Clamping holds the ends: Up on the first node asks for -1 and stays at 0.
  auto to = [&](long index) { setSelectedItem(shown[static_cast<std::size_t>(std::clamp(index, 0L, last))]); };
  auto* tree = qobject_cast<QTreeWidget*>(view()->widget());
  // At least 1, as the page size divides by it. A viewport of 200 pixels with rows of 20 gives a
  // page of 9, one row less than fits.
  const int rowHeight = std::max(1, tree->visualItemRect(static_cast<QTreeWidgetItem*>(shown.front()->item)).height());
  const long page = std::max(1, tree->viewport()->height() / rowHeight - 1);
  switch (KeyCode) {
    case 38: to(i < 0 ? 0 : i - 1); return true;
    case 40: to(i + 1); return true;
    case 36: to(0); return true;
    case 35: to(last); return true;
    case 33: to(i < 0 ? 0 : i - page); return true;
    case 34: to(i < 0 ? 0 : i + page); return true;
    case 39:
      if (!at) to(0);
      else if (at->Children().empty()) break;
      else if (!at->Expanded()) at->setExpanded(true);
      else setSelectedItem(at->Children().front());
      return true;
    case 37:
      if (!at) to(0);
      else if (at->Expanded() && !at->Children().empty()) at->setExpanded(false);
      else if (at->Parent()) setSelectedItem(at->Parent());  // a top node stays chosen
      return true;
    default: break;
  }
  if (KeyAscii <= 32) return false;
  // A typed character: the next shown node after this one that starts with it.
  const QString typed = QString(QChar(static_cast<char16_t>(KeyAscii))).toLower();
  // With 5 nodes and i = 3, the order is 4, 0, 1, 2 and last 3 itself, so repeating a letter
  // cycles through the matches. With i = -1 the search starts at 0.
  for (long k = 1; k <= last + 1; ++k) {
    Node* n = shown[static_cast<std::size_t>((i + k + last + 1) % (last + 1))];
    if (detail::qs(n->Text()).toLower().startsWith(typed)) {
      setSelectedItem(n);
      return true;
    }
  }
  // A character that matches nothing still counts as handled.
  return true;
}

void TreeView::ensureVisible(Node& n) {
  // Going through setExpanded keeps the ancestors' own flags in step, which shownNodes relies on.
  // The node itself is not unfolded.
  for (Node* p = n.Parent(); p; p = p->Parent()) p->setExpanded(true);
  qobject_cast<QTreeWidget*>(view()->widget())->scrollToItem(static_cast<QTreeWidgetItem*>(n.item));
}

void TreeView::nodeChanged(Node& n) {
  auto* item = static_cast<QTreeWidgetItem*>(n.item);
  if (!item) return;
  item->setText(0, detail::qs(n.Text()));
  item->setExpanded(n.Expanded());
  if (imageList_ && n.Image() >= 1 && n.Image() <= imageList_->imageCount())
    item->setIcon(0, QIcon(QPixmap::fromImage(detail::imageOf(imageList_->ListImages(n.Image())))));
}

void TreeView::syncView() {
  auto* t = qobject_cast<QTreeWidget*>(view() ? view()->widget() : nullptr);
  if (!t) return;
  t->setFrameShape(borderStyle_ ? QFrame::StyledPanel : QFrame::NoFrame);
  t->setRootIsDecorated(style_ >= 6);
}

}  // namespace vb
