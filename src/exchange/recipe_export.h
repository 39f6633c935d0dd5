#pragma once
// The export database: the basket's recipes with their ingredient lines in a
// new database file in Outbox/, every category, portion unit, language and
// unit carried by name into the file's own tables. The mailer builds one for
// each exchange mail and attaches it with the recipes' pictures.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "exchange/carry_by_name.h"
#include "platform/jet/database.h"
#include "platform/vb/variant.h"

class RecipeExport {
 public:
  // Bare file name of the export database, set before CreateExportDB.
  std::string mstrExportFileName;
  // The exchange mail's attachments: the export file, then "," and the full
  // path of each picture file that exists.
  std::string mstrAttachments;
  // Set by any failure of the export; the caller clears it first.
  bool mblnExportError = false;
  // The recipes' pictures go along; without them the file names none.
  bool mblnWithPictures = true;

  // Builds the whole file gstrProgramPath/Outbox/mstrExportFileName,
  // replacing a file of that name. The file is closed on every way out.
  void CreateExportDB();

  void CreateTableRecipe();
  void CreateTableCategory();
  void CreateTableLanguage();
  void CreateTableDetails();
  void CreateTablePortionUnit();
  void CreateTableUnit();
  // Copies the basket, sorted by name, into the file.
  void CopyInfo2DB();
  // Begins the recipe row `number` from the current row of `source`.
  void subCopyRecipeRow(long& number, jet::Recordset& source);
  // Adds the recipe's lines and saves the row begun by subCopyRecipeRow.
  void subCopyRecipeDetails(long& number, jet::Recordset& source);

  // Full path of the export file.
  std::string fctExportPath() const;

 private:
  struct BasketLine {
    vb::Variant name, type, qty, unit;
  };
  // The lines of every basket recipe, read in one pass, by recipe code.
  void subReadBasketLines();

  std::unique_ptr<NameCarrier> mCarrier;
  std::unordered_map<long, std::vector<BasketLine>> mBasketLines;
  long mlngPosition = 0;  // the last Details.Position written
  jet::Database mdbExport;
  jet::Recordset mrsExportRecipe;
  jet::Recordset mrsExportDetails;
};
