/*
 * Passes an address to the desktop's handler once it parses strictly and has a scheme; the
 * recording variant just logs it and returns a preset answer.
 */
#include "platform/system/url_opener.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace sys {

bool DesktopUrlOpener::openUrl(const std::string& url) {
  QUrl address(QString::fromStdString(url), QUrl::StrictMode);
  if (url.empty() || !address.isValid() || address.scheme().isEmpty()) return false;
  return QDesktopServices::openUrl(address);
}

bool RecordingUrlOpener::openUrl(const std::string& url) {
  opened.push_back(url);
  return result;
}

}  // namespace sys
