#pragma once
// Application-level objects and statements: Screen, App, Clipboard,
// DoEvents, End, Beep, help keys, pauses.

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/picture.h"
#include "platform/forms/services.h"

namespace vb {

class Form;
class Control;

// MousePointer values.
inline constexpr int vbDefault = 0;
inline constexpr int vbArrow = 1;
inline constexpr int vbHourglass = 11;
inline constexpr int vbCustom = 99;

class ScreenObject {
 public:
  // One global value: a single assignment of 0 ends any number of 11s.
  int MousePointer() const;
  void setMousePointer(int p);
  const Picture& MouseIcon() const { return mouseIcon_; }
  void setMouseIcon(const Picture& p);
  double Width() const;
  double Height() const;
  int FontCount() const;
  std::string Fonts(int i) const;
  Form* ActiveForm() const;
  Control* ActiveControl() const;

 private:
  Picture mouseIcon_;
};
extern ScreenObject Screen;

class AppObject {
 public:
  const std::string& Title() const;
  void setTitle(const std::string& t);
  int Major() const;
  int Minor() const;
  int Revision() const;
  const std::string& HelpFile() const;
  void setHelpFile(const std::string& f);
  const std::string& EXEName() const;
};
extern AppObject App;

class ClipboardObject {
 public:
  void Clear();
  void SetText(const std::string& text);
  std::string GetText() const;
};
extern ClipboardObject Clipboard;

// Command$: the whole command line, unsplit.
std::string Command();
// CurDir: the current folder.
std::string CurDir();

// Lets pending events run once: the layer's posted events (grid events of a
// refresh) and the window system's.
void DoEvents();
// End: unloads every form and unwinds the running handlers (by throwing
// EndRequest, which the layer's outermost dispatcher absorbs); the program
// (or the test session) ends.
struct EndRequest {};
[[noreturn]] void End();
bool ended();
void resetEnded();
// Beep.
void Beep();
// Busy wait of `seconds`, letting events run (virtual time in tests).
void pauseSeconds(double seconds);

// The help topic for a key press of F1: contextId > 0 opens that id;
// 0 resolves the focused control's id, else its containers', else the
// active form's.
void helpKey(long contextId = 0);
// The effective help id of a control (control -> container -> form).
long effectiveHelpContext(const Control& c);

// URL, program start and sound through the services.
bool openUrl(const std::string& url);
// A page of the help folder in the help window; false when it is missing.
bool showHelpPage(const std::string& page);
bool startProcess(const std::string& program, const std::vector<std::string>& args = {});
void playSound(const std::string& path);

// Reports an exception that escaped a handler (message box, style 16) and
// lets the program go on. Used by the layer's dispatcher.
void reportHandlerError(const std::exception& e);

// Runs `action` as a handler's step that may fail: an error it raises is
// reported as above and the caller goes on; false then.
template <class F>
bool runReported(F&& action) {
  try {
    action();
    return true;
  } catch (const std::exception& e) {
    reportHandlerError(e);
    return false;
  }
}

// A write that failed while a window closed (the database refused it):
// what becomes of the window's value.
enum class CloseFault {
  Ask,           // the user chooses: go on without the value, or stay on it
  AskEndingEdit, // the same for a button that ends the window's edit, not the window (Done)
  WindowCloses,  // the window closes without it (what owns it closes)
  ProgramEnds,   // the program ends without it
};
// Reports such a write. With Ask or AskEndingEdit, true when the user goes
// on without the value; otherwise the close goes on and the result is true. The program
// sets its own message; the default is reportHandlerError (Ask: false).
using CloseFaultReport = std::function<bool(const std::exception& e, CloseFault what)>;
void setCloseFaultReport(CloseFaultReport report);
inline bool asksUser(CloseFault what) { return what == CloseFault::Ask || what == CloseFault::AskEndingEdit; }
bool reportCloseFault(const std::exception& e, CloseFault what);

}  // namespace vb
