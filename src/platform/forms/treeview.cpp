#include "platform/forms/treeview.h"

#include <QMouseEvent>
#include <QTreeWidget>

#include "platform/forms/form.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/internal/view.h"
#include "platform/forms/picture_qt.h"
#include "platform/vb/error.h"

namespace vb {

void Node::setText(const std::string& t) { text_ = t, owner_->nodeChanged(*this); }
void Node::setExpanded(bool v) { expanded_ = v, owner_->nodeChanged(*this); }
void Node::EnsureVisible() { owner_->ensureVisible(*this); }

TreeView::TreeView(Form* form, std::string name) : Control(form, std::move(name)) {
  auto* t = new QTreeWidget();
  t->setHeaderHidden(true);
  t->setColumnCount(1);
  t->setRootIsDecorated(true);
  setView(std::make_unique<detail::View>(t));
  detail::routeInput(this, t, detail::InputFilter::Mouse::FocusThenPass);
  auto* f = detail::routeInput(this, t->viewport(), detail::InputFilter::Mouse::Pass);
  f->mouseHook = [this, t](QObject*, QEvent* e) {
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick) return false;
    QTreeWidgetItem* item = t->itemAt(static_cast<QMouseEvent*>(e)->position().toPoint());
    if (!item) return false;
    Node* n = static_cast<Node*>(item->data(0, Qt::UserRole).value<void*>());
    if (e->type() == QEvent::MouseButtonDblClick) detail::userAction([this, n] { dblClickNode(*n); }, true);
    else detail::userAction([this, n] { clickNode(*n); }, true);
    return false;  // the widget still expands/collapses
  };
  setBackColor(vbWindowBackground);
}

TreeView::~TreeView() = default;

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
    parent = relationship == tvwChild ? rel : rel->Parent();
  }
  nodes_.push_back(std::make_unique<Node>(this, parent, key, text, image));
  Node* n = nodes_.back().get();
  (parent ? parent->childList() : roots_).push_back(n);
  auto* tree = qobject_cast<QTreeWidget*>(view()->widget());
  auto* item = parent ? new QTreeWidgetItem(static_cast<QTreeWidgetItem*>(parent->item))
                      : new QTreeWidgetItem(tree);
  item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(n)));
  n->item = item;
  nodeChanged(*n);
  return *n;
}

Node& TreeView::Nodes(const std::string& key) {
  for (auto& n : nodes_)
    if (n->Key() == key) return *n;
  vb::raise(35601, "Element not found");
}

void TreeView::clearNodes() {
  qobject_cast<QTreeWidget*>(view()->widget())->clear();
  roots_.clear();
  selected_ = nullptr;
  nodes_.clear();
}

void TreeView::setSelectedItem(Node* n) {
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
    if (!isEnabledInTree() || (!hasFocus() && !focus())) return;
    setSelectedItem(&n);
    Click.raise();
  });
}

void TreeView::dblClickNode(Node& n) {
  detail::userAction([this, &n] {
    if (!isEnabledInTree() || (!hasFocus() && !focus())) return;
    setSelectedItem(&n);
    DblClick.raise();
  });
}

void TreeView::ensureVisible(Node& n) {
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
