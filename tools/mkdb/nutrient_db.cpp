/*
 * Loads the USDA food, nutrient and weight files into a new database of five tables. All three
 * files are read and parsed before the database is created, so a missing input leaves no file
 * behind. One transaction then fills the tables. Foods share CodeN with their nutrient values and
 * weights, values share NoNut with the nutrient names, and weights share MsreNo with the measures.
 */
#include "nutrient_db.h"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/jet/dao.h"
#include "usda_sr21.h"

namespace schema {

namespace {

// Throws when the file cannot be opened, so that a missing file is not taken for an empty one.
// Binary mode leaves line ends as they are.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

void createNutrientTables(const jet::Database& db) {
  db.Execute("CREATE TABLE N_Item (CodeN LONG, Name TEXT(255))");
  db.Execute("CREATE INDEX PrimaryKey ON N_Item (CodeN) WITH PRIMARY");
  db.Execute("CREATE TABLE N_Details (CodeN LONG, NoNut LONG, NutVal DOUBLE)");
  // The pair as key allows one value per food and nutrient. N_Weight gets a plain index instead,
  // because a food may have several weights.
  db.Execute("CREATE INDEX PrimaryKey ON N_Details (CodeN, NoNut) WITH PRIMARY");
  db.Execute("CREATE TABLE N_Measure (MsreNo LONG, Description TEXT(100))");
  db.Execute("CREATE INDEX PrimaryKey ON N_Measure (MsreNo) WITH PRIMARY");
  db.Execute("CREATE TABLE N_Name (NoNut LONG, Name TEXT(60), Units TEXT(10))");
  db.Execute("CREATE INDEX PrimaryKey ON N_Name (NoNut) WITH PRIMARY");
  db.Execute("CREATE TABLE N_Weight (CodeN LONG, MsreNo LONG, Gm_Wt DOUBLE)");
  db.Execute("CREATE INDEX CodeN ON N_Weight (CodeN)");
}

NutrientCounts buildNutrientDatabase(const std::string& usdaFolder, const std::string& path) {
  auto foods = usda::parseFoods(readFile(usdaFolder + "/FOOD_DES.txt"));
  auto values = usda::parseNutrients(readFile(usdaFolder + "/ABBREV.txt"));
  auto weights = usda::parseWeights(readFile(usdaFolder + "/WEIGHT.txt"));

  auto db = jet::DBEngine::CreateDatabase(path);
  createNutrientTables(db);
  NutrientCounts counts;
  // Begun on DBEngine, not on db; each way out of the block below must commit or roll back.
  jet::DBEngine::BeginTrans();
  try {
    auto items = db.OpenRecordset("N_Item");
    for (const auto& f : foods) {
      items.AddNew();
      items.Fields("CodeN").setValue(f.code);
      items.Fields("Name").setValue(f.name);
      items.Update();
      ++counts.foods;
    }
    items.Close();

    auto details = db.OpenRecordset("N_Details");
    for (const auto& v : values) {
      details.AddNew();
      details.Fields("CodeN").setValue(v.code);
      details.Fields("NoNut").setValue(v.nutrient);
      details.Fields("NutVal").setValue(v.value);
      details.Update();
      ++counts.values;
    }
    details.Close();

    auto names = db.OpenRecordset("N_Name");
    // The names come from the parser's own column table, not from an input file, and are not
    // counted.
    for (const auto& c : usda::abbrevColumns()) {
      names.AddNew();
      names.Fields("NoNut").setValue(c.number);
      names.Fields("Name").setValue(c.name);
      names.Fields("Units").setValue(c.unit);
      names.Update();
    }
    names.Close();

    // Measures are numbered in the order of their first appearance.
    std::map<std::string, long> measureNumbers;
    auto measures = db.OpenRecordset("N_Measure");
    auto grams = db.OpenRecordset("N_Weight");
    for (const auto& w : weights) {
      std::string text = usda::measureText(w.amount, w.description);
      // The number is worked out before the insertion, so the first text gets 1 and the next new
      // one 2. A text seen before keeps its entry: added is false and the old number is used
      // again.
      auto [it, added] = measureNumbers.emplace(text, static_cast<long>(measureNumbers.size()) + 1);
      if (added) {
        measures.AddNew();
        measures.Fields("MsreNo").setValue(it->second);
        measures.Fields("Description").setValue(text);
        measures.Update();
        ++counts.measures;
      }
      grams.AddNew();
      grams.Fields("CodeN").setValue(w.code);
      grams.Fields("MsreNo").setValue(it->second);
      grams.Fields("Gm_Wt").setValue(w.grams);
      grams.Update();
      ++counts.weights;
    }
    measures.Close();
    grams.Close();
    jet::DBEngine::CommitTrans();
  } catch (...) {
    // The tables were created before BeginTrans, so this undoes only the rows. The rethrow tells
    // the caller that the file at path is not complete.
    jet::DBEngine::Rollback();
    db.Close();
    throw;
  }
  db.Close();
  return counts;
}

}  // namespace schema
