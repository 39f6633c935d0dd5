#pragma once
// Small services every window uses: centring, web addresses, file tests,
// sounds, and handing the print request to the print preview window.

#include <functional>
#include <string>

namespace vb {
class DataGrid;
class Form;
}

// Moves the window to the middle of the screen, its size unchanged.
void subCenterForm(vb::Form& form);

// Opens the address in the user's browser without waiting; false when the
// desktop refused it.
bool fctOpenURL(vb::Form& form, const std::string& url);

// True when `path` names a file; its name may hold the wildcards * and ?.
// Folders and hidden entries (names starting with ".") do not count.
bool fctFileExists(const std::string& path);

// When sound is on: prefixes the program folder to `name` and plays that
// file asynchronously (silent when it is missing).
void subPlaySound(std::string& name);

// Removes from a grid filled by code every row whose columns 0, 1 and 2 are
// blank; the others keep their order. False for a grid with no rows.
bool fctRemoveEmptyGridRows(vb::DataGrid& grid);

// The print preview window's entry that prints or previews the current
// recipe (a code) or the basket (code 0) as gintPrintMode says. The print
// preview installs it; until then printing does nothing.
using PrintSelectionHandler = std::function<int(long& code)>;
void setPrintSelectionHandler(PrintSelectionHandler handler);

// Passes glngCurrentRecipeCode (gintProcessChoice 1) or 0 (choice 2) to the
// print preview. Its failure reaches the caller.
void subPrintCurrentSelection();

// Sets the default mouse pointer when it goes out of scope, so a routine
// that shows the hourglass restores the pointer on every way out.
struct DefaultPointerAtEnd {
  DefaultPointerAtEnd() = default;
  DefaultPointerAtEnd(const DefaultPointerAtEnd&) = delete;
  DefaultPointerAtEnd& operator=(const DefaultPointerAtEnd&) = delete;
  ~DefaultPointerAtEnd();
};
