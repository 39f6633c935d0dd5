#pragma once
// A column of a grid, data combo or drop-down. Text/Value read and write the
// "row concerned": the current row, or the row being loaded (RowLoaded) or
// written (BeforeUpdate, AfterColUpdate).

#include <string>

#include "platform/vb/variant.h"

namespace vb {

class DataDropDown;

// A field's value as a grid, list or column shows it: Booleans "-1"/"0",
// Null "".
std::string cellTextOf(const vb::Variant& v);

inline constexpr int ssCaptionAlignmentLeft = 0;
inline constexpr int ssCaptionAlignmentRight = 1;
inline constexpr int ssCaptionAlignmentCenter = 2;
// Column styles.
inline constexpr int ssStyleEdit = 0;
inline constexpr int ssStyleCheckBox = 2;

class ColumnOwner {
 public:
  virtual ~ColumnOwner() = default;
  virtual std::string cellText(int col) const = 0;
  virtual void setCellText(int col, const std::string& text) = 0;
  virtual void columnChanged(int col) = 0;
  virtual void setCellStyle(int col, const std::string& styleSet) = 0;
};

class GridColumn {
 public:
  GridColumn(ColumnOwner* owner, int index, std::string dataField)
      : owner_(owner), index_(index), dataField_(std::move(dataField)), caption_(dataField_) {}

  int ColIndex() const { return index_; }
  // The field name it shows ("" for unbound columns).
  const std::string& DataField() const { return dataField_; }
  const std::string& Name() const { return dataField_; }

  std::string Text() const { return owner_->cellText(index_); }
  void setText(const std::string& t) { owner_->setCellText(index_, t); }
  // The cell as a Variant: the text ("" when the row has none).
  vb::Variant Value() const { return vb::Variant(Text()); }
  void setValue(const vb::Variant& v);

  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& c) { caption_ = c, owner_->columnChanged(index_); }
  // Width in twips.
  double Width() const { return width_; }
  void setWidth(double w) { width_ = w, owner_->columnChanged(index_); }
  bool Visible() const { return visible_; }
  void setVisible(bool v) { visible_ = v, owner_->columnChanged(index_); }
  int Alignment() const { return alignment_; }
  void setAlignment(int a) { alignment_ = a, owner_->columnChanged(index_); }
  int Style() const { return style_; }
  void setStyle(int s) { style_ = s, owner_->columnChanged(index_); }
  long BackColor() const { return backColor_; }
  void setBackColor(long c) { backColor_ = c, owner_->columnChanged(index_); }
  long ForeColor() const { return foreColor_; }
  void setForeColor(long c) { foreColor_ = c, owner_->columnChanged(index_); }
  bool Locked() const { return locked_; }
  void setLocked(bool v) { locked_ = v, owner_->columnChanged(index_); }
  // Style set of this column's cell in the row concerned (in RowLoaded).
  void setCellStyleSet(const std::string& name) { owner_->setCellStyle(index_, name); }
  // The drop-down list attached to this column (design).
  DataDropDown* DropDown() const { return dropDown_; }
  void setDropDown(DataDropDown* d) { dropDown_ = d, owner_->columnChanged(index_); }
  // -1 = default (not set).
  long backColorOrDefault() const { return backColor_; }
  // The most characters the cell takes as the user types (0: no limit). A
  // bound grid gives a text field's column its field's size.
  long MaxLength() const { return maxLength_; }
  void setMaxLength(long v) { maxLength_ = v < 0 ? 0 : v; }

 private:
  ColumnOwner* owner_;
  int index_;
  std::string dataField_, caption_;
  double width_ = 1200;
  bool visible_ = true, locked_ = false;
  int alignment_ = ssCaptionAlignmentLeft, style_ = ssStyleEdit;
  long backColor_ = -1, foreColor_ = -1;
  long maxLength_ = 0;
  DataDropDown* dropDown_ = nullptr;
};

}  // namespace vb
