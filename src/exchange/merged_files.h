#pragma once
// Received export databases and text recipe files whose recipes were
// committed while the file stayed in the inbox (the program ended between
// the commit and the removal, or the file was set aside part-way): how many
// of their recipes, in the file's order, are already merged (a text recipe
// file holds one). A note is tied to the file it was written for, by the
// name it arrived under and the digest of its bytes, so that only that file
// put back skips what it already merged; the same bytes arriving under
// another name are merged again. Kept in the recipe database and written in
// the import's own transaction; forgotten once the file is gone from the
// inbox.

#include <string>

// 0 for a file not noted. `name`: the file's name in Inbox/.
long fctMergedBefore(const std::string& name, const std::string& digest);
// Notes that the first `recipes` recipes of the file are merged.
void subNoteMerged(const std::string& name, const std::string& digest, long recipes);
// Errors are passed over: the note only guards a file that is gone.
void subForgetMerged(const std::string& name, const std::string& digest);
// Forgets the notes of files no longer in Inbox/ under their own name, set
// aside or claimed (a note outlives its file when the program ends right
// after the removal, or the user deletes a file set aside). Nothing is
// forgotten while Inbox/ cannot be read; errors are passed over: a later
// call tries again.
void subForgetMergedOfGoneFiles();
