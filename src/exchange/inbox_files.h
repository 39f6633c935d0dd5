#pragma once
// Files of the program's Inbox/ folder and moving them about.

#include <string>
#include <vector>

// Bare names of the files in Inbox/ matching the patterns ("*.cmc; *.jpg"),
// case-blind, sorted by name as a file list shows them.
std::vector<std::string> fctListInbox(const std::string& patterns);
// Full path of a file in Inbox/ or Photos/.
std::string fctInboxPath(const std::string& name);
std::string fctPhotosPath(const std::string& name);
// Renames `from` to `to`; false when `to` exists or the rename fails.
bool fctMoveFile(const std::string& from, const std::string& to);
// Deletes the file; false when it could not be deleted.
bool fctDeleteFile(const std::string& path);
// Renames a file of Inbox/ that could not be taken in to "<name>.failed"
// (or "<name>.2.failed" ... when taken), so that no tick picks it up again
// and nothing is overwritten. The new bare name, or "" when it stays put.
std::string fctSetAsideInboxFile(const std::string& name);
