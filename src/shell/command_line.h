#pragma once
// What the program does with the file named on its command line.

#include <string>

struct CommandLineDecision {
  enum Action { Ignore, CopyToInbox, OpenDatabase };
  Action action = Ignore;
  std::string folder;    // with its trailing separator
  std::string fileName;  // the part after the last separator
};

// `argument` is the first program argument as an absolute path (or "");
// `exists` whether it names an existing file. A text recipe file (".txr" in
// any case) goes to the inbox; any other file is the database for this run.
CommandLineDecision fctReadCommandLine(const std::string& argument, bool exists);

// The inbox folder of the program folder.
inline constexpr const char* InboxFolderName = "Inbox";
