#include "exchange/inbox_files.h"

#include <algorithm>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "data/globals.h"
#include "exchange/exchange_state.h"
#include "platform/forms/file_lists.h"
#include "platform/vb/strings.h"

namespace fs = std::filesystem;

std::string fctInboxPath(const std::string& name) { return gstrProgramPath + InboxFolder + name; }
std::string fctPhotosPath(const std::string& name) { return gstrProgramPath + PhotosFolder + name; }

std::vector<std::string> fctListInbox(const std::string& patterns) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(gstrProgramPath + InboxFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (it->is_regular_file(ec) && name[0] != '.' && vb::matchesFilePattern(name, patterns)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return vb::LCase(a) < vb::LCase(b); });
  return names;
}

bool fctPlaceFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  if (!fs::is_regular_file(from, ec)) return false;
  // A hard link is never made over an existing file.
  fs::create_hard_link(from, to, ec);
  if (!ec) return true;
  if (fs::exists(to, ec)) return false;
  return fs::copy_file(from, to, fs::copy_options::none, ec) && !ec;
}

bool fctMoveFile(const std::string& from, const std::string& to) {
  if (!fctPlaceFile(from, to)) return false;
  if (fctDeleteFile(from)) return true;
  fctDeleteFile(to);
  return false;
}

bool fctDeleteFile(const std::string& path) {
  std::error_code ec;
  return fs::remove(path, ec) && !ec;
}

std::string fctSetAsideInboxFile(const std::string& name) {
  for (int n = 1; n <= 999; ++n) {
    const std::string target = name + (n == 1 ? "" : "." + std::to_string(n)) + ".failed";
    if (fctMoveFile(fctInboxPath(name), fctInboxPath(target))) return target;
    std::error_code ec;
    if (!fs::exists(fctInboxPath(target), ec)) return {};  // the rename itself failed
  }
  return {};
}

namespace {

const char* const Taking = ".taking";
const char* const Taken = ".taken";

std::string claimName(const std::string& name, long pid, const char* state) {
  return name + "." + std::to_string(pid) + state;
}

bool renameInInbox(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(fctInboxPath(from), fctInboxPath(to), ec);
  return !ec;
}

// True while process `pid` runs (ours is never in the middle of a claim
// when claims are recovered).
bool processRuns(long pid) {
  if (pid == static_cast<long>(::getpid())) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

InboxClaim::InboxClaim(const std::string& name) : name_(name) {
  const std::string claimed = claimName(name, ::getpid(), Taking);
  std::error_code ec;
  // Renaming onto an existing claim would replace it.
  if (fs::exists(fctInboxPath(claimed), ec)) return;
  if (renameInInbox(name, claimed)) claimed_ = claimed;
}

void InboxClaim::committing() {
  const std::string next = claimName(name_, ::getpid(), Taken);
  if (taken() && renameInInbox(claimed_, next)) claimed_ = next;
}

void InboxClaim::release() {
  if (!taken()) return;
  std::error_code ec;
  if (!fs::exists(fctInboxPath(name_), ec) && renameInInbox(claimed_, name_)) claimed_.clear();
}

void InboxClaim::remove() {
  if (taken() && fctDeleteFile(fctInboxPath(claimed_))) claimed_.clear();
}

std::string InboxClaim::setAside() {
  if (!taken()) return {};
  // Under its own name first, so that the kept file reads as before.
  release();
  if (taken()) return {};
  return fctSetAsideInboxFile(name_);
}

std::vector<std::string> fctRecoverInboxClaims() {
  std::vector<std::string> setAside;
  for (const std::string& file : fctListInbox("*" + std::string(Taking) + "; *" + Taken)) {
    const bool committing = file.size() > 6 && file.substr(file.size() - 6) == Taken;
    const std::string rest = file.substr(0, file.size() - (committing ? 6 : 7));
    const std::size_t dot = rest.rfind('.');
    if (dot == std::string::npos) continue;
    long pid = 0;
    try {
      pid = std::stol(rest.substr(dot + 1));
    } catch (const std::exception&) {
      continue;
    }
    if (pid <= 0 || processRuns(pid)) continue;
    const std::string name = rest.substr(0, dot);
    std::error_code ec;
    if (fs::exists(fctInboxPath(name), ec)) continue;
    if (!renameInInbox(file, name)) continue;
    if (committing) {
      const std::string kept = fctSetAsideInboxFile(name);
      if (!kept.empty()) setAside.push_back(kept);
    }
  }
  return setAside;
}
