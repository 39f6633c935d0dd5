#pragma once
// What the database routines show in windows that live above the data layer:
// the main window's status bar and close-database menu entry, the splash's
// progress bar, and the recipe and search windows that a close unloads.
// Those windows install their hooks when they load; until then nothing
// happens there.

#include <string>

class WindowHooks {
 public:
  virtual ~WindowHooks() = default;
  // sbStatusBar panel 1 (status texts).
  virtual void setStatusText(const std::string& text) = 0;
  // sbStatusBar panel 2: the database's file name, its full path as tool tip.
  virtual void setDatabasePanel(const std::string& text, const std::string& toolTip) = 0;
  // mnudbClose.Enabled.
  virtual void enableCloseMenu(bool enabled) = 0;
  // fmSplash.rctStatusBar.Width, in twips, while the splash is loaded.
  virtual void setSplashProgress(double widthTwips) = 0;
  // Unloads fmSearch (releasing it) and then fmRecipe2.
  virtual void unloadRecipeWindows() = 0;
};

// The installed hooks; nullptr removes them. The caller keeps the object alive.
void setWindowHooks(WindowHooks* hooks);
// The installed hooks, or hooks that do nothing.
WindowHooks& windowHooks();
