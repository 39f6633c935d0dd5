/*
 * Finds the user and computer names and cuts them to fixed lengths; the system and fixed variants
 * share the cutting functions, so both obey the same limits.
 */
#include "platform/system/identity.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

namespace sys {

std::string cutUserName(const std::string& name) {
  return name.substr(0, std::min(name.find('\0'), UserNameBufferSize - 1));
}

std::string cutComputerName(const std::string& hostName) {
  // find gives npos for an absent character, so min ignores it. In workstation-kitchen.local the
  // dot is at 19, and the limit of 15 leaves workstation-kit.
  std::size_t end = std::min(hostName.find('.'), hostName.find('\0'));
  return hostName.substr(0, std::min(end, ComputerNameBufferSize - 1));
}

std::string SystemIdentity::userName() const {
  // The strings in entry point into this buffer, so it must outlive the copy made by cutUserName.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
    return cutUserName(found->pw_name);
  for (const char* var : {"LOGNAME", "USER"})
    if (const char* v = std::getenv(var); v && *v) return cutUserName(v);
  return {};
}

std::string SystemIdentity::computerName() const {
  // Zero-filled and passed one byte short, so the name stays terminated even if it is truncated.
  char host[HOST_NAME_MAX + 1] = {};
  if (::gethostname(host, sizeof host - 1) != 0) return {};
  return cutComputerName(host);
}

FixedIdentity::FixedIdentity(std::string user, std::string computer)
    : user_(std::move(user)), computer_(std::move(computer)) {}

std::string FixedIdentity::userName() const { return cutUserName(user_); }
std::string FixedIdentity::computerName() const { return cutComputerName(computer_); }

}  // namespace sys
