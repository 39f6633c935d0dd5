#include "platform/forms/internal/typed_paste.h"

#include "platform/forms/control.h"
#include "platform/forms/internal/edit_keys.h"
#include "platform/vb/strings.h"

namespace vb::detail {

bool isPasteKey(int KeyCode, int Shift, int KeyAscii) {
  return clipboardKey(KeyCode, Shift) == ClipboardKey::Paste || KeyAscii == 22;
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

bool typeEach(Control& control, const std::string& text, const std::function<bool(int KeyAscii)>& type) {
  const std::u32string chars = vb::toUtf32(text);
  bool typed = false;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const char32_t c = chars[i];
    if (c == U'\r' && i + 1 < chars.size() && chars[i + 1] == U'\n') continue;  // CR LF is one Enter
    int ascii = c == U'\n' || c == U'\r' ? 13 : vb::keyAsciiOf(vb::toUtf8(std::u32string(1, c)));
    if ((ascii < 32 && ascii != 13) || ascii == 127) continue;
    control.KeyPress.raise(ascii);
    if ((ascii < 32 && ascii != 13) || ascii == 127) continue;
    if (!type(ascii)) break;
    typed = true;
  }
  return typed;
}

bool typeInto(LineText& t, int KeyAscii) {
  std::string insert;
  bool typed = false;
  if (lineKey(t, 0, 0, KeyAscii, insert, typed) != LineKey::Replace || !typed) return false;
  t.replaceSelection(insert);
  return true;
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

}  // namespace vb::detail
