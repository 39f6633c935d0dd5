/*
 * Fills a new recipe database with generated rows and holds it open as the program's current
 * database while a benchmark runs. The constructor makes a folder of its own, points the path
 * globals there, has the rows written, and only then opens the file as gdbRecipes. The destructor
 * closes the database before deleting the folder. Since the globals are shared, two of these
 * objects must not be alive at once.
 */
#include "search_database_gen.h"

#include <array>
#include <random>
#include <system_error>

#include "data/fixtures/fixtures.h"
#include "data/globals.h"
#include "platform/jet/dao.h"
#include "starter_rows.h"

namespace {

constexpr std::array<const char*, 60> Words = {
    "tomato",  "basil",    "parsley",  "garlic",   "onion",    "flour",   "butter",  "sugar",   "egg",
    "milk",    "cream",    "cheese",   "beef",     "pork",     "chicken", "rice",    "pasta",   "potato",
    "carrot",  "celery",   "leek",     "pepper",   "salt",     "olive oil", "lemon", "lime",    "orange",
    "apple",   "pear",     "walnut",   "peanut",   "almond",   "honey",   "vanilla", "cinnamon", "nutmeg",
    "thyme",   "rosemary", "oregano",  "cumin",    "paprika",  "ginger",  "soy sauce", "vinegar", "mustard",
    "spinach", "zucchini", "eggplant", "mushroom", "shrimp",   "salmon",  "tuna",    "bean",    "lentil",
    "chickpea", "corn",    "yogurt",   "chocolate", "coffee",  "wine"};

}  // namespace

void createGeneratedSearchDatabase(const std::string& path, long count) {
  auto db = fixtures::createRecipeDatabase(path, schema::Version::V200);
  // The fixed seed makes runs of the same build draw the same words, so their timings compare.
  std::mt19937 random(20261212);
  std::uniform_int_distribution<std::size_t> word(0, Words.size() - 1);
  // One transaction covers all the rows, which spares a commit per recipe.
  jet::DBEngine::BeginTrans();
  auto recipes = db.OpenRecordset("Recipe", jet::dbOpenDynaset);
  for (long i = 0; i < count; ++i) {
    const long language = i % 5 == 4 ? 2 : 1;
    std::string ingredients;
    // Draws are independent, so a recipe may hold the same word twice.
    for (int w = 0; w < 8; ++w) ingredients += std::string(w ? " " : "") + Words[word(random)];
    recipes.AddNew();
    recipes.Fields("Code").setValue(11 + i);
    recipes.Fields("Name").setValue(std::string(Words[word(random)]) + " " + Words[word(random)] + " " +
                                    std::to_string(i));
    // Language 2 falls on i = 4, 9, 14 and so on, so its recipes use only offsets 5 and 10 past
    // the empty category; language 1 uses the other eight.
    recipes.Fields("Category").setValue(schema::emptyCategoryCode(language) + 1 + i % 10);
    recipes.Fields("PortionValue").setValue(4.0);
    recipes.Fields("PortionUnit").setValue(schema::emptyPortionUnitCode(language));
    recipes.Fields("Ingredients").setValue(ingredients);
    recipes.Fields("Language").setValue(vb::Variant::byte(static_cast<uint8_t>(language)));
    recipes.Fields("Selected").setValue(false);
    recipes.Fields("SourceNum").setValue(i % 2);
    recipes.Update();
  }
  recipes.Close();
  jet::DBEngine::CommitTrans();
  db.Close();
}

GeneratedSearchDatabase::GeneratedSearchDatabase(long count) {
  root_ = std::filesystem::temp_directory_path() /
          ("cookvault-browser-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(root_);
  gstrDatabasePath = root_.string() + "/";
  gstrDatabaseName = "Recipes.cmc";
  gstrProgramPath = gstrDatabasePath;
  createGeneratedSearchDatabase(gstrDatabasePath + gstrDatabaseName, count);
  gdbRecipes = jet::DBEngine::OpenDatabase(gstrDatabasePath + gstrDatabaseName);
  gblnDatabaseOpen = true;
}

GeneratedSearchDatabase::~GeneratedSearchDatabase() {
  gdbRecipes.Close();
  gblnDatabaseOpen = false;
  std::error_code ignored;
  // The error_code form reports failure without throwing, which a destructor must not do.
  std::filesystem::remove_all(root_, ignored);
}
