/*
 * Fills a new recipe database with its language lists, unwanted words and sources. addStarterRows
 * goes through lists() and writes each entry with insertRow, numbering it from firstCode of its
 * language. The empty...Code functions use the same formula, so callers get those codes without a
 * query. The numbering and the order of the lists must therefore change together.
 */
#include "starter_rows.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/jet/dao.h"

namespace schema {

namespace {

// The names must fit the columns they go into: Unit.Name takes 6 characters, which "c.à s." fills
// exactly, and PortionUnit takes 10.
struct LanguageLists {
  long code;
  const char* name;
  std::vector<const char*> units;         // after the empty entry
  std::vector<const char*> portionUnits;  // after the empty entry
  std::vector<const char*> categories;    // after the empty entry
};

// Codes run on over the languages: each list gets `kPerLanguage` codes per
// language, the empty entry first.
constexpr long kPerLanguage = 20;

// A code follows from an entry's place in its list, so inserting a name in the middle shifts the
// codes after it. A list may hold at most 19 names, because the empty entry takes one of the 20
// codes.
const std::array<LanguageLists, 3>& lists() {
  static const std::array<LanguageLists, 3> all = {{
      {1, "English",
       {"cup", "tbsp", "tsp", "g", "kg", "ml", "l", "oz", "lb", "pinch", "clove", "slice", "piece", "can"},
       {"servings", "persons", "pieces"},
       {"Appetizers", "Soups", "Salads", "Main dishes", "Side dishes", "Desserts", "Breads", "Beverages",
        "Sauces", "Breakfast"}},
      {2, "Français",
       {"tasse", "c.à s.", "c.à c.", "g", "kg", "ml", "l", "cl", "pincée", "gousse", "tr.", "pièce", "boîte"},
       {"portions", "personnes", "pièces"},
       {"Entrées", "Soupes", "Salades", "Plats", "Légumes", "Desserts", "Pains", "Boissons", "Sauces",
        "Petit-déjeuner"}},
      {3, "Deutsch",
       {"Tasse", "EL", "TL", "g", "kg", "ml", "l", "Prise", "Zehe", "Sch.", "Stück", "Dose"},
       {"Portionen", "Personen", "Stück"},
       {"Vorspeisen", "Suppen", "Salate", "Hauptgerichte", "Beilagen", "Nachspeisen", "Brot", "Getränke",
        "Soßen", "Frühstück"}},
  }};
  return all;
}

// Gives 1, 21 and 41 for languages 1, 2 and 3. Units, portion units and categories each start
// there, so code 2 is "cup", "servings" or "Appetizers" depending on the table.
long firstCode(long language) { return (language - 1) * kPerLanguage + 1; }

}  // namespace

void insertRow(const jet::Database& db, const std::string& table,
               std::initializer_list<std::pair<const char*, vb::Variant>> values) {
  auto rs = db.OpenRecordset(table, jet::dbOpenDynaset);
  rs.AddNew();
  // Fields that `values` doesn't name are left as AddNew set them.
  for (const auto& [field, value] : values) rs.Fields(field).setValue(value);
  rs.Update();
  rs.Close();
}

long emptyCategoryCode(long language) { return firstCode(language); }
long emptyUnitCode(long language) { return firstCode(language); }
long emptyPortionUnitCode(long language) { return firstCode(language); }

void addStarterRows(const jet::Database& db, std::initializer_list<long> usedLanguages) {
  for (const auto& l : lists()) {
    bool used = std::find(usedLanguages.begin(), usedLanguages.end(), l.code) != usedLanguages.end();
    // The Language columns are BYTE, so the code is wrapped once and reused for this language's
    // rows.
    vb::Variant language = vb::Variant::byte(static_cast<uint8_t>(l.code));
    insertRow(db, "Language", {{"Code", language}, {"Language", l.name}, {"Selected", used}, {"Used", used}});

    long code = firstCode(l.code);
    // The empty entry has a Null name and takes the first code; the loop then increments before
    // use, so English units get 2 to 15.
    insertRow(db, "Unit", {{"Code", code}, {"Name", vb::Variant::null()}, {"Language", language}, {"Selected", true}});
    for (const char* unit : l.units)
      insertRow(db, "Unit", {{"Code", ++code}, {"Name", unit}, {"Language", language}, {"Selected", true}});

    code = firstCode(l.code);
    insertRow(db, "PortionUnit", {{"Code", code}, {"PortionUnit", vb::Variant::null()}, {"Language", language}});
    for (const char* unit : l.portionUnits)
      insertRow(db, "PortionUnit", {{"Code", ++code}, {"PortionUnit", unit}, {"Language", language}});

    code = firstCode(l.code);
    insertRow(db, "Category", {{"Code", code}, {"Name", vb::Variant::null()}, {"Language", language},
                               {"Selected", true}, {"Used", used}});
    for (const char* category : l.categories)
      insertRow(db, "Category", {{"Code", ++code}, {"Name", category}, {"Language", language}, {"Selected", true},
                                 {"Used", used}});
  }
  for (const char* word : {"peanut", "walnut", "shrimp", "pork", "alcohol"})
    insertRow(db, "UNWANTED", {{"Unwanted", word}});
  // A 1.0.0 database has no Source table and ends here with its lists filled.
  if (!db.TableDefs().contains("Source")) return;  // before 1.1.0
  insertRow(db, "Source", {{"SourceNum", 0}, {"Source", "Cookvault"}, {"Selected", true}});
  insertRow(db, "Source", {{"SourceNum", 1}, {"Source", "Personal"}, {"Selected", true}});
}

}  // namespace schema
