// The six tables of the export database: names, types and sizes only.
#include <initializer_list>

#include "exchange/recipe_export.h"
#include "platform/jet/constants.h"

namespace {

// One column of an export table. The size counts characters for dbText; the other types pass 0
// because their storage follows from the type.
struct FieldText {
  const char* name;
  int type;
  long size;
};

// Fills the definition in memory and appends it to the database last: Jet creates the table at
// that final append and refuses a definition without fields.
void createTable(const jet::Database& db, const char* name, std::initializer_list<FieldText> fields) {
  jet::TableDef table = db.CreateTableDef(name);
  for (const FieldText& f : fields) table.Fields().Append(table.CreateField(f.name, f.type, f.size));
  db.TableDefs().Append(table);
}

}  // namespace

using namespace jet;

void RecipeExport::CreateTableRecipe() {
  // Name takes 150 characters, the length to which importRecipe cuts a recipe name.
  createTable(mdbExport, "Recipe",
              {{"Code", dbLong, 0}, {"Name", dbText, 150}, {"Category", dbLong, 0}, {"PortionValue", dbDouble, 0},
               {"PortionUnit", dbLong, 0}, {"Note", dbMemo, 0}, {"Ingredients", dbMemo, 0}, {"Language", dbByte, 0},
               {"Picture", dbText, 30}, {"Selected", dbBoolean, 0}, {"SourceNum", dbLong, 0}, {"Counter", dbLong, 0},
               {"Value", dbByte, 0}, {"Main", dbBoolean, 0}});
}

void RecipeExport::CreateTableCategory() {
  // Name takes 100 characters, as many as fmCat lets a renamed category have.
  createTable(mdbExport, "Category",
              {{"Code", dbLong, 0}, {"Name", dbText, 100}, {"Language", dbByte, 0}, {"Selected", dbBoolean, 0},
               {"Used", dbBoolean, 0}});
}

void RecipeExport::CreateTableLanguage() {
  // Code is a byte, and so is the Language column of the other tables that have one; widening one
  // means widening all of them.
  createTable(mdbExport, "Language",
              {{"Code", dbByte, 0}, {"Language", dbText, 20}, {"Selected", dbBoolean, 0}, {"Used", dbBoolean, 0}});
}

void RecipeExport::CreateTableDetails() {
  // CodeRecipe ties a line to its recipe. 255 is the longest text column Jet allows, and
  // importRecipe cuts ingredient names to it.
  createTable(mdbExport, "Details",
              {{"CodeRecipe", dbLong, 0}, {"SecondCode", dbLong, 0}, {"Name", dbText, 255}, {"Type", dbByte, 0},
               {"Qty", dbDouble, 0}, {"Unit", dbLong, 0}, {"Position", dbLong, 0}, {"Preparation", dbMemo, 0}});
}

void RecipeExport::CreateTablePortionUnit() {
  createTable(mdbExport, "PortionUnit", {{"Code", dbLong, 0}, {"PortionUnit", dbText, 10}, {"Language", dbByte, 0}});
}

void RecipeExport::CreateTableUnit() {
  createTable(mdbExport, "Unit",
              {{"Code", dbLong, 0}, {"Name", dbText, 6}, {"Language", dbByte, 0}, {"Selected", dbBoolean, 0}});
}
