#pragma once
// Repair and compact of the recipe database file. Both close gdbRecipes
// first and leave it closed; the caller reopens it with fctOpenDatabase.
// Progress and outcome show in status panel 1; a failure also in a message
// (texts 9000 and 9001). Both refuse while another instance has the file
// open, or while another program holds its write lock after the wait of
// every write (the message of a refused write); the file is then left as it
// was. A program only reading it does not stop a compact.

// Checks and rebuilds gstrDatabasePath & gstrDatabaseName in place; a
// recipe whose chef row is missing gets chef 0 again.
bool fctRepairDatabase();
// Writes a compacted copy "<name>_New.cmc" beside the file and renames it
// over the original; the original stays in place until the copy is complete.
// The copy has the file's mode (and its owner and group where allowed)
// before its first byte, so a compact killed midway leaves nothing more
// readable than the database. A copy left by such a compact is replaced.
// A file reached through a link is compacted in the folder of the file the
// link names, and the link stays.
bool fctCompactDatabase();
