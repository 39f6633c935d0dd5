/*
 * Keeps a text box's text and selection in edit_ and uses a Qt widget as its display. Keys arrive
 * in applyKey, which changes edit_; syncView then writes text, selection, colours and flags to the
 * widget. Changes the widget makes itself come back through textFromView and selectionFromView,
 * and syncing_ stops syncView's own writes from returning as user edits. Positions in edit_ count
 * CR LF as two characters while the widget counts one, so they pass through toViewPos or
 * fromViewPos on the way. Where a method both updates the widget and raises Change, the widget
 * comes first, so a handler finds the two in step.
 */
#include "platform/forms/textbox.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <utility>

#include "platform/forms/data.h"
#include "platform/forms/form.h"
#include "platform/forms/internal/edit_keys.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/internal/typed_paste.h"
#include "platform/forms/internal/view.h"
#include "platform/forms/runtime.h"
#include "platform/vb/strings.h"

namespace vb {

namespace {
QString forDisplay(const std::string& text) {
  // The widget's text has bare LF line ends, so syncView can compare the result directly with what
  // the widget holds.
  QString t = detail::qs(text);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return t;
}
// Character offsets in the VB text (CR LF = 2) <-> the widget's (LF = 1).
int toViewPos(const std::u32string& t, long pos) {
  int v = 0;
  for (long i = 0; i < pos && i < static_cast<long>(t.size()); ++i) {
    // The CR of a pair adds nothing and its LF adds one. A character above U+FFFF adds two,
    // because Qt counts UTF-16 units. In "a", CR, LF, "b", position 3 (before the b) becomes 2.
    if (t[static_cast<std::size_t>(i)] == U'\r' && i + 1 < static_cast<long>(t.size()) && t[static_cast<std::size_t>(i) + 1] == U'\n') continue;
    v += t[static_cast<std::size_t>(i)] > 0xFFFF ? 2 : 1;
  }
  return v;
}
long fromViewPos(const std::u32string& t, int viewPos) {
  int v = 0;
  long i = 0;
  // The loop stops as soon as enough units are counted, so a position before a line break stays
  // before its CR, and one after it has passed both characters. In "a", CR, LF, "b", 1 gives 1 and
  // 2 gives 3. A position past the end gives the text's length.
  for (; i < static_cast<long>(t.size()) && v < viewPos; ++i) {
    if (t[static_cast<std::size_t>(i)] == U'\r' && i + 1 < static_cast<long>(t.size()) && t[static_cast<std::size_t>(i) + 1] == U'\n') continue;
    v += t[static_cast<std::size_t>(i)] > 0xFFFF ? 2 : 1;
  }
  return i;
}
}  // namespace

TextBox::TextBox(Form* form, std::string name) : Control(form, std::move(name)) {
  setBackColor(vbWindowBackground);
  setMultiLine(false);
}

// Defaulted here because the header only forward-declares DataBound, and unique_ptr needs the
// complete type to delete it.
TextBox::~TextBox() = default;

// Builds a new widget of the other kind and hooks it up again; text and selection live in edit_,
// so the closing syncView can refill it.
void TextBox::setMultiLine(bool v) {
  multiLine_ = v;
  QWidget* w = nullptr;
  if (v) {
    auto* e = new QPlainTextEdit();
    e->setLineWrapMode(scrollBars_ & 1 ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    w = e;
  } else {
    w = new QLineEdit();
  }
  setView(std::make_unique<detail::View>(w));
  // Edits the widget makes itself (context-menu paste, cut, delete) pass no
  // KeyPress; they still change Text.
  if (auto* le = qobject_cast<QLineEdit*>(w)) {
    // textEdited is not emitted for setText, so this branch needs no syncing_ check. The widget is
    // the connection's context, so the connection ends with it.
    QObject::connect(le, &QLineEdit::textEdited, le, [this](const QString& t) {
      detail::userAction([this, t] { textFromView(detail::ss(t)); }, true);
    });
  } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
    QObject::connect(pe, &QPlainTextEdit::textChanged, pe, [this, pe] {
      // textChanged also fires when syncView calls setPlainText; without this check that write
      // would be handled as an edit by the user.
      if (syncing_) return;
      const std::string t = detail::ss(pe->toPlainText());
      detail::userAction([this, t] { textFromView(t); }, true);
    });
  }
  auto* f = detail::routeInput(this, w, detail::InputFilter::Mouse::FocusThenPass);
  f->mouseHook = [this](QObject*, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) {
      // The caret as the user placed it.
      QWidget* w = view()->widget();
      if (auto* le = qobject_cast<QLineEdit*>(w)) {
        // selectionStart is the lower end whichever way the user dragged, so the cursor's place
        // tells the direction: dragging from 5 back to 2 gives start 2, length 3 and the caret at
        // the start.
        const bool selected = le->hasSelectedText();
        const int s = selected ? le->selectionStart() : le->cursorPosition();
        selectionFromView(s, selected ? le->selectionLength() : 0, selected && le->cursorPosition() == s);
      } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
        const QTextCursor c = pe->textCursor();
        selectionFromView(c.selectionStart(), c.selectionEnd() - c.selectionStart(), c.position() < c.anchor());
      }
    }
    return false;
  };
  syncView();
}

