#pragma once
// Input as a user gives it: Qt mouse clicks and key presses on the widgets
// that mirror the program's controls, and modal windows that run their own
// event loop and are ended through their own buttons. Handler-level tests
// call the controls' entry points; these go through the widgets, so what
// lies between an input event and a handler (focus, current row, posted
// events, what runs after a modal window closes) runs as for a user.

#include <QPoint>
#include <QString>
#include <QWidget>
#include <Qt>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/forms/services.h"

namespace user {

// The Qt widget of a control, of a form's window.
QWidget* widgetOf(const vb::Control& control);
QWidget* windowOf(vb::Form& form);

// A left click in the middle of the control's widget (buttons, boxes).
void click(vb::Control& control);
// A left click on a grid cell (display row, column) or on a row's header
// (the record selector left of the row).
void clickCell(vb::DataGrid& grid, long row, int col, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void clickRowHeader(vb::DataGrid& grid, long row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A left double-click on a grid cell, or at a point of a widget; the
// pointer stays put on the screen while the first click moves the window.
void doubleClickCell(vb::DataGrid& grid, long row, int col);
void doubleClickAt(QWidget* w, QPoint at);
// A right-click on a grid cell, as the window system gives it (the press, the
// menu request, the release); `inMenu` gets the entries of
// the menu that pops up (text, " (off)" when disabled), and the object name
// of the entry to click as the user reads it ("Paste"), "" for Escape.
void rightClickCell(vb::DataGrid& grid, long row, int col,
                    const std::function<std::string(const std::vector<std::string>&)>& inMenu);
// The same on a widget, at a point of it.
void rightClickAt(QWidget* w, QPoint at, const std::function<std::string(const std::vector<std::string>&)>& inMenu);
// A right-click where no menu should come: true when one popped up all the
// same (it is closed with Escape).
bool rightClickShowsMenu(QWidget* w, QPoint at);
// A left click on the toolbar button with this key.
void clickToolbarButton(vb::Toolbar& bar, const std::string& key);
// A left click on entry `index` (from 0) of a file list.
void clickListItem(vb::FileListBox& list, int index);
// A left click on tab `index` (from 1) of a tab strip.
void clickTab(vb::TabStrip& strip, int index);
// Typed characters and keys, sent to the widget that has the keyboard focus
// (the focused control of the active window).
void type(const std::string& text);
void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Alt with a letter (A-Z) or a digit.
void alt(char letterOrDigit);
// Typed text with keys in braces, each sent as it comes:
// "1{Tab}piece{Return}{Alt+Q}{Ctrl+Shift+Home}". Names: Tab, BackTab, Return,
// Escape, Up, Down, Left, Right, Home, End, PgUp, PgDn, Del, Ins, Backspace, F2,
// F4, or a letter or digit.
void keys(const std::string& sequence);
// Lets posted and queued events run.
void settle();
// The form's window made the active one, as the window manager does.
void activate(vb::Form& form);
// Opens the menus above `item` with clicks on the menu bar and the menus,
// then clicks the item.
void chooseMenu(vb::Menu& item);

// While alive, modal windows run a real nested event loop (as in the
// program) instead of the fakes' scripts; message boxes stay scripted.
class RealModalWindows {
 public:
  RealModalWindows();
  ~RealModalWindows();
  RealModalWindows(const RealModalWindows&) = delete;
  RealModalWindows& operator=(const RealModalWindows&) = delete;

 private:
  vb::ModalRunner* previous_;
};

// Runs `act` once the form is loaded and shown modally (polled by a
// timer on the event loop the modal show runs); `act` must end the window
// through its own buttons. A window that does not come within `timeoutMs`
// fails the test. Setting the returned flag stops waiting, silently (for a
// window that must not come).
using Waiting = std::shared_ptr<bool>;
Waiting whenModal(const std::string& formName, std::function<void(vb::Form&)> act, int timeoutMs = 5000);
Waiting whenModal(const std::type_info& form, std::function<void(vb::Form&)> act, int timeoutMs = 5000);
template <class T>
Waiting whenModal(std::function<void(T&)> act, int timeoutMs = 5000) {
  return whenModal(typeid(T), [act](vb::Form& f) { act(static_cast<T&>(f)); }, timeoutMs);
}

}  // namespace user
