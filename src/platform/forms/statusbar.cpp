/*
 * Implements a status bar and a progress bar as thin models over Qt widgets. Values live in the
 * Panel and ProgressBar objects, and setters that affect the display call syncView, which copies
 * the whole state into the widget. Both syncView methods return quietly when there is no view or
 * its widget has another type.
 */
#include "platform/forms/statusbar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

#include "platform/forms/form.h"
#include "platform/forms/internal/view.h"
#include "platform/vb/error.h"

namespace vb {

void Panel::setText(const std::string& t) { text_ = t, owner_->syncView(); }
void Panel::setToolTipText(const std::string& t) { toolTip_ = t, owner_->syncView(); }
void Panel::setWidth(double w) { width_ = w, owner_->syncView(); }

StatusBar::StatusBar(Form* form, std::string name) : Control(form, std::move(name)) {
  setTabStop(false);
  auto* bar = new QStatusBar();
  bar->setSizeGripEnabled(false);
  setView(std::make_unique<detail::View>(bar));
  setHeight(330);
  setAlign(2);
}

StatusBar::~StatusBar() = default;

Panel& StatusBar::addPanel(const std::string& text, double width) {
  // The panel joins the list before its setters run, since they redraw the bar from that list.
  // Held by pointer, it keeps its address as the list grows, so returned references stay valid.
  panels_.push_back(std::make_unique<Panel>(this, panelCount() + 1));
  panels_.back()->setWidth(width);
  panels_.back()->setText(text);
  return *panels_.back();
}

Panel& StatusBar::Panels(int index) {
  if (index < 1 || index > panelCount()) vb::raise(35600, "Index out of bounds");
  return *panels_[static_cast<std::size_t>(index - 1)];
}

void StatusBar::syncView() {
  auto* bar = qobject_cast<QStatusBar*>(view() ? view()->widget() : nullptr);
  if (!bar) return;
  auto labels = bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
  // Labels are only added here, matching panels that are only appended; label i shows panel i.
  while (static_cast<int>(labels.size()) < panelCount()) {
    auto* l = new QLabel();
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setContentsMargins(3, 0, 3, 0);
    bar->addWidget(l, 0);
    labels.append(l);
  }
  for (int i = 0; i < panelCount(); ++i) {
    const Panel& p = *panels_[static_cast<std::size_t>(i)];
    QLabel* l = labels[i];
    l->setText(detail::qs(p.Text()));
    l->setToolTip(detail::qs(p.ToolTipText()));
    if (p.Width() > 0) l->setFixedWidth(detail::px(p.Width()));
    else l->setMinimumWidth(40);
    // Adding the label again is how a changed stretch factor takes effect. Doing so for each panel
    // in turn keeps their order, and show is needed because removeWidget hides the label.
    bar->removeWidget(l);
    bar->addWidget(l, p.Width() > 0 ? 0 : 1);
    l->show();
  }
}

ProgressBar::ProgressBar(Form* form, std::string name) : Control(form, std::move(name)) {
  auto* p = new QProgressBar();
  p->setTextVisible(false);
  setView(std::make_unique<detail::View>(p));
  setTabStop(false);
  syncView();
}

void ProgressBar::setMin(double v) { min_ = v, syncView(); }

void ProgressBar::setMax(double v) {
  if (v < min_) vb::raise(380, "Invalid property value");
  max_ = v;
  // Lowering the maximum pulls the value along: 80 becomes 50 when Max drops to 50.
  if (value_ > max_) value_ = max_;
  syncView();
}

void ProgressBar::setValue(double v) {
  if (v < min_ || v > max_) vb::raise(380, "Invalid property value");
  value_ = v;
  syncView();
}

void ProgressBar::syncView() {
  auto* p = qobject_cast<QProgressBar*>(view() ? view()->widget() : nullptr);
  if (!p) return;
  // QProgressBar is integer-based: scale to thousandths of the range.
  p->setRange(0, 1000);
  // With Min 0, Max 200 and value 50 the bar gets 250. An empty range shows 0 and avoids a
  // division by zero.
  p->setValue(max_ > min_ ? static_cast<int>((value_ - min_) * 1000 / (max_ - min_)) : 0);
}

}  // namespace vb
