#include "platform/forms/combobox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>

#include "platform/forms/form.h"
#include "platform/forms/internal/edit_keys.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/internal/view.h"
#include "platform/forms/runtime.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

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

void ComboBox::setStyle(int s) {
  style_ = s;
  auto* c = qobject_cast<QComboBox*>(view() ? view()->widget() : nullptr);
  if (c && c->isEditable() != (s == 0)) {
    c->setEditable(s == 0);
    if (QLineEdit* le = c->lineEdit()) {
      // The layer edits the text; the widget neither completes nor inserts.
      c->setCompleter(nullptr);
      c->setInsertPolicy(QComboBox::NoInsert);
      auto* f = detail::routeInput(this, le, detail::InputFilter::Mouse::FocusThenPass);
      f->mouseHook = [this, le](QObject*, QEvent* e) {
        if (e->type() == QEvent::MouseButtonRelease) {
          selStart_ = le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
          selLength_ = le->hasSelectedText() ? static_cast<long>(le->selectedText().size()) : 0;
          caretAtStart_ = selLength_ > 0 && le->cursorPosition() == selStart_;
        }
        return false;
      };
      QObject::connect(le, &QLineEdit::textEdited, le, [this](const QString& t) {
        detail::userAction([this, t] { textFromView(detail::ss(t)); }, true);
      });
    }
  }
  if (s == 0) editText_ = listIndex_ >= 0 ? items_[static_cast<std::size_t>(listIndex_)] : editText_;
  syncView();
}

void ComboBox::setListIndex(int i) {
  if (i < -1 || i >= ListCount()) vb::raise(380, "Invalid property value");
  if (i == listIndex_) return;
  listIndex_ = i;
  if (style_ == 0) {
    // Picking an entry puts it into the edit text, all selected.
    editText_ = i >= 0 ? items_[static_cast<std::size_t>(i)] : std::string();
    selStart_ = 0, selLength_ = vb::Len(editText_), caretAtStart_ = false;
  }
  syncView();
  Click.raise();
}

std::string ComboBox::Text() const {
  if (style_ == 0) return editText_;
  return listIndex_ >= 0 ? items_[static_cast<std::size_t>(listIndex_)] : std::string();
}

void ComboBox::setText(const std::string& t) {
  const auto found = std::find(items_.begin(), items_.end(), t);
  const int match = found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
  if (style_ == 0) {
    listIndex_ = match;
    setEditText(t, true);
    return;
  }
  if (match < 0 && !t.empty()) vb::raise(383, "'Text' property is read-only");
  setListIndex(match);
}

void ComboBox::setEditText(const std::string& t, bool raiseChange) {
  if (t == editText_) {
    syncView();
    return;
  }
  editText_ = t;
  selStart_ = 0, selLength_ = 0, caretAtStart_ = false;
  syncView();
  if (raiseChange) Change.raise();
}

void ComboBox::setSelStart(long v) {
  selStart_ = std::clamp(v, 0L, vb::Len(editText_));
  selLength_ = 0, caretAtStart_ = false;
  syncView();
}

void ComboBox::setSelLength(long v) {
  selLength_ = std::clamp(v, 0L, vb::Len(editText_) - selStart_);
  caretAtStart_ = false;
  syncView();
}

std::string ComboBox::SelText() const { return vb::Mid(editText_, selStart_ + 1, selLength_); }

void ComboBox::replaceSelection(const std::string& s) {
  std::u32string t = vb::toUtf32(editText_);
  const std::u32string ins = vb::toUtf32(s);
  t.replace(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_), ins);
  selStart_ += static_cast<long>(ins.size());
  selLength_ = 0, caretAtStart_ = false;
  const std::string next = vb::toUtf8(t);
  if (next == editText_) {
    syncView();
    return;
  }
  editText_ = next;
  listIndex_ = -1;  // typed text is no entry of the list
  syncView();
  Change.raise();
}

