/*
 * Replaces the desktop services with scripted and recording fakes so that forms can be tested
 * without a user. Tests queue scripts for modal forms and answers for message boxes and save
 * dialogs, which are consumed from the front as the program asks for them, and time moves only
 * when the virtual clock is advanced. Fakes installs the whole set, and verify reports whatever
 * was queued but never used. Mismatches go to reportFailure, and the program gets an answer and
 * carries on.
 */
#include "platform/forms/testing.h"

#include <algorithm>

#include "platform/forms/form.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/runtime.h"
#include "platform/forms/textbox.h"
#include "platform/vb/strings.h"
#include "platform/forms/timer.h"

namespace vb::test {

// ---- Modal scripts ---------------------------------------------------------

void ScriptedModalRunner::expectNamed(const std::string& formName, std::function<void(Form&)> script) {
  named_[formName].push_back(std::move(script));
}

void ScriptedModalRunner::run(Form& form) {
  const std::string name = form.Name();
  shown_.push_back(name);
  std::function<void(Form&)> script;
  // A script queued for the form's type wins over one queued for its name.
  auto it = scripts_.find(typeid(form));
  if (it != scripts_.end() && !it->second.empty()) {
    // Taken off the queue before it runs, so a script that opens another modal form of the same
    // kind gets the next one.
    script = std::move(it->second.front());
    it->second.pop_front();
  } else if (auto n = named_.find(name); n != named_.end() && !n->second.empty()) {
    script = std::move(n->second.front());
    n->second.pop_front();
  }
  if (!script) {
    reportFailure("modal form " + name + " shown without a script");
    // Destroying the form lets the modal show return instead of leaving the form open with nobody
    // to close it.
    form.destroyWithoutEvents();
    return;
  }
  script(form);
  if (form.loaded() && form.Visible()) {
    reportFailure("modal form " + name + " still open after its script");
    form.destroyWithoutEvents();
  }
}

bool ScriptedModalRunner::done() const { return pending().empty(); }

// Gives one entry per waiting script, so a form with two scripts left appears twice. Scripts
// queued by type appear under the compiler's type name.
std::vector<std::string> ScriptedModalRunner::pending() const {
  std::vector<std::string> p;
  for (const auto& [t, q] : scripts_)
    for (std::size_t i = 0; i < q.size(); ++i) p.push_back(t.name());
  for (const auto& [n, q] : named_)
    for (std::size_t i = 0; i < q.size(); ++i) p.push_back(n);
  return p;
}

void ScriptedModalRunner::clear() {
  scripts_.clear();
  named_.clear();
  shown_.clear();
}

// ---- Message boxes -----------------------------------------------------------

ScriptedMessageBoxes::Expectation& ScriptedMessageBoxes::expect(std::optional<int> style,
                                                                std::optional<std::string> prompt) {
  Expectation e;
  e.style_ = style;
  e.prompt_ = std::move(prompt);
  queue_.push_back(std::move(e));
  // The caller refines the queued entry through this reference, which is good only until the entry
  // is consumed or cleared.
  return queue_.back();
}

namespace {
// Answers a box that met no matching expectation with the choice that declines: No, Cancel or
// Abort where the box offers one. The mask drops icon and other flags, so style 51 is treated as
// 3, vbYesNoCancel, and gives vbCancel.
int safeAnswer(int style) {
  switch (style & 7) {
    case vbYesNo:
    case vbYesNoCancel: return (style & 7) == vbYesNo ? vbNo : vbCancel;
    case vbOKCancel:
    case vbRetryCancel:
    case vbCancelTryContinue: return vbCancel;
    case vbAbortRetryIgnore: return vbAbort;
    default: return vbOK;
  }
}
// Used when an expectation matched but named no answer. It mostly agrees, with Yes, Retry or OK;
// vbOKCancel reaches the default branch and gives vbOK.
int defaultAnswer(int style) {
  switch (style & 7) {
    case vbYesNo:
    case vbYesNoCancel: return vbYes;
    case vbCancelTryContinue: return vbCancel;
    case vbRetryCancel: return vbRetry;
    case vbAbortRetryIgnore: return vbAbort;
    default: return vbOK;
  }
}
}  // namespace

int ScriptedMessageBoxes::show(const std::string& prompt, int style, const std::string& title) {
  MsgBoxRecord rec{prompt, style, title, 0};
  bool matched = false;
  if (!queue_.empty()) {
    // Only the front expectation is compared, so boxes must appear in the order they were
    // expected. On a mismatch it stays queued and is tried against the next box.
    const Expectation& e = queue_.front();
    matched = (!e.style_ || *e.style_ == style) &&
              (!e.prompt_ || (e.contains_ ? prompt.find(*e.prompt_) != std::string::npos : prompt == *e.prompt_)) &&
              (!e.title_ || *e.title_ == title);
    if (matched) {
      // Read before the pop, which destroys the entry that e refers to.
      rec.answer = e.answer_ ? *e.answer_ : defaultAnswer(style);
      queue_.pop_front();
    } else {
      reportFailure("message box does not match the next expectation (" +
                    (e.prompt_ ? "\"" + *e.prompt_ + "\"" : std::string("any prompt")) + ", style " +
                    (e.style_ ? std::to_string(*e.style_) : std::string("any")) + "): \"" + prompt + "\", style " +
                    std::to_string(style) + ", title \"" + title + "\"");
    }
  } else {
    reportFailure("unexpected message box: \"" + prompt + "\", style " + std::to_string(style) + ", title \"" +
                  title + "\"");
  }
  if (!matched) rec.answer = safeAnswer(style);
  log_.push_back(rec);
  if (onShow) onShow(rec);
  return rec.answer;
}

std::vector<std::string> ScriptedMessageBoxes::prompts() const {
  std::vector<std::string> p;
  for (const auto& r : log_) p.push_back(r.prompt);
  return p;
}

void ScriptedMessageBoxes::clear() {
  queue_.clear();
  log_.clear();
}

// ---- Virtual clock ------------------------------------------------------------

double VirtualClock::now() const { return origin_ + static_cast<double>(now_) / 86400000.0; }

// Stores the due time and the interval. Starting again overwrites both, which restarts the
// countdown.
void VirtualClock::start(TimerControl& t, long intervalMs) { due_[&t] = {now_ + intervalMs, intervalMs}; }

void VirtualClock::stop(TimerControl& t) { due_.erase(&t); }

bool VirtualClock::running(const TimerControl& t) const { return due_.count(const_cast<TimerControl*>(&t)) != 0; }

// Takes no real time: the clock jumps ahead, and timers that fall due tick on the way.
void VirtualClock::pause(double seconds) { advance(static_cast<std::int64_t>(seconds * 1000)); }

// Ticks due timers in time order, with now_ set to each due time. A timer of 300 ms started at 0
// ticks at 300, 600 and 900 during advance(1000), and the clock ends at 1000. The search starts
// over after each tick, because a tick may start or stop timers.
void VirtualClock::advance(std::int64_t ms) {
  const std::int64_t target = now_ + ms;
  for (;;) {
    TimerControl* next = nullptr;
    std::int64_t when = target + 1;
    for (auto& [t, d] : due_)
      if (d.first <= target && d.first < when) next = t, when = d.first;
    if (!next) break;
    now_ = std::max(now_, when);
    auto& d = due_[next];
    // Rescheduled before the tick, so a stop or restart made inside it is not overwritten. The
    // minimum of 1 ms keeps an interval of 0 from looping forever at the same moment.
    d.first = now_ + std::max<long>(1, d.second);
    next->tick();
  }
  // A tick may itself advance the clock past target, and time must not run backwards.
  now_ = std::max(now_, target);
}

// ---- Recorders --------------------------------------------------------------------

bool RecordingProcessLauncher::start(const std::string& program, const std::vector<std::string>& args) {
  std::string line = program;
  // Joined with plain spaces and no quoting, so the arguments "a b" and "a", "b" record the same
  // line.
  for (const auto& a : args) line += " " + a;
  commandLines.push_back(line);
  return true;
}

// ---- File dialogs ----------------------------------------------------------------

std::string ScriptedFileDialogs::saveFileName(const std::string& caption, const std::string& suggested,
                                              const std::string& filter, const std::string& suffix) {
  // Recorded before the answer is looked up, so unexpected requests are kept too. An empty
  // scripted answer plays the user cancelling.
  requests_.push_back({caption, suggested, filter, suffix});
  if (answers_.empty()) {
    reportFailure("unexpected save dialog: \"" + caption + "\", suggesting \"" + suggested + "\"");
    return {};
  }
  std::string path = std::move(answers_.front());
  answers_.pop_front();
  return path;
}

// ---- Driver helpers ----------------------------------------------------------------

Form* inputForm() {
  // The topmost modal form receives the input; without one it is the active form, which may be
  // null.
  auto& st = detail::modalStack();
  return st.empty() ? detail::activeForm() : st.back();
}

void replaceText(TextBox& box, const std::string& text) {
  detail::userAction([&] {
    if (!box.hasFocus() && !box.focus()) return;
    box.setSelStart(0);
    box.setSelLength(vb::Len(box.Text()));
    // Typing an empty text would leave the selected content in place, so a key press removes it.
    if (text.empty()) box.pressKey(46);
    else box.typeText(text);
  });
}

void tab(bool backwards) { pressKey(9, backwards ? 1 : 0); }

void pressKey(int KeyCode, int Shift) {
  if (Form* f = inputForm()) f->pressKey(KeyCode, Shift);
}

// ---- All fakes ------------------------------------------------------------------

Fakes::Fakes() {
  // Every field is filled, so installServices falls back to no production service.
  previous_ = installServices(Services{&modal, &msgbox, &clock, &help, &beeper, &clipboard, &urls, &processes,
                                       &sound, &screen, &app, &files});
  vb::resetEnded();
}

void Fakes::verify() {
  // Set first, so the destructor does not report the same leftovers again.
  verified_ = true;
  for (const auto& name : modal.pending()) reportFailure("modal script for " + name + " never ran");
  if (!msgbox.done())
    reportFailure(std::to_string(msgbox.pendingCount()) + " expected message box(es) never shown");
  if (!files.done()) reportFailure(std::to_string(files.pendingCount()) + " expected save dialog(s) never shown");
}

Fakes::~Fakes() {
  // Forms are released and posted work dropped while the fakes are still installed, so service
  // calls made on the way reach them and not the desktop. The previous set returns only after
  // verify.
  releaseAll();
  detail::clearPosted();
  if (!verified_) verify();
  installServices(previous_);
  vb::resetEnded();
  // Screen is global, so an icon left set would carry over into the next test.
  vb::Screen.setMouseIcon(Picture());
}

}  // namespace vb::test
