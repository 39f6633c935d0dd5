#pragma once
// A libcurl easy handle with the settings every transfer of the layer uses.

#include <curl/curl.h>

#include <string>

#include "platform/mail/mail_error.h"

namespace mail::detail {

class CurlHandle {
 public:
  explicit CurlHandle(long timeoutSeconds) {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    handle_ = ready ? curl_easy_init() : nullptr;
    if (!handle_) throw Error(-1000, "The mail transfer library cannot start");
    curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT, timeoutSeconds < 20 ? timeoutSeconds : 20L);
    curl_easy_setopt(handle_, CURLOPT_TIMEOUT, timeoutSeconds);
    curl_easy_setopt(handle_, CURLOPT_ERRORBUFFER, error_);
    // Encrypted whenever the server offers it, so passwords do not travel
    // in clear text where they need not.
    curl_easy_setopt(handle_, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
  }
  ~CurlHandle() {
    if (handle_) curl_easy_cleanup(handle_);
  }
  CurlHandle(const CurlHandle&) = delete;
  CurlHandle& operator=(const CurlHandle&) = delete;

  CURL* get() const { return handle_; }
  // Runs the transfer; raises with libcurl's message on failure.
  void perform() {
    error_[0] = 0;
    CURLcode rc = curl_easy_perform(handle_);
    if (rc != CURLE_OK)
      throw Error(-1000 - static_cast<long>(rc), error_[0] ? std::string(error_) : curl_easy_strerror(rc));
  }
  // Closes the connection (the protocol's goodbye is sent).
  void close() {
    if (handle_) curl_easy_cleanup(handle_);
    handle_ = nullptr;
  }

 private:
  CURL* handle_ = nullptr;
  char error_[CURL_ERROR_SIZE] = {};
};

// Appends received bytes to a std::string.
inline size_t appendTo(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

}  // namespace mail::detail
