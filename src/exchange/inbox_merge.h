#pragma once
// Merging received export databases into the open recipe database: every
// recipe is added under a new code, its category, portion unit, language and
// units carried by name, its lines copied, and its picture placed in Photos/
// (under a new name when the name is taken by another picture).
//
// A file is claimed before it is read (see InboxClaim), so that it is merged
// once even with two instances running, and it is merged in one transaction
// with each recipe and its lines in a savepoint of its own: a crash leaves
// no part of a recipe, and a failing recipe takes only itself away.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "exchange/carry_by_name.h"
#include "exchange/leftover_message.h"
#include "platform/jet/database.h"
#include "platform/vb/variant.h"

class InboxClaim;

class InboxMerge {
 public:
  // Merges and deletes each file of Inbox/ in `files`, reports the count in
  // the import progress window (or closes it when nothing was merged) and
  // lists the files left in Inbox/ with the reason. A file whose merge failed
  // is not deleted but set aside as "<name>.failed"; one that another
  // instance took first is left to it; one that failed because the recipe
  // database could not be written (locked, full) stays for a later tick.
  void subProcessInboxFiles(const std::vector<std::string>& files);
  // Claims, merges and then removes, keeps or sets aside one file of Inbox/
  // (one kept or set aside is added to `left`). Shows nothing.
  void subMergeInboxFile(const std::string& file, std::vector<LeftoverFile>& left);
  // Merges folder + file; sets mblnImportError on failure. The file is closed
  // on every way out.
  void fctImportDatabase(const std::string& folder, const std::string& file);
  // Reads the current received recipe (before any write): false when the
  // file holds a value that is not what the layout says.
  bool fctReadReceivedRecipe();
  // Adds the received recipe last read under `code`; gives its language
  // here.
  long fctImportRecipeLookups(long code);
  // The language here of a received recipe: the sender's language found or
  // added by name; the default language for none or a nameless one. Raises
  // when this database has no language at all.
  long fctLanguageHere(const vb::Variant& received);
  // The category, portion unit or ingredient unit here of a received one
  // (its code in the file, or Null): found by name in `language`, or added
  // there; the empty entry of `language` for none or a nameless one. Raises
  // on failure.
  long fctReferenceHere(CarriedTable table, const vb::Variant& received, long language);
  // Adds the lines of the received recipe last read under `code`, their
  // units in the recipe's `language` here.
  void fctImportRecipeDetails(long code, long language);

  // code's digits and the name's extension ("cake.jpg", 12: "12.jpg"); ""
  // for a name without ".". The name comes back trimmed.
  static std::string ChangePicName(std::string& name, long code);

  bool mblnImportError = false;
  // The recipe database refused the transaction (not the file's fault).
  bool mblnDatabaseFailed = false;
  long mlngDatabaseError = 0;  // its error number
  long mintImportedRecipes = 0;  // over all files of one run
  long mlngReceivedRecipes = -1;  // of the current file; -1 when unread
  std::string mstrDigest;         // of the current file's bytes
  long mlngMergedBefore = 0;      // of its recipes, by an earlier run

 private:
  struct ReceivedLine {
    vb::Variant secondCode, name, type, preparation, qty, unit;
  };
  struct ReceivedRecipe {
    vb::Variant name, category, portionValue, portionUnit, note, language, ingredients, picture, source, counter,
        value, main;
    std::optional<long> code;
  };
  void subReadReceivedLines();
  void subImportRecipes();
  void subPlacePictures();
  void subCloseImport();

  InboxClaim* mClaim = nullptr;  // the file being merged
  std::unique_ptr<NameCarrier> mCarrier;
  // (table, code in the file, language here) -> code here, for this file.
  std::map<std::tuple<int, long, long>, long> mReferencesHere;
  jet::Database mdbImport;
  jet::Recordset mrsImportRecipe;
  jet::Recordset mrsRecipe;
  jet::Recordset mrsDetails;
  long mlngPosition = 0;  // the last Details.Position written
  std::unordered_map<long, std::vector<ReceivedLine>> mReceivedLines;
  ReceivedRecipe mReceived;
  std::vector<std::pair<long, std::string>> mMergedRecipes;  // code, picture name
  std::vector<std::string> mPlacedPhotos;   // made in Photos/ by this file
  std::vector<std::string> mTakenPictures;  // inbox pictures to delete
};

// The brief pause after an import, with its status text.
void subImportPause();
// The recipe window's list and grid read the database again.
void subRefreshRecipeList();
// The status bar counts the recipe window's list again (recipes came in).
void subShowRecipeCounts();
