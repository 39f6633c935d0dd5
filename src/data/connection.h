#pragma once
// Opening and closing the one recipe database (gdbRecipes), the links to the
// nutrient tables, and the Used/Selected flags of languages and categories.
// Every routine returns True on success.

#include <string>

// The file name of the nutrient database in the program folder.
inline constexpr const char* NutrientDatabaseName = "Cvs_Nut.mdb";

// Opens gstrDatabasePath & gstrDatabaseName (closing a database still open
// first), checks and upgrades its version, links the nutrient tables. True
// when the database is open and at 2.0.0; messages tell the user otherwise.
bool fctOpenDatabase();
// Sets up the engine's workgroup and opens the file into gdbRecipes; trims
// gstrDatabaseName in place. Called by fctOpenDatabase only.
bool fctOpenWorkspace();
// True when N_Item can be opened.
bool fctNutrientTablesPresent();
// Links N_Details, N_Item, N_Measure, N_Name and N_Weight from the program
// folder's nutrient database; stops at the first failure.
bool fctLinkNutrientTables();
// Links table `name` of the database file `path` under the same name,
// replacing an existing table definition of that name.
bool fctLinkTable(const std::string& name, const std::string& path);
// Closes gdbRecipes and every other connection of this process to its file
// (harmless when nothing is open; errors are passed over).
void subCloseRecipeFile();
// Unloads the recipe and search windows, closes gdbRecipes (harmless when
// nothing is open) and clears the status panel and the close menu entry.
void subCloseDatabase();
// Language.Used = some recipe has the language; unused languages are
// unselected.
bool fctUpdateLanguageUsed();
// Category.Used = Used of the category's language.
bool fctUpdateCategoryUsed();
