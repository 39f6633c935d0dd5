#include "platform/mail/pop3.h"

#include <sstream>

#include "platform/mail/curl_session.h"

namespace mail {

namespace {

bool isBroken(long code) {
  for (CURLcode c : {CURLE_RECV_ERROR, CURLE_SEND_ERROR, CURLE_GOT_NOTHING, CURLE_OPERATION_TIMEDOUT})
    if (code == -1000 - static_cast<long>(c)) return true;
  return false;
}

}  // namespace

struct Pop3Session::Impl {
  explicit Impl(long timeout) : curl(timeout) {}
  detail::CurlHandle curl;
  std::string url;
  bool open = true;
  bool loggedIn = false;
  bool lost = false;  // closed by a failure, not by quit()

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
    try {
      curl.perform();
    } catch (const Error& e) {
      // A broken connection is never used again (see below).
      if (isBroken(e.code())) open = false, lost = true;
      throw;
    }
    // libcurl logs in again on a fresh connection without a word; the
    // deletions of the lost session would then never happen.
    if (loggedIn && curl.newConnections() > 0) {
      open = false, lost = true;
      curl.close();
      throw Error(ErrConnectionLost, "The connection to the mail server was lost");
    }
    loggedIn = true;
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

std::vector<std::string> Pop3Session::uids() {
  std::vector<std::string> list;
  std::string answer;
  try {
    answer = impl_->run("", "UIDL", true);
  } catch (const Error& e) {
    if (e.code() == ErrConnectionLost) throw;
    return list;  // a server without UIDL
  }
  std::istringstream lines(answer);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::size_t n = 0;
    std::string uid;
    if (!(fields >> n >> uid) || n == 0) continue;
    if (list.size() < n) list.resize(n);
    list[n - 1] = uid;
  }
  return list;
}

std::string Pop3Session::retrieve(int n) { return impl_->run(std::to_string(n), "", true); }

void Pop3Session::remove(int n) { impl_->run("", "DELE " + std::to_string(n), false); }

void Pop3Session::quit() {
  if (impl_->lost) throw Error(ErrConnectionLost, "The connection to the mail server was lost");
  if (!impl_->open) return;
  // QUIT by hand, so that a refused or lost goodbye (deletions not done)
  // is known.
  try {
    impl_->run("", "QUIT", false);
  } catch (...) {
    impl_->curl.close();
    impl_->open = false;
    throw;
  }
  impl_->curl.close();
  impl_->open = false;
}

}  // namespace mail
