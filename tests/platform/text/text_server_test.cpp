/*
 * Checks the text catalogue from parsing up to the shared server. The catalogue tests parse
 * strings directly; the server tests point useCatalogueFile at a temporary file before a
 * TextServer is made, since the catalogue is shared and read once. The remaining tests change
 * environment variables to see which file and which language are chosen, and put the old values
 * back afterwards.
 */
#include "platform/text/text_server.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "support/temp_folder.h"
#include "platform/vb/error.h"

using text::Catalogue;
using text::TextServer;

namespace {

// The tabs are real separators, but a doubled backslash reaches the parser as one, so number 1142
// holds the two characters \n, an escape to be decoded. Number 1143 has two texts only.
const char* kSample =
    "number\t1\t2\t3\n"
    "20\tDejaVu Sans\tDejaVu Sans\tDejaVu Sans\n"
    "1068\tOK\tOK\tOK\r\n"
    "1142\tDelete it?\\nReally?\tLe supprimer ?\tWirklich l\xC3\xB6schen?\n"
    "1143\ta\\tb \\\\n c\tx\n";

// Gives the number of the vb::Error that f raises, or 0 if it raises none; an exception of another
// type passes through and fails the test.
long errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const vb::Error& e) {
    return e.number();
  }
  return 0;
}

}  // namespace

TEST(Catalogue, ReadsTextsAndUnescapes) {
  Catalogue cat = Catalogue::parse(kSample);
  EXPECT_EQ(*cat.find(20, 1), "DejaVu Sans");
  EXPECT_EQ(*cat.find(1068, 3), "OK");  // CR LF line ends
  // The escape becomes CR LF, not a single line feed.
  EXPECT_EQ(*cat.find(1142, 1), "Delete it?\r\nReally?");
  EXPECT_EQ(*cat.find(1142, 3), "Wirklich l\xC3\xB6schen?");
  EXPECT_EQ(*cat.find(1143, 1), "a\tb \\n c");  // "\\n" is a backslash and an n
  EXPECT_EQ(cat.find(1143, 3), nullptr);          // a line with two texts only
  EXPECT_EQ(cat.find(1142, 0), nullptr);
  EXPECT_EQ(cat.find(1142, 4), nullptr);
  EXPECT_EQ(cat.find(9999, 1), nullptr);
  EXPECT_EQ(cat.numbers(), (std::vector<long>{20, 1068, 1142, 1143}));
}

TEST(Catalogue, MalformedFilesNameTheLine) {
  struct Case {
    const char* content;
    const char* mentions;
  } cases[] = {
      {"", "empty"},
      {"1068\tOK\tOK\tOK\n", "line 1"},
      {"number\t1\t2\t3\nabc\tOK\n", "line 2"},
      {"number\t1\t2\t3\n12x\tOK\n", "line 2"},
      {"number\t1\t2\t3\n1\ta\tb\tc\td\n", "line 2"},
      {"number\t1\t2\t3\n1\ta\n\n1\tb\n", "line 4"},
  };
  for (const auto& c : cases) {
    try {
      Catalogue::parse(c.content);
      ADD_FAILURE() << "accepted: " << c.content;
    } catch (const vb::Error& e) {
      // Malformed content raises the same number as an absent file; only the description tells
      // them apart.
      EXPECT_EQ(e.number(), text::ErrCatalogueMissing);
      EXPECT_NE(e.description().find(c.mentions), std::string::npos) << e.description();
    }
  }
}

TEST(TextServer, ServesTheSharedCatalogueAndRaisesForGaps) {
  testing_support::TempFolder dir;
  TextServer::useCatalogueFile(dir.write("texts.tsv", kSample));
  EXPECT_EQ(TextServer().GetText(1068, 2), "OK");
  // An unknown number and an unknown language raise the same error.
  EXPECT_EQ(errorOf([] { TextServer().GetText(4242, 1); }), text::ErrTextMissing);
  EXPECT_EQ(errorOf([] { TextServer().GetText(1068, 4); }), text::ErrTextMissing);

  // Loaded once: editing the file does not change a running program.
  dir.write("texts.tsv", "number\t1\t2\t3\n1068\tChanged\tx\tx\n");
  EXPECT_EQ(TextServer().GetText(1068, 1), "OK");

  TextServer::useCatalogueFile(dir.file("absent.tsv"));
  // Constructing the server is enough to raise, before any text is asked for. It also shows that
  // naming another file drops the catalogue loaded earlier.
  EXPECT_EQ(errorOf([] { TextServer(); }), text::ErrCatalogueMissing);
  TextServer::useCatalogueFile("");
}

TEST(TextServer, CatalogueLocationPrefersTheExplicitFile) {
  const char* saved = getenv("COOKVAULT_TEXTS");
  setenv("COOKVAULT_TEXTS", "/some/where/texts.tsv", 1);
  EXPECT_EQ(text::catalogueLocation(), "/some/where/texts.tsv");
  unsetenv("COOKVAULT_TEXTS");
  // Under CTest the source tree is known; its catalogue is the one read.
  if (const char* src = getenv("COOKVAULT_SOURCE_DIR")) {
    EXPECT_EQ(text::catalogueLocation(), std::string(src) + "/resources/texts/texts.tsv");
  }
  if (saved) setenv("COOKVAULT_TEXTS", saved, 1);
}

TEST(InterfaceLanguage, FollowsTheLocale) {
  const char* vars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  // The values are copied because later setenv calls may invalidate what getenv returned. The flag
  // tells an unset variable from an empty one, which must be restored differently.
  std::vector<std::pair<std::string, bool>> saved;
  for (const char* v : vars) {
    const char* value = getenv(v);
    saved.emplace_back(value ? value : "", value != nullptr);
  }
  struct Case {
    const char* language;
    const char* lcAll;
    const char* lang;
    long expected;
  } cases[] = {
      {nullptr, nullptr, nullptr, 1},
      {nullptr, nullptr, "fr_FR.UTF-8", 2},
      {nullptr, nullptr, "de_AT.UTF-8", 3},
      {nullptr, nullptr, "C.UTF-8", 1},
      {nullptr, "de_DE.UTF-8", "fr_FR.UTF-8", 3},  // LC_ALL before LANG
      {"fr:de", "de_DE.UTF-8", nullptr, 2},        // LANGUAGE first, its first entry
      {"", "en_GB.UTF-8", "fr_FR.UTF-8", 1},       // empty counts as unset
      {"es", nullptr, "de_DE.UTF-8", 1},
  };
  for (const auto& c : cases) {
    // All four are cleared first, or a LC_ALL from one row would decide the next.
    for (const char* v : vars) unsetenv(v);
    if (c.language) setenv("LANGUAGE", c.language, 1);
    if (c.lcAll) setenv("LC_ALL", c.lcAll, 1);
    if (c.lang) setenv("LANG", c.lang, 1);
    EXPECT_EQ(text::languageFromLocale(), c.expected)
        << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " " << (c.lang ? c.lang : "-");
  }
  for (std::size_t i = 0; i < saved.size(); ++i) {
    if (saved[i].second)
      setenv(vars[i], saved[i].first.c_str(), 1);
    else
      unsetenv(vars[i]);
  }
}
