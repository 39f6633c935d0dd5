#pragma once
// A text recipe opened with the program joins the inbox.

#include <string>

// Copies `file` into `folder` as `name`, or as "name_2.txr" ... when a file
// of that name is already there: a recipe still waiting in the inbox is
// never replaced. The copy is on disk whole before it counts. False when
// the file could not be read or the copy not written (nothing is left).
bool fctCopyToInbox(const std::string& file, const std::string& folder, const std::string& name);
