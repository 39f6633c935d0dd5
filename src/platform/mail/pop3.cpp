#include "platform/mail/pop3.h"

#include <sstream>

#include "platform/mail/curl_session.h"

namespace mail {

struct Pop3Session::Impl {
  explicit Impl(long timeout) : curl(timeout) {}
  detail::CurlHandle curl;
  std::string url;
  bool open = true;

  // One command on the kept connection; its multi-line answer when `body`.
  std::string run(const std::string& path, const std::string& command, bool body) {
    if (!open || !curl.get()) throw Error(ErrNotConnected, "The mail session is closed");
    std::string answer;
    const std::string target = url + path;
    curl_easy_setopt(curl.get(), CURLOPT_URL, target.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_CUSTOMREQUEST, command.empty() ? nullptr : command.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_NOBODY, body ? 0L : 1L);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, detail::appendTo);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &answer);
    curl.perform();
    return answer;
  }
};

Pop3Session::Pop3Session(const std::string& server, const std::string& user, const std::string& password,
                         long timeoutSeconds)
    : impl_(std::make_unique<Impl>(timeoutSeconds)) {
  impl_->url = serverUrl("pop3", server, 110);
  curl_easy_setopt(impl_->curl.get(), CURLOPT_USERNAME, user.c_str());
  curl_easy_setopt(impl_->curl.get(), CURLOPT_PASSWORD, password.c_str());
  count();  // logs in
}

Pop3Session::~Pop3Session() = default;

int Pop3Session::count() {
  // LIST: one line per message.
  std::istringstream lines(impl_->run("", "", true));
  int n = 0;
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line != "\r") ++n;
  return n;
}

std::string Pop3Session::top(int n, int bodyLines) {
  return impl_->run("", "TOP " + std::to_string(n) + " " + std::to_string(bodyLines), true);
}

std::string Pop3Session::retrieve(int n) { return impl_->run(std::to_string(n), "", true); }

void Pop3Session::remove(int n) { impl_->run("", "DELE " + std::to_string(n), false); }

void Pop3Session::quit() {
  impl_->curl.close();
  impl_->open = false;
}

}  // namespace mail
