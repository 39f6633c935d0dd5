/*
 * Keeps the state that the forms layer shares and runs the code that user actions start.
 * userAction is the centre: it counts nested calls, reports exceptions that escape a handler and,
 * at the outermost level, runs the idle checks and posted events and then frees old forms from the
 * graveyard. End leaves running handlers by throwing EndRequest, which userAction absorbs. The
 * Screen, App and Clipboard objects and many of the statements pass their calls on to services().
 */
#include "platform/forms/runtime.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <deque>
#include <utility>

#include "platform/forms/form.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/msgbox.h"
#include "platform/vb/error.h"

namespace vb {

ScreenObject Screen;
AppObject App;
ClipboardObject Clipboard;

namespace detail {

namespace {
// Number of userAction calls now running. Forms are destroyed only at 0, when no such call is on
// the stack that might still use them.
int depth = 0;
struct Posted {
  std::function<void()> event;
  const void* owner;
};
std::deque<Posted>& posted() {
  static std::deque<Posted> q;
  return q;
}
std::vector<std::unique_ptr<Form>>& graveyard() {
  static std::vector<std::unique_ptr<Form>> g;
  return g;
}
Form* active = nullptr;
int messageBoxes = 0;
int beepsHeld = 0;
bool beepAsked = false;
}  // namespace

// Merges the beeps asked for while at least one OneBeep lives: three Beep() calls inside two
// nested ones give a single sound, when the outer one ends. The exchange also clears the request
// for the next group.
OneBeep::OneBeep() { ++beepsHeld; }
OneBeep::~OneBeep() {
  if (--beepsHeld == 0 && std::exchange(beepAsked, false)) services().beeper->beep();
}

int actionDepth() { return depth; }

void userAction(const std::function<void()>& action, bool fromWindowSystem) {
  ++depth;
  struct Leave {
    ~Leave() { --depth; }
  } leave;
  try {
    action();
  } catch (const EndRequest&) {
    // A nested call passes End on, so that the handlers around it unwind too; the outermost
    // absorbs it. A call that came from the window system absorbs it at any depth, because
    // exceptions must not travel through Qt's event code.
    if (depth > 1 && !fromWindowSystem) throw;
  } catch (const std::exception& e) {
    reportHandlerError(e);
  }
  // The depth stays 1 during the flush, so an action started by a posted event counts as nested
  // and neither flushes nor collects by itself.
  if (depth == 1) {
    try {
      flushPosted();
    } catch (const EndRequest&) {
    } catch (const std::exception& e) {
      reportHandlerError(e);
    }
    // collectGarbage does nothing unless the depth is 0, so this call steps out of the count for
    // it and back in before Leave lowers it for good.
    --depth;
    collectGarbage();
    ++depth;
  }
}

void post(std::function<void()> event, const void* owner) { posted().push_back({std::move(event), owner}); }

// Drops only events still waiting; one that is running has already left the queue.
void cancelPosted(const void* owner) {
  auto& q = posted();
  q.erase(std::remove_if(q.begin(), q.end(), [owner](const Posted& p) { return p.owner == owner; }), q.end());
}

void clearPosted() { posted().clear(); }

std::vector<std::pair<const void*, std::function<void()>>>& idleChecks() {
  static std::vector<std::pair<const void*, std::function<void()>>> c;
  return c;
}

void addIdleCheck(const void* owner, std::function<void()> check) {
  idleChecks().emplace_back(owner, std::move(check));
}

void removeIdleCheck(const void* owner) {
  auto& c = idleChecks();
  c.erase(std::remove_if(c.begin(), c.end(), [owner](const auto& e) { return e.first == owner; }), c.end());
}

void flushPosted() {
  // A copy is walked because a check may add or remove checks; such changes count from the next
  // flush.
  const auto checks = idleChecks();
  for (const auto& [owner, check] : checks) check();
  auto& q = posted();
  // Events posted while flushing run in the same flush.
  for (int guard = 0; !q.empty() && guard < 10000; ++guard) {
    // The event leaves the queue before it runs, since it may itself post, cancel or flush. One
    // flush runs at most 10000 events, so events that keep posting others cannot hold it forever;
    // the rest wait for the next flush.
    auto e = std::move(q.front().event);
    q.pop_front();
    e();
  }
}

std::vector<Form*>& modalStack() {
  static std::vector<Form*> s;
  return s;
}

// With modal forms open only the topmost takes input; with none, every form does.
bool acceptsInput(const Form& f) {
  auto& s = modalStack();
  return s.empty() || s.back() == &f;
}

Form* activeForm() { return active; }
void setActiveForm(Form* f) { active = f; }

int& openMessageBoxes() { return messageBoxes; }

// Takes ownership but does not destroy the form, as its own handler may still be running. The
// active pointer is cleared now, so that it cannot outlast the form.
void bury(std::unique_ptr<Form> f) {
  if (active == f.get()) active = nullptr;
  graveyard().push_back(std::move(f));
}

void collectGarbage() { collectGarbage(16); }

// Unloaded and released forms stay readable for a while (code and tests
// read a dialog's fields after it closed); the oldest go beyond `keep`.
void collectGarbage(std::size_t keep) {
  if (depth != 0) return;
  auto& g = graveyard();
  if (g.size() <= keep) return;
  // The oldest stand first: with 20 forms and a `keep` of 16, the first 4 go. They leave the
  // graveyard before they are destroyed, so a destructor that buries another form does not change
  // the list in mid-erase.
  std::vector<std::unique_ptr<Form>> dead;
  for (std::size_t i = 0; i < g.size() - keep; ++i) dead.push_back(std::move(g[i]));
  g.erase(g.begin(), g.begin() + static_cast<long>(g.size() - keep));
  dead.clear();
}

}  // namespace detail

// ---- Screen, App, Clipboard ------------------------------------------------

int ScreenObject::MousePointer() const { return services().screen->mousePointer(); }
void ScreenObject::setMousePointer(int p) { services().screen->setMousePointer(p); }
void ScreenObject::setMouseIcon(const Picture& p) { mouseIcon_ = p; }
double ScreenObject::Width() const { return services().screen->widthTwips(); }
double ScreenObject::Height() const { return services().screen->heightTwips(); }
int ScreenObject::FontCount() const { return static_cast<int>(services().screen->fonts().size()); }
std::string ScreenObject::Fonts(int i) const {
  const auto f = services().screen->fonts();
  if (i < 0 || i >= static_cast<int>(f.size())) vb::raise(380, "Invalid property value");
  return f[static_cast<std::size_t>(i)];
}
Form* ScreenObject::ActiveForm() const { return detail::activeForm(); }
Control* ScreenObject::ActiveControl() const {
  Form* f = detail::activeForm();
  return f ? f->ActiveControl() : nullptr;
}

const std::string& AppObject::Title() const { return services().app->Title; }
void AppObject::setTitle(const std::string& t) { services().app->Title = t; }
int AppObject::Major() const { return services().app->Major; }
int AppObject::Minor() const { return services().app->Minor; }
int AppObject::Revision() const { return services().app->Revision; }
const std::string& AppObject::HelpFile() const { return services().app->HelpFile; }
void AppObject::setHelpFile(const std::string& f) { services().app->HelpFile = f; }
const std::string& AppObject::EXEName() const { return services().app->EXEName; }

void ClipboardObject::Clear() { services().clipboard->clear(); }
void ClipboardObject::SetText(const std::string& t) { services().clipboard->setText(t); }
std::string ClipboardObject::GetText() const { return services().clipboard->text(); }

std::string Command() { return services().app->Command; }
std::string CurDir() {
  const std::string& c = services().app->CurDir;
  return c.empty() ? QDir::currentPath().toStdString() : c;
}

// ---- Statements ------------------------------------------------------------

void DoEvents() {
  detail::flushPosted();
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
  // The window system's events may have posted more.
  detail::flushPosted();
}

namespace detail {
bool& endedRef() {
  static bool e = false;
  return e;
}
}  // namespace detail

void End() {
  // Set before the forms are released, so that code run by their unloading already sees ended().
  detail::endedRef() = true;
  releaseAll();
  // quit() only asks the event loop to stop; the throw is what leaves the calling handler.
  if (QCoreApplication::instance()) QCoreApplication::quit();
  throw EndRequest{};
}

bool ended() { return detail::endedRef(); }
void resetEnded() { detail::endedRef() = false; }

void Beep() {
  if (detail::beepsHeld > 0) detail::beepAsked = true;
  else services().beeper->beep();
}

void pauseSeconds(double seconds) { services().clock->pause(seconds); }

long effectiveHelpContext(const Control& c) {
  // The nearest id other than 0 wins, from the control outwards. A container that is not a control
  // ends the walk, and the form's id, which may be 0, decides.
  for (const Control* k = &c; k; k = k->container() ? k->container()->asControl() : nullptr)
    if (k->HelpContextID() != 0) return k->HelpContextID();
  return c.Parent().HelpContextID();
}

void helpKey(long contextId) {
  if (contextId <= 0) {
    Form* f = detail::activeForm();
    // The topmost modal form goes before the active one.
    if (!detail::modalStack().empty()) f = detail::modalStack().back();
    if (f && f->ActiveControl()) contextId = effectiveHelpContext(*f->ActiveControl());
    else if (f) contextId = f->HelpContextID();
  }
  if (contextId > 0) services().help->showContext(contextId);
  else services().help->showContents();
}

bool openUrl(const std::string& url) { return services().urls->open(url); }
bool showHelpPage(const std::string& page) { return services().help->showPage(page); }
bool startProcess(const std::string& program, const std::vector<std::string>& args) {
  return services().processes->start(program, args);
}
void playSound(const std::string& path) { services().sound->play(path); }

namespace {
CloseFaultReport& closeFaultReport() {
  static CloseFaultReport report;
  return report;
}
}  // namespace

void setCloseFaultReport(CloseFaultReport report) { closeFaultReport() = std::move(report); }

bool reportCloseFault(const std::exception& e, CloseFault what) {
  if (const CloseFaultReport& report = closeFaultReport()) {
    try {
      // The report's answer counts only where the user is asked. For WindowCloses or ProgramEnds
      // the result is true even when the report returns false. If the report throws, the default
      // message below takes its place.
      return report(e, what) || !asksUser(what);
    } catch (...) {
    }
  }
  reportHandlerError(e);
  return !asksUser(what);
}

void reportHandlerError(const std::exception& e) {
  std::string text;
  if (auto* ve = dynamic_cast<const vb::Error*>(&e)) text = ve->description();
  else text = e.what();
  // Callers are often inside a catch block already, so an exception from the box stops here
  // instead of escaping them.
  try {
    MsgBox(text, vbCritical);
  } catch (...) {
  }
}

}  // namespace vb
