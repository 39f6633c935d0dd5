/*
 * Implements a strip of tabs whose selection is kept in the model, with the QTabBar only showing
 * it. A mouse press goes through clickTab, which checks that input is allowed and moves the focus,
 * and then through setSelectedItem, which updates the bar and raises Click. Changes to a tab's
 * caption or tooltip come back through tabChanged and redraw the strip.
 */
#include "platform/forms/tabstrip.h"

#include <QMouseEvent>
#include <QFrame>
#include <QTabBar>

#include "platform/forms/form.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/internal/view.h"
#include "platform/vb/error.h"

namespace vb {

namespace {
// The strip: a row of tabs over a framed client area (where the pages go).
class TabStripWidget : public QWidget {
 public:
  TabStripWidget() : bar(new QTabBar(this)), panel(new QFrame(this)) {
    bar->setDrawBase(false);
    bar->setExpanding(false);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    panel->lower();
  }
  QTabBar* bar;
  QFrame* panel;

 protected:
  void resizeEvent(QResizeEvent*) override {
    const int h = bar->sizeHint().height();
    bar->setGeometry(0, 0, width(), h);
    // The frame starts one pixel above the bottom of the tabs so the two join: with height 200 and
    // tabs 24 high it sits at 23 and is 177 high. The clamp covers a strip shorter than its tabs.
    panel->setGeometry(0, h - 1, width(), std::max(0, height() - h + 1));
  }
};

QTabBar* barOf(detail::View* v) {
  auto* w = v ? dynamic_cast<TabStripWidget*>(v->widget()) : nullptr;
  return w ? w->bar : nullptr;
}
}  // namespace

void Tab::setCaption(const std::string& c) { caption_ = c, owner_->tabChanged(*this); }
void Tab::setToolTipText(const std::string& t) { toolTip_ = t, owner_->tabChanged(*this); }
bool Tab::Selected() const { return owner_->selectedIndex() == index_; }

TabStrip::TabStrip(Form* form, std::string name) : Control(form, std::move(name)) {
  auto* strip = new TabStripWidget();
  QTabBar* bar = strip->bar;
  setView(std::make_unique<detail::View>(strip));
  detail::routeInput(this, strip, detail::InputFilter::Mouse::Pass);
  auto* f = detail::routeInput(this, bar, detail::InputFilter::Mouse::Pass);
  f->mouseHook = [this, bar](QObject*, QEvent* e) {
    if (e->type() != QEvent::MouseButtonPress) return e->type() == QEvent::MouseButtonRelease;
    // tabAt counts from 0 and gives -1 beside the tabs, while clickTab counts from 1.
    const int i = bar->tabAt(static_cast<QMouseEvent*>(e)->position().toPoint());
    if (i >= 0) detail::userAction([this, i] { clickTab(i + 1); }, true);
    return true;
  };
}

TabStrip::~TabStrip() = default;

Tab& TabStrip::addTab(const std::string& caption, const std::string& key) {
  tabs_.push_back(std::make_unique<Tab>(this, TabsCount() + 1));
  Tab& t = *tabs_.back();
  t.setKey(key);
  // Set directly, because setSelectedItem would raise Click.
  if (selected_ == 0) selected_ = 1;
  t.setCaption(caption);
  syncView();
  return t;
}

Tab& TabStrip::Tabs(int index) {
  if (index < 1 || index > TabsCount()) vb::raise(35600, "Index out of bounds");
  return *tabs_[static_cast<std::size_t>(index - 1)];
}

Tab& TabStrip::Tabs(const std::string& key) {
  for (auto& t : tabs_)
    if (!key.empty() && t->Key() == key) return *t;
  vb::raise(35601, "Element not found");
}

// An empty strip has selection 0, so this raises 35600.
Tab& TabStrip::SelectedItem() { return Tabs(selected_); }

void TabStrip::setSelectedItem(int index) {
  // Called for its range check alone, so a bad index raises before the selection changes.
  Tabs(index);
  if (index == selected_) return;
  selected_ = index;
  syncView();
  // Raised last, so a handler sees the new selection and may select again itself.
  Click.raise();
}

void TabStrip::setSelectedItem(const std::string& key) { setSelectedItem(Tabs(key).Index()); }

void TabStrip::clickTab(int index) {
  detail::userAction([this, index] {
    if (!isShown() || !isEnabledInTree() || !detail::acceptsInput(Parent())) return;
    // If the focus cannot move here, the selection stays as it was.
    if (!hasFocus() && !focus()) return;
    setSelectedItem(index);
  });
}

void TabStrip::tabChanged(Tab&) { syncView(); }

void TabStrip::syncView() {
  QTabBar* bar = barOf(view());
  if (!bar) return;
  // Adding tabs and setting the index would otherwise make the bar emit its own change signals.
  QSignalBlocker b(bar);
  while (bar->count() > TabsCount()) bar->removeTab(bar->count() - 1);
  for (int i = 0; i < TabsCount(); ++i) {
    const Tab& t = *tabs_[static_cast<std::size_t>(i)];
    if (i >= bar->count()) bar->addTab(QString());
    bar->setTabText(i, detail::qs(t.Caption()));
    bar->setTabToolTip(i, detail::qs(t.ToolTipText()));
  }
  bar->setCurrentIndex(selected_ - 1);
}

}  // namespace vb
