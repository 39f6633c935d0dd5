#include "exchange/inbox_poll.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

#include "data/globals.h"
#include "data/pictures.h"
#include "data/texts.h"
#include "data/window_hooks.h"
#include "exchange/exchange_state.h"
#include "exchange/fmImport.h"
#include "exchange/inbox_files.h"
#include "exchange/inbox_merge.h"
#include "exchange/leftover_message.h"
#include "exchange/merged_files.h"
#include "exchange/pass_over.h"
#include "exchange/received_pictures.h"
#include "exchange/txr_import.h"
#include "platform/forms/runtime.h"
#include "platform/forms/timer.h"
#include "platform/mail/file_digest.h"
#include "platform/vb/strings.h"

namespace fs = std::filesystem;

namespace {

constexpr long PollInterval = 10000;

// Stops the timer for the tick and re-arms it on every way out.
class TimerPause {
 public:
  explicit TimerPause(vb::TimerControl* timer) : timer_(timer) {
    if (timer_) timer_->setInterval(0);
  }
  ~TimerPause() {
    if (timer_) timer_->setInterval(PollInterval);
  }
  TimerPause(const TimerPause&) = delete;
  TimerPause& operator=(const TimerPause&) = delete;

 private:
  vb::TimerControl* timer_;
};

// Shows the progress window; a modal window refusing it ends the tick.
bool fctShowImportOrWait() {
  if (fctShowImportWindow()) return true;
  if (gblnSound) vb::Beep();
  windowHooks().setStatusText(fctGetText(1228));
  return false;
}

bool copyFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) && !ec;
}

// The files whose names can be claimed; the others are reported once, and
// wait until the user gives them a shorter name.
std::vector<std::string> fctClaimableOnly(const std::vector<std::string>& files) {
  std::vector<std::string> claimable;
  std::vector<LeftoverFile> tooLong;
  for (const std::string& name : files)
    if (fctInboxNameTooLong(name))
      tooLong.push_back({name, Leftover::NameTooLong});
    else
      claimable.push_back(name);
  subReportLeftovers(tooLong);
  return claimable;
}

// False when the tick must end here.
bool fctMergeExportDatabases() {
  if (gblnDownloading) return true;
  const std::vector<std::string> files = fctClaimableOnly(fctListInbox("*.cmc"));
  if (files.empty()) return true;
  if (!fctShowImportOrWait()) return false;
  windowHooks().setStatusText("");
  fctPassOver([] { vb::form<fmImport>().prgbarImport.setMax(1); });
  const long before = glngImportCount;
  InboxMerge().subProcessInboxFiles(files);
  for (const std::string& mail : fctListInbox("*.mai")) fctDeleteFile(fctInboxPath(mail));
  subRefreshRecipeList();
  if (glngImportCount > before) subShowRecipeCounts();
  return true;
}

// Pictures wait while files that may name them wait: a download under way,
// export databases or text recipe files not yet taken in, or being taken
// in by another instance.
bool fctPicturesMustWait() {
  return gblnDownloading || !fctListInbox("*.cmc; *.txr").empty() || fctInboxClaimedElsewhere();
}

// False, said once while it lasts, when Inbox/ cannot be read: the tick then
// takes nothing in and forgets nothing, and the next one tries again.
bool fctInboxReadable() {
  static bool said = false;
  std::error_code why;
  if (fctReadInbox("*", &why)) {
    said = false;
    return true;
  }
  if (!said) {
    said = true;
    vb::MsgBox(fctGetText(9540) + "\r" + fctInboxPath("") + "\r(" + why.message() + ")", vb::vbExclamation);
  }
  return false;
}

// A file named like a picture that no recipe can take is set aside, so that
// its name is free for the next mail; its new name is added to `setAside`.
void subSetPictureAside(const std::string& name, std::vector<LeftoverFile>& setAside) {
  const std::string kept = fctSetAsideInboxFile(name);
  if (!kept.empty()) setAside.push_back({kept, Leftover::BadPicture});
}

