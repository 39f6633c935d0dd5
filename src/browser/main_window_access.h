#pragma once
// What the recipe window does on the main window: its status text, the
// state of its Recipe menu items, and the procedures it offers (preview,
// options, the web site). Nothing happens while the main window is not
// loaded (a window tested on its own).

#include <string>

namespace vb {
class Form;
}

namespace browser {

void subSetStatusText(const std::string& text);
void subSetMenuEnabled(const std::string& menuItem, bool enabled);
void subSetMenuCaption(const std::string& menuItem, const std::string& caption);
// fmMain.subShowPreview; without the main window the preview is asked for
// directly, owned by `caller`.
void subShowPreview(vb::Form& caller);
void subShowOptions();
// fmGetEmail, modal, owned by the main window.
void subShowGetEmail(vb::Form& caller);
void subShowWebHome();
// The version text the main window shows after start-up.
std::string fctVersionStatusText();

}  // namespace browser
