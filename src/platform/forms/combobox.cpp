/*
 * Keeps a combo's entries, selected index and edit text as its own state and mirrors them into a
 * QComboBox. Keys come in through applyKey, picks from the open list through chooseItem and the
 * edit widget's own changes through textFromView; a pick or an arrow key ends in setListIndex, as
 * a change by code does. That setter updates the state, then the widget, and raises Click last, so
 * a handler finds both in step; edited does the same for Change. listIndex_ is -1 or a valid index
 * into items_, and code that changes the list has to keep it so before calling syncView.
 */
#include "platform/forms/combobox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>

#include "platform/forms/form.h"
#include "platform/forms/internal/edit_keys.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/internal/view.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace vb {

ComboBox::ComboBox(Form* form, std::string name) : Control(form, std::move(name)) {
  auto* c = new QComboBox();
  setView(std::make_unique<detail::View>(c));
  detail::keepOffList(c, detail::routeInput(this, c, detail::InputFilter::Mouse::FocusThenPass));
  // Qt emits activated for a user's choice, also when the same entry is picked again, and not for
  // the setCurrentIndex in syncView, so showing the state cannot come back as a pick.
  QObject::connect(c, qOverload<int>(&QComboBox::activated), c, [this](int i) {
    detail::userAction([this, i] { chooseItem(i); }, true);
  });
}

