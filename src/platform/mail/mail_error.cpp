#include "platform/mail/mail_error.h"

namespace mail {

std::string serverUrl(const std::string& scheme, const std::string& server, int defaultPort) {
  // A full URL ("smtps://host:465") is taken as it stands.
  if (server.find("://") != std::string::npos) return server.back() == '/' ? server : server + "/";
  const bool hasPort = server.find(':') != std::string::npos;
  return scheme + "://" + server + (hasPort ? "" : ":" + std::to_string(defaultPort)) + "/";
}

}  // namespace mail
