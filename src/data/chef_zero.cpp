/*
 * Looks for the Source row numbered 0 and inserts it only when absent, so a repeated call adds no
 * second row.
 */
#include "data/chef_zero.h"

#include "data/globals.h"
#include "platform/jet/dao.h"

long fctChefZero() {
  jet::Recordset rs = gdbRecipes.OpenRecordset("SELECT SourceNum FROM Source WHERE SourceNum = 0", jet::dbOpenSnapshot);
  const bool present = !rs.Eof();
  rs.Close();
  if (!present) gdbRecipes.Execute(std::string("INSERT INTO Source (SourceNum, Source, Selected) VALUES (0, '") +
                                   ChefZeroName + "', True)", jet::dbFailOnError);
  return 0;
}
