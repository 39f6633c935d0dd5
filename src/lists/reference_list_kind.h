#pragma once
// What differs between the unit, portion-unit and chef list windows: their
// table and referring column, controls' names, texts, name dialog modes,
// help ids and the data-layer routines they call.

#include <string>

struct ReferenceListKind {
  const char* gridName;
  const char* dataName;
  const char* table;
  const char* codeField;
  const char* nameField;
  // The table and column whose rows refer to an entry.
  const char* referringTable;
  const char* referringField;
  bool perLanguage;
  // Where the language combo starts (unit: default language; portion
  // unit: the current recipe's).
  long (*startLanguage)();

  long captionText;
  int addMode, renameMode, mergeMode;
  // The data-layer routines; the language is ignored for chefs.
  long (*findOrAdd)(std::string& name, long language);
  long (*findCode)(const std::string& name, long language);
  std::string (*nameOf)(long code);
  bool (*isUsed)(long code);
  bool (*deleteOne)(long code);

  long inUseText1, inUseText2;
  long renameRefusedText;
  long mergeNoSelectionText, mergeConfirmText, mergeDoneText;
  long purgeConfirmText;
  long helpContext;
  // What's This ids of Purge, Delete, Add, Modify, Merge.
  long whatsThis[5];
  // The name column's share of the grid's width.
  double nameShare;
};

const ReferenceListKind& unitListKind();
const ReferenceListKind& portionUnitListKind();
const ReferenceListKind& chefListKind();

// Record sources and statements of a kind.
// All entries (of the language), or only those nothing refers to.
std::string fctReferenceListSql(const ReferenceListKind& k, bool blnShowAll, long language);
// Deletes every entry nothing refers to, in every language.
std::string fctReferencePurgeSql(const ReferenceListKind& k);
// Re-points the references of one code onto another.
std::string fctReferenceReplaceSql(const ReferenceListKind& k, long oldCode, long newCode);
// Gives one entry a name; with a language (>= 0) only in that language.
std::string fctReferenceRenameSql(const ReferenceListKind& k, const std::string& name, long code, long language);
