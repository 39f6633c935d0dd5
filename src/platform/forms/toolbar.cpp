#include "platform/forms/toolbar.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

#include "platform/forms/form.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/internal/view.h"
#include "platform/forms/picture_qt.h"
#include "platform/vb/error.h"

namespace vb {

void Button::setCaption(const std::string& c) { caption_ = c, owner_->buttonChanged(*this); }
void Button::setToolTipText(const std::string& t) { toolTip_ = t, owner_->buttonChanged(*this); }
void Button::setEnabled(bool v) { enabled_ = v, owner_->buttonChanged(*this); }
void Button::setVisible(bool v) { visible_ = v, owner_->buttonChanged(*this); }
void Button::setValue(int v) { value_ = v, owner_->buttonChanged(*this); }
void Button::setStyle(int s) { style_ = s, owner_->syncView(); }
void Button::setWidth(double w) { width_ = w, owner_->buttonChanged(*this); }
void Button::setImage(int i) { image_ = i, owner_->buttonChanged(*this); }

Toolbar::Toolbar(Form* form, std::string name) : Control(form, std::move(name)) {
  setTabStop(false);
  auto* t = new QToolBar();
  t->setFocusPolicy(Qt::NoFocus);
  t->setIconSize(QSize(16, 16));
  t->setToolButtonStyle(Qt::ToolButtonIconOnly);
  setView(std::make_unique<detail::View>(t));
  setHeight(390);
}

Toolbar::~Toolbar() = default;

Button& Toolbar::addButton(const std::string& key, int style, int image, const std::string& toolTip) {
  buttons_.push_back(std::make_unique<Button>(this, buttonCount() + 1));
  Button& b = *buttons_.back();
  b.setKey(key);
  b.setStyle(style);
  b.setImage(image);
  b.setToolTipText(toolTip);
  syncView();
  return b;
}

void Toolbar::setImageList(ImageList* l) {
  imageList_ = l;
  syncView();
}

Button& Toolbar::Buttons(int index) {
  if (index < 1 || index > buttonCount()) vb::raise(35600, "Index out of bounds");
  return *buttons_[static_cast<std::size_t>(index - 1)];
}

Button& Toolbar::Buttons(const std::string& key) {
  for (auto& b : buttons_)
    if (!key.empty() && b->Key() == key) return *b;
  vb::raise(35601, "Element not found");
}

void Toolbar::clickButton(int index) {
  detail::userAction([this, index] {
    if (!isShown() || !isEnabledInTree() || !detail::acceptsInput(Parent())) return;
    Button& b = Buttons(index);
    if (!b.Enabled() || !b.Visible() || b.Style() == tbrSeparator) return;
    if (b.Style() == tbrCheck) b.setValue(b.Value() == tbrPressed ? tbrUnpressed : tbrPressed);
    ButtonClick.raise(b);
  });
}

void Toolbar::clickButton(const std::string& key) { clickButton(Buttons(key).Index()); }

void Toolbar::buttonChanged(Button&) { syncView(); }

void Toolbar::syncView() {
  auto* t = qobject_cast<QToolBar*>(view() ? view()->widget() : nullptr);
  if (!t) return;
  t->clear();
  for (auto& bp : buttons_) {
    Button& b = *bp;
    if (!b.Visible()) continue;
    if (b.Style() == tbrSeparator) {
      auto* spacer = new QWidget();
      spacer->setFixedWidth(std::max(6, detail::px(b.Width())));
      t->addWidget(spacer);
      continue;
    }
    QAction* a = t->addAction(detail::qs(b.Caption()));
    a->setToolTip(detail::qs(b.ToolTipText()));
    a->setEnabled(b.Enabled());
    a->setCheckable(b.Style() == tbrCheck);
    a->setChecked(b.Value() == tbrPressed);
    if (imageList_ && b.Image() >= 1 && b.Image() <= imageList_->imageCount())
      a->setIcon(QIcon(QPixmap::fromImage(detail::imageOf(imageList_->ListImages(b.Image())))));
    const int index = b.Index();
    QObject::connect(a, &QAction::triggered, t, [this, index, a] {
      // The widget toggled a check button itself; our state decides.
      a->setChecked(Buttons(index).Value() == tbrPressed);
      detail::userAction([this, index] { clickButton(index); }, true);
    });
    if (QWidget* w = t->widgetForAction(a)) w->setFocusPolicy(Qt::NoFocus);
  }
  t->setToolButtonStyle(imageList_ ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
}

}  // namespace vb
