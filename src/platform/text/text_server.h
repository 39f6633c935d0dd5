#pragma once
// Interface texts by number and language, read from the catalogue file
// texts.tsv (number, then the text in languages 1 English, 2 French, 3 German).
// The catalogue is parsed once per process and shared by every TextServer.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace text {

// Raised (as vb::Error) when the catalogue file cannot be read: the same
// number a missing component gives.
inline constexpr long ErrCatalogueMissing = 429;
// Raised (as vb::Error) for a number or a language the catalogue lacks.
inline constexpr long ErrTextMissing = 5;

inline constexpr long LanguageCount = 3;

// The parsed catalogue: number -> one text per language (index 0 = language 1).
class Catalogue {
 public:
  // Parses the file's content; throws vb::Error(ErrCatalogueMissing) on a
  // malformed header or line (the message names the line).
  static Catalogue parse(const std::string& content);
  // Reads and parses the file; throws vb::Error(ErrCatalogueMissing) when absent.
  static Catalogue load(const std::string& path);

  // nullptr when the number or language is not in the catalogue.
  const std::string* find(long number, long language) const;
  std::vector<long> numbers() const;

 private:
  std::map<long, std::vector<std::string>> texts_;
};

// Where the catalogue is read from: $COOKVAULT_TEXTS; else texts/texts.tsv in
// the program folder (see settings::defaultProgramFolder); else the source
// tree's resources/texts/texts.tsv ($COOKVAULT_SOURCE_DIR, then the folder
// the program was built from).
std::string catalogueLocation();

class TextServer {
 public:
  // Uses the shared catalogue, loaded on first use from catalogueLocation()
  // (or from the file given to useCatalogueFile).
  TextServer();

  // The text of `number` in `language` (1 to 3), unescaped ("\n" -> CR LF).
  // Throws vb::Error: ErrCatalogueMissing when the catalogue cannot be read,
  // ErrTextMissing when the number or the language is not in it.
  std::string GetText(long number, long language) const;

  // Points the shared catalogue at another file; it is (re)loaded on next use.
  // For tests and for start-up once the program folder is known.
  static void useCatalogueFile(const std::string& path);

 private:
  std::shared_ptr<const Catalogue> catalogue_;
};

// The interface language the user's locale asks for: the first of LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG that is set and not empty decides; "fr..." -> 2,
// "de..." -> 3, anything else (or nothing set) -> 1. LANGUAGE may list
// several (fr:de); its first entry counts.
long languageFromLocale();

}  // namespace text
