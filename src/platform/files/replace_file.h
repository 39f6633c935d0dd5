#pragma once
// A file written beside another and renamed over it: the rename replaces it
// in one step, and these make the step durable and keep who may use the file.

#include <string>

namespace files {

// Gives `replacement` the permission bits of `replaced`, and its owner and
// group where this process may set them (the group alone when only that is
// allowed). False when the permission bits could not be given.
bool takeAccessOf(const std::string& replaced, const std::string& replacement);
// Flushes a file's contents to disk; false when it cannot.
bool syncFile(const std::string& path);
// Flushes a folder's entries to disk, so that a rename in it lasts.
void syncFolder(const std::string& folder);

}  // namespace files
