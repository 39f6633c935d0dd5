#pragma once
// Test implementations of the services: scripted modal forms, scripted
// message boxes, a virtual clock and recorders. vb::test::Fakes installs
// them all for its lifetime and reports unused expectations at the end.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/forms/msgbox.h"
#include "platform/forms/services.h"

namespace vb {
class Form;
class TextBox;
}

namespace vb::test {

// Modal shows run the next script registered for the form's class,
// synchronously, with the live form. No script, or the form still open
// after its script: a reported failure naming the form, and the form is
// unloaded (never hangs). Scripts per class are first in, first out.
class ScriptedModalRunner : public ModalRunner {
 public:
  template <class T>
  void expect(std::function<void(T&)> script) {
    scripts_[typeid(T)].push_back([script](Form& f) { script(static_cast<T&>(f)); });
  }
  // Same, for a form not known by type at the call site.
  void expectNamed(const std::string& formName, std::function<void(Form&)> script);
  void run(Form& form) override;
  // All expected scripts ran.
  bool done() const;
  std::vector<std::string> pending() const;
  // Names of the forms shown modally, in order.
  const std::vector<std::string>& shown() const { return shown_; }
  void clear();

 private:
  std::map<std::type_index, std::deque<std::function<void(Form&)>>> scripts_;
  std::map<std::string, std::deque<std::function<void(Form&)>>> named_;
  std::vector<std::string> shown_;
};

struct MsgBoxRecord {
  std::string prompt;
  int style = 0;
  std::string title;
  int answer = 0;
};

// Message boxes answered from a queue of expectations, in order. Every box is
// logged. An unexpected box (queue empty or matcher failing) is a reported
// failure, answered with the safe answer (No / Cancel / OK).
class ScriptedMessageBoxes : public MessageBoxService {
 public:
  class Expectation {
   public:
    // The answer given (default: OK for OK boxes, Yes for Yes/No boxes).
    Expectation& answer(int a) { answer_ = a; return *this; }
    // The prompt must contain this text (default: equal to the text given).
    Expectation& containing() { contains_ = true; return *this; }
    Expectation& title(const std::string& t) { title_ = t; return *this; }

   private:
    friend class ScriptedMessageBoxes;
    std::optional<int> style_;
    std::optional<std::string> prompt_, title_;
    bool contains_ = false;
    std::optional<int> answer_;
  };
  // Expect a box with this style and prompt (nullopt: any).
  Expectation& expect(std::optional<int> style, std::optional<std::string> prompt = std::nullopt);
  Expectation& expectAny() { return expect(std::nullopt, std::nullopt); }
  int show(const std::string& prompt, int style, const std::string& title) override;

  const std::vector<MsgBoxRecord>& log() const { return log_; }
  std::vector<std::string> prompts() const;
  bool done() const { return queue_.empty(); }
  std::size_t pendingCount() const { return queue_.size(); }
  void clear();
  // Called inside show(), after the answer is chosen (lets a test act while
  // the box is open, e.g. check the 401 rule).
  std::function<void(const MsgBoxRecord&)> onShow;

 private:
  std::deque<Expectation> queue_;
  std::vector<MsgBoxRecord> log_;
};

// Virtual time: advance(ms) fires due timers in order; nothing fires by
// itself.
class VirtualClock : public ClockService {
 public:
  std::int64_t nowMs() const override { return now_; }
  double now() const override;
  void setNow(double dateSerial) { origin_ = dateSerial; }
  void start(TimerControl& t, long intervalMs) override;
  void stop(TimerControl& t) override;
  bool running(const TimerControl& t) const override;
  void pause(double seconds) override;
  void advance(std::int64_t ms);

