// The shipped catalogue against the program: every text number the code
// passes to fctGetText must have a text in each of the three languages.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "support/temp_folder.h"
#include "platform/text/text_server.h"
#include "platform/vb/error.h"

namespace fs = std::filesystem;

namespace {

fs::path sourceDir() { return testing_support::sourceDir(); }

// Binary mode keeps carriage returns as they are. A file that cannot be opened reads as empty
// text, not as an error.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Literal numbers in calls such as fctGetText(1146), fctGetText( 20 ) or
// fctGetText(vb::Variant(1209)), with the files that use each.
std::map<long, std::set<std::string>> numbersUsedInSources(const fs::path& src) {
  // Only a plain decimal literal is seen; a number passed through a variable or an expression is
  // not checked. The match ends at the first closing bracket, so the Variant form needs no second
  // one.
  static const std::regex call(R"(fctGetText\s*\(\s*(?:vb::Variant\s*\(\s*)?(\d+)L?\s*\))");
  std::map<long, std::set<std::string>> used;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::string content = readFile(entry.path());
    for (std::sregex_iterator it(content.begin(), content.end(), call), end; it != end; ++it)
      used[std::stol((*it)[1])].insert(fs::relative(entry.path(), src).string());
  }
  return used;
}

}  // namespace

TEST(TextCatalogue, ShippedFileIsWellFormedAndSorted) {
  ASSERT_FALSE(sourceDir().empty()) << "the source folder is not known";
  fs::path file = sourceDir() / "resources/texts/texts.tsv";
  text::Catalogue cat;
  // A load error becomes a test failure with its description, and FAIL leaves the test before the
  // unloaded catalogue is used.
  try {
    cat = text::Catalogue::load(file.string());
  } catch (const vb::Error& e) {
    FAIL() << e.description();
  }
  // Sorted by number, as the file's readers (people) expect it.
  std::istringstream in(readFile(file));
  std::string line;
  // Starting at -1 lets 0 be the first number. The comparison below is strict, so a repeated
  // number fails as well.
  long previous = -1;
  std::getline(in, line);  // header
  for (int lineNo = 2; std::getline(in, line); ++lineNo) {
    // Blank lines are skipped but still counted, so the reported number matches the line in an
    // editor.
    if (line.empty() || line == "\r") continue;
    // std::stol throws on text that is not a number; the load above has already had to accept the
    // file.
    long number = std::stol(line.substr(0, line.find('\t')));
    EXPECT_GT(number, previous) << "line " << lineNo << ": text " << number << " is out of order";
    previous = number;
  }
}

TEST(TextCatalogue, EveryNumberTheCodeUsesHasAllThreeTexts) {
  ASSERT_FALSE(sourceDir().empty()) << "the source folder is not known";
  auto used = numbersUsedInSources(sourceDir() / "src");
  text::Catalogue cat;
  try {
    cat = text::Catalogue::load((sourceDir() / "resources/texts/texts.tsv").string());
  } catch (const vb::Error& e) {
    FAIL() << e.description();
  }
  std::ostringstream gaps;
  int missing = 0;
  for (const auto& [number, files] : used) {
    std::string languages;
    // Languages count from 1, as the catalogue's columns do.
    for (long language = 1; language <= text::LanguageCount; ++language) {
      // An absent text and an empty one are both gaps.
      const std::string* t = cat.find(number, language);
      if (!t || t->empty()) languages += (languages.empty() ? "" : ",") + std::to_string(language);
    }
    if (languages.empty()) continue;
    // Counts text numbers, not single texts: one that lacks languages 2 and 3 adds 1 here and is
    // listed once with "2,3".
    ++missing;
    gaps << "  text " << number << " lacks language " << languages << " (used in " << *files.begin()
         << (files.size() > 1 ? " and " + std::to_string(files.size() - 1) + " more" : "") << ")\n";
  }
  EXPECT_EQ(missing, 0) << missing << " of " << used.size()
                        << " text numbers used in src/ have no text in every language:\n"
                        << gaps.str();
}
