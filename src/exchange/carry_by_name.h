#pragma once
// A reference to a category, portion unit, language or unit crosses from one
// database to another by its name: the name is looked up in the target table
// (any language, the engine's case-blind equality) and a missing row is added
// there with the largest code plus one (1 for an empty table).

#include <map>
#include <utility>

#include "platform/jet/database.h"
#include "platform/vb/variant.h"

enum class CarriedTable { Category, PortionUnit, Language, Unit };

// What an added category, portion unit or unit keeps of the source row: the
// export keeps its language. The merge carries only languages this way: the
// sender's language numbers are its own, so its categories, portion units
// and ingredient units are filed under the recipe's language here (see
// InboxMerge).
enum class CarryLanguage { Keep, Drop };

// The name of the row `code` of `from` (and its language, when an added row
// keeps it); a missing row raises.
struct CarriedSource {
  vb::Variant name, language;
};
CarriedSource fctReadCarriedSource(const jet::Database& from, CarriedTable table, const vb::Variant& code,
                                   CarryLanguage language);

// The code in `to` of the row named like the row `code` of `from` (the lowest
// when several are). A source row that is missing raises; a Null name is
// found as a nameless row of the language the added row would have.
long fctCarryByName(const jet::Database& from, const jet::Database& to, CarriedTable table,
                    const vb::Variant& code, CarryLanguage language);

// The same for every reference of one copy, each source code looked up once.
class NameCarrier {
 public:
  NameCarrier(jet::Database from, jet::Database to, CarryLanguage language)
      : from_(std::move(from)), to_(std::move(to)), language_(language) {}
  long carry(CarriedTable table, const vb::Variant& code);
  // The source row `code` (its name; its language when kept), read once;
  // a missing row raises.
  const CarriedSource& source(CarriedTable table, const vb::Variant& code);

 private:
  jet::Database from_, to_;
  CarryLanguage language_;
  std::map<std::pair<int, long>, long> known_;
  std::map<std::pair<int, long>, CarriedSource> sources_;
};
