#pragma once
// A database name typed into the chooser's name box. A name that holds a
// folder ("../Family.cmc", "/home/ann/Family.cmc") names that folder, taken
// from the chooser's folder when it is relative, and a file in it. A name
// that names an existing folder ("Archive", "..", "/home/ann"), with or
// without a final separator, is that folder alone.

#include <string>

struct TypedDatabaseName {
  // "" for a bare name; else absolute and normal, no trailing separator but
  // for the root.
  std::string folder;
  // The bare file name; "" when the name is a folder.
  std::string fileName;
};

TypedDatabaseName fctSplitTypedName(const std::string& typed, const std::string& currentFolder);
