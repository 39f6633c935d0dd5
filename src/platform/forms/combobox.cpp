#include "platform/forms/combobox.h"

#include <QComboBox>
#include <QMouseEvent>

#include "platform/forms/form.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/internal/view.h"
#include "platform/vb/error.h"

namespace vb {

ComboBox::ComboBox(Form* form, std::string name) : Control(form, std::move(name)) {
  auto* c = new QComboBox();
  setView(std::make_unique<detail::View>(c));
  detail::routeInput(this, c, detail::InputFilter::Mouse::FocusThenPass);
  QObject::connect(c, qOverload<int>(&QComboBox::activated), c, [this](int i) {
    detail::userAction([this, i] { chooseItem(i); }, true);
  });
}

void ComboBox::AddItem(const std::string& item, int index) {
  if (index < 0 || index > ListCount()) items_.push_back(item);
  else {
    items_.insert(items_.begin() + index, item);
    if (listIndex_ >= index) ++listIndex_;
  }
  syncView();
}

void ComboBox::RemoveItem(int index) {
  if (index < 0 || index >= ListCount()) vb::raise(5, "Invalid procedure call or argument");
  items_.erase(items_.begin() + index);
  if (listIndex_ == index) listIndex_ = -1;
  else if (listIndex_ > index) --listIndex_;
  syncView();
}

void ComboBox::Clear() {
  items_.clear();
  listIndex_ = -1;
  syncView();
}

const std::string& ComboBox::List(int i) const {
  if (i < 0 || i >= ListCount()) vb::raise(381, "Invalid property array index");
  return items_[static_cast<std::size_t>(i)];
}

void ComboBox::setListIndex(int i) {
  if (i < -1 || i >= ListCount()) vb::raise(380, "Invalid property value");
  if (i == listIndex_) return;
  listIndex_ = i;
  syncView();
  Click.raise();
}

std::string ComboBox::Text() const { return listIndex_ >= 0 ? items_[static_cast<std::size_t>(listIndex_)] : std::string(); }

void ComboBox::setText(const std::string& t) {
  for (int i = 0; i < ListCount(); ++i)
    if (items_[static_cast<std::size_t>(i)] == t) {
      setListIndex(i);
      return;
    }
  if (style_ == 2) vb::raise(383, "'Text' property is read-only");
  setListIndex(-1);
}

void ComboBox::chooseItem(int i) {
  if (!isShown() || !isEnabledInTree()) return;
  if (!hasFocus() && !focus()) return;
  if (i == listIndex_) {
    Click.raise();  // picking the same entry still clicks
    return;
  }
  setListIndex(i);
}

bool ComboBox::applyKey(int KeyCode, int, int) {
  if (KeyCode == 40 && listIndex_ + 1 < ListCount()) setListIndex(listIndex_ + 1);
  else if (KeyCode == 38 && listIndex_ > 0) setListIndex(listIndex_ - 1);
  else return false;
  return true;
}

void ComboBox::syncView() {
  auto* c = qobject_cast<QComboBox*>(view() ? view()->widget() : nullptr);
  if (!c) return;
  QSignalBlocker block(c);
  if (c->count() != ListCount()) {
    c->clear();
    for (const auto& s : items_) c->addItem(detail::qs(s));
  } else {
    for (int i = 0; i < ListCount(); ++i) c->setItemText(i, detail::qs(items_[static_cast<std::size_t>(i)]));
  }
  c->setCurrentIndex(listIndex_);
}

}  // namespace vb
