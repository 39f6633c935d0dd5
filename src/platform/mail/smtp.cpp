/*
 * Hands one finished message to libcurl, which pulls the text piece by piece through readMessage
 * while perform() runs. The recipient list, the upload state and the message itself are only
 * pointed to, so they have to outlive that call.
 */
#include "platform/mail/smtp.h"

#include <algorithm>
#include <cstring>

#include "platform/mail/curl_session.h"

namespace mail {

namespace {

struct Upload {
  const std::string* text;
  size_t sent = 0;
};

// Copies the next piece and moves `sent` on. A 20000 byte text read through a 16384 byte buffer
// goes out as 16384, then 3616, then 0, which tells libcurl that the text has ended.
size_t readMessage(char* buffer, size_t size, size_t count, void* state) {
  auto* up = static_cast<Upload*>(state);
  const size_t n = std::min(size * count, up->text->size() - up->sent);
  std::memcpy(buffer, up->text->data() + up->sent, n);
  up->sent += n;
  return n;
}

}  // namespace

void sendMessage(const std::string& server, const std::string& from, const std::vector<std::string>& recipients,
                 const std::string& message, long timeoutSeconds) {
  if (recipients.empty()) throw Error(ErrBadAddress, "No recipient");
  detail::CurlHandle curl(timeoutSeconds);
  const std::string url = serverUrl("smtp", server, 25);
  const std::string mailFrom = "<" + from + ">";
  curl_slist* rcpt = nullptr;
  for (const std::string& r : recipients) rcpt = curl_slist_append(rcpt, ("<" + r + ">").c_str());
  Upload up{&message};
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_MAIL_FROM, mailFrom.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_MAIL_RCPT, rcpt);
  curl_easy_setopt(curl.get(), CURLOPT_READFUNCTION, readMessage);
  curl_easy_setopt(curl.get(), CURLOPT_READDATA, &up);
  curl_easy_setopt(curl.get(), CURLOPT_UPLOAD, 1L);
  try {
    curl.perform();
  } catch (...) {
    // libcurl does not take over the list, so both ways out free it, and only after the transfer
    // is over.
    curl_slist_free_all(rcpt);
    throw;
  }
  curl_slist_free_all(rcpt);
}

}  // namespace mail
