#pragma once
// Files of the program's Inbox/ folder and moving them about.

#include <optional>
#include <string>
#include <system_error>
#include <vector>

// Bare names of the files in Inbox/ matching the patterns ("*.cmc; *.jpg"),
// case-blind, sorted by name as a file list shows them; nothing when the
// folder could not be read whole (`why` tells why).
std::optional<std::vector<std::string>> fctReadInbox(const std::string& patterns, std::error_code* why = nullptr);
// As fctReadInbox, empty when the folder could not be read: for steps that
// only act on the files listed.
std::vector<std::string> fctListInbox(const std::string& patterns);
// Full path of a file in Inbox/ or Photos/.
std::string fctInboxPath(const std::string& name);
std::string fctPhotosPath(const std::string& name);
// Moves `from` to `to` without ever replacing a file: false when `to`
// exists or the move fails.
bool fctMoveFile(const std::string& from, const std::string& to);
// Places a copy of `from` at `to` without ever replacing a file (a second
// name for the same file where the file system allows); false when `to`
// exists or the copy fails.
bool fctPlaceFile(const std::string& from, const std::string& to);
// Deletes the file; false when it could not be deleted.
bool fctDeleteFile(const std::string& path);
// Renames a file of Inbox/ that could not be taken in to "<name>.failed"
// (or "<name>.2.failed" ... when taken), so that no tick picks it up again
// and nothing is overwritten. The new bare name, or "" when it stays put.
std::string fctSetAsideInboxFile(const std::string& name);

// True when a file of that name cannot be claimed: its claim name (below)
// would be longer than a file name may be. Text 9539 names the bound.
bool fctInboxNameTooLong(const std::string& name);

// A file of Inbox/ taken in by this process alone. The file is renamed to
// "<name>.<pid>.taking" (no listing pattern matches it), so a second running
// instance, or a later tick, cannot take it in too; two processes racing for
// one file: one rename succeeds. Just before its writes are committed the
// file becomes "<name>.<pid>.taken": a process that ends (crashes) before
// that point leaves nothing written and the file is put back; one that ends
// after it may have written, and the file is set aside, never taken twice.
//
// A received export in WAL mode is read through SQLite's "-wal" and "-shm"
// files beside its claim, which a read-only connection leaves behind: they
// go with the claim, whatever became of the file.
class InboxClaim {
 public:
  explicit InboxClaim(const std::string& name);
  ~InboxClaim();
  InboxClaim(const InboxClaim&) = delete;
  InboxClaim& operator=(const InboxClaim&) = delete;
  bool taken() const { return !claimed_.empty(); }
  const std::string& name() const { return name_; }
  // Bare name of the claimed file in Inbox/.
  const std::string& claimed() const { return claimed_; }
  // Call just before the commit.
  void committing();
  // The file goes back under its own name for a later attempt.
  void release();
  // The file is taken in (or worthless): deleted. One that cannot be is
  // left under its claim name (still taken()), and later ticks of this
  // process delete it quietly rather than take it for one whose import
  // the program's end broke off.
  void remove();
  // Kept as "<name>.failed"; returns that bare name ("" when it stays put).
  std::string setAside();

 private:
  std::string name_, claimed_;
  bool took_ = false;  // the file was claimed, whatever became of it
};

// Claims left by processes that have ended: those ended before committing
// are put back under their own names, the others set aside, and the SQLite
// files beside them deleted. Returns the set aside names.
std::vector<std::string> fctRecoverInboxClaims();
// True while another running process holds a claim: it is taking in a file
// that may name pictures still in Inbox/.
bool fctInboxClaimedElsewhere();
