/*
 * Cuts the note at its end mark, flattens line breaks and splits the rest at the paragraph marks.
 */
#include "printing/recipe_steps.h"

#include "platform/vb/strings.h"

namespace printing {

namespace {
const std::string Paragraph = "\xC2\xB6";  // ¶
const std::string EndMark = "\xC2\xA4";    // ¤
}  // namespace

std::vector<std::string> procedureSteps(const std::string& note) {
  std::string text = note.substr(0, note.find(EndMark));
  // Line breaks inside a step would end the table row early.
  for (const char* lineBreak : {"\r\n", "\r", "\n"}) text = vb::Replace(text, lineBreak, " ");
  // The loop stores a step only when it meets a mark, so this one closes the last step.
  text = vb::Trim(text) + Paragraph;
  // A note that already ended in a mark now has two; joining them avoids an extra empty step.
  text = vb::Replace(text, Paragraph + Paragraph, Paragraph);
  std::vector<std::string> steps;
  std::string::size_type start = 0;
  for (auto at = text.find(Paragraph); at != std::string::npos; at = text.find(Paragraph, start)) {
    steps.push_back(vb::Trim(text.substr(start, at - start)));
    start = at + Paragraph.size();
  }
  return steps;
}

}  // namespace printing
