// A second instance for the merge tests: opens the recipe database and
// merges every export database of Inbox/, as a poll would, without windows.
// Arguments: the program folder (ending in "/") and the database file.
#include <cstdio>
#include <string>
#include <vector>

#include "data/globals.h"
#include "exchange/inbox_files.h"
#include "exchange/inbox_merge.h"
#include "platform/jet/dao.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  gstrProgramPath = argv[1];
  gdbRecipes = jet::DBEngine::OpenDatabase(argv[2]);
  InboxMerge merge;
  std::vector<std::string> setAside;
  for (const std::string& file : fctListInbox("*.cmc")) merge.subMergeInboxFile(file, setAside);
  std::printf("%ld\n", merge.mintImportedRecipes);
  gdbRecipes.Close();
  return merge.mblnImportError ? 1 : 0;
}
