#pragma once
// Opening a web address in the user's browser, without waiting for it.

#include <string>
#include <vector>

namespace sys {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // True when the desktop accepted the address; false for an empty or
  // malformed address or when no handler could be started.
  virtual bool openUrl(const std::string& url) = 0;
};

// QDesktopServices (xdg-open on Linux).
class DesktopUrlOpener : public UrlOpener {
 public:
  bool openUrl(const std::string& url) override;
};

// Records the addresses and answers `result`.
class RecordingUrlOpener : public UrlOpener {
 public:
  bool openUrl(const std::string& url) override;
  std::vector<std::string> opened;
  bool result = true;
};

}  // namespace sys
