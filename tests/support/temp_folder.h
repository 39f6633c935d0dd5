/*
 * Ties a randomly named directory under the system temp path to the lifetime of one object, so a
 * test needs no cleanup of its own.
 */
#pragma once
// Test helpers: a fresh temporary folder, removed afterwards, and the source tree.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace testing_support {

// $COOKVAULT_SOURCE_DIR, else the tree the tests were built from.
inline std::string sourceDir() {
  // An empty variable counts as unset; with no built-in path either, the result is an empty
  // string.
  if (const char* dir = std::getenv("COOKVAULT_SOURCE_DIR"); dir && *dir) return dir;
#ifdef COOKVAULT_TEST_SOURCE_DIR
  return COOKVAULT_TEST_SOURCE_DIR;
#else
  return {};
#endif
}

class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("cookvault-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string file(const std::string& name) const { return (path_ / name).string(); }
  std::string write(const std::string& name, const std::string& content) const {
    // The stream does not create folders itself, so a name such as "a/b.txt" needs this first.
    std::filesystem::create_directories((path_ / name).parent_path());
    std::ofstream(path_ / name, std::ios::binary) << content;
    return file(name);
  }
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
