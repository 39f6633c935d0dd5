#pragma once
// Keeping the code tables in step with typed or imported names: find-or-add,
// in-use checks and deletes. Name arguments are trimmed (and cut to their
// field where said) in the caller's variable before the look-up, so a padded
// name finds the row its trimmed form made.

#include <string>

// The code of the row with that name in the language, added when absent;
// -1 when the name or its row fails (no row added). A fault of the database
// itself (fctIsDatabaseFault: locked, disk full or failing, transaction
// lost) is raised, here and in fctFindOrAddEmptyUnit, so that no caller
// takes it for a bad name. An empty name finds or adds the empty entry:
// Null name for PortionUnit, Category and Source, "" for Unit.
long fctFindOrAddPortionUnit(std::string& name, long language);
long fctFindOrAddCategoryByQuery(std::string& name, long language);
long fctFindOrAddUnit(std::string& name, long language);
long fctFindOrAddSource(std::string& name);

// As above for categories, with the name cut to 100 characters; errors
// are raised to the caller. fctAddCategory always adds.
long fctFindOrAddCategory(std::string& name, long language);
long fctAddCategory(std::string& name, long language);

// A unit typed into an ingredient line: cut to 6 characters (text 1310 tells
// the user), added with Selected = False when absent. Errors are raised.
long fctFindOrAddUnitChecked(std::string& name, long language);

// The language's unit with an empty name, added when absent; -1 on failure
// (database faults raised, as above).
long fctFindOrAddEmptyUnit(long language);

// The empty entry (the nameless row) of the language in Category or
// PortionUnit: what a new recipe gets, and a received one that names none;
// added when missing. Raises when it can be neither found nor added, so that
// no caller stores a failure as a code.
long fctEmptyCategory(long language);
long fctEmptyPortionUnit(long language);

// Chef 0 stands for "no chef named": a new recipe when the default chef is
// not in the list, a text recipe without a source line, a received recipe
// without a chef. Every recipe search joins the recipe to its chef, so a
// recipe given chef 0 needs that row, which the chef purge removes when no
// recipe names it.
inline constexpr const char* ChefZeroName = "Cookvault";
// Adds chef 0 (selected, so that searches take it) when it is missing, in
// the caller's transaction; returns 0. The database's errors reach the caller.
long fctFindOrAddChefZero();

// True when some recipe (or ingredient line) refers to the code, and on any
// error, so that a failed check never lets a delete through.
bool fctIsSourceUsed(long code);
bool fctIsPortionUnitUsed(long code);
bool fctIsCategoryUsed(long code);
bool fctIsUnitUsed(long code);

// Delete the row; references to it are left as they are (callers check use
// first). Errors are raised; the result is True.
bool fctDeleteSource(long code);
bool fctDeletePortionUnit(long code);
bool fctDeleteCategory(long code);
bool fctDeleteUnit(long code);
