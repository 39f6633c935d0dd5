#include "usda_sr21.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/vb/strings.h"

namespace usda {

namespace {

// Nutrient columns of ABBREV.txt (release 21 layout: NDB_No, Shrt_Desc, then these).
const std::vector<NutrientColumn> kColumns = {
    {2, 255, "Water", "g"},
    {3, 208, "Energy", "kcal"},
    {4, 203, "Protein", "g"},
    {5, 204, "Total lipid (fat)", "g"},
    {6, 207, "Ash", "g"},
    {7, 205, "Carbohydrate, by difference", "g"},
    {8, 291, "Fiber, total dietary", "g"},
    {9, 269, "Sugars, total", "g"},
    {10, 301, "Calcium, Ca", "mg"},
    {11, 303, "Iron, Fe", "mg"},
    {12, 304, "Magnesium, Mg", "mg"},
    {13, 305, "Phosphorus, P", "mg"},
    {14, 306, "Potassium, K", "mg"},
    {15, 307, "Sodium, Na", "mg"},
    {16, 309, "Zinc, Zn", "mg"},
    {17, 312, "Copper, Cu", "mg"},
    {18, 315, "Manganese, Mn", "mg"},
    {19, 317, "Selenium, Se", "mcg"},
    {20, 401, "Vitamin C, total ascorbic acid", "mg"},
    {21, 404, "Thiamin", "mg"},
    {22, 405, "Riboflavin", "mg"},
    {23, 406, "Niacin", "mg"},
    {24, 410, "Pantothenic acid", "mg"},
    {25, 415, "Vitamin B-6", "mg"},
    {26, 417, "Folate, total", "mcg"},
    {27, 431, "Folic acid", "mcg"},
    {28, 432, "Folate, food", "mcg"},
    {29, 435, "Folate, DFE", "mcg_DFE"},
    {30, 421, "Choline, total", "mg"},
    {31, 418, "Vitamin B-12", "mcg"},
    {32, 318, "Vitamin A, IU", "IU"},
    {33, 320, "Vitamin A, RAE", "mcg_RAE"},
    {34, 319, "Retinol", "mcg"},
    {35, 322, "Carotene, alpha", "mcg"},
    {36, 321, "Carotene, beta", "mcg"},
    {37, 334, "Cryptoxanthin, beta", "mcg"},
    {38, 337, "Lycopene", "mcg"},
    {39, 338, "Lutein + zeaxanthin", "mcg"},
    {40, 323, "Vitamin E (alpha-tocopherol)", "mg"},
    {41, 430, "Vitamin K (phylloquinone)", "mcg"},
    {42, 606, "Fatty acids, total saturated", "g"},
    {43, 645, "Fatty acids, total monounsaturated", "g"},
    {44, 646, "Fatty acids, total polyunsaturated", "g"},
    {45, 601, "Cholesterol", "mg"},
};
// Counts the two leading fields and the trailing ones that kColumns doesn't use. The columns in
// kColumns are zero-based and must stay below this number, because parseNutrients indexes with
// them unchecked.
constexpr std::size_t kAbbrevFields = 51;

[[noreturn]] void fail(const char* file, std::size_t lineNo, const std::string& what) {
  throw std::runtime_error(std::string(file) + " line " + std::to_string(lineNo) + ": " + what);
}

double toDouble(const std::string& s, const char* file, std::size_t lineNo) {
  double v = 0;
  const char* b = s.data();
  const char* e = s.data() + s.size();
  // The padded text starts with '0', so the call recurses only once: ".5" is read as "0.5".
  if (b != e && *b == '.') {  // ".5" appears in the release
    std::string padded = "0" + s;
    return toDouble(padded, file, lineNo);
  }
  auto [p, ec] = std::from_chars(b, e, v);
  // Comparing p with e rejects trailing characters such as "12x", which from_chars alone would
  // accept as 12. An empty text also fails, so callers must skip blank fields first.
  if (ec != std::errc() || p != e) fail(file, lineNo, "not a number: '" + s + "'");
  return v;
}

// Leading zeros vanish in the conversion: "01001" becomes 1001, the form the sample recipes use
// for butter.
long toCode(const std::string& s, const char* file, std::size_t lineNo) {
  long v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || s.empty()) fail(file, lineNo, "bad NDB number '" + s + "'");
  return v;
}

// Calls `each(fields, lineNo)` for every non-empty line.
template <class F>
void forEachLine(std::string_view content, F each) {
  std::size_t lineNo = 0;
  while (!content.empty()) {
    auto nl = content.find('\n');
    std::string_view line = content.substr(0, nl);
    content = nl == std::string_view::npos ? std::string_view{} : content.substr(nl + 1);
    // Counted before empty lines are skipped, so the number in an error message matches the line
    // in the file.
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    each(splitLine(line), lineNo);
  }
}

}  // namespace

