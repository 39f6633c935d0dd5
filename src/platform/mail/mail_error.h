#pragma once
// Failures of the mail layer: a negative code and a text for the user.

#include <stdexcept>
#include <string>

namespace mail {

class Error : public std::runtime_error {
 public:
  Error(long code, const std::string& text) : std::runtime_error(text), code_(code) {}
  long code() const { return code_; }  // always negative

 private:
  long code_;
};

// Codes of the layer's own failures (transfer failures are -1000 minus the
// transfer library's code).
inline constexpr long ErrFileMissing = -10;
inline constexpr long ErrBadMessage = -11;
inline constexpr long ErrNoSuchMessage = -12;
inline constexpr long ErrNotConnected = -13;
inline constexpr long ErrBadAddress = -14;
inline constexpr long ErrCannotWrite = -15;
inline constexpr long ErrConnectionLost = -16;
// A received message whose parts cannot be decoded as they say.
inline constexpr long ErrUndecodable = -17;
// An attachment that must keep its name finds a file of that name.
inline constexpr long ErrNameTaken = -18;

// A server "host" or "host:port" as a URL of the scheme, with the default
// port when none is given; a server written as a URL stays as it is.
std::string serverUrl(const std::string& scheme, const std::string& server, int defaultPort);

}  // namespace mail
