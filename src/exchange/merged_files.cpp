#include "exchange/merged_files.h"

#include "data/globals.h"
#include "data/sql_text.h"
#include "exchange/pass_over.h"
#include "platform/jet/constants.h"
#include "platform/vb/convert.h"

namespace {

constexpr const char* Table = "ReceivedFile";

std::string where(const std::string& digest) { return " FROM ReceivedFile WHERE Digest = " + sqlQuote(digest); }

}  // namespace

long fctMergedBefore(const std::string& digest) {
  if (digest.empty() || !gdbRecipes.TableDefs().contains(Table)) return 0;
  jet::Recordset rs = gdbRecipes.OpenRecordset("SELECT Recipes" + where(digest), jet::dbOpenSnapshot);
  const long recipes = rs.Eof() ? 0 : vb::CLng(rs.Fields(0).Value());
  rs.Close();
  return recipes;
}

void subNoteMerged(const std::string& digest, long recipes) {
  if (digest.empty()) return;
  if (!gdbRecipes.TableDefs().contains(Table)) {
    gdbRecipes.Execute("CREATE TABLE ReceivedFile (Digest TEXT(64), Recipes LONG)", jet::dbFailOnError);
    gdbRecipes.Execute("CREATE INDEX PrimaryKey ON ReceivedFile (Digest) WITH PRIMARY", jet::dbFailOnError);
  }
  gdbRecipes.Execute("DELETE *" + where(digest), jet::dbFailOnError);
  gdbRecipes.Execute("INSERT INTO ReceivedFile (Digest, Recipes) VALUES (" + sqlQuote(digest) + ", " +
                         std::to_string(recipes) + ")",
                     jet::dbFailOnError);
}

void subForgetMerged(const std::string& digest) {
  if (digest.empty()) return;
  fctPassOver([&] {
    if (gdbRecipes.TableDefs().contains(Table)) gdbRecipes.Execute("DELETE *" + where(digest), jet::dbFailOnError);
  });
}
