/*
 * Replaces the text numbers stored in a window's design data with the texts of the interface
 * language. The form comes first, caption and then font, because the controls afterwards take over
 * the finished font. Each control is then handled by its type, which decides where its number is
 * kept. Each assignment runs on its own under skipOnError, so one bad number costs one text and
 * the rest of the window is still translated.
 */
#include "data/form_texts.h"

#include <string>

#include "data/texts.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/listview.h"
#include "platform/forms/menu.h"
#include "platform/forms/tabstrip.h"
#include "platform/forms/toolbar.h"
#include "platform/vb/convert.h"
#include "platform/vb/onerror.h"

namespace {

// Runs one assignment; a failing one is skipped.
template <class F>
void skipOnError(F&& assignment) {
  vb::resumeNext(std::forward<F>(assignment));
}

// The text of the leading number of `design` rounded, or nothing when that
// number is below `from`.
template <class F>
void withLeadingNumber(const std::string& design, long from, F&& apply) {
  // Conversion and lookup also run inside the guard, so a design text that cannot be converted is
  // skipped like a failed assignment. With `from` 1, a number that rounds to 0 leaves the control
  // alone.
  skipOnError([&] {
    const long n = vb::CLng(vb::leadingNumber(design));
    if (n >= from) apply(fctGetText(n));
  });
}

void translateControl(vb::Control& c) {
  const std::string type = c.typeName();
  if (type == "Label") {
    // The static casts here and below rely on typeName() naming the control's real class; nothing
    // else checks it.
    auto& label = static_cast<vb::Label&>(c);
    skipOnError([&] { label.setCaption(fctGetText(label.Tag())); });
  } else if (type == "Menu") {
    auto& menu = static_cast<vb::Menu&>(c);
    // The caption is both the number and the place of the result, so the number is gone after the
    // first run. The same holds for the tool tips below, while numbers kept in a Tag stay.
    skipOnError([&] { menu.setCaption(fctGetText(menu.Caption())); });
  } else if (type == "TabStrip") {
    auto& strip = static_cast<vb::TabStrip&>(c);
    // Tabs, buttons and column headers are counted from 1.
    for (int i = 1; i <= strip.TabsCount(); ++i) {
      vb::Tab& tab = strip.Tabs(i);
      skipOnError([&] { tab.setCaption(fctGetText(tab.Tag())); });
      skipOnError([&] { tab.setToolTipText(fctGetText(tab.ToolTipText())); });
    }
  } else if (type == "Toolbar") {
    auto& bar = static_cast<vb::Toolbar&>(c);
    for (int i = 1; i <= bar.buttonCount(); ++i) {
      vb::Button& button = bar.Buttons(i);
      skipOnError([&] { button.setToolTipText(fctGetText(button.ToolTipText())); });
    }
  } else if (type == "ListView") {
    auto& list = static_cast<vb::ListView&>(c);
    for (int i = 1; i <= list.columnCount(); ++i) {
      vb::ColumnHeader& header = list.ColumnHeaders(i);
      skipOnError([&] { header.setText(fctGetText(header.Tag())); });
    }
  } else {
    withLeadingNumber(c.Tag(), 1, [&](const std::string& text) { c.trySetCaption(text); });
    withLeadingNumber(c.ToolTipText(), 1, [&](const std::string& text) { c.setToolTipText(text); });
  }
}

}  // namespace

void subTranslateForm(vb::Form& form) {
  skipOnError([&] { form.setCaption(fctGetText(vb::CInt(form.Tag()))); });
  // Name and size are set in separate steps, so a missing size still leaves the translated font
  // name in place.
  skipOnError([&] {
    vb::Font font = form.Font();
    font.Name = fctGetText(20);
    form.setFont(font);
  });
  skipOnError([&] {
    vb::Font font = form.Font();
    font.Size = vb::CInt(fctGetText(21));
    form.setFont(font);
  });
  for (vb::Control* c : form.Controls()) {
    c->trySetFont(form.Font());
    translateControl(*c);
  }
}
