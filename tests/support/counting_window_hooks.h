#pragma once
// Counts the database closes (status panel 2 emptied) on their way to the
// window hooks that were installed before.

#include <string>

#include "data/window_hooks.h"

namespace testing_support {

class CountingWindowHooks final : public WindowHooks {
 public:
  explicit CountingWindowHooks(WindowHooks& inner) : inner_(inner) {}
  void setStatusText(const std::string& t) override { inner_.setStatusText(t); }
  void setDatabasePanel(const std::string& t, const std::string& tip) override {
    if (t.empty()) ++closes;
    inner_.setDatabasePanel(t, tip);
  }
  void enableCloseMenu(bool e) override { inner_.enableCloseMenu(e); }
  void setSplashProgress(double w) override { inner_.setSplashProgress(w); }
  void unloadRecipeWindows() override { inner_.unloadRecipeWindows(); }
  int closes = 0;

 private:
  WindowHooks& inner_;
};

}  // namespace testing_support
