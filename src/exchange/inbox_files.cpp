#include "exchange/inbox_files.h"

#include <algorithm>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "data/globals.h"
#include "exchange/exchange_state.h"
#include "platform/forms/file_lists.h"
#include "platform/vb/strings.h"

namespace fs = std::filesystem;

std::string fctInboxPath(const std::string& name) { return gstrProgramPath + InboxFolder + name; }
std::string fctPhotosPath(const std::string& name) { return gstrProgramPath + PhotosFolder + name; }

std::optional<std::vector<std::string>> fctReadInbox(const std::string& patterns, std::error_code* why) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(gstrProgramPath + InboxFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name[0] == '.' || !vb::matchesFilePattern(name, patterns)) continue;
    std::error_code type;
    const bool file = it->is_regular_file(type);
    // A file gone since the folder was read is not there; any other doubt
    // makes the list incomplete.
    if (type && type != std::errc::no_such_file_or_directory) ec = type;
    else if (file) names.push_back(name);
  }
  if (ec) {
    if (why) *why = ec;
    return std::nullopt;
  }
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return vb::LCase(a) < vb::LCase(b); });
  return names;
}

std::vector<std::string> fctListInbox(const std::string& patterns) {
  return fctReadInbox(patterns).value_or(std::vector<std::string>());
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

// The longest file name, and the most a claim adds to a name: "." and a
// process id of up to seven digits, then the longer state.
constexpr std::size_t MaxFileName = 255;
constexpr std::size_t MaxClaimSuffix = 1 + 7 + 7;

std::string claimName(const std::string& name, long pid, const char* state) {
  return name + "." + std::to_string(pid) + state;
}

// A claim's file name taken apart.
struct ClaimFile {
  std::string file;  // the claim's bare name in Inbox/
  std::string name;  // the file's own name
  long pid;
  bool committing;  // ".taken"
};

std::optional<ClaimFile> parseClaim(const std::string& file) {
  const bool committing = file.ends_with(Taken);
  if (!committing && !file.ends_with(Taking)) return std::nullopt;
  const std::string rest = file.substr(0, file.size() - std::char_traits<char>::length(committing ? Taken : Taking));
  const std::size_t dot = rest.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  long pid = 0;
  try {
    pid = std::stol(rest.substr(dot + 1));
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (pid <= 0) return std::nullopt;
  return ClaimFile{file, rest.substr(0, dot), pid, committing};
}

// What SQLite keeps beside a database it reads in WAL mode.
const char* const Companions[] = {"-wal", "-shm"};

// Deletes the SQLite files beside the claims of `name` by process `pid`
// (the file was opened while claimed, under either state).
void deleteCompanions(const std::string& name, long pid) {
  for (const char* state : {Taking, Taken})
    for (const char* companion : Companions) fctDeleteFile(fctInboxPath(claimName(name, pid, state) + companion));
}

std::vector<ClaimFile> claimsInInbox() {
  std::vector<ClaimFile> claims;
  for (const std::string& file : fctListInbox("*" + std::string(Taking) + "; *" + Taken))
    if (const auto claim = parseClaim(file)) claims.push_back(*claim);
  return claims;
}

// Claims of this process whose file was taken in but could not be deleted.
std::set<std::string>& takenInNotDeleted() {
  static std::set<std::string> files;
  return files;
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

bool fctInboxNameTooLong(const std::string& name) { return name.size() + MaxClaimSuffix > MaxFileName; }

InboxClaim::InboxClaim(const std::string& name) : name_(name) {
  const std::string claimed = claimName(name, ::getpid(), Taking);
  std::error_code ec;
  // Renaming onto an existing claim would replace it.
  if (fs::exists(fctInboxPath(claimed), ec)) return;
  if (renameInInbox(name, claimed)) {
    claimed_ = claimed;
    took_ = true;
  }
}

InboxClaim::~InboxClaim() {
  if (took_) deleteCompanions(name_, ::getpid());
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
  if (!taken()) return;
  if (fctDeleteFile(fctInboxPath(claimed_)))
    claimed_.clear();
  else
    takenInNotDeleted().insert(claimed_);
}

std::string InboxClaim::setAside() {
  if (!taken()) return {};
  // Under its own name first, so that the kept file reads as before.
  release();
  if (taken()) return {};
  return fctSetAsideInboxFile(name_);
}

std::vector<std::string> fctRecoverInboxClaims() {
  // SQLite's files beside claims of ended processes, the claim there or not
  // (a process may end between deleting one and the others).
  for (const std::string companion : Companions)
    for (const std::string& file : fctListInbox("*" + companion)) {
      const auto claim = parseClaim(file.substr(0, file.size() - companion.size()));
      if (claim && !processRuns(claim->pid)) fctDeleteFile(fctInboxPath(file));
    }
  std::vector<std::string> setAside;
  for (const ClaimFile& claim : claimsInInbox()) {
    if (processRuns(claim.pid)) continue;
    const std::string& file = claim.file;
    if (takenInNotDeleted().count(file)) {
      // Taken in whole by this process; only its deletion failed.
      if (fctDeleteFile(fctInboxPath(file))) takenInNotDeleted().erase(file);
      continue;
    }
    std::error_code ec;
    if (fs::exists(fctInboxPath(claim.name), ec)) continue;
    if (!renameInInbox(file, claim.name)) continue;
    if (claim.committing) {
      const std::string kept = fctSetAsideInboxFile(claim.name);
      if (!kept.empty()) setAside.push_back(kept);
    }
  }
  return setAside;
}

bool fctInboxClaimedElsewhere() {
  const std::vector<ClaimFile> claims = claimsInInbox();
  return std::any_of(claims.begin(), claims.end(), [](const ClaimFile& c) { return processRuns(c.pid); });
}