void ComboBox::textFromView(const std::string& viewText) {
  if (style_ != 0 || viewText == editText_) return;
  editText_ = viewText;
  listIndex_ = -1;
  selStart_ = std::min(selStart_, vb::Len(editText_));
  selLength_ = 0, caretAtStart_ = false;
  Change.raise();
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

bool ComboBox::applyKey(int KeyCode, int Shift, int KeyAscii) {
  if (KeyCode == 40 && listIndex_ + 1 < ListCount()) setListIndex(listIndex_ + 1);
  else if (KeyCode == 38 && listIndex_ > 0) setListIndex(listIndex_ - 1);
  else if (KeyCode == 40 || KeyCode == 38) return true;
  else return style_ == 0 ? editKey(KeyCode, Shift, KeyAscii) : selectByInitial(KeyAscii);
  return true;
}

void ComboBox::pasteLine() {
  std::string t = vb::Clipboard.GetText();
  replaceSelection(t.substr(0, t.find_first_of("\r\n")));
}

void ComboBox::copySelection() const {
  if (selLength_) vb::Clipboard.SetText(SelText());
}

void ComboBox::cutSelection() {
  if (selLength_) copySelection(), replaceSelection("");
}

bool ComboBox::editKey(int KeyCode, int Shift, int KeyAscii) {
  const long len = vb::Len(editText_);
  if ((Shift & 1) && detail::extendSelection(KeyCode, selStart_, selLength_, caretAtStart_, len)) {
    syncView();
    return true;
  }
  if (const auto to = detail::caretTarget(KeyCode, selStart_, selLength_, len)) {
    setSelStart(*to);
    return true;
  }
  switch (detail::clipboardKey(KeyCode, Shift)) {
    case detail::ClipboardKey::Copy: copySelection(); return true;
    case detail::ClipboardKey::Paste: pasteLine(); return true;
    case detail::ClipboardKey::Cut: cutSelection(); return true;
    case detail::ClipboardKey::None: break;
  }
  switch (KeyCode) {
    case 46:
      if (selLength_ == 0 && selStart_ < len) selLength_ = 1;
      replaceSelection("");
      return true;
    default: break;
  }
  switch (KeyAscii) {
    case 0: return false;
    case 1: selStart_ = 0, selLength_ = len, caretAtStart_ = false, syncView(); return true;  // Ctrl+A
    case 3: copySelection(); return true;  // Ctrl+C
    case 8:
      if (selLength_ == 0 && selStart_ > 0) --selStart_, selLength_ = 1;
      replaceSelection("");
      return true;
    case 22:  // Ctrl+V: one line
      pasteLine();
      return true;
    case 24:  // Ctrl+X
      cutSelection();
      return true;
    default: break;
  }
  if (KeyAscii < 32 || KeyAscii == 127) return false;
  replaceSelection(KeyAscii <= 255 ? vb::Chr(KeyAscii) : vb::ChrW(KeyAscii));
  return true;
}

bool ComboBox::selectByInitial(int KeyAscii) {
  if (KeyAscii < 32 || KeyAscii == 127 || ListCount() == 0) return false;
  const std::string key = vb::LCase(KeyAscii <= 255 ? vb::Chr(KeyAscii) : vb::ChrW(KeyAscii));
  for (int step = 1; step <= ListCount(); ++step) {
    const int i = (std::max(listIndex_, -1) + step) % ListCount();
    if (vb::LCase(vb::Left(items_[static_cast<std::size_t>(i)], 1)) == key) {
      setListIndex(i);
      break;
    }
  }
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
  if (QLineEdit* le = style_ == 0 ? c->lineEdit() : nullptr) {
    const QString shown = detail::qs(editText_);
    if (le->text() != shown) le->setText(shown);
    const std::u32string t = vb::toUtf32(editText_);
    // Widget positions count UTF-16 units.
    auto units = [&t](long n) {
      int u = 0;
      for (long i = 0; i < n && i < static_cast<long>(t.size()); ++i) u += t[static_cast<std::size_t>(i)] > 0xFFFF ? 2 : 1;
      return u;
    };
    const int s = units(selStart_), e = units(selStart_ + selLength_);
    if (e > s) caretAtStart_ ? le->setSelection(e, s - e) : le->setSelection(s, e - s);
    else le->setCursorPosition(s);
  }
}

}  // namespace vb
