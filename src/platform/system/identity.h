#pragma once
// Who and where: the login name and the computer's name, cut to the buffers
// the settings loader reads them into (user 25, computer 16, NUL included).

#include <string>

namespace sys {

inline constexpr std::size_t UserNameBufferSize = 25;
inline constexpr std::size_t ComputerNameBufferSize = 16;

class Identity {
 public:
  virtual ~Identity() = default;
  // At most UserNameBufferSize - 1 characters; "" when unknown.
  virtual std::string userName() const = 0;
  // The host name up to its first '.', at most ComputerNameBufferSize - 1
  // characters; "" when unknown.
  virtual std::string computerName() const = 0;
};

// The process's login name (passwd entry, else $LOGNAME / $USER) and gethostname().
class SystemIdentity : public Identity {
 public:
  std::string userName() const override;
  std::string computerName() const override;
};

// Fixed answers for tests; cut like the real one.
class FixedIdentity : public Identity {
 public:
  FixedIdentity(std::string user, std::string computer);
  std::string userName() const override;
  std::string computerName() const override;

 private:
  std::string user_;
  std::string computer_;
};

// Cutting rules shared by both implementations.
std::string cutUserName(const std::string& name);
std::string cutComputerName(const std::string& hostName);

}  // namespace sys
