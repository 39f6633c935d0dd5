// A second instance for the merge tests: opens the recipe database and
// merges every export database of Inbox/, as a poll would, without windows.
// Arguments: the program folder (ending in "/"), the database file, and
// options: "room=<pages>" (the pages the database may still grow by: a disk
// that fills up midway), "end-before-removal" (the process ends between the
// commit of a file's recipes and the removal of the file, as in a crash),
// "end-after-removal" (it ends right after the removal of the file),
// "hold-claim" (it stops itself, SIGSTOP, right after claiming a file, as a
// merge still at work; SIGCONT lets it go on), "tick" (it runs one whole
// inbox tick instead, text recipes too, offscreen).
// Exits 1 when a merge failed, 3 when it ended before a removal, 5 after
// one, 4 when the workspace is still in a transaction afterwards.
#include <QApplication>
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "data/globals.h"
#include "exchange/inbox_files.h"
#include "exchange/inbox_merge.h"
#include "exchange/inbox_poll.h"
#include "platform/jet/dao.h"
#include "support/page_limit.h"

static bool endBeforeRemoval = false, endAfterRemoval = false, holdClaim = false, tick = false;

static bool endsWith(std::string_view p, std::string_view end) {
  return p.size() > end.size() && p.substr(p.size() - end.size()) == end;
}

// Every file removal of the program passes here.
extern "C" int remove(const char* path) noexcept {
  const std::string_view p(path);
  const bool claimed = endsWith(p, ".taken");
  if (endBeforeRemoval && claimed) ::_exit(3);
  static auto* real = reinterpret_cast<int (*)(const char*)>(::dlsym(RTLD_NEXT, "remove"));
  const int result = real(path);
  if (endAfterRemoval && claimed && result == 0) ::_exit(5);
  return result;
}

// Every rename of the program passes here; claiming a file is one.
extern "C" int rename(const char* from, const char* to) noexcept {
  static auto* real = reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
  const int result = real(from, to);
  if (holdClaim && result == 0 && endsWith(to, ".taking")) ::raise(SIGSTOP);
  return result;
}

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  gstrProgramPath = argv[1];
  gdbRecipes = jet::DBEngine::OpenDatabase(argv[2]);
  for (int i = 3; i < argc; ++i) {
    const std::string option = argv[i];
    if (option.rfind("room=", 0) == 0) testing_support::capPages(gdbRecipes, std::stol(option.substr(5)));
    if (option == "end-before-removal") endBeforeRemoval = true;
    if (option == "end-after-removal") endAfterRemoval = true;
    if (option == "hold-claim") holdClaim = true;
    if (option == "tick") tick = true;
  }
  if (tick) {
    QApplication app(argc, argv);
    gblnDatabaseOpen = true;
    subInboxTick(nullptr);
    return 0;
  }
  InboxMerge merge;
  std::vector<LeftoverFile> left;
  for (const std::string& file : fctListInbox("*.cmc")) merge.subMergeInboxFile(file, left);
  std::printf("%ld\n", merge.mintImportedRecipes);
  if (jet::DBEngine::Workspaces(0).inTransaction()) return 4;
  gdbRecipes.Close();
  return merge.mblnImportError ? 1 : 0;
}
