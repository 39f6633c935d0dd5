#pragma once
// Every window of the program, brought up from the main window as a user
// does (mailbox, basket and shopping list filled so that each one stays),
// with whatever a window opens around it answered: for the tests that walk
// all windows.

#include <functional>
#include <string>
#include <vector>

#include "app_env.h"
#include "platform/forms/forms.h"
#include "platform/forms/services.h"
#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EDITOR) && defined(COOKVAULT_APP_HAS_LISTS) && \
    defined(COOKVAULT_APP_HAS_PRINTING) && defined(COOKVAULT_APP_HAS_EXCHANGE) && defined(COOKVAULT_APP_HAS_MAIL_SERVER)
#define COOKVAULT_ALL_WINDOWS
#include "platform/mail/fake_mail_server.h"
#endif

#ifdef COOKVAULT_ALL_WINDOWS

class fmMain;

namespace allwindows {

// A control's name, with its index in an array: "optSendAs(1)".
std::string nameOf(const vb::Control* c);

// Whatever a pressed button opens while the walk goes on: the window under
// test runs its check, any other modal window is unloaded as it comes,
// message boxes get their safe answer and save dialogs are cancelled.
class Surroundings : public vb::ModalRunner, public vb::MessageBoxService, public vb::FileDialogService {
 public:
  Surroundings();
  ~Surroundings() override;

  // The next show of `form` runs `check`; a window reached through another
  // runs `inVia` on that one first.
  void expect(const std::string& form, std::function<void(vb::Form&)> check, const char* via = nullptr,
              std::function<void(vb::Form&)> inVia = nullptr);
  bool checked() const { return !check_; }

  void run(vb::Form& f) override;
  int show(const std::string&, int style, const std::string&) override;
  std::string saveFileName(const std::string&, const std::string&, const std::string&, const std::string&) override {
    return "";
  }
  std::vector<std::string> opened;

 private:
  vb::Services previous_;
  std::string form_, via_;
  std::function<void(vb::Form&)> check_, inVia_;
};

struct Window {
  const char* form;
  // Brings the window up from the main window; a window reached through
  // another names it in `via` and is brought up by `inVia` there.
  std::function<void(fmMain&)> open;
  const char* via = nullptr;
  std::function<void(vb::Form&)> inVia = nullptr;
  // A window that is not modal stays open: it is checked where it stands.
  bool modeless = false;
};

const std::vector<Window>& windows();

// Each page the window shows: every tab of its tab strips chosen with a
// click, in turn (`strip` empty and `page` 0 for a window without one).
void eachPage(vb::Form& f, const std::function<void(const std::string& strip, int page)>& onPage);

class AllWindows : public AppFlow {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Brings the window up and runs `check` on it while it is shown (a modal
  // window through `around`, which ends it afterwards).
  void visit(const Window& w, Surroundings& around, const std::function<void(vb::Form&)>& check);
  // A tool window visited is closed again; the recipe window stays.
  static void closeToolWindow(const Window& w);
  // Visits every window in turn, `check` on each while it is shown.
  void visitAll(const std::function<void(vb::Form&)>& check);

  FakeMailServer pop{FakeMailServer::Kind::Pop3, 600};
  FakeMailServer smtp{FakeMailServer::Kind::Smtp, 600};
};

}  // namespace allwindows

#endif
