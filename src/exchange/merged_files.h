#pragma once
// Received export databases whose recipes were committed while the file
// stayed in the inbox (the program ended between the commit and the removal,
// or the file was set aside part-way): how many of their recipes, in the
// file's order, are already merged, by the digest of the file's bytes. Kept
// in the recipe database and written in the merge's own transaction, so a
// file put back is never merged twice; forgotten once the file is gone, so
// the same file sent again is merged again.

#include <string>

// 0 for a file not noted.
long fctMergedBefore(const std::string& digest);
// Notes that the first `recipes` recipes of the file are merged.
void subNoteMerged(const std::string& digest, long recipes);
// Errors are passed over: the note only guards a file that is gone.
void subForgetMerged(const std::string& digest);
