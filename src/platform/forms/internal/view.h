#pragma once
// Layer internal: the Qt side of a control. A View owns the widget that
// mirrors one VB object; an input filter turns the widget's mouse and key
// events into the control's user entry points.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/forms/control.h"
#include "platform/forms/internal/first_press.h"

class QKeyEvent;

namespace vb::detail {

inline constexpr double twipsPerPixel = 15.0;
inline int px(double twips) { return static_cast<int>(std::lround(twips / twipsPerPixel)); }
inline double twips(int pixels) { return pixels * twipsPerPixel; }
// Pixels a widget spans from `start` over `length` twips: both edges are
// rounded, so the span may be a pixel more or less than `length` rounded.
inline int pxSpan(double start, double length) { return std::max(0, px(start + length) - px(start)); }

QColor toQColor(long vbColor);
QFont toQFont(const vb::Font& f);
QString qs(const std::string& s);
std::string ss(const QString& s);

class View {
 public:
  explicit View(QWidget* widget) : widget_(widget), content_(widget) {}
  virtual ~View();
  QWidget* widget() const { return widget_; }
  // Where children of a container are placed.
  QWidget* content() const { return content_ ? content_.data() : widget_.data(); }
  void setContent(QWidget* w) { content_ = w; }

 private:
  QPointer<QWidget> widget_;
  QPointer<QWidget> content_;
};

// VB key codes (virtual keys) and Shift masks of Qt key events.
int vbKeyCode(int qtKey);
int vbShiftMask(Qt::KeyboardModifiers m);
// A key press as the form takes it (key code, shift mask, typed text); false
// for a modifier key alone.
bool formKey(const QKeyEvent* ke, int& code, int& shift, std::string& text);

// Routes a widget's input to a control: mouse presses move the layer's focus
// (and may be swallowed), keys go to the form's key dispatcher. It acts on
// the events of the widget it was installed for and of that widget's own
// parts (a scroll area's viewport and bars, a combo's line edit); a button
// inside it (a cell's drop arrow, a tab bar's scroll arrows) keeps its
// clicks, as a widget made after the filter does.
class InputFilter : public QObject {
 public:
  enum class Mouse { Click, FocusThenPass, Pass };
  InputFilter(Control* control, Mouse mode, QObject* parent);
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Extra handler for widget-specific mouse events of the left button
  // (grids, lists); returns true when it consumed the event. With it, in
  // Mouse::Pass, the other buttons' presses are swallowed.
  std::function<bool(QObject*, QEvent*)> mouseHook;

 private:
  bool clicksItsOwn(const QObject* watched) const;
  Control* control_;
  Mouse mode_;
};

// Installs the filter on the widget and its current children, its parts.
InputFilter* routeInput(Control* control, QWidget* w, InputFilter::Mouse mode);

// A combo's open list takes its own keys: the control's filter stays off it.
void keepOffList(QWidget* combo, QObject* filter);

// Applies the control's twips geometry to its widget.
void placeWidget(QWidget* w, double left, double top, double width, double height);

}  // namespace vb::detail