void TextBox::setScrollBars(int v) {
  scrollBars_ = v;
  if (auto* e = qobject_cast<QPlainTextEdit*>(view()->widget())) {
    e->setVerticalScrollBarPolicy(v & 2 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    e->setHorizontalScrollBarPolicy(v & 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Wrapped lines fit the width and leave a horizontal bar nothing to scroll, so wrapping goes
    // off with that bar.
    e->setLineWrapMode(v & 1 ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
  }
}

void TextBox::setText(const std::string& t) {
  // Setting the same text leaves the selection alone and raises nothing; a different text puts the
  // caret at the beginning.
  if (t == edit_.text) return;
  edit_.text = t;
  edit_.selStart = 0, edit_.selLength = 0, edit_.caretAtStart = false;
  syncView();
  Change.raise();
}

void TextBox::setSelStart(long v) {
  const long len = vb::Len(edit_.text);
  // Out-of-range values are clamped, not refused, and setting the start drops the selection. Code
  // that wants a range must therefore set SelStart before SelLength.
  edit_.selStart = std::clamp(v, 0L, len);
  edit_.selLength = 0, edit_.caretAtStart = false;
  selectionByCode_ = true;
  syncView();
}

void TextBox::setSelLength(long v) {
  const long len = vb::Len(edit_.text);
  // The selection cannot run past the end: with five characters and SelStart 3, a SelLength of 10
  // becomes 2.
  edit_.selLength = std::clamp(v, 0L, len - edit_.selStart);
  edit_.caretAtStart = false;
  selectionByCode_ = true;
  syncView();
}

void TextBox::keyboardEntered() {
  // The flag is used up here, so a selection set by code survives one entry only.
  if (std::exchange(selectionByCode_, false)) return;
  if (multiLine_) {
    // The selection collapses to the end where the caret stood: for start 2 and length 3 that is 2
    // with caretAtStart, otherwise 5.
    edit_.selStart = edit_.caretAtStart ? edit_.selStart : edit_.selStart + edit_.selLength;
    edit_.selLength = 0, edit_.caretAtStart = false;
  } else {
    edit_.selectAll();
  }
  syncView();
}

// A selection the code set when the box was entered is the user's to change
// by now.
void TextBox::keyboardReentered() {
  // Must come first, or keyboardEntered would return early and keep the old selection.
  selectionByCode_ = false;
  keyboardEntered();
}

bool TextBox::beforeFocusLeaves() {
  // Caret keys also set this flag through setSelStart; left standing, it would stop the next
  // keyboard entry from selecting the text.
  selectionByCode_ = false;
  return true;
}

std::string TextBox::SelText() const { return edit_.selected(); }

void TextBox::setSelText(const std::string& t) { replaceSelection(t, false); }

void TextBox::setPasswordChar(const std::string& c) {
  passwordChar_ = c;
  syncView();
}

void TextBox::setLocked(bool v) { locked_ = v, syncView(); }
void TextBox::setAlignment(int v) { alignment_ = v, syncView(); }

std::string TextBox::displayText() const {
  if (passwordChar_.empty()) return edit_.text;
  std::string out;
  for (long i = 0, n = vb::Len(edit_.text); i < n; ++i) out += passwordChar_;
  return out;
}

// Puts `s` in place of the selection, the caret after it; with `limit`
// no further than MaxLength leaves room, and nothing when it leaves none.
void TextBox::replaceSelection(const std::string& s, bool limit) {
  std::string insert = s;
  if (limit && detail::fitted(edit_, insert) == detail::LineKey::Done) return;
  const std::string before = edit_.text;
  edit_.replaceSelection(insert);
  syncView();
  // Typing "a" over a selected "a" leaves the text equal and raises no Change.
  if (edit_.text != before) Change.raise();
}

// Each character passes KeyPress as typed; Change once for the paste.
void TextBox::pasteText(const std::string& t) {
  if (locked_) return;
  const std::string before = edit_.text;
  if (!detail::typePaste(*this, t, edit_, multiLine_)) return;
  syncView();
  if (edit_.text != before) Change.raise();
}

void TextBox::selectionFromView(long start, long length, bool caretAtStart) {
  const std::u32string t = vb::toUtf32(edit_.text);
  edit_.selStart = fromViewPos(t, static_cast<int>(start));
  // Both ends are converted separately because a line break inside the selection is longer in
  // edit_ than in the widget. With "a", CR, LF, "b" fully selected, the widget's length 3 becomes
  // 4.
  edit_.selLength = fromViewPos(t, static_cast<int>(start + length)) - edit_.selStart;
  edit_.caretAtStart = caretAtStart && edit_.selLength > 0;
}

// Caret keys of a multi-line box move by the lines the widget lays out.
bool TextBox::moveInLines(int KeyCode, int Shift) {
  auto* pe = qobject_cast<QPlainTextEdit*>(view() ? view()->widget() : nullptr);
  if (!pe) return false;
  // In Shift, bit 1 is the Shift key and bit 2 is Ctrl.
  const bool ctrl = Shift & 2;
  QTextCursor::MoveOperation op = QTextCursor::NoMove;
  switch (KeyCode) {
    case 35: op = ctrl ? QTextCursor::End : QTextCursor::EndOfLine; break;
    case 36: op = ctrl ? QTextCursor::Start : QTextCursor::StartOfLine; break;
    case 37: op = QTextCursor::Left; break;
    case 38: op = QTextCursor::Up; break;
    case 39: op = QTextCursor::Right; break;
    case 40: op = QTextCursor::Down; break;
    default: return false;
  }
  // This cursor is a copy, so moving it does not touch the widget. The result goes into edit_, and
  // syncView then applies it.
  QTextCursor c = pe->textCursor();
  // Left or Right without Shift only collapses a selection to that side: from 2 to 5, Left gives 2
  // and Right gives 5.
  if (!(Shift & 1) && c.hasSelection() && (KeyCode == 37 || KeyCode == 39))
    c.setPosition(KeyCode == 37 ? c.selectionStart() : c.selectionEnd());
  else
    c.movePosition(op, Shift & 1 ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
  selectionFromView(c.selectionStart(), c.selectionEnd() - c.selectionStart(), c.position() < c.anchor());
  syncView();
  return true;
}

// The text of a box that hides its characters never leaves it.
void TextBox::copySelection() const {
  if (edit_.selLength && passwordChar_.empty()) vb::Clipboard.SetText(SelText());
}

void TextBox::cutSelection() {
  if (!edit_.selLength || !passwordChar_.empty()) return;
  copySelection();
  // In a locked box the cut still copies, but the text stays.
  if (!locked_) replaceSelection("", false);
}

// Returns true when the box has used the key. The order matters: a multi-line box first tries the
// widget's laid-out lines, and Shift must be tried before caretTarget, which is not told about
// Shift and whose result drops the selection.
bool TextBox::applyKey(int KeyCode, int Shift, int KeyAscii) {
  const long len = vb::Len(edit_.text);
  if (multiLine_ && moveInLines(KeyCode, Shift)) return true;
  if ((Shift & 1) && detail::extendSelection(KeyCode, edit_.selStart, edit_.selLength, edit_.caretAtStart, len)) {
    syncView();
    return true;
  }
  if (const auto to = detail::caretTarget(KeyCode, edit_.selStart, edit_.selLength, len)) {
    setSelStart(*to);
    return true;
  }
  if (detail::isPasteKey(KeyCode, Shift, KeyAscii)) {
    pasteText(vb::Clipboard.GetText());
    return true;
  }
  switch (detail::clipboardKey(KeyCode, Shift)) {
    case detail::ClipboardKey::Copy: copySelection(); return true;
    case detail::ClipboardKey::Cut: cutSelection(); return true;
    case detail::ClipboardKey::Paste:
    case detail::ClipboardKey::None: break;
  }
  switch (KeyCode) {
    case 46:
      if (locked_) return true;
      if (edit_.selLength == 0 && edit_.selStart < len) edit_.selLength = 1;
      replaceSelection("", false);
      return true;
    default: break;
  }
  // From here on the key is judged by its character, so one without a character is left unhandled.
  if (KeyAscii == 0) return false;
  if (KeyAscii == 3) {
    copySelection();
    return true;
  }
  if (KeyAscii == 1) {
    edit_.selectAll();
    syncView();
    return true;
  }
  // Copy and select-all above still work in a locked box; the keys below are taken without effect.
  if (locked_) return true;
  if (KeyAscii == 8) {
    if (edit_.selLength == 0 && edit_.selStart > 0) {
      // CR LF goes as one.
      const std::u32string t = vb::toUtf32(edit_.text);
      // With the caret at 3 in "a", CR, LF, "b", the two characters before it are the pair, so
      // back is 2 and the selection becomes start 1, length 2, which is then deleted.
      const long back = (edit_.selStart >= 2 && t[static_cast<std::size_t>(edit_.selStart) - 1] == U'\n' &&
                         t[static_cast<std::size_t>(edit_.selStart) - 2] == U'\r')
                            ? 2
                            : 1;
      edit_.selStart -= back, edit_.selLength = back;
    }
    replaceSelection("", false);
    return true;
  }
  if (KeyAscii == 24) {
    cutSelection();
    return true;
  }
  if (KeyAscii == 13) {
    // A one-line box reports Return as unhandled.
    if (!multiLine_) return false;
    replaceSelection("\r\n", true);
    return true;
  }
  if (KeyAscii < 32 || KeyAscii == 127) return false;
  const std::string ch = vb::keyAsciiText(KeyAscii);
  replaceSelection(ch, true);
  return true;
}

void TextBox::textFromView(const std::string& viewText) {
  std::string t;
  for (char c : viewText) {
    if (c == '\n' && multiLine_) t += '\r';
    t += c;
  }
  // Compared only after CR is put back, since a multi-line text would otherwise seem changed.
  if (t == edit_.text) return;
  // The widget's own paste or drop goes in as typed, over what it replaced;
  // the widget then shows what the box kept.
  if (detail::pasteWidgetEdit(edit_, t, [this](const std::string& s) { pasteText(s); })) {
    syncView();
    return;
  }
  // The widget already shows this text, so no syncView is needed; only the caret has to be kept
  // within the new length.
  edit_.text = t;
  edit_.selStart = std::min(edit_.selStart, vb::Len(edit_.text));
  edit_.selLength = 0, edit_.caretAtStart = false;
  Change.raise();
}

void TextBox::syncView() {
  QWidget* w = view() ? view()->widget() : nullptr;
  if (!w) return;
  syncing_ = true;
  // The destructor clears syncing_ however the function is left; a flag left set would make the
  // box ignore later edits in a multi-line widget.
  struct Done {
    bool& b;
    ~Done() { b = false; }
  } done{syncing_};
  const std::u32string t = vb::toUtf32(edit_.text);
  const int s = toViewPos(t, edit_.selStart), e = toViewPos(t, edit_.selStart + edit_.selLength);
  QPalette p = w->palette();
  p.setColor(QPalette::Base, detail::toQColor(BackColor()));
  p.setColor(QPalette::Text, detail::toQColor(ForeColor()));
  w->setPalette(p);
  if (auto* le = qobject_cast<QLineEdit*>(w)) {
    const QString shown = forDisplay(edit_.text);
    // Written only when different, because setText also moves the cursor and clears the undo
    // history.
    if (le->text() != shown) le->setText(shown);
    le->setEchoMode(passwordChar_.empty() ? QLineEdit::Normal : QLineEdit::Password);
    // The style sheet takes the character's Unicode number; 42 is an asterisk.
    if (!passwordChar_.empty()) le->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    le->setReadOnly(locked_);
    le->setAlignment(alignment_ == 1 ? Qt::AlignRight : alignment_ == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
    // A negative length selects backwards and leaves the caret at the start: for 2 to 5 the call
    // is setSelection(5, -3).
    if (e > s) edit_.caretAtStart ? le->setSelection(e, s - e) : le->setSelection(s, e - s);
    else le->setCursorPosition(s);
  } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
    const QString shown = forDisplay(edit_.text);
    if (pe->toPlainText() != shown) pe->setPlainText(shown);
    pe->setReadOnly(locked_);
    QTextCursor c = pe->textCursor();
    const int from = std::min(edit_.caretAtStart ? e : s, static_cast<int>(shown.size()));
    const int to = std::min(edit_.caretAtStart ? s : e, static_cast<int>(shown.size()));
    // The first call moves anchor and caret together, the second only the caret, which preserves
    // the selection's direction.
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    pe->setTextCursor(c);
  }
}

void TextBox::copyDesignFrom(const Control& other) {
  Control::copyDesignFrom(other);
  // A source of another type passes on only what Control copies. Text and selection are not taken
  // over here.
  if (auto* o = dynamic_cast<const TextBox*>(&other)) {
    edit_.maxLength = o->edit_.maxLength;
    passwordChar_ = o->passwordChar_;
    locked_ = o->locked_;
    alignment_ = o->alignment_;
    syncView();
  }
}

}  // namespace vb
