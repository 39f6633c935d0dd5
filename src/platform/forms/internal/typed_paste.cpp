#include "platform/forms/internal/typed_paste.h"

#include <utility>

#include "platform/forms/control.h"
#include "platform/forms/internal/edit_keys.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/runtime.h"
#include "platform/vb/strings.h"

namespace vb::detail {

namespace {

const Control* pasting = nullptr;

// The KeyAscii of the key that types a pasted character; 0 for none.
int keyOfPasted(char32_t c) {
  if (c == U'\r' || c == U'\n') return 13;
  // Text from a table or a web page keeps its words apart by tabs.
  if (c == U'\t' || c == U'\v' || c == U'\f') return 32;
  if (c < 32 || c == 127) return 0;
  std::string s;
  vb::appendUtf8(s, c);
  return vb::keyAsciiOf(s);
}

// The paste's place in the text: where the next character goes, in bytes
// and in characters, and the text's length. Kept as characters go in, so no
// character converts the whole text again; found anew when KeyPress changed
// the text itself.
struct Caret {
  std::size_t byte = 0, size = 0;
  long length = 0, selStart = 0;

  void find(const LineText& t) {
    byte = vb::Left(t.text, t.selStart).size();
    size = t.text.size();
    length = vb::Len(t.text);
    selStart = t.selStart;
  }
  bool matches(const LineText& t) const { return t.text.size() == size && t.selStart == selStart; }
};

}  // namespace

bool isPasteKey(int KeyCode, int Shift, int KeyAscii) {
  return clipboardKey(KeyCode, Shift) == ClipboardKey::Paste || KeyAscii == 22;
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

const Control* pastingInto() { return pasting; }

bool typePaste(Control& control, const std::string& text, LineText& t, bool multiLine) {
  const std::u32string chars = vb::toUtf32(multiLine ? text : firstLine(text));
  struct Typing {
    const Control* was = pasting;
    explicit Typing(const Control& c) { pasting = &c; }
    ~Typing() { pasting = was; }
  } typing(control);
  OneBeep oneBeep;
  Caret at;
  at.find(t);
  bool typed = false;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (chars[i] == U'\r' && i + 1 < chars.size() && chars[i + 1] == U'\n') continue;  // CR LF is one Enter
    int ascii = keyOfPasted(chars[i]);
    if (ascii == 0) continue;
    control.KeyPress.raise(ascii);
    if ((ascii < 32 && !(ascii == 13 && multiLine)) || ascii == 127) continue;
    const std::string insert = ascii == 13 ? "\r\n" : vb::keyAsciiText(ascii);
    const long n = ascii == 13 ? 2 : 1;
    if (!at.matches(t)) at.find(t);
    // The first character kept takes the selection's place.
    const long kept = at.length - t.selLength;
    if (t.maxLength > 0 && kept + n > t.maxLength) break;
    if (t.selLength > 0) {
      const std::size_t end = vb::Left(t.text, t.selStart + t.selLength).size();
      t.text.erase(at.byte, end - at.byte);
      t.selLength = 0;
    }
    t.text.insert(at.byte, insert);
    t.selStart += n;
    t.caretAtStart = false;
    at.byte += insert.size(), at.size = t.text.size(), at.length = kept + n, at.selStart = t.selStart;
    typed = true;
  }
  return typed;
}

WidgetEdit editBetween(const std::string& before, const std::string& after) {
  const std::u32string was = vb::toUtf32(before), now = vb::toUtf32(after);
  // The text around the edit is unchanged.
  std::size_t head = 0;
  while (head < was.size() && head < now.size() && was[head] == now[head]) ++head;
  std::size_t tail = 0;
  while (tail < was.size() - head && tail < now.size() - head &&
         was[was.size() - 1 - tail] == now[now.size() - 1 - tail])
    ++tail;
  WidgetEdit e;
  e.start = static_cast<long>(head);
  e.replaced = static_cast<long>(was.size() - head - tail);
  e.inserted = vb::toUtf8(now.substr(head, now.size() - head - tail));
  return e;
}

bool pasteWidgetEdit(LineText& t, const std::string& viewText, const std::function<void(const std::string&)>& paste) {
  const WidgetEdit e = editBetween(t.text, viewText);
  if (e.inserted.empty()) return false;
  t.selStart = e.start, t.selLength = e.replaced, t.caretAtStart = false;
  paste(e.inserted);
  return true;
}

PastePaths::PastePaths(Control& control, LineText& t, Edited edited)
    : control_(control), t_(t), edited_(std::move(edited)) {}

void PastePaths::paste(const std::string& text) const {
  const std::string before = t_.text;
  if (typePaste(control_, text, t_)) edited_(before);
}

bool PastePaths::key(int KeyCode, int Shift, int KeyAscii) const {
  if (!isPasteKey(KeyCode, Shift, KeyAscii)) return false;
  paste(vb::Clipboard.GetText());
  return true;
}

bool PastePaths::widgetEdit(const std::string& viewText) const {
  return pasteWidgetEdit(t_, viewText, [this](const std::string& s) { paste(s); });
}

}  // namespace vb::detail
