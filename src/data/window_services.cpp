/*
 * Gives windows a set of small, mutually independent helpers for forms, files, sound, grids and
 * printing. Some depend on program-wide globals, such as the sound switch and the current recipe.
 * Printing is passed to a handler installed beforehand; without one the request does nothing.
 */
#include "data/window_services.h"

#include <fnmatch.h>

#include <filesystem>
#include <system_error>

#include "data/globals.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "platform/forms/runtime.h"
#include "platform/vb/strings.h"

namespace fs = std::filesystem;

void subCenterForm(vb::Form& form) {
  // A screen 12000 wide and a form 5000 wide give a left edge of 3500; a form larger than the
  // screen gets a negative one.
  const float left = (static_cast<float>(vb::Screen.Width()) - static_cast<float>(form.Width())) / 2;
  const float top = (static_cast<float>(vb::Screen.Height()) - static_cast<float>(form.Height())) / 2;
  form.Move(left, top);
}

bool fctOpenURL(vb::Form& /*form*/, const std::string& url) {
  try {
    return vb::openUrl(url);
  } catch (const std::exception&) {
    return false;
  }
}

namespace {

bool countsAsFile(const fs::directory_entry& entry, std::error_code& ec) {
  const std::string name = entry.path().filename().string();
  return !name.empty() && name[0] != '.' && entry.is_regular_file(ec);
}

}  // namespace

bool fctFileExists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  const fs::path p(path);
  const std::string pattern = p.filename().string();
  // Wildcards work in the last path part only; other names are tested directly without scanning
  // the folder.
  if (pattern.find_first_of("*?") == std::string::npos)
    return countsAsFile(fs::directory_entry(p, ec), ec) && !ec;
  const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Kept apart from `ec`, which ends the scan: one unreadable entry must not hide later matches.
    std::error_code entryError;
    if (::fnmatch(pattern.c_str(), name.c_str(), FNM_NOESCAPE | FNM_PERIOD) == 0 &&
        countsAsFile(*it, entryError))
      return true;
  }
  return false;
}

void subPlaySound(std::string& name) {
  if (!gblnSound) return;
  // The caller's variable becomes the full path, so passing it again would add the program path
  // twice.
  name = gstrProgramPath + name;
  vb::playSound(name);
}

bool fctRemoveEmptyGridRows(vb::DataGrid& grid) {
  const long count = grid.Rows();
  if (count == 0) return false;
  long row = 0;
  // Removing a row moves the next one to the same index, so `row` advances only past kept rows,
  // while `walked` limits the passes to the original count.
  for (long walked = 0; walked < count; ++walked) {
    try {
      bool blank = true;
      for (int col = 0; col <= 2 && blank; ++col) blank = vb::Trim(grid.cellDisplay(row, col)).empty();
      if (blank)
        grid.RemoveItem(row);
      else
        ++row;
    } catch (const std::exception&) {
      if (walked == 0) return false;
      ++row;
    }
  }
  return true;
}

namespace {
PrintSelectionHandler& printSelectionHandler() {
  // Created on first use, so a handler can be installed even during static initialisation.
  static PrintSelectionHandler handler;
  return handler;
}
}  // namespace

void setPrintSelectionHandler(PrintSelectionHandler handler) { printSelectionHandler() = std::move(handler); }

void subPrintCurrentSelection() {
  long code = 0;
  if (gintProcessChoice == 1) code = glngCurrentRecipeCode;
  if (printSelectionHandler()) printSelectionHandler()(code);
}

// Restores the default pointer however the scope is left, including by an exception.
DefaultPointerAtEnd::~DefaultPointerAtEnd() { vb::Screen.setMousePointer(vb::vbDefault); }
