#pragma once
// Window hooks that keep the last status text and ignore the rest.

#include <string>

#include "data/window_hooks.h"

namespace testing_support {

class StatusRecorder : public WindowHooks {
 public:
  void setStatusText(const std::string& text) override { status = text; }
  void setDatabasePanel(const std::string&, const std::string&) override {}
  void enableCloseMenu(bool) override {}
  void setSplashProgress(double) override {}
  void unloadRecipeWindows() override {}
  std::string status;
};

}  // namespace testing_support
