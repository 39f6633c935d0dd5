#pragma once
// The basket (Recipe.Selected) and the shopping lists (Shop with its
// Shopping items).

#include <string>

// Takes every recipe out of the basket. Errors are raised.
void subClearBasket();

// Adds a list named `name` (trimmed in the caller's variable; empty stored as
// Null) dated now, with the highest code + 1 but at least 11. Returns its
// code, or -1 on any error.
long fctAddShop(std::string& name);

// Deletes the list and its items together. Errors are raised (nothing is
// deleted then); the result is True.
bool fctDeleteShop(long code);

// True when the list has no items, and on any error.
bool fctIsShopEmpty(long code);

// An amount of money rounded to cents, halves away from zero, as the lists
// show it ("#0.00").
double fctCents(double amount);
// An item's total: its quantity times its unit price, rounded once to cents.
double fctShopLineTotal(double qty, double price);

// Adds the ingredient lines of recipe `recipeCode` (quantities for all its
// servings) to list `shopCode`. A line joins an item of the same name whose
// unit is the line's or none, else becomes a new item. Asks first when lines
// would join (text 2170) and tells how many lines were handled (text 2171).
// True when done or declined; False on failure, with the list unchanged.
bool fctAddRecipeToShop(long recipeCode, long shopCode);
