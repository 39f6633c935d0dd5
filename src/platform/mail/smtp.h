#pragma once
// Sending one message through an SMTP server ("host" or "host:port", port 25
// by default), without authentication. Failures raise mail::Error.

#include <string>
#include <vector>

namespace mail {

void sendMessage(const std::string& server, const std::string& from, const std::vector<std::string>& recipients,
                 const std::string& message, long timeoutSeconds = 120);

}  // namespace mail