 private:
  std::int64_t now_ = 0;
  double origin_ = 45000.0;  // 2023-03-15
  std::map<TimerControl*, std::pair<std::int64_t, long>> due_;  // timer -> (due, interval)
  std::uint64_t generation_ = 0;
};

struct HelpRequest {
  std::string kind;  // "context", "contents", "index", "search", "whatsthis"
  long contextId = 0;
  bool operator==(const HelpRequest&) const = default;
};

class RecordingHelp : public HelpService {
 public:
  void showContext(long id) override { requests.push_back({"context", id}); }
  void showContents() override { requests.push_back({"contents", 0}); }
  void showIndex() override { requests.push_back({"index", 0}); }
  void search() override { requests.push_back({"search", 0}); }
  void whatsThis(long id) override { requests.push_back({"whatsthis", id}); }
  bool showPage(const std::string& page) override {
    pages.push_back(page);
    return pagesThere;
  }
  long lastContext() const { return requests.empty() ? -1 : requests.back().contextId; }
  std::vector<HelpRequest> requests;
  std::vector<std::string> pages;
  bool pagesThere = true;  // what showPage answers
};

class CountingBeeper : public Beeper {
 public:
  void beep() override { ++count; }
  int count = 0;
};

class MemoryClipboard : public ClipboardService {
 public:
  void clear() override { content.clear(); }
  void setText(const std::string& t) override { content = t; }
  std::string text() const override { return content; }
  std::string content;
};

class RecordingUrlOpener : public UrlOpener {
 public:
  bool open(const std::string& url) override { urls.push_back(url); return launcher; }
  std::vector<std::string> urls;
  bool launcher = true;  // false: the system has no launcher for addresses
};

class RecordingProcessLauncher : public ProcessLauncher {
 public:
  bool start(const std::string& program, const std::vector<std::string>& args) override;
  std::vector<std::string> commandLines;
};

class RecordingSoundPlayer : public SoundPlayer {
 public:
  void play(const std::string& path) override { played.push_back(path); }
  std::vector<std::string> played;
};

// Save dialogs answered from a queue, in order; every request is logged.
// An unexpected dialog is a reported failure, answered as cancelled.
class ScriptedFileDialogs : public FileDialogService {
 public:
  struct Request {
    std::string caption, suggested, filter, suffix;
  };
  // The next dialog answers `path` ("" plays Cancel).
  void expectSave(const std::string& path) { answers_.push_back(path); }
  std::string saveFileName(const std::string& caption, const std::string& suggested, const std::string& filter,
                           const std::string& suffix) override;
  const std::vector<Request>& requests() const { return requests_; }
  bool done() const { return answers_.empty(); }
  std::size_t pendingCount() const { return answers_.size(); }

 private:
  std::deque<std::string> answers_;
  std::vector<Request> requests_;
};

// 1024 x 768 pixels (15360 x 11520 twips) unless set.
class FakeScreen : public ScreenService {
 public:
  double widthTwips() const override { return width; }
  double heightTwips() const override { return height; }
  void setMousePointer(int p) override { pointer = p; }
  int mousePointer() const override { return pointer; }
  std::vector<std::string> fonts() const override { return fontList; }
  double width = 15360, height = 11520;
  int pointer = 0;
  std::vector<std::string> fontList{"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif"};
};

// Driver helpers: user actions through the same entry points as real input.
// The form that takes input now: the innermost modal form, else the active one.
Form* inputForm();
// Focuses the box, selects its text and types `text` (one KeyPress per
// character; "" deletes the selection).
void replaceText(TextBox& box, const std::string& text);
// The Tab key (Shift+Tab with backwards) on the input form.
void tab(bool backwards = false);
// A key on the input form's focused control.
void pressKey(int KeyCode, int Shift = 0);

// All fakes, installed for the object's lifetime. At destruction: every
// loaded form is released, unused scripts and message-box expectations are
// reported as failures, the previous services come back.
class Fakes {
 public:
  Fakes();
  ~Fakes();
  Fakes(const Fakes&) = delete;
  Fakes& operator=(const Fakes&) = delete;

  // Reports unused expectations now (also done by the destructor).
  void verify();

  ScriptedModalRunner modal;
  ScriptedMessageBoxes msgbox;
  VirtualClock clock;
  RecordingHelp help;
  CountingBeeper beeper;
  MemoryClipboard clipboard;
  RecordingUrlOpener urls;
  RecordingProcessLauncher processes;
  RecordingSoundPlayer sound;
  FakeScreen screen;
  AppInfo app;
  ScriptedFileDialogs files;

 private:
  Services previous_;
  bool verified_ = false;
};

}  // namespace vb::test
