/*
 * Holds a fixed set of recipes as literals and writes them as Recipe, Details and KeyDetails rows.
 * addSampleRecipes walks samples() in order and numbers recipes and ingredient lines with running
 * counters. The literals name units, categories, portion units and measures by text; codeByName
 * turns the first three into codes from the recipe database, and findMeasure looks up the last in
 * the nutrient database. Both throw when nothing matches, so the starter rows and the nutrient
 * tables must be filled first, and a changed text there must be changed here too.
 */
#include "sample_recipes.h"

#include <stdexcept>

#include "data/search_text.h"
#include "data/sql_text.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "starter_rows.h"

namespace schema {

namespace {

// One ingredient line, filled by position from the braces in samples(), so a field added in the
// middle shifts the values behind it. The last three fields have defaults, so a line without a
// linked food can stop after the unit, as {"water", 2, "l"} does.
struct Line {
  const char* name;
  double quantity;      // for the whole recipe
  // Must match a Unit.Name of the recipe's language exactly, such as "c.à s." for French; an
  // unknown name makes addSampleRecipes throw.
  const char* unit;     // a unit name of the recipe's language
  long food = 0;        // NDB number; 0 = not linked
  // Holds the full text, amount included. The measure may differ from the unit the cook sees: 10
  // basil leaves are linked as 2 times "5 leaves", and 1 tbsp of sugar as 3 times "1 tsp".
  const char* measure = "";  // N_Measure.Description
  double measures = 0;  // number of measures for the whole recipe
};

// One recipe, also filled by position. The text pointers refer to string literals, so they stay
// valid for the whole run and nothing here owns or frees them.
struct Sample {
  const char* name;
  // 1 for English and 2 for French, the codes of the starter rows. It selects the rows in which
  // unit, category and portion unit are looked up, so those texts must be in the same language.
  long language;
  const char* category;
  // Divides the ingredient quantities when they are stored, so it must not be zero.
  double servings;
  const char* portionUnit;
  // Both times may be empty but not nullptr, because addSampleRecipes reads their first character
  // to tell whether there is a time.
  const char* preparationTime;
  const char* cookingTime;
  const char* note;  // steps separated by the paragraph mark
  // nullptr when the recipe has no picture; the field is then stored as Null and
  // samplePictureNames skips the recipe.
  const char* picture;
  std::vector<Line> lines;
  // Codes written to KeyDetails.CodeKey as they stand, without a lookup here, so a mistyped code
  // isn't noticed by this code.
  std::vector<long> keywords;
  // Words stored as text in KeyDetails.KeyName instead of a code.
  std::vector<const char*> freeKeywords;
};

// The list is built on the first call and kept until the program ends, so the returned reference
// and pointers into it stay valid. Its order decides the stored numbers: the first recipe gets
// code 11, the second 12. Inserting a recipe in the middle therefore renumbers the ones after it,
// while adding at the end leaves the existing codes alone.
const std::vector<Sample>& samples() {
  static const std::vector<Sample> all = {
      {"Classic pancakes", 1, "Breakfast", 4, "servings", "10 min", "15 min",
       "Sift the flour, baking powder, salt and sugar into a large bowl.¶"
       "Make a well in the centre, pour in the milk, the egg and the melted butter and whisk until smooth.¶"
       "Heat a lightly oiled frying pan over medium high heat.¶"
       "Pour about a quarter cup of batter per pancake and brown on both sides. Serve hot.",
       "pancakes.png",
       {{"all-purpose flour", 1.5, "cup", 20081, "1 cup", 1.5},
        {"milk", 1.25, "cup", 1077, "1 cup", 1.25},
        {"egg", 1, "piece", 1123, "1 large", 1},
        {"butter, melted", 3, "tbsp", 1001, "1 tbsp", 3},
        {"sugar", 1, "tbsp", 19335, "1 tsp", 3},
        {"baking powder", 3.5, "tsp", 18369, "1 tsp", 3.5},
        {"salt", 0.25, "tsp", 2047, "1 tsp", 0.25}},
       {4002000, 5046000, 901000},
       {"family favourite"}},
      {"Tomato and basil salad", 1, "Salads", 4, "servings", "10 min", "",
       "Slice the tomatoes and arrange them on a plate.¶"
       "Scatter the torn basil leaves over them.¶"
       "Whisk the oil and the vinegar with salt and pepper and pour over the salad just before serving.",
       "tomato_salad.png",
       {{"ripe tomatoes", 4, "piece", 11529, "1 medium whole (2-3/5\" dia)", 4},
        {"fresh basil leaves", 10, "piece", 2044, "5 leaves", 2},
        {"olive oil", 3, "tbsp", 4053, "1 tablespoon", 3},
        {"red wine vinegar", 1, "tbsp", 2068, "1 tbsp", 1},
        {"salt", 1, "pinch", 2047, "1 dash", 1},
        {"black pepper", 1, "pinch", 2030, "1 dash", 1}},
       {5062000, 2017000, 7008000, 6087000},
       {}},
      {"Roast chicken with potatoes", 1, "Main dishes", 4, "servings", "20 min", "1 h 30 min",
       "Heat the oven to 200 °C.¶"
       "Rub the chicken with half of the oil, the rosemary and salt.¶"
       "Cut the potatoes into quarters and toss them with the rest of the oil and the unpeeled garlic cloves.¶"
       "Roast the chicken surrounded by the potatoes for about 1 h 20 min, basting from time to time.¶"
       "Let it rest for 10 minutes before carving.",
       nullptr,
       {{"whole chicken", 1, "piece", 5006, "0.5 chicken, bone removed", 2},
        {"potatoes", 4, "piece", 11352, "1 Potato medium (2-1/4\" to 3-1/4\" dia)", 4},
        {"garlic", 6, "clove", 11215, "1 clove", 6},
        {"olive oil", 3, "tbsp", 4053, "1 tablespoon", 3},
        {"dried rosemary", 1, "tsp", 2036, "1 tsp", 1},
        {"salt", 1, "tsp", 2047, "1 tsp", 1}},
       {6027802, 3017000, 4008000, 6083000},
       {}},
      {"Banana bread", 1, "Breads", 10, "servings", "15 min", "1 h",
       "Heat the oven to 175 °C and butter a loaf pan.¶"
       "Mash the bananas with a fork and stir in the melted butter.¶"
       "Mix in the baking soda and the salt, then the sugar, the beaten egg and the vanilla.¶"
       "Fold in the flour without overmixing.¶"
       "Pour into the pan and bake for about an hour, until a skewer comes out clean.",
       nullptr,
       {{"ripe bananas", 3, "piece", 9040, "1 medium (7\" to 7-7/8\" long)", 3},
        {"butter, melted", 0.33, "cup", 1001, "1 cup", 0.33},
        {"sugar", 0.75, "cup", 19335, "1 cup", 0.75},
        {"egg", 1, "piece", 1123, "1 large", 1},
        {"vanilla extract", 1, "tsp", 2050, "1 tsp", 1},
        {"baking soda", 1, "tsp", 18372, "1 tsp", 1},
        {"salt", 1, "pinch", 2047, "1 dash", 1},
        {"all-purpose flour", 1.5, "cup", 20081, "1 cup", 1.5}},
       {5007000, 5001000, 6011000},
       {}},
      {"Lentil soup", 1, "Soups", 6, "servings", "15 min", "45 min",
       "Warm the oil in a large pot and soften the onion, carrots, celery and garlic for 5 minutes.¶"
       "Add the rinsed lentils, the thyme and the water.¶"
       "Bring to the boil, then simmer for 40 minutes until the lentils are tender.¶"
       "Season with salt and serve as it is or half blended.",
       nullptr,
       {{"brown lentils", 1.5, "cup", 16069, "1 cup", 1.5},
        {"onion, chopped", 1, "piece", 11282, "1 medium (2-1/2\" dia)", 1},
        {"carrots, diced", 2, "piece", 11124, "1 medium", 2},
        {"celery stalks, diced", 2, "piece", 11143, "1 stalk, medium (7-1/2\" - 8\" long)", 2},
        {"garlic", 2, "clove", 11215, "1 clove", 2},
        {"olive oil", 2, "tbsp", 4053, "1 tablespoon", 2},
        {"water", 2, "l"},
        {"dried thyme", 1, "tsp", 2042, "1 tsp, leaves", 1},
        {"salt", 1, "tsp", 2047, "1 tsp", 1}},
       {5071000, 2017000, 2005000, 7012000},
       {}},
      {"Guacamole", 1, "Appetizers", 4, "servings", "10 min", "",
       "Halve the avocados, remove the stones and scoop the flesh into a bowl.¶"
       "Mash with the lime juice and the salt, leaving some pieces.¶"
       "Stir in the onion and the tomato. Serve at once with tortilla chips.",
       nullptr,
       {{"ripe avocados", 2, "piece", 9037, "1 avocado, NS as to Florida or California", 2},
        {"lime juice", 2, "tbsp", 9160, "1 fl oz", 1},
        {"onion, finely chopped", 0.25, "cup", 11282, "1 cup, chopped", 0.25},
        {"tomato, diced", 1, "piece", 11529, "1 small whole (2-2/5\" dia)", 1},
        {"salt", 0.5, "tsp", 2047, "1 tsp", 0.5}},
       {440000, 5026000, 4000000, 7005000},
       {}},
      {"Soupe à l'oignon gratinée", 2, "Soupes", 4, "portions", "15 min", "1 h",
       "Faire fondre le beurre dans une cocotte et y dorer lentement les oignons pendant 30 minutes.¶"
       "Saupoudrer de farine, mélanger, puis verser le bouillon. Laisser mijoter 20 minutes.¶"
       "Répartir la soupe dans des bols allant au four, couvrir d'une tranche de pain et de gruyère.¶"
       "Gratiner sous le gril jusqu'à ce que le fromage soit doré.",
       nullptr,
       {{"oignons émincés", 4, "pièce", 11282, "1 medium (2-1/2\" dia)", 4},
        {"beurre", 40, "g", 1001, "1 tbsp", 2.8},
        {"farine", 1, "c.à s.", 20081, "1 cup", 0.0625},
        {"bouillon de bœuf", 1, "l", 6008, "1 cup", 4.2},
        {"pain de campagne", 4, "tr.", 18029, "1 slice, medium (4\" x 2-1/2\" x 1-3/4\")", 4},
        {"gruyère râpé", 100, "g", 1023, "1 cup, shredded", 0.93}},
       {756000, 5071000, 6080000, 7012000},
       {"bistrot"}},
      {"Crêpes", 2, "Desserts", 6, "portions", "10 min", "20 min",
       "Verser la farine dans un saladier, creuser un puits et y casser les œufs.¶"
       "Mélanger en ajoutant le lait petit à petit pour éviter les grumeaux, puis le beurre fondu, le sucre et le sel.¶"
       "Laisser reposer la pâte une heure.¶"
       "Cuire les crêpes une à une dans une poêle chaude légèrement beurrée, une minute de chaque côté.",
       "crepes.png",
       {{"farine", 250, "g", 20081, "1 cup", 2},
        {"lait", 0.5, "l", 1077, "1 cup", 2.1},
        {"œufs", 3, "pièce", 1123, "1 large", 3},
        {"beurre fondu", 50, "g", 1001, "1 tbsp", 3.5},
        {"sucre", 1, "c.à s.", 19335, "1 tsp", 3},
        {"sel", 1, "pincée", 2047, "1 dash", 1}},
       {756000, 5023000, 4004000, 7005000},
       {}},
      {"Ratatouille", 2, "Légumes", 6, "portions", "30 min", "1 h",
       "Couper tous les légumes en dés.¶"
       "Faire revenir séparément l'aubergine, les courgettes et les poivrons dans l'huile d'olive.¶"
       "Dans une cocotte, faire fondre l'oignon et l'ail, ajouter les tomates puis les autres légumes et le thym.¶"
       "Couvrir et laisser mijoter une heure à feu doux.",
       nullptr,
       {{"aubergine", 1, "pièce", 11209, "1 eggplant, unpeeled (approx 1-1/4 lb)", 1},
        {"courgettes", 2, "pièce", 11477, "1 medium", 2},
        {"poivron rouge", 1, "pièce", 11821, "1 medium (approx 2-3/4\" long, 2-1/2 dia.)", 1},
        {"poivron vert", 1, "pièce", 11333, "1 medium (approx 2-3/4\" long, 2-1/2\" dia)", 1},
        {"tomates", 4, "pièce", 11529, "1 medium whole (2-3/5\" dia)", 4},
        {"oignon", 1, "pièce", 11282, "1 medium (2-1/2\" dia)", 1},
        {"ail", 3, "gousse", 11215, "1 clove", 3},
        {"huile d'olive", 4, "c.à s.", 4053, "1 tablespoon", 4},
        {"thym séché", 1, "c.à c.", 2042, "1 tsp, leaves", 1}},
       {756000, 762000, 2017000, 4010000, 7008000},
       {}},
      {"Quiche lorraine", 2, "Plats", 6, "portions", "20 min", "40 min",
       "Mélanger la farine, le beurre en morceaux, une pincée de sel et un peu d'eau froide; laisser reposer la pâte 30 minutes.¶"
       "Étaler la pâte dans un moule beurré.¶"
       "Faire dorer les lardons à la poêle et les répartir sur la pâte.¶"
       "Battre les œufs avec la crème et le gruyère, puis verser sur les lardons.¶"
       "Cuire 40 minutes à 180 °C.",
       nullptr,
       {{"farine", 200, "g", 20081, "1 cup", 1.6},
        {"beurre", 100, "g", 1001, "1 stick", 0.885},
        {"œufs", 3, "pièce", 1123, "1 large", 3},
        {"crème fraîche épaisse", 20, "cl", 1053, "1 cup, fluid (yields 2 cups whipped)", 0.84},
        {"lardons", 200, "g", 10124, "1 slice cooked", 25},
        {"gruyère râpé", 50, "g", 1023, "1 cup, shredded", 0.46},
        {"sel", 1, "pincée", 2047, "1 dash", 1}},
       {756000, 5058000, 6027901, 6009300},
       {}},
      {"Mousse au chocolat", 2, "Desserts", 6, "portions", "20 min", "",
       "Faire fondre le chocolat au bain-marie.¶"
       "Séparer les blancs des jaunes et incorporer les jaunes au chocolat tiédi.¶"
       "Monter les blancs en neige ferme avec le sel, en ajoutant le sucre à la fin.¶"
       "Incorporer délicatement les blancs au chocolat.¶"
       "Réserver au moins 4 heures au réfrigérateur.",
       nullptr,
       {{"chocolat noir", 200, "g", 19903, "1 oz", 7.05},
        {"œufs", 6, "pièce", 1123, "1 large", 6},
        {"sucre", 30, "g", 19335, "1 tsp", 7.1},
        {"sel", 1, "pincée", 2047, "1 dash", 1}},
       {5043000, 6005000, 4004000, 8012000},
       {}},
      {"Salade niçoise", 2, "Salades", 4, "portions", "25 min", "15 min",
       "Cuire les pommes de terre et les haricots verts à l'eau salée, puis les laisser refroidir.¶"
       "Couper les tomates et les œufs durs en quartiers.¶"
       "Disposer tous les ingrédients sur un grand plat avec le thon émietté et les olives.¶"
       "Arroser d'une vinaigrette d'huile d'olive et de vinaigre.",
       nullptr,
       {{"thon au naturel", 1, "boîte", 15121, "1 can", 1},
        {"pommes de terre", 4, "pièce", 11352, "1 Potato small (1-3/4\" to 2-1/2\" dia)", 4},
        {"haricots verts", 200, "g", 11052, "1 cup", 1.8},
        {"œufs durs", 4, "pièce", 1123, "1 large", 4},
        {"tomates", 3, "pièce", 11529, "1 medium whole (2-3/5\" dia)", 3},
        {"olives noires", 12, "pièce", 9193, "1 large", 12},
        {"huile d'olive", 4, "c.à s.", 4053, "1 tablespoon", 4},
        {"vinaigre de vin rouge", 1, "c.à s.", 2068, "1 tbsp", 1}},
       {5062000, 6010000, 762000, 7008000},
       {}},
  };
  return all;
}

// The first Code of `table` whose `nameField` equals `name` in `language`.
long codeByName(const jet::Database& db, const std::string& table, const std::string& nameField,
                const std::string& name, long language) {
  // The language condition is needed because the same name occurs in several languages: "Desserts"
  // is category 7 in English and 27 in French, and "g" is unit 5 or 25. Only `name` goes through
  // sqlQuote, which matters for texts with quote marks. `table` and `nameField` are pasted in as
  // they are and must be plain identifiers, as the callers' literals are.
  auto rs = db.OpenRecordset("SELECT Code FROM " + table + " WHERE Language = " + std::to_string(language) + " AND " +
                                 nameField + " = " + sqlQuote(name),
                             jet::dbOpenSnapshot);
  // Stopping here keeps a misspelt unit or category from being stored as a code that belongs to
  // something else.
  if (rs.Eof()) throw std::runtime_error(table + " has no row \"" + name + "\"");
  return vb::CLng(rs.Fields(0).Value());
}

// The two values of an N_Weight row that a Details row keeps: the measure's number and the grams
// that one such measure weighs for the given food.
struct Measure {
  long number;
  double grams;
};

// Finds the measure of one food by its description. The join is needed because the text is in
// N_Measure while the food and the grams are in N_Weight. The same measure can weigh differently
// for each food, so the food number is part of the search: "1 cup" is used for both flour (20081)
// and milk (1077). The description must match in full, including inch marks and commas. If several
// rows match, the first one returned is taken.
Measure findMeasure(const jet::Database& nutrients, long food, const std::string& description) {
  auto rs = nutrients.OpenRecordset(
      "SELECT N_Weight.MsreNo, N_Weight.Gm_Wt FROM N_Weight INNER JOIN N_Measure ON N_Weight.MsreNo = N_Measure.MsreNo "
      "WHERE N_Weight.CodeN = " + std::to_string(food) + " AND N_Measure.Description = " + sqlQuote(description),
      jet::dbOpenSnapshot);
  // The message names both the text and the food, since the same text may exist for other foods
  // and be missing just for this one.
  if (rs.Eof())
    throw std::runtime_error("no measure \"" + description + "\" for food " + std::to_string(food));
  return {vb::CLng(rs.Fields(0).Value()), vb::CDbl(rs.Fields(1).Value())};
}

}  // namespace

// Returns the names in recipe order and leaves out recipes without a picture. Duplicates would be
// kept if two recipes shared a file.
std::vector<std::string> samplePictureNames() {
  std::vector<std::string> names;
  for (const auto& s : samples())
    if (s.picture) names.emplace_back(s.picture);
  return names;
}

// Writes each recipe in three steps: its ingredient lines, its Recipe row, then its keywords. The
// lines come first because the loop over them also collects the words for Recipe.Ingredients. The
// shared `code` ties the rows together. No transaction is opened here, so a caller that wants all
// or nothing on an exception has to start one.
void addSampleRecipes(const jet::Database& recipes, const jet::Database& nutrients) {
  // Incremented before use, so the first sample gets 11 and codes up to 10 are left unused.
  long code = 10;
  // Runs on over the recipes instead of restarting: the seven pancake lines get 1 to 7 and the
  // salad's first line gets 8. Sorting by Position within a recipe still gives the order of the
  // literals.
  long position = 0;
  // The three recordsets stay open for the whole loop, so rows are added without reopening a table
  // each time, as insertRow would do.
  auto recipeRows = recipes.OpenRecordset("Recipe", jet::dbOpenDynaset);
  auto lineRows = recipes.OpenRecordset("Details", jet::dbOpenDynaset);
  auto keywordRows = recipes.OpenRecordset("KeyDetails", jet::dbOpenDynaset);
  for (const auto& s : samples()) {
    ++code;
    std::string ingredientWords;
    for (const auto& l : s.lines) {
      lineRows.AddNew();
      lineRows.Fields("CodeRecipe").setValue(code);
      lineRows.Fields("Name").setValue(l.name);
      // Type is a BYTE column, so the value is wrapped as a byte; a bare 0 would be an integer.
      lineRows.Fields("Type").setValue(vb::Variant::byte(0));
      // Stored per serving, while the literals give the amount for the whole recipe: 1.5 cups of
      // flour for 4 servings become 0.375. Whoever shows the recipe multiplies by the number of
      // servings again.
      lineRows.Fields("Qty").setValue(l.quantity / s.servings);
      lineRows.Fields("Position").setValue(++position);
      lineRows.Fields("Unit").setValue(codeByName(recipes, "Unit", "Name", l.unit, s.language));
      lineRows.Fields("SecondCode").setValue(0);
      lineRows.Fields("Preparation").setValue("");
      // A line without a linked food leaves CodeN, MsreNo, Weight and QtyW unset, so it carries no
      // made-up weight. The water in the lentil soup is such a line.
      if (l.food != 0) {
        Measure m = findMeasure(nutrients, l.food, l.measure);
        lineRows.Fields("CodeN").setValue(l.food);
        lineRows.Fields("MsreNo").setValue(m.number);
        // The weight of one measure in grams, copied from the nutrient database, so the recipe
        // line carries it without a second lookup.
        lineRows.Fields("Weight").setValue(m.grams);
        lineRows.Fields("QtyW").setValue(l.measures);
      }
      // The row that AddNew began is only saved here; if a lookup above throws, this line isn't
      // written.
      lineRows.Update();
      // Each name is put after a space, so neighbouring names don't run together; the space before
      // the first one is trimmed off below.
      ingredientWords += std::string(" ") + l.name;
    }

    recipeRows.AddNew();
    recipeRows.Fields("Code").setValue(code);
    recipeRows.Fields("Name").setValue(s.name);
    // Looked up in the recipe's own language, like the unit above and the portion unit below, so a
    // French recipe never points to an English category.
    recipeRows.Fields("Category").setValue(codeByName(recipes, "Category", "Name", s.category, s.language));
    recipeRows.Fields("PortionValue").setValue(s.servings);
    recipeRows.Fields("PortionUnit")
        .setValue(codeByName(recipes, "PortionUnit", "PortionUnit", s.portionUnit, s.language));
    recipeRows.Fields("Note").setValue(s.note);
    // Holds the names of all lines as one normalized text, without quantities or units. It has to
    // be rebuilt whenever a line's name changes, since nothing links it to the Details rows.
    recipeRows.Fields("Ingredients").setValue(fctNormalizeText(vb::Trim(ingredientWords)));
    recipeRows.Fields("Language").setValue(vb::Variant::byte(static_cast<uint8_t>(s.language)));
    // The conditional needs the same type on both sides, so the text is wrapped in a Variant to
    // stand beside Null.
    recipeRows.Fields("Picture").setValue(s.picture ? vb::Variant(s.picture) : vb::Variant::null());
    recipeRows.Fields("Selected").setValue(false);
    recipeRows.Fields("SourceNum").setValue(0);
    recipeRows.Fields("Counter").setValue(0);
    recipeRows.Fields("Value").setValue(vb::Variant::byte(0));
    recipeRows.Fields("Main").setValue(true);
    // Looks at the first character only: an empty text is stored as Null, not as a zero-length
    // string. The cooking time below follows the same rule.
    recipeRows.Fields("PreparationTime").setValue(*s.preparationTime ? vb::Variant(s.preparationTime) : vb::Variant::null());
    recipeRows.Fields("CookingTime").setValue(*s.cookingTime ? vb::Variant(s.cookingTime) : vb::Variant::null());
    recipeRows.Update();

    // A coded keyword fills CodeKey and leaves KeyName unset. The free keywords below do the
    // reverse, so a reader can tell the two kinds apart by which field is filled.
    for (long keyword : s.keywords) {
      keywordRows.AddNew();
      keywordRows.Fields("CodeRecipe").setValue(code);
      keywordRows.Fields("CodeKey").setValue(keyword);
      keywordRows.Update();
    }
    for (const char* free : s.freeKeywords) {
      keywordRows.AddNew();
      keywordRows.Fields("CodeRecipe").setValue(code);
      keywordRows.Fields("KeyName").setValue(free);
      keywordRows.Update();
    }
  }
  // Reached only when every recipe was written; on an exception the recordsets are left to their
  // destructors.
  recipeRows.Close();
  lineRows.Close();
  keywordRows.Close();
}

}  // namespace schema
