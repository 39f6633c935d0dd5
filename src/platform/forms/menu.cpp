#include "platform/forms/menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <map>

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
// A caption without an access key opens or runs by its first letter, as
// menus of the platform do.
QString menuText(const std::string& caption) {
  // A separator carries no text: some styles draw it beside the line.
  if (caption == "-") return QString();
  if (caption.empty() || captionAccessKey(caption) != 0) return detail::qs(caption);
  return QStringLiteral("&") + detail::qs(caption);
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
    raised = true;
    Click.raise();
  });
  return raised;
}

void Menu::syncView() {
  auto it = natives().find(this);
  if (it == natives().end() || !it->second.action) return;
  QAction* a = it->second.action;
  a->setText(menuText(caption_));
  a->setSeparator(isSeparator());
  a->setVisible(Visible());
  a->setEnabled(Enabled());
  a->setCheckable(checked_);
  a->setChecked(checked_);
  if (it->second.menu) it->second.menu->setTitle(menuText(caption_));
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
    sub->setTitle(menuText(m->Caption()));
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
    top->setTitle(menuText(m->Caption()));
    for (Menu* child : m->items()) fill(child, top);
    QAction* a = bar->addMenu(top);
    a->setVisible(m->Visible());
    a->setEnabled(m->Enabled());
    n.action = a;  // the bar's action shows this menu's state
  }
}

}  // namespace detail

}  // namespace vb
