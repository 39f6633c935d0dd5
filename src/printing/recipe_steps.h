#pragma once
// The procedure of a recipe as numbered steps: the note up to its end mark,
// split at the paragraph marks.

#include <string>
#include <vector>

namespace printing {

// The step texts as typed, trimmed, empty steps kept (a table cell takes
// ";" and "|" as text). An empty note gives one empty step.
std::vector<std::string> procedureSteps(const std::string& note);

}  // namespace printing
