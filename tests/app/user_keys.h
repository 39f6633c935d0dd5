#pragma once
// Keys as the user types them: real Qt key events sent to the widget that
// holds the keyboard focus, as the window system does.

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/forms/forms.h"

namespace userkeys {

// The widget that shows a control.
QWidget* widgetOf(const vb::Control& c);
// The form's window, made the active one (as a click on its title does).
QWidget* activate(vb::Form& f);
// One key to whatever has the focus (the active window when nothing has).
void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);
inline void alt(char letter) { press(static_cast<Qt::Key>(Qt::Key_A + (letter - 'A')), Qt::AltModifier); }
inline void tab(bool back = false) { press(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier); }
void type(const QString& text);
// The menu open now (the innermost), if any.
QWidget* openPopup();

}  // namespace userkeys
