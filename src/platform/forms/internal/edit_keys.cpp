/*
 * Turns keys and mouse selections into changes of a LineText, the one-line edit's text and
 * selection, and mirrors that state in a QLineEdit. lineKey moves the caret or selection itself
 * but leaves text changes to its caller, who gets Replace and the text to insert. LineText counts
 * characters while the widget counts UTF-16 units, so positions pass through units and chars on
 * the way between them.
 */
#include "platform/forms/internal/edit_keys.h"

#include <QEvent>
#include <QLineEdit>

#include <algorithm>

#include "platform/forms/control.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/internal/view.h"
#include "platform/forms/runtime.h"
#include "platform/vb/strings.h"

namespace vb::detail {

// A character above 0xFFFF takes two units: with such a character second in the text, the first 2
// characters make 3 units. An n past the end counts the whole text.
int units(const std::u32string& t, long n) {
  int u = 0;
  for (long i = 0; i < n && i < static_cast<long>(t.size()); ++i) u += t[static_cast<std::size_t>(i)] > 0xFFFF ? 2 : 1;
  return u;
}

namespace {
// The inverse of units; a position inside a two-unit character moves on to the character's end.
long chars(const std::u32string& t, int u) {
  long i = 0;
  for (int seen = 0; i < static_cast<long>(t.size()) && seen < u; ++i) seen += t[static_cast<std::size_t>(i)] > 0xFFFF ? 2 : 1;
  return i;
}
}  // namespace

std::string LineText::selected() const { return vb::Mid(text, selStart + 1, selLength); }

void LineText::selectAll() { selStart = 0, selLength = vb::Len(text), caretAtStart = false; }

void LineText::caretTo(long pos) { selStart = std::clamp(pos, 0L, vb::Len(text)), selLength = 0, caretAtStart = false; }

void LineText::replaceSelection(const std::string& insert) {
  // Mid counts from 1, hence the + 1 to resume just after the selection.
  text = vb::Left(text, selStart) + insert + vb::Mid(text, selStart + selLength + 1);
  caretTo(selStart + vb::Len(insert));
}

LineKey fitted(const LineText& t, std::string& insert) {
  if (t.maxLength <= 0 || insert.empty()) return LineKey::Replace;
  // The selection is about to go, so its length counts as room: limit 5, 4 characters with 2
  // selected leaves room for 3.
  const long room = t.maxLength - (vb::Len(t.text) - t.selLength);
  if (room <= 0) return LineKey::Done;
  insert = vb::Left(insert, room);
  return LineKey::Replace;
}

LineKey lineKey(LineText& t, int KeyCode, int Shift, int KeyAscii, std::string& insert, bool& typed) {
  const long len = vb::Len(t.text);
  typed = false;
  insert.clear();
  // Shift must be tried first, because caretTarget ignores it and would collapse the selection.
  if ((Shift & 1) && extendSelection(KeyCode, t.selStart, t.selLength, t.caretAtStart, len)) return LineKey::Done;
  if (const auto to = caretTarget(KeyCode, t.selStart, t.selLength, len)) {
    t.caretTo(*to);
    return LineKey::Done;
  }
  auto copy = [&t] {
    if (t.selLength) vb::Clipboard.SetText(t.selected());
  };
  // This comes before the plain Delete test below, since Shift+Delete has the same key code, 46,
  // and must cut.
  switch (clipboardKey(KeyCode, Shift)) {
    case ClipboardKey::Copy: copy(); return LineKey::Done;
    case ClipboardKey::Paste: return LineKey::None;  // the caller's: typed_paste.h
    case ClipboardKey::Cut:
      if (!t.selLength) return LineKey::Done;
      copy();
      // The insert is still empty here, so the caller's replacement deletes the selection.
      return LineKey::Replace;
    case ClipboardKey::None: break;
  }
  if (KeyCode == 46) {
    // Delete without a selection takes the character after the caret; at the end of the text
    // nothing is selected and nothing goes.
    if (t.selLength == 0 && t.selStart < len) t.selLength = 1;
    return LineKey::Replace;
  }
  switch (KeyAscii) {
    case 0: return LineKey::None;
    case 1: t.selectAll(); return LineKey::Done;  // Ctrl+A
    case 3: copy(); return LineKey::Done;         // Ctrl+C
    case 8:
      // Backspace selects the character before the caret: from position 3 the selection becomes
      // start 2, length 1.
      if (t.selLength == 0 && t.selStart > 0) --t.selStart, t.selLength = 1;
      return LineKey::Replace;
    case 22: return LineKey::None;  // Ctrl+V: the caller's
    case 24:                      // Ctrl+X
      if (!t.selLength) return LineKey::Done;
      copy();
      return LineKey::Replace;
    default: break;
  }
  if (KeyAscii < 32 || KeyAscii == 127) return LineKey::None;
  insert = vb::keyAsciiText(KeyAscii);
  typed = true;
  return fitted(t, insert);
}

void selectionFromWidget(const QLineEdit* le, LineText& t) {
  const std::u32string s = vb::toUtf32(t.text);
  const bool selected = le->hasSelectedText();
  const int from = selected ? le->selectionStart() : le->cursorPosition();
  // The widget's positions are read against t.text, so both must hold the same text here.
  t.selStart = chars(s, from);
  t.selLength = selected ? chars(s, le->selectionEnd()) - t.selStart : 0;
  // A cursor at the selection's start means it was dragged leftwards; a later Shift+arrow then
  // moves that end.
  t.caretAtStart = t.selLength > 0 && le->cursorPosition() == from;
}

void showInWidget(QLineEdit* le, const LineText& t) {
  const QString shown = QString::fromUtf8(t.text.data(), static_cast<qsizetype>(t.text.size()));
  const std::u32string s = vb::toUtf32(t.text);
  // The widget's own edits (its context menu's Paste) keep to the limit too.
  // It counts UTF-16 units: the text shown keeps all of its own, and the
  // room left is the characters the limit still allows.
  const long room = std::max(0L, t.maxLength - static_cast<long>(s.size()));
  // Limit 5 and 3 characters in 4 units give 4 + 2 = 6. This goes before setText, which would cut
  // the text to the old limit.
  le->setMaxLength(t.maxLength > 0 ? static_cast<int>(shown.size() + room) : 32767);
  // Setting an equal text again would needlessly reset the widget's cursor and undo history.
  if (le->text() != shown) le->setText(shown);
  const int from = units(s, t.selStart), to = units(s, t.selStart + t.selLength);
  // A negative length selects backwards and leaves the cursor at the start: 2 to 5 becomes
  // setSelection(5, -3).
  if (to > from) t.caretAtStart ? le->setSelection(to, from - to) : le->setSelection(from, to - from);
  else le->setCursorPosition(from);
}

void routeComboEdit(Control* control, QLineEdit* le, LineText& t, std::function<void(const std::string&)> edited) {
  auto* f = routeInput(control, le, InputFilter::Mouse::FocusThenPass);
  // The hook holds t by reference, so t must outlive the routing.
  f->mouseHook = [le, &t](QObject*, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) selectionFromWidget(le, t);
    return false;
  };
  // textEdited fires for the user's edits but not for setText, so showInWidget does not come back
  // here as an edit.
  QObject::connect(le, &QLineEdit::textEdited, le, [edited = std::move(edited)](const QString& text) {
    const std::string s = ss(text);
    userAction([&edited, s] { edited(s); }, true);
  });
}

}  // namespace vb::detail
