#include "platform/forms/menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/internal/menu_bar.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/internal/view.h"
#include "platform/forms/label.h"

namespace vb {

namespace {
// Each Menu's widget is a QMenu holder; the action that shows it in its
// parent lives beside it.
struct MenuNative {
  QPointer<QAction> action;
  QPointer<QMenu> menu;
};
std::map<const Menu*, MenuNative>& natives() {
  static std::map<const Menu*, MenuNative> n;
  return n;
}
// The items shown side by side with `m`: its parent's, or the form's
// top-level menus.
std::vector<const Menu*> siblingsOf(const Menu& m) {
  std::vector<const Menu*> out;
  if (m.parentMenu()) {
    for (const Menu* s : m.parentMenu()->items()) out.push_back(s);
    return out;
  }
  for (Control* c : m.Parent().Controls())
    if (auto* t = dynamic_cast<Menu*>(c); t && !t->parentMenu()) out.push_back(t);
  return out;
}

// A caption without an access key opens or runs by a letter of its own, as
// menus of the platform do: the first word's initial, else a later word's,
// else any letter, that no item beside it uses, so that each letter of one
// menu reaches one item.
QString menuText(const Menu& m) {
  const std::string& caption = m.Caption();
  // A separator carries no text: some styles draw it beside the line.
  if (m.isSeparator()) return QString();
  if (caption.empty() || captionAccessKey(caption) != 0) return detail::qs(caption);
  std::vector<const Menu*> siblings = siblingsOf(m);
  std::vector<QChar> taken;
  for (const Menu* s : siblings)
    if (const char32_t k = captionAccessKey(s->Caption()); k != 0) taken.push_back(QChar(static_cast<char16_t>(k)).toUpper());
  auto free = [&](QChar c) { return c.isLetterOrNumber() && std::find(taken.begin(), taken.end(), c.toUpper()) == taken.end(); };
  auto pick = [&](const QString& text) -> int {
    for (int i = 0; i < text.size(); ++i)
      if ((i == 0 || text[i - 1] == ' ') && free(text[i])) return i;
    for (int i = 0; i < text.size(); ++i)
      if (free(text[i])) return i;
    return -1;
  };
  for (const Menu* s : siblings) {
    if (s->Caption().empty() || s->isSeparator() || captionAccessKey(s->Caption()) != 0) continue;
    QString text = detail::qs(s->Caption());
    const int at = pick(text);
    if (s == &m) return at < 0 ? text : text.insert(at, QLatin1Char('&'));
    if (at >= 0) taken.push_back(text[at].toUpper());
  }
  return detail::qs(caption);
}
}  // namespace

Menu::Menu(Form* form, std::string name, Menu* parentMenu) : Control(form, std::move(name)), parentMenu_(parentMenu) {
  setTabStop(false);
  auto* m = new QMenu();
  setView(std::make_unique<detail::View>(m));
  // The view placed it inside the form; a menu is a pop-up of its own that
  // opens at screen positions and takes the keyboard.
  m->setParent(m->parentWidget(), Qt::Popup);
  m->setVisible(false);
  auto* a = new QAction(m);
  natives()[this] = {a, m};
  QObject::connect(a, &QAction::triggered, a, [this] { detail::userAction([this] { choose(); }, true); });
  if (parentMenu_) parentMenu_->items_.push_back(this);
}

void Menu::setCaption(const std::string& c) {
  caption_ = c;
  syncView();
}

bool Menu::trySetCaption(const std::string& c) {
  setCaption(c);
  return true;
}

void Menu::setChecked(bool v) {
  checked_ = v;
  syncView();
}

void Menu::setVisible(bool v) {
  Control::setVisible(v);
  if (view() && view()->widget()) view()->widget()->setVisible(false);
  syncView();
}

void Menu::setEnabled(bool v) {
  Control::setEnabled(v);
  syncView();
}

bool Menu::reachable() const {
  if (!detail::modalStack().empty()) return false;
  for (const Menu* m = this; m; m = m->parentMenu_)
    if (!m->Visible() || !m->Enabled()) return false;
  return !isSeparator() && Parent().loaded();
}

bool Menu::choose() {
  bool raised = false;
  detail::userAction([this, &raised] {
    if (!reachable() || !items_.empty()) return;
    // A command that closes its window leaves the field through that close.
    std::optional<Form::Command> command;
    if (!closesWindow_) command.emplace(Parent().commandTarget(), nullptr);
    if (command && !command->goOn()) return;
    raised = true;
    Click.raise();
  });
  return raised;
}

void Menu::syncView() {
  auto it = natives().find(this);
  if (it == natives().end() || !it->second.action) return;
  QAction* a = it->second.action;
  // A caption decides the letters its neighbours are left with.
  for (const Menu* s : siblingsOf(*this)) {
    auto n = natives().find(s);
    if (n == natives().end()) continue;
    if (n->second.action) n->second.action->setText(menuText(*s));
    if (n->second.menu) n->second.menu->setTitle(menuText(*s));
  }
  a->setSeparator(isSeparator());
  a->setVisible(Visible());
  a->setEnabled(Enabled());
  a->setCheckable(checked_);
  a->setChecked(checked_);
}

namespace detail {

void buildMenuBar(Form& form, QMenuBar* bar) {
  bar->clear();
  std::function<void(Menu*, QMenu*)> fill = [&](Menu* m, QMenu* into) {
    MenuNative& n = natives()[m];
    if (m->items().empty()) {
      into->addAction(n.action);
      return;
    }
    QMenu* sub = n.menu;
    sub->clear();
    sub->setTitle(menuText(*m));
    for (Menu* child : m->items()) fill(child, sub);
    QAction* a = into->addMenu(sub);
    a->setVisible(m->Visible());
    a->setEnabled(m->Enabled());
    n.action = a;
  };
  for (Control* c : form.Controls()) {
    auto* m = dynamic_cast<Menu*>(c);
    if (!m || m->parentMenu()) continue;
    MenuNative& n = natives()[m];
    QMenu* top = n.menu;
    top->clear();
    top->setTitle(menuText(*m));
    for (Menu* child : m->items()) fill(child, top);
    QAction* a = bar->addMenu(top);
    a->setVisible(m->Visible());
    a->setEnabled(m->Enabled());
    n.action = a;  // the bar's action shows this menu's state
  }
}

}  // namespace detail

}  // namespace vb