void ComboBox::AddItem(const std::string& item, int index) {
  if (index < 0 || index > ListCount()) items_.push_back(item);
  else {
    items_.insert(items_.begin() + index, item);
    // The selection follows its entry: with entry 1 selected, an insert at 0 or 1 makes it entry
    // 2. The same entry stays selected, so no Click is raised.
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

// The reference points into items_, so a later AddItem, RemoveItem or Clear can leave it dangling;
// copy the text before changing the list.
const std::string& ComboBox::List(int i) const {
  if (i < 0 || i >= ListCount()) vb::raise(381, "Invalid property array index");
  return items_[static_cast<std::size_t>(i)];
}

void ComboBox::setStyle(int s) {
  style_ = s;
  auto* c = qobject_cast<QComboBox*>(view() ? view()->widget() : nullptr);
  // setEditable(true) makes a new QLineEdit, so this runs just when the editable state changes,
  // and the new edit has to be routed again.
  if (c && c->isEditable() != (s == 0)) {
    c->setEditable(s == 0);
    if (QLineEdit* le = c->lineEdit()) {
      // The layer edits the text; the widget neither completes nor inserts.
      c->setCompleter(nullptr);
      c->setInsertPolicy(QComboBox::NoInsert);
      detail::routeComboEdit(this, le, edit_, [this](const std::string& t) { textFromView(t); });
    }
  }
  // Text() reads edit_ in style 0, so the selected entry is copied there to keep Text the same
  // across the switch.
  if (s == 0 && listIndex_ >= 0) edit_.text = items_[static_cast<std::size_t>(listIndex_)];
  syncView();
}

void ComboBox::setListIndex(int i) {
  if (i < -1 || i >= ListCount()) vb::raise(380, "Invalid property value");
  if (i == listIndex_) return;
  listIndex_ = i;
  if (style_ == 0) {
    // Picking an entry puts it into the edit text, all selected.
    edit_.text = i >= 0 ? items_[static_cast<std::size_t>(i)] : std::string();
    edit_.selectAll();
  }
  syncView();
  Click.raise();
}

std::string ComboBox::Text() const {
  if (style_ == 0) return edit_.text;
  return listIndex_ >= 0 ? items_[static_cast<std::size_t>(listIndex_)] : std::string();
}

void ComboBox::setText(const std::string& t) {
  // An exact, case-sensitive match that takes the first of duplicates: with A, B, A and entry 2
  // selected, setting "A" selects entry 0.
  const auto found = std::find(items_.begin(), items_.end(), t);
  const int match = found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
  if (style_ == 0) {
    // Set directly, since setListIndex would raise Click.
    listIndex_ = match;
    setEditText(t, true);
    return;
  }
  if (match < 0 && !t.empty()) vb::raise(383, "'Text' property is read-only");
  setListIndex(match);
}

void ComboBox::setEditText(const std::string& t, bool raiseChange) {
  if (t == edit_.text) {
    // The text is the same but setText may have changed listIndex_, so the widget still needs the
    // update.
    syncView();
    return;
  }
  edit_.text = t;
  edit_.caretTo(0);
  syncView();
  if (raiseChange) Change.raise();
}

void ComboBox::setSelStart(long v) {
  edit_.caretTo(v);
  syncView();
}

void ComboBox::setSelLength(long v) {
  // With 10 characters and SelStart 4, a length of 9 becomes 6 and -3 becomes 0.
  edit_.selLength = std::clamp(v, 0L, vb::Len(edit_.text) - edit_.selStart);
  edit_.caretAtStart = false;
  syncView();
}

std::string ComboBox::SelText() const { return edit_.selected(); }

void ComboBox::replaceSelection(const std::string& s) {
  const std::string before = edit_.text;
  edit_.replaceSelection(s);
  edited(before);
}

void ComboBox::edited(const std::string& before) {
  if (edit_.text != before) listIndex_ = -1;  // typed text is no entry of the list
  syncView();
  if (edit_.text != before) Change.raise();
}

void ComboBox::textFromView(const std::string& viewText) {
  if (style_ != 0 || viewText == edit_.text) return;
  // The widget's own paste or drop goes in as typed; the widget then shows
  // what the combo kept.
  if (paste_.widgetEdit(viewText)) {
    syncView();
    return;
  }
  edit_.text = viewText;
  listIndex_ = -1;
  edit_.caretTo(edit_.selStart);
  Change.raise();
}

void ComboBox::chooseItem(int i) {
  if (!isShown() || !isEnabledInTree()) return;
  // Taking the focus can be refused, and the pick is then dropped before the index changes.
  if (!hasFocus() && !focus()) return;
  if (i == listIndex_) {
    Click.raise();  // picking the same entry still clicks
    return;
  }
  setListIndex(i);
}

bool ComboBox::applyKey(int KeyCode, int Shift, int KeyAscii) {
  if (detail::isDropDownKey(KeyCode, Shift)) {
    if (auto* c = qobject_cast<QComboBox*>(view() ? view()->widget() : nullptr)) c->showPopup();
    return true;
  }
  if (KeyCode == 40 && listIndex_ + 1 < ListCount()) setListIndex(listIndex_ + 1);
  else if (KeyCode == 38 && listIndex_ > 0) setListIndex(listIndex_ - 1);
  else if (KeyCode == 40 || KeyCode == 38) return true;
  else return style_ == 0 ? editKey(KeyCode, Shift, KeyAscii) : selectByInitial(KeyAscii);
  return true;
}

void ComboBox::keyboardEntered() {
  if (style_ != 0) return;
  edit_.selectAll();
  syncView();
}

bool ComboBox::editKey(int KeyCode, int Shift, int KeyAscii) {
  if (paste_.key(KeyCode, Shift, KeyAscii)) return true;
  std::string insert;
  bool typed = false;
  // Done needs just a view update. Replace hands its text back in insert and goes through
  // replaceSelection to edited, which drops the list index and raises Change if the text differs.
  switch (detail::lineKey(edit_, KeyCode, Shift, KeyAscii, insert, typed)) {
    case detail::LineKey::None: return false;
    case detail::LineKey::Done: syncView(); return true;
    case detail::LineKey::Replace: replaceSelection(insert); return true;
  }
  return false;
}

bool ComboBox::selectByInitial(int KeyAscii) {
  if (KeyAscii < 32 || KeyAscii == 127 || ListCount() == 0) return false;
  const std::string key = vb::LCase(vb::keyAsciiText(KeyAscii));
  for (int step = 1; step <= ListCount(); ++step) {
    // The search starts after the current entry and wraps round: with 4 entries and entry 2
    // selected it tries 3, 0, 1, 2, so repeated presses cycle through the matches. With nothing
    // selected it starts at 0. The empty list was turned away above, which also keeps the modulus
    // from being zero.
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
  // This has to follow setCurrentIndex, which writes the current entry into an editable combo's
  // line edit and would overwrite typed text.
  if (QLineEdit* le = style_ == 0 ? c->lineEdit() : nullptr) detail::showInWidget(le, edit_);
}

}  // namespace vb
