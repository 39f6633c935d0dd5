#pragma once
// A program folder with Inbox/, Outbox/ and Photos/, and an open recipe
// database in it (schema 2.0.0, no rows), for the exchange tests.

#include <string>
#include <vector>

#include "platform/forms/testing_gtest.h"
#include "platform/jet/database.h"
#include "support/temp_folder.h"

class ExchangeEnv {
 public:
  ExchangeEnv();
  ~ExchangeEnv();

  vb::test::GTestFakes fakes;
  testing_support::TempFolder folder;
  std::string program;  // ends with "/"

  // A new empty recipe database at `name` in the program folder.
  jet::Database createDatabase(const std::string& name) const;
  std::string inbox(const std::string& name = "") const { return program + "Inbox/" + name; }
  std::string photos(const std::string& name = "") const { return program + "Photos/" + name; }
  std::string outbox(const std::string& name = "") const { return program + "Outbox/" + name; }
  bool exists(const std::string& path) const;
  // An export database of the sender's basket (fillSenderDatabase), built by
  // the mailer's export and placed in Inbox/ as `name`.
  std::string receiveExport(const std::string& name) const;
  // Renders a window to <build>/screens/<name>.png.
  void screenshot(vb::Form& form, const std::string& name) const;
};

// Bytes that begin as a JPEG picture does, then `text`.
inline std::string jpegBytes(const std::string& text) { return "\xFF\xD8\xFF" + text; }
// Runs statements on a database file through SQLite itself, as another
// program would.
void sqliteExec(const std::string& file, const std::string& statements);
// Runs Jet statements.
void exec(const jet::Database& db, std::initializer_list<std::string> statements);
// The rows of a query, each as its fields joined by "|" (Null as "NULL").
std::vector<std::string> rows(const jet::Database& db, const std::string& sql);
// A sender's recipe database: two languages, categories "Cakes" (1, English),
// "cakes" (2, Français), 'Say "hi"' (3) and a nameless one (4), portion unit
// "piece", units "g" and "cup", and the basket Apple pie (no lines), Banana
// bread (2 lines, picture banana.jpg), Cherry tart (3 lines) and Date cake
// (nameless category, picture banana.jpg); Zucchini is not in the basket.
void fillSenderDatabase(const jet::Database& db);
