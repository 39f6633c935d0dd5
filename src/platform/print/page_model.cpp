/*
 * Reads a page's text items back as plain strings, leaving rules and pictures out.
 */
#include "platform/print/page_model.h"

namespace prn {

std::vector<std::string> Page::lines_of_text() const {
  std::vector<std::string> out;
  out.reserve(texts.size());
  for (const TextItem& t : texts) out.push_back(t.text);
  return out;
}

// Searches item by item, so a phrase split over two items is not found.
bool Page::contains(const std::string& part) const {
  for (const TextItem& t : texts)
    if (t.text.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace prn
