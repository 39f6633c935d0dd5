#pragma once
// The jetsql shell: arguments in, lines out, exit status back.

#include <ostream>
#include <string>
#include <vector>

#include "platform/jet/dao.h"

namespace jetsql {

// jetsql --create FILE | jetsql FILE STATEMENT...
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// One value as the shell prints it: NULL, True/False, CStr of numbers,
// dates as yyyy-mm-dd hh:nn:ss, text as stored.
std::string displayText(const vb::Variant& value);

// Dot commands (.tables, .fields T, .indexes T, .link NAME PATH SOURCE);
// raises jet::Error for unknown commands or wrong arguments.
void runDotCommand(const jet::Database& db, const std::string& command, std::ostream& out);

}  // namespace jetsql
