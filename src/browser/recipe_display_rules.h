#pragma once
// Texts of the recipe display that do not need a window: procedure steps,
// scaled quantities, the servings box rule, the counts in the status bar.

#include <optional>
#include <string>
#include <vector>

namespace browser {

// The steps of a procedure text: cut at the first end mark "¤", split at
// each paragraph mark "¶", each step trimmed. An empty step between two
// marks stays (it keeps its number); a trailing mark adds no step.
std::vector<std::string> fctNoteSteps(std::string note);

// The quantity cell of an ingredient line: the stored per-serving text
// times the servings, as a fraction (display 1) or a decimal; zero or an
// unreadable text shows an empty cell.
std::string fctQuantityCellText(const std::string& storedText, double servings, int quantityDisplay);

// The servings a typed text stands for, read as every typed number is
// (vb::readTypedQuantity: "2,5", "2.5" and "2 1/2" are 2.5): an empty text or
// 0 gives 1. nullopt when the text is not a number or is negative (the box
// then refuses it).
std::optional<double> fctServingsFromText(const std::string& text);

// "&" doubled, so that a label shows the text as it stands.
std::string fctLabelText(const std::string& text);

// Status panel text with the number of listed recipes and of the basket:
// "12 recipes / 3 in basket".
std::string fctCountsStatusText(long listCount, long basketCount);

// The stats line of a shopping list: the count label ("" for an empty
// list) and the words after it with the list's date.
struct ShopStats {
  std::string count;
  std::string words;
};
ShopStats fctShopStatsText(long itemCount, const std::string& dateText);

}  // namespace browser
