/*
 * Runs the command line decision over a table of arguments. An existing file with a folder goes to
 * the inbox if it ends in .txr in either case, and is otherwise opened as a database, whatever its
 * extension. A missing file, an empty argument or a bare name without a folder is ignored, with
 * folder and name left empty.
 */
#include <gtest/gtest.h>

#include "shell/command_line.h"

namespace {

struct Case {
  const char* argument;
  bool exists;
  CommandLineDecision::Action action;
  const char* folder;
  const char* fileName;
};

TEST(CommandLine, DecidesByExtensionIgnoringCase) {
  const Case cases[] = {
      {"/home/u/Menu.txr", true, CommandLineDecision::CopyToInbox, "/home/u/", "Menu.txr"},
      {"/home/u/Menu.TXR", true, CommandLineDecision::CopyToInbox, "/home/u/", "Menu.TXR"},
      {"/data/My.cmc", true, CommandLineDecision::OpenDatabase, "/data/", "My.cmc"},
      {"/data/notes.txt", true, CommandLineDecision::OpenDatabase, "/data/", "notes.txt"},
      {"/data/My.cmc", false, CommandLineDecision::Ignore, "", ""},
      {"", true, CommandLineDecision::Ignore, "", ""},
      {"My.cmc", true, CommandLineDecision::Ignore, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    const CommandLineDecision d = fctReadCommandLine(c.argument, c.exists);
    EXPECT_EQ(d.action, c.action);
    EXPECT_EQ(d.folder, c.folder);
    EXPECT_EQ(d.fileName, c.fileName);
  }
}

}  // namespace
