#pragma once
// The services the layer calls out to. Production implementations talk to
// the desktop; test implementations (testing.h) script and record. One set
// is installed at a time (vb::services()).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vb {

class Form;
class TimerControl;

// How a modal show waits until the form is hidden or unloaded.
class ModalRunner {
 public:
  virtual ~ModalRunner() = default;
  virtual void run(Form& form) = 0;
};

// MsgBox answers.
class MessageBoxService {
 public:
  virtual ~MessageBoxService() = default;
  // title is already resolved (App.Title when the caller gave none).
  virtual int show(const std::string& prompt, int style, const std::string& title) = 0;
};

// Time and timers.
class ClockService {
 public:
  virtual ~ClockService() = default;
  // Milliseconds since an arbitrary origin (monotonic).
  virtual std::int64_t nowMs() const = 0;
  // Wall-clock time as an OLE date serial (VB's Now).
  virtual double now() const = 0;
  // (Re)starts the countdown of a timer; stop cancels it.
  virtual void start(TimerControl& t, long intervalMs) = 0;
  virtual void stop(TimerControl& t) = 0;
  virtual bool running(const TimerControl& t) const = 0;
  // Busy waits of the program: lets events run for `seconds`.
  virtual void pause(double seconds) = 0;
};

// Help: the program's help pages by context id.
class HelpService {
 public:
  virtual ~HelpService() = default;
  virtual void showContext(long contextId) = 0;
  virtual void showContents() = 0;
  virtual void showIndex() = 0;
  virtual void search() = 0;
  virtual void whatsThis(long contextId) = 0;
  // A page of the help folder by its file name; false when it is missing.
  virtual bool showPage(const std::string& page) = 0;
};

class Beeper {
 public:
  virtual ~Beeper() = default;
  virtual void beep() = 0;
};

class ClipboardService {
 public:
  virtual ~ClipboardService() = default;
  virtual void clear() = 0;
  virtual void setText(const std::string& text) = 0;
  virtual std::string text() const = 0;
};

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // True when the desktop took the request.
  virtual bool open(const std::string& url) = 0;
};

class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  virtual bool start(const std::string& program, const std::vector<std::string>& args) = 0;
};

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Plays a WAV file asynchronously; silent when it is missing.
  virtual void play(const std::string& path) = 0;
};

// The desktop's file dialogs.
class FileDialogService {
 public:
  virtual ~FileDialogService() = default;
  // Asks where to save a file: `suggested` is the proposed path, `filter`
  // the file types ("PDF files (*.pdf)"), `suffix` is added to a name typed
  // without one. "" when the user cancels.
  virtual std::string saveFileName(const std::string& caption, const std::string& suggested,
                                   const std::string& filter, const std::string& suffix) = 0;
};

// Screen: size, mouse pointer (one global value), fonts.
class ScreenService {
 public:
  virtual ~ScreenService() = default;
  virtual double widthTwips() const = 0;
  virtual double heightTwips() const = 0;
  virtual void setMousePointer(int pointer) = 0;
  virtual int mousePointer() const = 0;
  virtual std::vector<std::string> fonts() const = 0;
};

// App: title, version, help file, command line, current folder.
struct AppInfo {
  std::string Title = "Cookvault";
  int Major = 2, Minor = 0, Revision = 0;
  std::string HelpFile;
  std::string Command;  // Command$: the whole command line, unsplit
  std::string CurDir;   // empty: the process's current folder
  std::string EXEName = "Cookvault";
};

struct Services {
  ModalRunner* modal = nullptr;
  MessageBoxService* msgbox = nullptr;
  ClockService* clock = nullptr;
  HelpService* help = nullptr;
  Beeper* beeper = nullptr;
  ClipboardService* clipboard = nullptr;
  UrlOpener* urls = nullptr;
  ProcessLauncher* processes = nullptr;
  SoundPlayer* sound = nullptr;
  ScreenService* screen = nullptr;
  AppInfo* app = nullptr;
  FileDialogService* files = nullptr;
};

// The installed services (the production set unless a test set is installed).
Services& services();
// Installs a set; null members keep the production service. Returns the
// previous set.
Services installServices(const Services& s);
// The production implementations (created on first use).
Services productionServices();

// Hook for reporting a layer failure in tests (an unscripted modal form or
// message box, a form left open by its script). Default: writes to stderr.
using FailureReporter = std::function<void(const std::string& message)>;
void setFailureReporter(FailureReporter r);
void reportFailure(const std::string& message);

}  // namespace vb
