#pragma once
// The message about files still in the inbox after a merge: what happened
// to each file and what will happen to it. A file is reported once for one
// reason; while it stays for that reason, later runs say nothing about it.

#include <string>
#include <vector>

enum class Leftover {
  Locked,          // the recipe database is locked: kept, tried again
  DiskFull,        // its disk is full: kept, tried again
  DatabaseFailed,  // it could not be written otherwise: kept, tried again
  Damaged,         // damaged or not an exchange file: set aside
  Interrupted,     // the program ended while taking it in: set aside
  Waiting,         // an export database not yet taken in
  Picture,         // a picture not taken with a recipe
  BadPicture,      // named like a picture, never one a recipe can take: set aside
  NameTooLong,     // a name too long to be claimed: kept until renamed
  NotDeleted,      // taken in, but it could not be deleted: not taken in again
};

struct LeftoverFile {
  std::string name;  // bare name in Inbox/
  Leftover why;
};

// Shows the files not reported before for the same reason, grouped by
// reason (nothing when there are none).
void subReportLeftovers(const std::vector<LeftoverFile>& files);
// The files set aside because the program ended while taking them in.
void subReportInterrupted(const std::vector<std::string>& setAside);
