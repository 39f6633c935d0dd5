#pragma once
// A libcurl easy handle with the settings every transfer of the layer uses.

#include <curl/curl.h>

#include <string>

#include "platform/mail/mail_error.h"

namespace mail::detail {

class CurlHandle {
 public:
  // A transfer gives up when no byte moved for `stallSeconds`; a long but
  // moving one goes on.
  explicit CurlHandle(long stallSeconds) {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    handle_ = ready ? curl_easy_init() : nullptr;
    if (!handle_) throw Error(-1000, "The mail transfer library cannot start");
    curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT, stallSeconds < 20 ? stallSeconds : 20L);
    curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_TIME, stallSeconds);
    curl_easy_setopt(handle_, CURLOPT_ERRORBUFFER, error_);
    // The server's refusal, to show with the error.
    curl_easy_setopt(handle_, CURLOPT_DEBUGFUNCTION, keepReply);
    curl_easy_setopt(handle_, CURLOPT_DEBUGDATA, &reply_);
    curl_easy_setopt(handle_, CURLOPT_VERBOSE, 1L);
    // Encrypted whenever the server offers it, so passwords do not travel
    // in clear text where they need not. Certificates are verified.
    curl_easy_setopt(handle_, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
  }
  ~CurlHandle() {
    if (handle_) curl_easy_cleanup(handle_);
  }
  CurlHandle(const CurlHandle&) = delete;
  CurlHandle& operator=(const CurlHandle&) = delete;

  CURL* get() const { return handle_; }
  // Runs the transfer; raises with libcurl's message on failure, after the
  // server's refusal when it sent one.
  void perform() {
    error_[0] = 0;
    reply_.clear();
    CURLcode rc = curl_easy_perform(handle_);
    if (rc == CURLE_OK) return;
    std::string text = error_[0] ? std::string(error_) : curl_easy_strerror(rc);
    // The server's own words first: they say what to mend.
    if (!reply_.empty()) text = "The server said: " + reply_ + " (" + text + ")";
    throw Error(-1000 - static_cast<long>(rc), text);
  }
  // Connections opened by the last transfer.
  long newConnections() const {
    long n = 0;
    curl_easy_getinfo(handle_, CURLINFO_NUM_CONNECTS, &n);
    return n;
  }
  // Closes the connection (the protocol's goodbye is sent).
  void close() {
    if (handle_) curl_easy_cleanup(handle_);
    handle_ = nullptr;
  }

 private:
  static int keepReply(CURL*, curl_infotype type, char* data, size_t size, void* target) {
    if (type != CURLINFO_HEADER_IN) return 0;
    std::string line(data, size);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    // The refusal, not the goodbye that may follow it.
    if (isRefusal(line)) *static_cast<std::string*>(target) = line;
    return 0;
  }
  // An SMTP 4xx/5xx reply or a POP3 "-ERR".
  static bool isRefusal(const std::string& line) {
    return line.rfind("-ERR", 0) == 0 || (!line.empty() && (line[0] == '4' || line[0] == '5'));
  }

  CURL* handle_ = nullptr;
  char error_[CURL_ERROR_SIZE] = {};
  std::string reply_;
};

// Appends received bytes to a std::string.
inline size_t appendTo(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

}  // namespace mail::detail