const std::vector<NutrientColumn>& abbrevColumns() { return kColumns; }

// Splits at '^' and strips one pair of '~' around a text field: `~01001~^5` gives "01001" and "5".
// The number of fields is the number of carets plus one, so blank fields keep their place and an
// empty line gives one empty field.
std::vector<std::string> splitLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    auto caret = line.find('^', start);
    std::string_view f = line.substr(start, caret == std::string_view::npos ? std::string_view::npos : caret - start);
    // The size check keeps a lone '~' from counting as both opening and closing mark; "~~" becomes
    // an empty field.
    if (f.size() >= 2 && f.front() == '~' && f.back() == '~') f = f.substr(1, f.size() - 2);
    // The release text is decoded from Windows-1252 field by field, after the marks are removed.
    fields.push_back(vb::fromWindows1252(f));
    if (caret == std::string_view::npos) break;
    start = caret + 1;
  }
  return fields;
}

std::vector<Food> parseFoods(std::string_view foodDes) {
  std::vector<Food> foods;
  forEachLine(foodDes, [&](const std::vector<std::string>& f, std::size_t lineNo) {
    // The third field is read below, so shorter lines must be refused; further fields are ignored.
    if (f.size() < 3) fail("FOOD_DES.txt", lineNo, "too few fields");
    foods.push_back({toCode(f[0], "FOOD_DES.txt", lineNo), f[2]});
  });
  return foods;
}

std::vector<NutrientValue> parseNutrients(std::string_view abbrev) {
  std::vector<NutrientValue> values;
  forEachLine(abbrev, [&](const std::vector<std::string>& f, std::size_t lineNo) {
    // An exact count is required because a missing or extra caret would shift the values behind it
    // to the wrong nutrient.
    if (f.size() != kAbbrevFields) fail("ABBREV.txt", lineNo, "expected 51 fields, found " + std::to_string(f.size()));
    long code = toCode(f[0], "ABBREV.txt", lineNo);
    for (const auto& c : kColumns) {
      const std::string& text = f[static_cast<std::size_t>(c.column)];
      // A blank means no value is given, which is not the same as zero, so no row is made for it.
      if (text.empty()) continue;
      values.push_back({code, c.number, toDouble(text, "ABBREV.txt", lineNo)});
    }
  });
  return values;
}

std::vector<Weight> parseWeights(std::string_view weight) {
  std::vector<Weight> weights;
  forEachLine(weight, [&](const std::vector<std::string>& f, std::size_t lineNo) {
    // Fields 0, 2, 3 and 4 are used: food, amount, measure text and grams. A blank amount or
    // weight throws here instead of being skipped.
    if (f.size() < 5) fail("WEIGHT.txt", lineNo, "too few fields");
    weights.push_back({toCode(f[0], "WEIGHT.txt", lineNo), toDouble(f[2], "WEIGHT.txt", lineNo), f[3],
                       toDouble(f[4], "WEIGHT.txt", lineNo)});
  });
  return weights;
}

std::string measureText(double amount, const std::string& description) {
  char buf[32];
  // %.10g drops trailing zeros, so 1.0 with "cup" gives "1 cup" and 0.5 with "chicken, bone
  // removed" gives "0.5 chicken, bone removed", the form the sample lines use.
  std::snprintf(buf, sizeof buf, "%.10g", amount);
  return std::string(buf) + " " + description;
}

}  // namespace usda
