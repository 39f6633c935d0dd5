#pragma once
// Drive, folder and file lists over the local file system. Drives are the
// mount points (root first). File lists show normal files only, matching
// one or several patterns ("*.bmp;*.dib", "*.cmc; *.jpg") ignoring case, in
// case-insensitive name order.

#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/internal/first_press.h"

namespace vb {

class DriveListBox : public Control {
 public:
  DriveListBox(Form* form, std::string name);
  std::string typeName() const override { return "DriveListBox"; }
  bool canTakeFocus() const override { return true; }

  const std::string& Drive() const { return drive_; }
  // Accepts a mount point or any path below one (the drive holding it);
  // raises Change when the drive changes; an unreadable one raises 68.
  void setDrive(const std::string& d);
  int ListCount() const { return static_cast<int>(drives_.size()); }
  const std::string& List(int i) const;
  int ListIndex() const;

  Event<> Change;
  void chooseItem(int i);
  void syncView() override;

 private:
  std::vector<std::string> drives_;
  std::string drive_;
};

class DirListBox : public Control {
 public:
  DirListBox(Form* form, std::string name);
  std::string typeName() const override { return "DirListBox"; }
  bool canTakeFocus() const override { return true; }

  // The current folder: a trailing separator only for the root.
  const std::string& Path() const { return path_; }
  // Raises Change when the folder changes; a missing folder raises 76.
  void setPath(const std::string& p);
  // Entries: index -1 is the current folder, 0.. its sub-folders (full paths);
  // the parents are at -2, -3, ... up to the root.
  int ListCount() const { return static_cast<int>(subfolders_.size()); }
  std::string List(int i) const;
  // -1 = the current folder; another index = the highlighted entry.
  int ListIndex() const { return listIndex_; }
  void setListIndex(int i);

  Event<> Change;
  Event<> Click;

  // The user highlights entry i (single click) / opens it (double click).
  void highlight(int i);
  void open(int i);
  void syncView() override;

 private:
  void reread();
  std::string path_;
  std::vector<std::string> subfolders_;
  int listIndex_ = -1;
  detail::FirstPress<int> firstPress_;
};

class FileListBox : public Control {
 public:
  FileListBox(Form* form, std::string name);
  std::string typeName() const override { return "FileListBox"; }
  bool canTakeFocus() const override { return true; }

  const std::string& Path() const { return path_; }
  // Re-reads the list; no entry selected afterwards.
  void setPath(const std::string& p);
  const std::string& Pattern() const { return pattern_; }
  void setPattern(const std::string& p);
  void Refresh();
  int ListCount() const { return static_cast<int>(files_.size()); }
  const std::string& List(int i) const;
  int ListIndex() const { return listIndex_; }
  void setListIndex(int i);
  // The selected entry, "" when none.
  std::string FileName() const;

  Event<> Click;
  Event<> DblClick;

  // The user clicks / double-clicks entry i (a double click clicks first).
  void clickItem(int i);
  void dblClickItem(int i);
  void syncView() override;

 private:
  void reread();
  std::string path_, pattern_ = "*.*";
  std::vector<std::string> files_;
  int listIndex_ = -1;
  detail::FirstPress<int> firstPress_;
};

// True when name matches one of the patterns ("*.a;*.b", "; " allowed),
// ignoring case.
bool matchesFilePattern(const std::string& name, const std::string& patterns);

}  // namespace vb
