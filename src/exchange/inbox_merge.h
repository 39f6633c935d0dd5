#pragma once
// Merging received export databases into the open recipe database: every
// recipe is added under a new code, its category, portion unit, language and
// units carried by name, its lines copied, and its picture moved from Inbox/
// to Photos/ (under a new name when the name is taken).

#include <string>
#include <vector>

#include "platform/jet/database.h"

class InboxMerge {
 public:
  // Merges and deletes each file of Inbox/ in `files`, reports the count in
  // the import progress window (or closes it when nothing was merged) and
  // lists the files left in Inbox/. A file whose merge failed is not deleted
  // but set aside as "<name>.failed" and listed with the leftovers.
  void subProcessInboxFiles(const std::vector<std::string>& files);
  // Merges folder + file; sets mblnImportError on failure. The file is closed
  // on every way out.
  void fctImportDatabase(const std::string& folder, const std::string& file);
  // Adds the current received recipe under `code`.
  void fctImportRecipeLookups(long code);
  // Adds the current received recipe's lines under `code`.
  void fctImportRecipeDetails(long code);

  // code's digits and the name's extension ("cake.jpg", 12: "12.jpg"); ""
  // for a name without ".". The name comes back trimmed.
  static std::string ChangePicName(std::string& name, long code);

  bool mblnImportError = false;
  long mintImportedRecipes = 0;  // over all files of one run
  long mlngReceivedRecipes = -1;  // of the current file; -1 when unread

 private:
  void subImportRecipes();
  void subMovePictures();
  void subCloseImport();

  jet::Database mdbImport;
  jet::Recordset mrsImportRecipe;
  jet::Recordset mrsRecipe;
  jet::Recordset mrsDetails;
};

// The brief pause after an import, with its status text.
void subImportPause();
// The recipe window's list and grid read the database again.
void subRefreshRecipeList();
