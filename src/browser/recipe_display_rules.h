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

// The servings typed into the recipe window: digits and one decimal mark,
// "." or "," alike, read by fctParseNumber ("2,5", "2.5" and "1,500" are 2.5,
// 2.5 and 1.5: no recipe serves thousands). An empty text or one that reads
// as 0 gives 1; nullopt when the text is not a number (the box then refuses
// it).
std::optional<double> fctServingsFromText(const std::string& text);

// A quantity typed with either decimal mark and with stray signs: the
// rightmost "," or "." is the decimal mark, other marks and anything but
// digits before it are dropped, "&" and "%" are ignored; 0 when nothing reads.
double fctParseNumber(const std::string& text);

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
