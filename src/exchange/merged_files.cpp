/*
 * Keeps in the recipe database's ReceivedFile table one row per file name and digest, with the
 * number of that file's recipes already merged. Lookups treat a missing or earlier table as no
 * note, and noting creates the table when needed. An empty digest is never stored or looked up.
 * Noting lets database errors reach its caller, while the two forgetting functions pass them over.
 */
#include "exchange/merged_files.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "data/globals.h"
#include "data/sql_text.h"
#include "exchange/inbox_files.h"
#include "exchange/pass_over.h"
#include "platform/jet/constants.h"
#include "platform/vb/convert.h"

namespace {

constexpr const char* Table = "ReceivedFile";

std::string where(const std::string& name, const std::string& digest) {
  return " FROM ReceivedFile WHERE Name = " + sqlQuote(name) + " AND Digest = " + sqlQuote(digest);
}

// The table as it is now. An earlier one, whose notes name no file, goes
// when `dropEarlier`.
bool tableReady(bool dropEarlier = true) {
  jet::TableDefList tables = gdbRecipes.TableDefs();
  if (!tables.contains(Table)) return false;
  if (tables[Table].Fields().contains("Name")) return true;
  // False is returned after the drop as well, so subNoteMerged creates the new table whether none
  // was there or an earlier one has just gone.
  if (dropEarlier) gdbRecipes.Execute("DROP TABLE ReceivedFile", jet::dbFailOnError);
  return false;
}

}  // namespace

long fctMergedBefore(const std::string& name, const std::string& digest) {
  // Passes false so that a mere lookup never drops a table.
  if (digest.empty() || !tableReady(false)) return 0;
  jet::Recordset rs = gdbRecipes.OpenRecordset("SELECT Recipes" + where(name, digest), jet::dbOpenSnapshot);
  const long recipes = rs.Eof() ? 0 : vb::CLng(rs.Fields(0).Value());
  rs.Close();
  return recipes;
}

void subNoteMerged(const std::string& name, const std::string& digest, long recipes) {
  if (digest.empty()) return;
  if (!tableReady()) {
    gdbRecipes.Execute("CREATE TABLE ReceivedFile (Name TEXT(255), Digest TEXT(64), Recipes LONG)",
                       jet::dbFailOnError);
    gdbRecipes.Execute("CREATE INDEX PrimaryKey ON ReceivedFile (Name, Digest) WITH PRIMARY", jet::dbFailOnError);
  }
  // Deleting first keeps the pair unique, as the primary key demands: a note of 3 recipes followed
  // by one of 5 leaves a single row with 5.
  gdbRecipes.Execute("DELETE *" + where(name, digest), jet::dbFailOnError);
  gdbRecipes.Execute("INSERT INTO ReceivedFile (Name, Digest, Recipes) VALUES (" + sqlQuote(name) + ", " +
                         sqlQuote(digest) + ", " + std::to_string(recipes) + ")",
                     jet::dbFailOnError);
}

void subForgetMerged(const std::string& name, const std::string& digest) {
  if (digest.empty()) return;
  fctPassOver([&] {
    if (tableReady()) gdbRecipes.Execute("DELETE *" + where(name, digest), jet::dbFailOnError);
  });
}

void subForgetMergedOfGoneFiles() {
  fctPassOver([] {
    if (!tableReady()) return;
    // A folder that cannot be read says nothing of the files in it.
    const std::optional<std::vector<std::string>> listed = fctReadInbox("*");
    // No list means the folder could not be read; an empty list is a real answer, and then every
    // note goes.
    if (!listed) return;
    const std::vector<std::string>& inbox = *listed;
    // Kept as "<name>.failed", claimed as "<name>.<pid>.taken".
    auto there = [&](const std::string& name) {
      // The dot matters: "a.mdb.failed" keeps the note of "a.mdb", but "a.mdb2" does not.
      return std::any_of(inbox.begin(), inbox.end(),
                         [&](const std::string& file) { return file == name || file.starts_with(name + "."); });
    };
    // Names are collected first and deleted after the recordset is closed, so the table does not
    // change while it is read. The set holds a name once even when it has notes for several
    // digests.
    std::set<std::string> gone;
    jet::Recordset rs = gdbRecipes.OpenRecordset("SELECT Name FROM ReceivedFile", jet::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
      if (const std::string name = vb::CStr(rs.Fields(0).Value()); !there(name)) gone.insert(name);
    rs.Close();
    for (const std::string& name : gone)
      gdbRecipes.Execute("DELETE * FROM ReceivedFile WHERE Name = " + sqlQuote(name), jet::dbFailOnError);
  });
}
