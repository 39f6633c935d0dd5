/*
 * Keeps one pointer to the installed hooks and substitutes a do-nothing object when it is null, so
 * callers can use windowHooks() without a check.
 */
#include "data/window_hooks.h"

namespace {

class NoWindows final : public WindowHooks {
 public:
  void setStatusText(const std::string&) override {}
  void setDatabasePanel(const std::string&, const std::string&) override {}
  void enableCloseMenu(bool) override {}
  void setSplashProgress(double) override {}
  void unloadRecipeWindows() override {}
};

NoWindows gNoWindows;
WindowHooks* gHooks = nullptr;

}  // namespace

void setWindowHooks(WindowHooks* hooks) { gHooks = hooks; }

WindowHooks& windowHooks() { return gHooks ? *gHooks : gNoWindows; }