// A marked picture becomes a .jpg in Photos/, under a free name when its own
// is taken. The inbox file goes only once the picture is safely in Photos/.
void subTakeMarkedPictures(std::vector<LeftoverFile>& setAside) {
  for (const std::string& name : fctListInbox("*.gpj")) {
    const std::string temporary = fctInboxPath(vb::Replace(name, ".gpj", ".xxx"));
    const std::string jpeg = name.substr(0, name.size() - 4) + ".jpg";
    std::error_code ec;
    if (fs::exists(fctInboxPath(jpeg), ec)) continue;  // that name waits in Inbox/ first
    if (copyFile(fctInboxPath(name), temporary) && fctConvertPicture(temporary)) {
      const PlacedPicture placed = fctPlaceReceivedPicture(jpeg);
      if (!placed.name.empty()) fctDeleteFile(fctInboxPath(name));
      fctDeleteFile(fctInboxPath(jpeg));
      if (placed.refused) subSetPictureAside(name, setAside);
    } else if (const auto size = fs::file_size(fctInboxPath(name), ec); !ec && size <= PictureMarkerSize) {
      subSetPictureAside(name, setAside);  // nothing behind the marker
    }
    fctDeleteFile(temporary);
  }
}

// JPEG pictures go to Photos/, under a free name when their own is taken.
void subTakePictures(std::vector<LeftoverFile>& setAside) {
  for (const char* pattern : {"*.jpg", "*.jpeg"})
    for (const std::string& name : fctListInbox(pattern)) {
      const PlacedPicture placed = fctPlaceReceivedPicture(name);
      if (!placed.name.empty()) fctDeleteFile(fctInboxPath(name));
      if (placed.refused) subSetPictureAside(name, setAside);
    }
}

// Files kept after a failure that was not theirs: reported once, tried
// again by later ticks without a word.
std::set<std::string>& reportedAsKept() {
  static std::set<std::string> files;
  return files;
}

void subImportTextRecipes() {
  const std::vector<std::string> files = fctClaimableOnly(fctListInbox("*.txr"));
  if (files.empty() || !fctShowImportOrWait()) return;
  windowHooks().setStatusText("");
  const long n = static_cast<long>(files.size());
  fctPassOver([&] { vb::form<fmImport>().prgbarImport.setMax(static_cast<double>(n)); });
  long imported = 0;
  for (long i = 0; i < n; ++i) {
    fctPassOver([&] { vb::form<fmImport>().prgbarImport.setValue(static_cast<double>(i)); });
    const std::string path = fctInboxPath(files[i]);
    if (!std::ifstream(path, std::ios::binary)) continue;  // still being written: a later tick
    InboxClaim claim(files[i]);
    if (!claim.taken()) continue;  // another instance imports it
    const bool reported = reportedAsKept().count(files[i]) > 0;
    const std::string digest = mail::fileDigest(fctInboxPath(claim.claimed()));
    const TxrOutcome outcome =
        fctImportTxrFile(gstrProgramPath + InboxFolder, claim.claimed(), &claim, digest, !reported);
    if (outcome == TxrOutcome::Kept) {
      reportedAsKept().insert(files[i]);
      claim.release();
      continue;
    }
    reportedAsKept().erase(files[i]);
    if (outcome == TxrOutcome::SetAside) {
      claim.setAside();
      continue;
    }
    if (outcome == TxrOutcome::Imported) ++imported;
    claim.remove();
    if (!claim.taken())
      subForgetMerged(files[i], digest);
    else  // its note keeps it from being imported twice
      vb::MsgBox(fctGetText(9537) + fctInboxPath(claim.claimed()) + fctGetText(1229) + fctGetText(1230) +
                     fctGetText(1217),
                 vb::vbInformation);
  }
  glngImportCount += imported;
  subRefreshRecipeList();
  fctPassOver([] { vb::form<fmImport>().subShowImportCount(); });
  subImportPause();
  // After the pause, which clears the status bar.
  if (imported > 0) subShowRecipeCounts();
}

}  // namespace

void subInboxTick(vb::TimerControl* timer) {
  TimerPause pause(timer);
  if (!gblnDatabaseOpen || !fctInboxReadable()) return;
  // Files left by an instance that ended in the middle of taking them in.
  subReportInterrupted(fctRecoverInboxClaims());
  subForgetMergedOfGoneFiles();
  // The progress window refused by a modal window: everything waits.
  if (!fctMergeExportDatabases()) return;
  if (!fctPicturesMustWait()) {
    std::vector<LeftoverFile> setAside;
    subTakeMarkedPictures(setAside);
    subTakePictures(setAside);
    subReportLeftovers(setAside);
  }
  subImportTextRecipes();
}
