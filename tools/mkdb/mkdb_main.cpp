// Builds the databases the program ships, into the build folder:
//   mkdb nutrients USDA_FOLDER OUT     the nutrient database (USDA SR21)
//   mkdb workgroup OUT                 the workgroup file
//   mkdb recipes NUTRIENT_DB OUT       the starter recipe database
// Each output is written beside its final name and renamed when complete.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "data/keyword_tree.h"
#include "data/workgroup.h"
#include "nutrient_db.h"
#include "platform/jet/dao.h"
#include "recipe_schema.h"
#include "sample_recipes.h"
#include "starter_rows.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: mkdb nutrients USDA_FOLDER OUT | mkdb workgroup OUT | mkdb recipes NUTRIENT_DB OUT\n");
  return 2;
}

// Runs `build` on a temporary name, then renames it to `out`.
template <class F>
void buildInto(const std::string& out, F build) {
  const std::string partial = out + ".part";
  std::filesystem::create_directories(std::filesystem::path(out).parent_path());
  std::filesystem::remove(partial);
  build(partial);
  std::filesystem::rename(partial, out);
}

void buildWorkgroup(const std::string& path) {
  auto db = jet::DBEngine::CreateDatabase(path);
  db.Execute("CREATE TABLE Users (Name TEXT(20), Password TEXT(20))");
  schema::insertRow(db, "Users", {{"Name", WorkgroupUser}, {"Password", WorkgroupPassword}});
  db.Close();
}

void buildRecipes(const std::string& nutrientPath, const std::string& path) {
  auto nutrients = jet::DBEngine::OpenDatabase(nutrientPath, false, true);
  auto db = schema::createRecipeDatabase(path, schema::Version::V200);
  jet::DBEngine::BeginTrans();
  try {
    schema::addStarterRows(db, {1, 2});
    schema::addSampleRecipes(db, nutrients);
    jet::DBEngine::CommitTrans();
  } catch (...) {
    jet::DBEngine::Rollback();
    throw;
  }
  db.Close();
  nutrients.Close();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string what = argv[1];
  try {
    if (what == "nutrients" && argc == 4) {
      schema::NutrientCounts counts;
      buildInto(argv[3], [&](const std::string& p) { counts = schema::buildNutrientDatabase(argv[2], p); });
      std::printf("%s: %ld foods, %ld nutrient values, %ld measures, %ld weights\n", argv[3], counts.foods,
                  counts.values, counts.measures, counts.weights);
    } else if (what == "workgroup" && argc == 3) {
      buildInto(argv[2], buildWorkgroup);
    } else if (what == "recipes" && argc == 4) {
      buildInto(argv[3], [&](const std::string& p) { buildRecipes(argv[2], p); });
    } else {
      return usage();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mkdb %s: %s\n", what.c_str(), e.what());
    return 1;
  }
  return 0;
}
