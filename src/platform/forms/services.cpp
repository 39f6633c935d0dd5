/*
 * Connects the service interfaces to Qt and the desktop, and holds the one set of service pointers
 * that callers reach through services(). productionServices builds the default set from
 * function-local statics, current() keeps the installed copy, and installServices overwrites that
 * copy in place. Some implementations carry state between calls: the clock owns a QTimer per
 * started control, the help service caches its viewer, and the screen service remembers the last
 * pointer value. The help service looks up the app entry through services() at call time, so it
 * follows whichever set is installed then.
 */
#include "platform/forms/services.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTimer>

#include <iostream>
#include <map>

#include "platform/forms/form.h"
#include "platform/forms/internal/view.h"
#include "platform/forms/picture_qt.h"
#include "platform/forms/runtime.h"
#include "platform/forms/timer.h"
#include "platform/system/help_viewer.h"
#include "platform/system/sound_player.h"
#include "platform/system/url_opener.h"

namespace vb {

namespace detail {
MessageBoxService* qtMessageBoxes();  // msgbox.cpp
}

namespace {

// Modal show in production: a nested event loop that ends when the form
// hides or unloads.
class EventLoopModalRunner : public ModalRunner {
 public:
  void run(Form& form) override {
    QEventLoop loop;
    // Quitting the loop only makes the while condition run again. If the form is still visible and
    // loaded, and the program has not ended, the loop is entered once more; a form already hidden
    // on entry never enters it.
    form.setModalWake([&loop] { loop.quit(); });
    while (form.Visible() && form.loaded() && !vb::ended()) loop.exec();
    // The callback refers to the local loop, so it has to be gone before run returns.
    form.setModalWake(nullptr);
  }
};


// Counts days from the origin, with the time of day as the fraction: a span of 194,400,000 ms
// divided by 86,400,000 gives 2.25, that is two days and six hours.
double oleDateOf(const QDateTime& t) {
  const QDateTime origin(QDate(1899, 12, 30), QTime(0, 0));
  const qint64 ms = origin.msecsTo(QDateTime(t.date(), t.time()));
  return static_cast<double>(ms) / 86400000.0;
}

// Timers are keyed by the control's address and call back through a raw pointer, so a control must
// be stopped before it is destroyed.
class SystemClock : public ClockService {
 public:
  SystemClock() { elapsed_.start(); }
  std::int64_t nowMs() const override { return elapsed_.elapsed(); }
  double now() const override { return oleDateOf(QDateTime::currentDateTime()); }
  void start(TimerControl& t, long intervalMs) override {
    // The reference is to the map slot itself: a first start finds null there and fills it. Later
    // starts reuse the timer without connecting again, so one timeout gives one tick, and
    // QTimer::start begins the countdown afresh with the new interval.
    QTimer*& q = timers_[&t];
    if (!q) {
      q = new QTimer();
      TimerControl* target = &t;
      QObject::connect(q, &QTimer::timeout, [target] { target->tick(); });
    }
    q->start(static_cast<int>(intervalMs));
  }
  // Removes the entry along with the timer, so running reports false and a later start builds a
  // new one. A control that was never started is ignored.
  void stop(TimerControl& t) override {
    auto it = timers_.find(&t);
    if (it == timers_.end()) return;
    delete it->second;
    timers_.erase(it);
  }
  bool running(const TimerControl& t) const override {
    auto it = timers_.find(const_cast<TimerControl*>(&t));
    return it != timers_.end() && it->second->isActive();
  }
  // Keeps handling events until the time is up, in passes of at most about 50 ms, so timers and
  // user input can run program code before pause returns. 0.5 waits 500 ms; zero or a negative
  // value returns at once.
  void pause(double seconds) override {
    QElapsedTimer w;
    w.start();
    while (w.elapsed() < static_cast<qint64>(seconds * 1000)) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
  }

 private:
  QElapsedTimer elapsed_;
  std::map<TimerControl*, QTimer*> timers_;
};

// Help pages beside the help file: <folder of App.HelpFile>/help.
class PagesHelp : public HelpService {
 public:
  void showContext(long id) override { viewer()->showContext(id); }
  void showContents() override { viewer()->showContents(); }
  void showIndex() override { viewer()->showContents(); }
  void search() override { viewer()->showContents(); }
  void whatsThis(long id) override { viewer()->showContext(id); }
  bool showPage(const std::string& page) override { return viewer()->showPage(page); }

 private:
  // The folder is worked out again on each call, so a changed HelpFile replaces the cached viewer
  // on the next request. Without a help file the folder is looked for beside the program.
  sys::HelpViewer* viewer() {
    const std::string file = services().app->HelpFile;
    const std::string folder =
        (file.empty() ? QCoreApplication::applicationDirPath() : QFileInfo(detail::qs(file)).absolutePath())
            .toStdString() +
        "/" + sys::HelpFolderName;
    if (!viewer_ || folder != folder_) {
      folder_ = folder;
      viewer_ = std::make_unique<sys::HelpWindowViewer>(folder);
    }
    return viewer_.get();
  }
  std::string folder_;
  std::unique_ptr<sys::HelpViewer> viewer_;
};

class SystemBeeper : public Beeper {
 public:
  void beep() override { QApplication::beep(); }
};

class SystemClipboard : public ClipboardService {
 public:
  void clear() override { QGuiApplication::clipboard()->clear(); }
  void setText(const std::string& t) override { QGuiApplication::clipboard()->setText(detail::qs(t)); }
  std::string text() const override { return detail::ss(QGuiApplication::clipboard()->text()); }
};

class DesktopUrls : public UrlOpener {
 public:
  bool open(const std::string& url) override { return opener_.openUrl(url); }

