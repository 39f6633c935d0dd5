#pragma once
// A file written beside another and renamed over it: the rename replaces it
// in one step, and these make the step durable and keep who may use the file.

#include <string>

namespace files {

// Creates `replacement` as a new empty file (never over an existing name or
// through a link) with the permission bits of `replaced`, and its owner and
// group where this process may set them, before anything is written to it:
// the replacement is never readable by more users than the file it
// replaces, even half written. Where the group cannot be given, the group
// has no access. 0 when done, else the errno (EEXIST: the name is taken);
// nothing is left under `replacement` on failure but what was there.
int createWithAccessOf(const std::string& replaced, const std::string& replacement);
// The file a link names, through any further links (it need not exist yet):
// what a replacement must replace for the link to stay a link. The path
// itself when it is no link; "" when the link cannot be followed.
std::string linkTarget(const std::string& path);
// Flushes a file's contents to disk; false when it cannot.
bool syncFile(const std::string& path);
// Flushes a folder's entries to disk, so that a rename in it lasts.
void syncFolder(const std::string& folder);

}  // namespace files
