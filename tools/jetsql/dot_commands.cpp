/*
 * Carries out the shell's dot commands on an open database. A command is split at whitespace and
 * chosen by its first word together with an exact word count, so an unknown name and a wrong
 * number of arguments end in the same error. The listing commands write one line per item to the
 * caller's stream; .link prints nothing and changes the database instead.
 */
#include <sstream>

#include "shell.h"

namespace jetsql {

namespace {

// Quotes have no special meaning: ".link A my file.mdb B" gives five words, and the count check
// for .link rejects it.
std::vector<std::string> words(const std::string& command) {
  std::istringstream in(command);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

const char* typeWord(int type) {
  switch (type) {
    case jet::dbLong: return "Long";
    case jet::dbInteger: return "Integer";
    case jet::dbByte: return "Byte";
    case jet::dbBoolean: return "Boolean";
    case jet::dbDouble: return "Double";
    case jet::dbDate: return "Date";
    case jet::dbText: return "Text";
    case jet::dbMemo: return "Memo";
    default: return "Unknown";
  }
}

[[noreturn]] void usage(const std::string& what) {
  throw jet::Error(jet::err::InvalidArgument, "Invalid argument: " + what);
}

}  // namespace

void runDotCommand(const jet::Database& db, const std::string& command, std::ostream& out) {
  auto w = words(command);
  // The shell passes only arguments that start with '.', so there is at least one word and at(0)
  // does not throw.
  const std::string& name = w.at(0);
  if (name == ".tables" && w.size() == 1) {
    jet::TableDefList tables = db.TableDefs();
    for (int i = 0; i < tables.Count(); ++i) out << tables[i].Name() << '\n';
  } else if (name == ".fields" && w.size() == 2) {
    jet::FieldList fields = db.TableDefs()[w[1]].Fields();
    for (int i = 0; i < fields.Count(); ++i)
      out << fields[i].Name() << '\t' << typeWord(fields[i].Type()) << '\t' << fields[i].Size() << '\n';
  } else if (name == ".indexes" && w.size() == 2) {
    for (const auto& index : db.TableDefs()[w[1]].Indexes()) {
      std::string fields;
      // The comma goes before each name but the first: Parent, then Name, gives "Parent,Name".
      for (const auto& f : index.FieldNames()) fields += (fields.empty() ? "" : ",") + f;
      out << index.Name() << '\t' << (index.Primary() ? "yes" : "no") << '\t' << (index.Unique() ? "yes" : "no")
          << '\t' << fields << '\n';
    }
  } else if (name == ".link" && w.size() == 4) {
    jet::TableDef link = db.CreateTableDef(w[1]);
    link.setConnect(";Database=" + w[2]);
    link.setSourceTableName(w[3]);
    db.TableDefs().Append(link);
  } else {
    usage("'" + command + "' (dot commands: .tables, .fields TABLE, .indexes TABLE, .link NAME PATH SOURCE)");
  }
}

}  // namespace jetsql