 private:
  sys::DesktopUrlOpener opener_;
};

// Arguments travel as a list, so one containing spaces stays a single argument. The result says
// only whether the process started, not how it ended.
class DetachedProcesses : public ProcessLauncher {
 public:
  bool start(const std::string& program, const std::vector<std::string>& args) override {
    QStringList a;
    for (const auto& s : args) a << detail::qs(s);
    return QProcess::startDetached(detail::qs(program), a);
  }
};

class SystemSound : public SoundPlayer {
 public:
  void play(const std::string& path) override {
    // Created on the first sound and then kept, so the player outlives the call that starts the
    // playback.
    if (!player_) player_ = std::make_unique<sys::SystemSoundPlayer>();
    player_->playAsync(path);
  }

 private:
  std::unique_ptr<sys::SystemSoundPlayer> player_;
};

// The pointer is one global value: the override cursor is kept at depth one.
class DesktopScreen : public ScreenService {
 public:
  double widthTwips() const override {
    QScreen* s = QGuiApplication::primaryScreen();
    // The fixed size stands in when Qt reports no primary screen.
    return s ? detail::twips(s->geometry().width()) : 15360;
  }
  double heightTwips() const override {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? detail::twips(s->geometry().height()) : 11520;
  }
  void setMousePointer(int p) override {
    // The raw value is stored even when no branch below maps it to a cursor, so mousePointer
    // returns what was set. Qt stacks override cursors, hence the emptying first: 11 followed by 0
    // leaves no override, and the widgets' own cursors show again.
    pointer_ = p;
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    if (p == 11) QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (p == 99) {
      // The custom pointer is Screen.MouseIcon.
      const QImage icon = detail::imageOf(vb::Screen.MouseIcon());
      // Without a usable icon a pointing hand takes its place. An icon gets its hot spot at pixel
      // (8, 2).
      if (icon.isNull()) QApplication::setOverrideCursor(Qt::PointingHandCursor);
      else QApplication::setOverrideCursor(QCursor(QPixmap::fromImage(icon), 8, 2));
    }
    else if (p == 1) QApplication::setOverrideCursor(Qt::ArrowCursor);
  }
  int mousePointer() const override { return pointer_; }
  std::vector<std::string> fonts() const override {
    std::vector<std::string> v;
    for (const QString& f : QFontDatabase::families()) v.push_back(detail::ss(f));
    return v;
  }

 private:
  int pointer_ = 0;
};

// Qt's file dialog, over the active window.
class QtFileDialogs : public FileDialogService {
 public:
  std::string saveFileName(const std::string& caption, const std::string& suggested, const std::string& filter,
                           const std::string& suffix) override {
    QFileDialog dialog(QApplication::activeWindow(), detail::qs(caption), detail::qs(suggested), detail::qs(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(detail::qs(suffix));
    // Cancelling and an empty selection both come back as an empty string, so callers have one
    // case to test.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return detail::ss(dialog.selectedFiles().constFirst());
  }
};

// Built on first use. The object stays the same for the whole run, so a reference from services()
// shows a newly installed set too.
Services& current() {
  static Services s = productionServices();
  return s;
}

FailureReporter& reporter() {
  static FailureReporter r = [](const std::string& m) { std::cerr << "forms: " << m << "\n"; };
  return r;
}

}  // namespace

Services productionServices() {
  // The statics make each call return the same objects, so timers, the help viewer and changes to
  // the app entry survive a swap to another set and back.
  static EventLoopModalRunner modal;
  static SystemClock clock;
  static PagesHelp help;
  static SystemBeeper beeper;
  static SystemClipboard clipboard;
  static DesktopUrls urls;
  static DetachedProcesses processes;
  static SystemSound sound;
  static DesktopScreen screen;
  static AppInfo app;
  static QtFileDialogs files;
  // The members are filled by position, so this order must match the fields of Services.
  return Services{&modal, detail::qtMessageBoxes(), &clock, &help, &beeper, &clipboard, &urls, &processes, &sound, &screen, &app,
                  &files};
}

Services& services() { return current(); }

// A null member falls back to the production service, not to the one installed before: a set with
// only a clock, installed over a test set, brings back the production message boxes. The pointers
// are borrowed, so the objects must live as long as they are installed. Passing the returned set
// back in undoes the change.
Services installServices(const Services& s) {
  Services previous = current();
  const Services prod = productionServices();
  Services& c = current();
  c.modal = s.modal ? s.modal : prod.modal;
  c.msgbox = s.msgbox ? s.msgbox : prod.msgbox;
  c.clock = s.clock ? s.clock : prod.clock;
  c.help = s.help ? s.help : prod.help;
  c.beeper = s.beeper ? s.beeper : prod.beeper;
  c.clipboard = s.clipboard ? s.clipboard : prod.clipboard;
  c.urls = s.urls ? s.urls : prod.urls;
  c.processes = s.processes ? s.processes : prod.processes;
  c.sound = s.sound ? s.sound : prod.sound;
  c.screen = s.screen ? s.screen : prod.screen;
  c.app = s.app ? s.app : prod.app;
  c.files = s.files ? s.files : prod.files;
  return previous;
}

// The reporter must be callable, because reportFailure invokes it without a check and an empty
// std::function throws.
void setFailureReporter(FailureReporter r) { reporter() = std::move(r); }
void reportFailure(const std::string& message) { reporter()(message); }

}  // namespace vb
