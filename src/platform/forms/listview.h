/*
 * Holds the data of a list control: a ListView owns its columns and items, and each of these
 * points back to it. Setters that alter what is shown notify the owner, which redraws; tags are
 * just stored. Positions are counted from 1 in the public methods, while the vectors behind them
 * start at 0.
 */
#pragma once
// ListView in report view: column headers (text, width in twips,
// alignment), items with sub-items, optional sort on a column.

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/internal/first_press.h"

namespace vb {

inline constexpr int lvwColumnLeft = 0;
// syncView() draws any alignment other than right or center as left.
inline constexpr int lvwColumnRight = 1;
inline constexpr int lvwColumnCenter = 2;
inline constexpr int lvwAscending = 0;
inline constexpr int lvwDescending = 1;

class ListView;

class ColumnHeader {
 public:
  ColumnHeader(ListView* owner, int index) : owner_(owner), index_(index) {}
  int Index() const { return index_; }
  const std::string& Text() const { return text_; }
  void setText(const std::string& t);
  double Width() const { return width_; }
  void setWidth(double w);
  int Alignment() const { return alignment_; }
  void setAlignment(int a);
  const std::string& Tag() const { return tag_; }
  void setTag(const std::string& t) { tag_ = t; }

 private:
  friend class ListView;
  ListView* owner_;
  // Given once by addColumnHeader(), as the column count plus one.
  int index_;
  std::string text_, tag_;
  // In twips: 1440 / 15 is 96 pixels.
  double width_ = 1440;
  int alignment_ = lvwColumnLeft;
};

class ListItem {
 public:
  const std::string& Text() const { return text_; }
  void setText(const std::string& t);
  // SubItems(n) from 1 ("" when never set).
  std::string SubItems(int n) const;
  void setSubItems(int n, const std::string& t);
  const std::string& Key() const { return key_; }
  const std::string& Tag() const { return tag_; }
  void setTag(const std::string& t) { tag_ = t; }
  int Index() const;

  ListItem(ListView* owner, std::string text, std::string key)
      : owner_(owner), text_(std::move(text)), key_(std::move(key)) {}

 private:
  ListView* owner_;
  std::string text_, key_, tag_;
  // SubItems(n) is at n - 1. The vector may be shorter than the number of columns, and missing
  // entries read as "".
  std::vector<std::string> sub_;
};

class ListView : public Control {
 public:
  ListView(Form* form, std::string name);
  ~ListView() override;
  std::string typeName() const override { return "ListView"; }
  bool canTakeFocus() const override { return true; }

  // ColumnHeaders.Add(text, width, alignment); ColumnHeaders(i) from 1.
  ColumnHeader& addColumnHeader(const std::string& text, double width = 1440, int alignment = lvwColumnLeft);
  ColumnHeader& ColumnHeaders(int index);
  int columnCount() const { return static_cast<int>(columns_.size()); }

  // ListItems.Add(text) -> the item, at its sorted place when Sorted.
  ListItem& addItem(const std::string& text, const std::string& key = std::string());
  // ListItems(i) from 1 in display order; out of range throws 35600.
  ListItem& ListItems(int index);
  int itemCount() const { return static_cast<int>(items_.size()); }
  void removeItem(int index);
  void clearItems();
  int indexOf(const ListItem* item) const;

  ListItem* SelectedItem() const { return selected_; }
  void setSelectedItem(ListItem* it);
  bool Sorted() const { return sorted_; }
  void setSorted(bool v);
  // 0 = the item text, n = SubItems(n).
  void setSortKey(int k);
  void setSortOrder(int o);
  // 3 = report (the only view the program uses).
  void setView(int v) { view_ = v; }
  void setFullRowSelect(bool v) { fullRowSelect_ = v; }
  void setGridLines(bool v) { gridLines_ = v; }

  Event<> DblClick;
  Event<> Click;

  void clickItem(int index);
  void dblClickItem(int index);
  void syncView() override;
  // Public because ListItem, which is no friend, calls it after a text change.
  void itemChanged();

 private:
  void resort();
  std::vector<std::unique_ptr<ColumnHeader>> columns_;
  // In display order. Sorting rearranges the pointers only, so a ListItem reference stays valid
  // until removeItem() or clearItems() destroys the item.
  std::vector<std::unique_ptr<ListItem>> items_;
  // Not owned, and null when nothing is selected. Whatever removes items has to reset it, as
  // syncView() compares it with the items left.
  ListItem* selected_ = nullptr;
  // Holds item pointers for matching double clicks, so it has to forget them when items are
  // destroyed.
  detail::FirstPress<const ListItem*> firstPress_;
  bool sorted_ = false, fullRowSelect_ = true, gridLines_ = false;
  int sortKey_ = 0, sortOrder_ = lvwAscending, view_ = 3;
};

}  // namespace vb
