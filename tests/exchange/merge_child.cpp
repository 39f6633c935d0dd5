// A second instance for the merge tests: opens the recipe database and
// merges every export database of Inbox/, as a poll would, without windows.
// Arguments: the program folder (ending in "/"), the database file, and
// optionally the number of pages the database may still grow by (a disk
// that fills up midway). Exits 1 when a merge failed, 4 when the workspace
// is still in a transaction afterwards.
#include <cstdio>
#include <string>
#include <vector>

#include "data/globals.h"
#include "exchange/inbox_files.h"
#include "exchange/inbox_merge.h"
#include "platform/jet/dao.h"
#include "platform/jet/detail/database_impl.h"

namespace {

void capPages(const jet::Database& db, long room) {
  jet::detail::Connection& c = db.impl()->connection();
  jet::detail::Stmt count(c.db(), "PRAGMA main.page_count");
  count.step();
  c.exec("PRAGMA main.max_page_count = " + std::to_string(sqlite3_column_int64(count.get(), 0) + room));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) return 2;
  gstrProgramPath = argv[1];
  gdbRecipes = jet::DBEngine::OpenDatabase(argv[2]);
  if (argc == 4) capPages(gdbRecipes, std::stol(argv[3]));
  InboxMerge merge;
  std::vector<std::string> setAside;
  for (const std::string& file : fctListInbox("*.cmc")) merge.subMergeInboxFile(file, setAside);
  std::printf("%ld\n", merge.mintImportedRecipes);
  if (jet::DBEngine::Workspaces(0).inTransaction()) return 4;
  gdbRecipes.Close();
  return merge.mblnImportError ? 1 : 0;
}
