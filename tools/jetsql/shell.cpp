/*
 * Runs a whole session in one call: it checks the arguments, creates or opens the database, then
 * takes each further argument in turn as a dot command, a query whose rows are printed, or a
 * statement to execute. The first vb::Error ends the session, so later arguments do not run, and
 * becomes one line on the error stream. The status is 0 for success, 1 for such an error and 2 for
 * wrong usage.
 */
#include "shell.h"

#include <cctype>

#include "platform/vb/convert.h"
#include "platform/vb/datetime.h"

namespace jetsql {

namespace {

constexpr const char* kUsage = "usage: jetsql --create FILE | jetsql FILE STATEMENT...";

// Skips leading spaces and parentheses and ignores case, so "(select Code ..." counts as a query.
// Whatever else comes first is executed without printing rows.
bool returnsRows(const std::string& sql) {
  size_t i = 0;
  while (i < sql.size() && (std::isspace(static_cast<unsigned char>(sql[i])) || sql[i] == '(')) ++i;
  std::string word;
  while (i < sql.size() && std::isalpha(static_cast<unsigned char>(sql[i])))
    word += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[i++])));
  return word == "SELECT";
}

void printRows(const jet::Database& db, const std::string& sql, std::ostream& out) {
  jet::Recordset rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
  jet::FieldList fields = rs.Fields();
  std::string line;
  for (int i = 0; i < fields.Count(); ++i) line += (i ? "\t" : "") + fields[i].Name();
  out << line << '\n';
  while (!rs.Eof()) {
    line.clear();
    for (int i = 0; i < fields.Count(); ++i) line += (i ? "\t" : "") + displayText(fields[i].Value());
    out << line << '\n';
    rs.MoveNext();
  }
  rs.Close();
}

}  // namespace

std::string displayText(const vb::Variant& value) {
  switch (value.type()) {
    case vb::VarType::Null: return "NULL";
    case vb::VarType::Empty: return "";
    case vb::VarType::Boolean: return value.rawBool() ? "True" : "False";
    case vb::VarType::Date: return vb::toIsoText(value);
    case vb::VarType::String: return value.rawString();
    default: return vb::CStr(value);
  }
}

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // The empty check must come first, since args[0] is read after it. FILE alone passes: the
  // database is opened and closed again.
  if (args.empty() || (args[0] == "--create" && args.size() != 2)) {
    err << kUsage << '\n';
    return 2;
  }
  try {
    if (args[0] == "--create") {
      jet::DBEngine::CreateDatabase(args[1]).Close();
      return 0;
    }
    jet::Database db = jet::DBEngine::OpenDatabase(args[0]);
    for (size_t i = 1; i < args.size(); ++i) {
      const std::string& arg = args[i];
      if (!arg.empty() && arg[0] == '.') {
        runDotCommand(db, arg, out);
      } else if (returnsRows(arg)) {
        printRows(db, arg, out);
      } else {
        db.Execute(arg, jet::dbFailOnError);
      }
      out.flush();
    }
    db.Close();
  } catch (const vb::Error& e) {
    // Rows printed before the failure go out ahead of the error line when both streams share a
    // terminal.
    out.flush();
    err << "error " << e.number() << ": " << e.description() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace jetsql
