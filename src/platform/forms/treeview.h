#pragma once
// TreeView: nodes by unique key, roots or children of a key, insertion
// order. A duplicate key throws 35602, an unknown relative 35601.

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/internal/first_press.h"

namespace vb {

inline constexpr int tvwFirst = 0;
inline constexpr int tvwLast = 1;
inline constexpr int tvwNext = 2;
inline constexpr int tvwPrevious = 3;
inline constexpr int tvwChild = 4;

class TreeView;
class ImageList;

class Node {
 public:
  const std::string& Key() const { return key_; }
  const std::string& Text() const { return text_; }
  void setText(const std::string& t);
  int Image() const { return image_; }
  Node* Parent() const { return parent_; }
  const std::vector<Node*>& Children() const { return children_; }
  bool Expanded() const { return expanded_; }
  void setExpanded(bool v);
  // Expands the ancestors and scrolls the node into view.
  void EnsureVisible();
  const std::string& Tag() const { return tag_; }
  void setTag(const std::string& t) { tag_ = t; }

  // Layer internals.
  Node(TreeView* owner, Node* parent, std::string key, std::string text, int image)
      : owner_(owner), parent_(parent), key_(std::move(key)), text_(std::move(text)), image_(image) {}
  std::vector<Node*>& childList() { return children_; }
  void* item = nullptr;  // the widget's item

 private:
  TreeView* owner_;
  Node* parent_;
  std::string key_, text_, tag_;
  int image_;
  bool expanded_ = false;
  std::vector<Node*> children_;
};

class TreeView : public Control {
 public:
  TreeView(Form* form, std::string name);
  ~TreeView() override;
  std::string typeName() const override { return "TreeView"; }
  bool canTakeFocus() const override { return true; }

  // Nodes.Add: a root (relative "") or, with tvwChild, a child of `relative`.
  Node& addNode(const std::string& relative, int relationship, const std::string& key,
                const std::string& text, int image = 0);
  Node& addRoot(const std::string& key, const std::string& text, int image = 0) {
    return addNode("", tvwLast, key, text, image);
  }
  Node& Nodes(const std::string& key);
  int nodeCount() const { return static_cast<int>(nodes_.size()); }
  const std::vector<Node*>& roots() const { return roots_; }
  void clearNodes();
  // The selected node, nullptr when none. Setting it scrolls it into view.
  Node* SelectedItem() const { return selected_; }
  void setSelectedItem(Node* n);
  void setImageList(ImageList* l);
  // Design style (7: lines, plus/minus, pictures, text), border style.
  void setStyle(int s) { style_ = s; }
  void setBorderStyle(int b) { borderStyle_ = b; }

  Event<> DblClick;
  Event<> Click;

  // The user selects / double-clicks a node.
  void clickNode(Node& n);
  void dblClickNode(Node& n);
  // Keys as in any tree: Up, Down, Home, End, Page Up and Page Down move
  // among the shown nodes; Right unfolds a node, then goes to its first
  // child; Left folds it, then goes to its parent; a typed character goes
  // to the next shown node whose text starts with it.
  bool applyKey(int KeyCode, int Shift, int KeyAscii) override;
  void syncView() override;
  void nodeChanged(Node& n);
  void ensureVisible(Node& n);

 private:
  // The nodes shown, top to bottom (every ancestor unfolded).
  std::vector<Node*> shownNodes() const;
  // The node the keys start from: the selected one, or its shown ancestor.
  Node* keyStart(const std::vector<Node*>& shown) const;
  // Selects without scrolling (a click).
  void select(Node* n);
  bool holds(const Node* n) const;
  detail::FirstPress<Node*> firstPress_;
  std::vector<std::unique_ptr<Node>> nodes_;
  std::vector<Node*> roots_;
  Node* selected_ = nullptr;
  ImageList* imageList_ = nullptr;
  int style_ = 7, borderStyle_ = 1;
};

}  // namespace vb
