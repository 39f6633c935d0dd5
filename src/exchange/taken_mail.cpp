/*
 * Keeps a ledger of mails already taken, one key per line in a text file. A key starts with its
 * account and a tab, so several accounts can share the file and be pruned separately. Nothing is
 * cached: each look-up and each pruning reads the file again, while remembering a mail only
 * appends to it.
 */
#include "exchange/taken_mail.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "data/globals.h"
#include "platform/vb/strings.h"

namespace {

std::string ledgerPath() { return gstrProgramPath + "TakenMail.txt"; }

// A ledger that does not exist yet reads as an empty list.
std::vector<std::string> readKeys() {
  std::vector<std::string> keys;
  std::ifstream in(ledgerPath(), std::ios::binary);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) keys.push_back(line);
  return keys;
}

// The value of the header field `name` (any letter case), "" when absent.
std::string headerField(const std::string& header, const std::string& name) {
  // The leading line feed ties the match to the start of a line, so "X-Message-ID:" is not taken
  // for "Message-ID:". The first line has none before it and is tested separately.
  const std::string lower = vb::LCase(header), wanted = "\n" + vb::LCase(name) + ":";
  std::size_t at = lower.rfind(wanted.substr(1), 0) == 0 ? 0 : lower.find(wanted);
  if (at == std::string::npos) return {};
  at = header.find(':', at) + 1;
  const std::size_t end = header.find('\n', at);
  return vb::Trim(header.substr(at, end == std::string::npos ? std::string::npos : end - at));
}

std::string accountPrefix(const std::string& account) { return account + "\t"; }

}  // namespace

// The words "uid" and "id" keep the two kinds of key apart: account a with server id 17 gives a, a
// tab and "uid 17".
std::string fctTakenMailKey(const std::string& account, const std::string& uid, const std::string& header) {
  if (!uid.empty()) return accountPrefix(account) + "uid " + uid;
  std::string id = headerField(header, "Message-ID");
  // The field was cut at the line feed, so the CR of a CR LF is still at its end.
  if (!id.empty() && id.back() == '\r') id.pop_back();
  return id.empty() ? std::string() : accountPrefix(account) + "id " + vb::Trim(id);
}

bool fctMailTaken(const std::string& key) {
  const std::vector<std::string> keys = readKeys();
  return !key.empty() && std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool fctRememberTakenMail(const std::string& key) {
  const int fd = ::open(ledgerPath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const std::string line = key + "\n";
  bool ok = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
  // close stands first so that it also runs after a failed write.
  ok = ::close(fd) == 0 && ok;
  return ok;
}

void subForgetTakenMailsExcept(const std::string& account, const std::vector<std::string>& onServer) {
  const std::vector<std::string> keys = readKeys();
  std::vector<std::string> kept;
  // Keeps the keys of other accounts, and those of this account that the server still lists.
  for (const std::string& key : keys)
    if (key.rfind(accountPrefix(account), 0) != 0 || std::find(onServer.begin(), onServer.end(), key) != onServer.end())
      kept.push_back(key);
  if (kept.size() == keys.size()) return;
  // Written beside and renamed over, so a crash leaves one whole list.
  const std::string temp = ledgerPath() + ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    for (const std::string& key : kept) out << key << "\n";
    // A failed write returns before the rename, so the old ledger stays in force.
    if (!out.flush()) return;
  }
  std::error_code ec;
  std::filesystem::rename(temp, ledgerPath(), ec);
}
