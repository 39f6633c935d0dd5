/*
 * Builds a single warning from a batch of files left in the inbox, grouped by reason. A map that
 * lives as long as the program remembers which path was reported for which reason, and a file
 * enters the message only when that pair is new. Files of an interrupted run take the same route.
 */
#include "exchange/leftover_message.h"

#include <filesystem>
#include <map>

#include "data/texts.h"
#include "exchange/inbox_files.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/runtime.h"

namespace {

// Full paths reported, with the reason they were reported for.
std::map<std::string, Leftover>& reported() {
  static std::map<std::string, Leftover> files;
  return files;
}

long textOf(Leftover why) {
  switch (why) {
    case Leftover::Locked: return 9521;
    case Leftover::DiskFull: return 9522;
    case Leftover::DatabaseFailed: return 9523;
    case Leftover::Damaged: return 9524;
    case Leftover::Interrupted: return 9525;
    case Leftover::Waiting: return 9526;
    case Leftover::Picture: return 9527;
    case Leftover::BadPicture: return 9528;
    case Leftover::NameTooLong: return 9539;
    case Leftover::NotDeleted: return 9538;
  }
  return 9523;
}

}  // namespace

void subReportLeftovers(const std::vector<LeftoverFile>& files) {
  auto& known = reported();
  std::error_code ec;
  // Entries of files that are gone are dropped first, so that a later file of the same name is
  // reported afresh.
  for (auto it = known.begin(); it != known.end();)
    it = std::filesystem::exists(it->first, ec) ? std::next(it) : known.erase(it);

  std::map<Leftover, std::string> groups;
  for (const LeftoverFile& f : files) {
    const std::string path = fctInboxPath(f.name);
    // emplace leaves an existing entry alone, so at->second is still the old reason here: Locked
    // again is skipped, Locked turned Damaged is listed.
    auto [at, added] = known.emplace(path, f.why);
    if (!added && at->second == f.why) continue;
    at->second = f.why;
    groups[f.why] += "\r" + path;
  }
  if (groups.empty()) return;
  // Files taken in whole, only left behind, are no failed import.
  const bool failed = groups.size() > 1 || !groups.contains(Leftover::NotDeleted);
  // With NotDeleted alone the heading stays empty and the first group gets no blank line before
  // it.
  std::string message = failed ? fctGetText(9520) : std::string();
  for (const auto& [why, list] : groups)
    message += (message.empty() ? "" : "\r\r") + fctGetText(textOf(why)) + list;
  vb::MsgBox(message, vb::vbExclamation);
}

void subReportInterrupted(const std::vector<std::string>& setAside) {
  std::vector<LeftoverFile> files;
  for (const std::string& name : setAside) files.push_back({name, Leftover::Interrupted});
  subReportLeftovers(files);
}
