#pragma once
// The schema version check and the upgrade of 1.0.0 and 1.1.0 databases to
// 2.0.0, in one transaction of the default workspace.

#include <string>

#include "platform/jet/database.h"

// True when gdbRecipes is at 2.0.0, already or after a successful upgrade.
// Versions other than 1.0.0, 1.1.0 and 2.0.0 are refused and left untouched.
bool fctCheckDatabaseVersion();
// Brings gdbRecipes from `version` (1.0.0 or 1.1.0) to 2.0.0, advancing
// `version` as the steps complete; the Version row is written before the
// commit. On failure: the error's message, a rollback, False.
bool fctUpgradeDatabase(std::string& version);
// Re-types a column by copying it into a new one (which ends up last) and
// re-creates its index. Errors go to the caller.
void subChangeFieldType(const std::string& table, const std::string& field, const std::string& type,
                        const std::string& index, bool primary);
// Table Source with the chefs 0 "Cookvault" and 1 (User\Name or "Personal");
// recipes up to the 202nd stored row get chef 0, the later ones chef 1
// (skipped when there are fewer than 202 recipes).
bool fctCreateTableSource();
// Tables Shop and Shopping with their indexes.
bool fctCreateTableShop();
// Table KeyDetails with its index.
bool fctCreateTableKeyDetails();
// Every part after the first comma of a recipe's category name becomes a
// free keyword of the recipe (trimmed, cut to 25 characters, stored as typed).
bool fctCategoriesToKeywords();

// The same table builders on any database (the shipped database and test
// fixtures use them); errors go to the caller.
void createTableSource(const jet::Database& db);
void createTableShop(const jet::Database& db);
void createTableKeyDetails(const jet::Database& db);
