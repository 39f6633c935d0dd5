#pragma once
// The options window's rules that need no window: printer entries, recipe
// counts, margins, and which settings Apply writes.

#include <array>
#include <functional>
#include <string>
#include <vector>

// "device on port": splits at the last " on "; both parts trimmed.
bool fctSplitPrinterEntry(const std::string& entry, std::string& device, std::string& port);
std::string fctPrinterEntry(const std::string& device, const std::string& port);

// 1234 -> "1'234", 1234567 -> "1'234'567"; below 1000 unchanged.
std::string fctFormatRecipeCount(long count);

// A margin box's value in whole millimetres, read as every typed number is
// (rounded); an empty box counts as 0, and -1 stands for text that is no
// margin (not a number, negative, or far too large).
int fctMarginValue(const std::string& text);
inline constexpr int MaxMargin = 100;

// What the window shows when Apply runs.
struct OptionChoices {
  std::array<std::string, 4> margins;  // top, bottom, left, right
  std::string font;
  bool fontListLoaded = false;
  std::string pop, smtp, user, password, sender;  // mail boxes, already trimmed
  bool fractions = false;                         // optQty(1)
  int styleRecipeList = 0;
  int styleRecipe = 0;
  std::string chef;
  long language = 0;  // the code of the language combo's current row
  bool doNotAskLanguage = false;
  bool nutritionFacts = false;
  bool sound = false;
};

// One setting to save, and what to put into its variable once it is saved.
struct SettingWrite {
  std::string section;
  std::string name;
  std::string value;
  std::function<void()> commit;
};

// The writes of one Apply, in order, against the settings variables.
std::vector<SettingWrite> fctPlanOptionWrites(const OptionChoices& choices);
// Saves each write and commits its variable when the save succeeded.
void subRunSettingWrites(const std::vector<SettingWrite>& writes);
