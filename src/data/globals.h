#pragma once
// The shared state of the program: one set of public variables for the whole
// process. Each section is owned by the module routines named in its heading.

#include <array>
#include <string>

#include "platform/jet/database.h"
#include "platform/vb/variant.h"

// ---- Database connection, upgrade, repair and compact ----
// The one open recipe database; it keeps the closed object after a close.
inline jet::Database gdbRecipes;
inline bool gblnDatabaseOpen = false;
inline bool gblnNutrientDB = false;  // the nutrient tables are linked and readable

// ---- Reference lists, basket, shopping lists, list queries ----

// ---- Settings ----
// Loaded once at start-up (subLoadSettings); the windows that save a setting
// keep its variable in step.
inline std::string gstrWindowsUser;
inline std::string gstrComputerName;
inline std::string gstrProgramPath;  // ends in the path separator
inline std::string gstrDatabasePath;
inline std::string gstrDatabaseName;
inline std::string gstrPOPServer;
inline std::string gstrSmtpServer;
inline std::string gstrMailUser;
inline std::string gstrMailPassword;  // in clear; stored scrambled
inline std::string gstrSenderEmail;
inline int gintMarginTop = 0;
inline int gintMarginBottom = 0;
inline int gintMarginLeft = 0;
inline int gintMarginRight = 0;
inline std::string gstrPrintFont;
inline int gintStyleRecipeList = 0;
inline int gintStyleRecipe = 0;
inline bool gblnNutritionFacts = false;
inline int gintQuantityDisplay = 0;  // 1 fractions, 0 decimals
inline std::string gstrUserName;
inline std::string gstrUserAddress;
inline std::string gstrUserCity;
inline std::string gstrUserCountry;
inline std::string gstrDefaultChef;
inline long glngDefaultLanguage = 0;
inline bool gblnLanguageAsk = false;
inline bool gblnSound = false;
// Chosen printer; nothing writes them yet, so printing uses the default one.
inline std::string gstrPrinterDevice;
inline std::string gstrPrinterPort;

// ---- Interface texts and window services ----
inline long glngUILanguage = 1;  // 1 to 3, passed to the text catalogue

// ---- Quantity display (fraction tables) ----
// Cooking fractions for quantities below 1, and behind a whole number. Entry
// 0 of the first table holds the value of its text, 1/50. Entries 0 and 6 of
// the second have no text: the whole number alone, and the next one.
inline const std::array<std::string, 13> FractionTextBelowOne = {
    "1/50", "1/10", "1/8", "1/5", "1/4", "1/3", "2/5", "1/2", "3/5", "2/3", "3/4", "4/5", "1"};
inline const std::array<double, 13> FractionValueBelowOne = {
    0.02, 0.1, 0.125, 0.2, 0.25, 1.0 / 3.0, 0.4, 0.5, 0.6, 2.0 / 3.0, 0.75, 0.8, 1.0};
inline const std::array<std::string, 7> FractionTextAboveOne = {"", "1/4", "1/3", "1/2", "2/3", "3/4", ""};
inline const std::array<double, 7> FractionValueAboveOne = {0.125, 0.25, 1.0 / 3.0, 0.5, 2.0 / 3.0, 0.75, 1.0};
// The tables in use; subFillFractionTables (quantities.h) writes them again.
inline std::array<std::string, 13> gstrFractionText = FractionTextBelowOne;
inline std::array<double, 13> gdblFractionValue = FractionValueBelowOne;
inline std::array<std::string, 7> gstrFractionText2 = FractionTextAboveOne;
inline std::array<double, 7> gdblFractionValue2 = FractionValueAboveOne;

// ---- Recipe text, pictures, nutrient totals ----
// Full path of the picture of the recipe last rendered as recipe text.
inline std::string gstrTextPicturePath;
// Nutrients per serving of the recipe last computed (fctComputeNutrients):
// amounts in g, mg or kcal, and percentages of the daily value.
inline double gdblProtein = 0, gdblProteinP = 0;
inline double gdblFiber = 0, gdblFiberP = 0;
inline double gdblCarbs = 0, gdblCarbsP = 0;
inline double gdblSodium = 0, gdblSodiumP = 0;
inline double gdblCholesterol = 0, gdblCholesterolP = 0;
inline double gdblSatFat = 0, gdblSatFatP = 0;
inline double gdblTotFat = 0, gdblTotFatP = 0;
inline double gdblCalories = 0, gdblCaloriesFat = 0;
inline double gdblVitaminAP = 0, gdblVitaminCP = 0, gdblCalciumP = 0, gdblIronP = 0;
inline double gdblThiamineP = 0, gdblRiboflavinP = 0, gdblNiacinP = 0;

// ---- Windows' hand-over values (current recipe, print mode, scope) ----
inline long glngCurrentRecipeCode = 0;
inline std::string gstrRecipeName;
inline std::string gstrCategoryName;
inline double gdblServings = 0;  // PortionValue of the current recipe
inline long glngRecipeLanguage = 0;  // a Language.Code, not the interface language
inline long glngListCount = 0;
inline long glngBasketCount = 0;
inline bool gblnRecipeWindowOpen = false;
inline bool gblnRecipeWindowClosed = false;
inline bool gblnSearchOpen = false;
inline bool gblnShopPanel = false;
inline unsigned char gbytActiveGrid = 0;  // 1 recipe list, 2 basket
inline long glngShopCode = 0;
inline int gintPrintMode = 0;
inline int gintProcessRequest = 0;
inline std::string gstrProcessRecipeName;
inline int gintProcessChoice = 0;  // 1 current recipe, 2 basket
inline std::string gstrNoteText;
inline bool gblnDownloading = false;
inline bool gblnUSDAInstructions = false;
