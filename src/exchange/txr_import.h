#pragma once
// Import of a text recipe file (.txr): one recipe as plain lines (name,
// category and keywords, yield, portion unit, picture, language, a spare
// line, ingredient groups of quantity, unit and name ended by "-", the
// procedure and the chef). The whole file is taken in one transaction, so a
// failed import leaves no rows behind.

#include <cstddef>
#include <string>
#include <vector>

class InboxClaim;

enum class TxrOutcome {
  Imported,
  Refused,  // the file's fault (malformed, a value no recipe can hold): reported
  Kept,     // not the file's (the database locked, read-only or full, the
            // file unreadable): reported when asked, and kept for later
  SetAside,  // larger than a text recipe can be: reported, not read, and
             // kept for the user under another name
  ImportedBefore,  // by a run that ended before the file left the inbox:
                   // nothing is written, the file may go
};

// The most bytes a text recipe file may have: a recipe of the longest
// names, a thousand lines and a long procedure fits many times over. Text
// 9529 names it.
inline constexpr std::size_t MaxTxrFileBytes = 1024 * 1024;

// Imports folder + file and shows its own messages (a Kept failure only when
// `report`). The picture the file names is taken from Inbox/ into Photos/
// when it is there, under a free name when its own is taken. A given claim
// is told just before the commit, and the import is noted in its
// transaction under the file's name and `digest` (merged_files.h), so that
// the file put back after the program ended before removing it adds nothing.
TxrOutcome fctImportTxrFile(const std::string& folder, const std::string& file, InboxClaim* claim = nullptr,
                            const std::string& digest = {}, bool report = true);
// Records the comma-separated keywords of `keywords` for the recipe: links
// to the keyword tree where a keyword of that name exists, free keywords
// otherwise. The list comes back normalised; failures end it silently,
// except faults of the database itself (fctIsDatabaseFault), which are
// raised.
void subAddKeywords(long code, std::string& keywords);
// The lines of a file's bytes: a line ends at CR LF or a lone CR (a lone LF
// stays in the line). Text that is not UTF-8 is read as Windows-1252; a
// UTF-8 byte-order mark is dropped.
std::vector<std::string> fctSplitTxrLines(const std::string& bytes);
