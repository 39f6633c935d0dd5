#pragma once
// Files written for a received mail: always new ones (an existing file of
// the name is never opened, the name gets a number instead) and on disk for
// good before they count as written.

#include <string>
#include <vector>

namespace mail {

class NewFile {
 public:
  // Creates `name` in `folder`, or "stem_2.ext", "stem_3.ext" ... when that
  // exists. Raises ErrCannotWrite naming the file.
  NewFile(const std::string& folder, const std::string& name);
  ~NewFile();  // removes the file unless kept
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  int fd() const { return fd_; }
  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  // Appends `data`; raises ErrCannotWrite.
  void write(const std::string& data);
  // Flushes the file to disk and closes it; raises ErrCannotWrite.
  void finish();
  // The file stays when the object goes.
  void keep() { kept_ = true; }
  // Raises ErrCannotWrite for this file with the current errno.
  [[noreturn]] void failed() const;

 private:
  std::string name_, path_;
  int fd_ = -1;
  bool kept_ = false;
};

}  // namespace mail
