#pragma once
// A fresh folder for one test, removed afterwards; and a small text
// catalogue so that tests do not depend on the shipped wording.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/text/text_server.h"

class TempFolder {
 public:
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("cookvault-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The full path of `name` inside the folder, as text.
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  // Writes a file inside the folder and returns its path.
  std::string write(const std::string& name, const std::string& content) const {
    std::ofstream(path_ / name, std::ios::binary) << content;
    return *this / name;
  }

 private:
  std::filesystem::path path_;
};

// Texts used by the tests, in the catalogue's file format.
inline void useTestCatalogue(const TempFolder& folder) {
  text::TextServer::useCatalogueFile(folder.write("texts.tsv",
                                                  "number\t1\t2\t3\n"
                                                  "20\tDejaVu Serif\tDejaVu Serif\tDejaVu Serif\n"
                                                  "21\t11\t11\t11\n"
                                                  "100\tWindow\tFen\xC3\xAAtre\tFenster\n"
                                                  "101\tLabel\tEtiquette\tBeschriftung\n"
                                                  "102\tIt''s ''''\tC''est\tEs ist\n"
                                                  "103\tTip\tAstuce\tTipp\n"
                                                  "104\t&File\t&Fichier\t&Datei\n"
                                                  "105\tColumn\tColonne\tSpalte\n"
                                                  "1110\tCategory\tCat\xC3\xA9gorie\tKategorie\n"
                                                  "1309\tIngredients\tIngr\xC3\xA9" "dients\tZutaten\n"
                                                  "1371\tYield:\tPour :\tErgibt:\n"));
}
