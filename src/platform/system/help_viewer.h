#pragma once
// The help: a folder of HTML pages, one per help context id ("<id>.html")
// plus "index.html", shown in a help window with back, forward and index.

#include <memory>
#include <string>
#include <vector>

namespace sys {

// The help folder inside the program folder.
inline constexpr const char* HelpFolderName = "help";

// The page file for a context id: "<id>.html"; the index for id 0 or less.
std::string helpPageName(long contextId);

class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  // Shows the page of `contextId`, or the index when that page is missing.
  // False (nothing shown) when the help folder or its index is missing: the
  // caller then tells the user the help is not available.
  virtual bool showContext(long contextId) = 0;
  // Shows the index; false as above.
  virtual bool showContents() = 0;
  // Shows a page of the help folder by its file name; false (nothing shown)
  // when it is not there.
  virtual bool showPage(const std::string& page) = 0;
};

// A non-modal QTextBrowser window, created on first use and reused.
class HelpWindowViewer : public HelpViewer {
 public:
  // `helpFolder`: the folder of the pages (e.g. program folder + "help").
  explicit HelpWindowViewer(std::string helpFolder);
  ~HelpWindowViewer() override;
  bool showContext(long contextId) override;
  bool showContents() override;
  bool showPage(const std::string& page) override;

  // The file shown last ("" before the first call); for tests.
  std::string currentPage() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Records the requests (0 = contents) and answers `result`.
class RecordingHelpViewer : public HelpViewer {
 public:
  bool showContext(long contextId) override;
  bool showContents() override;
  bool showPage(const std::string& page) override;
  std::vector<long> shown;
  std::vector<std::string> pages;
  bool result = true;
};

}  // namespace sys
