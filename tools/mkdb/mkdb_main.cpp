// Builds the databases the program ships, into the build folder:
//   mkdb workgroup OUT                 the workgroup file
//   mkdb recipes NUTRIENT_DB OUT       the starter recipe database
// (mknutrients builds the nutrient database.)

#include <cstdio>
#include <exception>
#include <string>

#include "build_into.h"
#include "data/transaction.h"
#include "data/workgroup.h"
#include "platform/jet/dao.h"
#include "recipe_schema.h"
#include "sample_recipes.h"
#include "starter_rows.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: mkdb workgroup OUT | mkdb recipes NUTRIENT_DB OUT\n");
  return 2;
}

// Runs as a buildInto callback, so path is the temporary name, not the final one.
void buildWorkgroup(const std::string& path) {
  auto db = jet::DBEngine::CreateDatabase(path);
  db.Execute("CREATE TABLE Users (Name TEXT(20), Password TEXT(20))");
  schema::insertRow(db, "Users", {{"Name", WorkgroupUser}, {"Password", WorkgroupPassword}});
  db.Close();
}

void buildRecipes(const std::string& nutrientPath, const std::string& path) {
  // Opened shared and read-only, since it serves only as a source for the sample recipes.
  auto nutrients = jet::DBEngine::OpenDatabase(nutrientPath, false, true);
  auto db = schema::createRecipeDatabase(path, schema::Version::V200);
  // The starter rows go in before the sample recipes, and one transaction covers both.
  inTransaction([&] {
    schema::addStarterRows(db, {1, 2});
    schema::addSampleRecipes(db, nutrients);
  });
  db.Close();
  nutrients.Close();
}

}  // namespace

int main(int argc, char** argv) {
  // The shortest valid call, "mkdb workgroup OUT", has argc 3; recipes needs 4.
  if (argc < 3) return usage();
  const std::string what = argv[1];
  try {
    if (what == "workgroup" && argc == 3) {
      schema::buildInto(argv[2], buildWorkgroup);
    } else if (what == "recipes" && argc == 4) {
      // buildInto passes its callback only the temporary path, so the lambda adds the nutrient
      // path. An exception from the build skips the rename and leaves OUT as it was.
      schema::buildInto(argv[3], [&](const std::string& p) { buildRecipes(argv[2], p); });
    } else {
      return usage();
    }
  } catch (const std::exception& e) {
    // A failed build exits with 1, wrong usage with 2.
    std::fprintf(stderr, "mkdb %s: %s\n", what.c_str(), e.what());
    return 1;
  }
  return 0;
}
