/*
 * Turns a context id into a page file name and implements the recording viewer, which logs each
 * request and returns a preset answer.
 */
#include "platform/system/help_viewer.h"

namespace sys {

std::string helpPageName(long contextId) {
  return contextId > 0 ? std::to_string(contextId) + ".html" : "index.html";
}

bool RecordingHelpViewer::showContext(long contextId) {
  shown.push_back(contextId);
  return result;
}

bool RecordingHelpViewer::showPage(const std::string& page) {
  pages.push_back(page);
  return result;
}

bool RecordingHelpViewer::showContents() {
  shown.push_back(0);
  return result;
}

}  // namespace sys
