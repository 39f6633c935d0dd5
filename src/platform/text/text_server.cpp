/*
 * Serves message texts from one catalogue shared by the whole process. The first TextServer loads
 * it under a mutex, and later ones take the same pointer until useCatalogueFile drops it. GetText
 * then reads the server's own pointer without locking, as the catalogue is const.
 */
#include "platform/text/text_server.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "platform/settings/registry.h"
#include "platform/settings/settings_file.h"
#include "platform/vb/error.h"

namespace text {
namespace {

struct Shared {
  std::mutex mutex;
  std::string path;  // empty: catalogueLocation()
  std::shared_ptr<const Catalogue> catalogue;
};

Shared& shared() {
  static Shared s;
  return s;
}

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

bool isFile(const std::string& path) {
  std::error_code ec;
  // The error_code overload reports a failure as false instead of throwing, so an unreadable
  // folder counts as having no catalogue.
  return std::filesystem::is_regular_file(path, ec);
}

std::string withSlash(std::string folder) {
  // An empty folder stays empty; adding the slash would turn it into the root folder.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// A failed load is not remembered: the next call tries again.
std::shared_ptr<const Catalogue> sharedCatalogue() {
  Shared& s = shared();
  // Held during the load as well, so threads that arrive together load the file once.
  std::lock_guard lock(s.mutex);
  if (!s.catalogue) {
    std::string path = s.path.empty() ? catalogueLocation() : s.path;
    s.catalogue = std::make_shared<const Catalogue>(Catalogue::load(path));
  }
  return s.catalogue;
}

}  // namespace

std::string catalogueLocation() {
  const std::string inTree = "resources/texts/texts.tsv";
  const std::string inProgram = "texts/texts.tsv";
  // The two environment overrides are returned without an existence test, so a wrong one makes the
  // load throw instead of falling through to another catalogue.
  if (std::string v = env("COOKVAULT_TEXTS"); !v.empty()) return v;
  // Tests and runs from the tree read the catalogue being edited, not an
  // installed copy that may be older.
  if (std::string v = env("COOKVAULT_SOURCE_DIR"); !v.empty()) return withSlash(v) + inTree;
  if (std::string v = settings::readSetting("Path", "Program"); !v.empty() && isFile(withSlash(v) + inProgram))
    return withSlash(v) + inProgram;
  if (std::string v = settings::defaultProgramFolder() + inProgram; isFile(v)) return v;
  return COOKVAULT_TEXTS_SOURCE_FILE;
}

// Throws when the catalogue cannot be loaded, so a constructed server has one.
TextServer::TextServer() : catalogue_(sharedCatalogue()) {}

std::string TextServer::GetText(long number, long language) const {
  const std::string* found = catalogue_->find(number, language);
  if (!found)
    throw vb::Error(ErrTextMissing, "Text " + std::to_string(number) + " in language " +
                                        std::to_string(language) + " is not in the text catalogue");
  return *found;
}

void TextServer::useCatalogueFile(const std::string& path) {
  Shared& s = shared();
  std::lock_guard lock(s.mutex);
  s.path = path;
  // Servers that already exist keep the old catalogue through their own pointer; the next one
  // constructed loads from the new path, or from catalogueLocation() if path is empty.
  s.catalogue.reset();
}

}  // namespace text
