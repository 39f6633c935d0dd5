/*
 * Fills three controls from the file system: a combo box of mount points, a list of a folder with
 * its parents and sub-folders, and a list of the files in a folder that match a pattern. Each
 * keeps its own model (a vector of strings plus the current choice), and syncView() copies that
 * model into the Qt widget with its signals blocked. User input runs the other way: it is wrapped
 * in userAction, checks focus, changes the model through the same setters that code uses, and then
 * raises the event. The controls do not know each other; a form links them by handling Change and
 * setting the next path.
 */
#include "platform/forms/file_lists.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QStorageInfo>

#include <algorithm>

#include "platform/forms/form.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/internal/view.h"
#include "platform/vb/error.h"

namespace vb {

namespace {

// A list widget whose presses and double-clicks on an item reach `onItem`
// (clicks beside the items are swallowed); keys go through the control.
// `first` is the control's, forgotten where it builds its rows anew.
template <class OnItem>
QListWidget* makeListView(Control* control, detail::FirstPress<int>& first, OnItem onItem) {
  auto* l = new QListWidget();
  // Qt delivers an item view's mouse events to its viewport and its keys to the list itself, so
  // both are routed. The hook holds the control's `first` by reference, so the control must
  // outlive it.
  auto* f = detail::routeInput(control, l->viewport(), detail::InputFilter::Mouse::Pass);
  detail::routeInput(control, l, detail::InputFilter::Mouse::FocusThenPass);
  f->mouseHook = [l, onItem, &first](QObject*, QEvent* e) {
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick) return false;
    QListWidgetItem* under = l->itemAt(static_cast<QMouseEvent*>(e)->position().toPoint());
    const int underRow = under ? l->row(under) : -1;
    // A press beside the items is recorded too, as -1. A double-click then asks `first` for its
    // row, because the first click's handler may have changed what lies under the mouse.
    if (e->type() == QEvent::MouseButtonPress) first.pressed(underRow);
    QListWidgetItem* item = e->type() == QEvent::MouseButtonDblClick ? l->item(first.forDoubleClick(underRow)) : under;
    if (!item) return true;
    // A click never moves the entry under the mouse (a double click would
    // open its neighbour): only keys and code scroll the list.
    QPointer<QListWidget> list(l);
    // The handler may destroy the list, which is why it is reached through the QPointer
    // afterwards.
    l->setAutoScroll(false);
    onItem(l, item, e->type() == QEvent::MouseButtonDblClick);
    if (list) list->setAutoScroll(true);
    return true;
  };
  return l;
}

// Names that differ only in case fall back to a plain comparison, so the order does not depend on
// how the directory was read: "README" comes before "readme".
bool lessIgnoringCase(const std::string& a, const std::string& b) {
  const int c = QString::compare(detail::qs(a), detail::qs(b), Qt::CaseInsensitive);
  return c != 0 ? c < 0 : a < b;
}

// A folder path as the lists show it: no trailing separator except the root.
std::string normalFolder(const QString& p) {
  // "." and ".." parts and doubled slashes are resolved in the text alone; symbolic links stay as
  // they are. Paths are compared as strings below, so they must have gone through here first.
  QString c = QDir::cleanPath(QFileInfo(p).absoluteFilePath());
  if (c.size() > 1 && c.endsWith('/')) c.chop(1);
  return detail::ss(c);
}

std::vector<std::string> mountPoints() {
  std::vector<std::string> v;
  for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
    if (!s.isValid() || !s.isReady()) continue;
    const std::string root = detail::ss(s.rootPath());
    // rfind with position 0 tests only the start of the path, so these system mounts and what is
    // mounted below them are left out.
    if (root.rfind("/proc", 0) == 0 || root.rfind("/sys", 0) == 0 || root.rfind("/dev", 0) == 0 ||
        root.rfind("/run", 0) == 0)
      continue;
    if (std::find(v.begin(), v.end(), root) == v.end()) v.push_back(root);
  }
  // The root is listed even if the system did not report it, so the result is never empty.
  if (std::find(v.begin(), v.end(), "/") == v.end()) v.push_back("/");
  std::sort(v.begin(), v.end(), [](const std::string& a, const std::string& b) {
    // The root sorts first. Comparing it with itself must give false, or std::sort would have no
    // valid ordering.
    if (a == "/") return b != "/";
    if (b == "/") return false;
    return lessIgnoringCase(a, b);
  });
  return v;
}

}  // namespace

// True if the name fits one of the patterns separated by semicolons, ignoring case: "*.txt; *.ini"
// takes "Notes.TXT". An empty pattern string matches nothing.
bool matchesFilePattern(const std::string& name, const std::string& patterns) {
  const QStringList parts = detail::qs(patterns).split(';');
  for (QString p : parts) {
    p = p.trimmed();
    if (p.isEmpty()) continue;
    // As a wildcard "*.*" would demand a dot; here it also takes names such as "Makefile".
    if (p == "*.*" || p == "*") return true;
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(p),
                                QRegularExpression::CaseInsensitiveOption);
    if (re.match(detail::qs(name)).hasMatch()) return true;
  }
  return false;
}

// ---- DriveListBox ----------------------------------------------------------------

DriveListBox::DriveListBox(Form* form, std::string name) : Control(form, std::move(name)) {
  auto* c = new QComboBox();
  setView(std::make_unique<detail::View>(c));
  detail::routeInput(this, c, detail::InputFilter::Mouse::FocusThenPass);
  // QComboBox emits activated for the user's choices only, so setting the index in syncView() does
  // not come back here.
  QObject::connect(c, qOverload<int>(&QComboBox::activated), c,
                   [this](int i) { detail::userAction([this, i] { chooseItem(i); }, true); });
  drives_ = mountPoints();
  drive_ = drives_.empty() ? "/" : drives_.front();
  syncView();
}

const std::string& DriveListBox::List(int i) const {
  if (i < 0 || i >= ListCount()) vb::raise(381, "Invalid property array index");
  return drives_[static_cast<std::size_t>(i)];
}

// Gives -1 when the current drive is not among the mount points; the combo box then shows no
// choice.
int DriveListBox::ListIndex() const {
  auto it = std::find(drives_.begin(), drives_.end(), drive_);
  return it == drives_.end() ? -1 : static_cast<int>(it - drives_.begin());
}

void DriveListBox::setDrive(const std::string& d) {
  drives_ = mountPoints();
  // The drive holding the path: the longest mount point that prefixes it.
  const std::string path = d.empty() ? std::string("/") : normalFolder(detail::qs(d));
  std::string best;
  // With "/", "/srv" and "/srv/data" mounted, "/srv/data/x" fits all three and the longest wins.
  // The slash added to each mount point keeps "/srv2" from counting as part of "/srv".
  for (const auto& m : drives_)
    if ((path == m || path.rfind(m == "/" ? m : m + "/", 0) == 0) && m.size() > best.size()) best = m;
  if (best.empty() || !QFileInfo(detail::qs(best)).isReadable())
    vb::raise(68, "Device unavailable");
  // Change is raised only when the drive really differs, so a handler that sets the same drive
  // again ends here.
  if (best == drive_) return;
  drive_ = best;
  syncView();
  Change.raise();
}

void DriveListBox::chooseItem(int i) {
  if (i < 0 || i >= ListCount() || !isEnabledInTree()) return;
  if (!hasFocus() && !focus()) return;
  setDrive(drives_[static_cast<std::size_t>(i)]);
}

void DriveListBox::syncView() {
  auto* c = qobject_cast<QComboBox*>(view() ? view()->widget() : nullptr);
  if (!c) return;
  QSignalBlocker b(c);
  c->clear();
  for (const auto& d : drives_) c->addItem(detail::qs(d));
  c->setCurrentIndex(ListIndex());
}

// ---- DirListBox ----------------------------------------------------------------------

DirListBox::DirListBox(Form* form, std::string name) : Control(form, std::move(name)) {
  auto* l = makeListView(this, firstPress_, [this](QListWidget*, QListWidgetItem* item, bool dbl) {
    // The entry number is read before the action runs, since the action may rebuild the rows and
    // delete the item. It is an index for List(): 0 and up for sub-folders, negative for the
    // folder and its parents.
    const int entry = item->data(Qt::UserRole).toInt();
    detail::userAction([this, entry, dbl] {
      // When the focus cannot be moved here, the click has no effect.
      if (!hasFocus() && !focus()) return;
      if (dbl) open(entry);
      else highlight(entry);
    }, true);
  });
  setView(std::make_unique<detail::View>(l));
  path_ = normalFolder(QDir::currentPath());
  reread();
}

// Hidden folders are left out, as the filter does not ask for them. Afterwards the highlight is on
// the folder itself, entry -1.
void DirListBox::reread() {
  subfolders_.clear();
  QDir d(detail::qs(path_));
  for (const QFileInfo& fi : d.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort))
    subfolders_.push_back(normalFolder(fi.absoluteFilePath()));
  std::sort(subfolders_.begin(), subfolders_.end(), lessIgnoringCase);
  listIndex_ = -1;
  syncView();
}

// The checks come before any change, so a refused path leaves the list as it was.
void DirListBox::setPath(const std::string& p) {
  const QFileInfo fi(detail::qs(p));
  if (p.empty() || !fi.exists() || !fi.isDir()) vb::raise(76, "Path not found");
  if (!fi.isReadable()) vb::raise(75, "Path/File access error");
  const std::string next = normalFolder(fi.absoluteFilePath());
  // Opening the current folder's own row ends here: the highlight returns to it, with no re-read
  // and no Change.
  if (next == path_) {
    listIndex_ = -1;
    syncView();
    return;
  }
  path_ = next;
  reread();
  Change.raise();
}

std::string DirListBox::List(int i) const {
  if (i >= 0) {
    if (i >= ListCount()) return std::string();
    return subfolders_[static_cast<std::size_t>(i)];
  }
  // -1 the folder itself, -2 its parent, ...
  QString p = detail::qs(path_);
  // For "/srv/data/docs", -1 is that folder, -2 "/srv/data", -4 "/", and -5 an empty string, since
  // the root has no parent.
  for (int k = -1; k > i; --k) {
    QDir d(p);
    if (!d.cdUp()) return std::string();
    p = d.absolutePath();
  }
  return normalFolder(p);
}

void DirListBox::setListIndex(int i) {
  if (i >= ListCount()) vb::raise(380, "Invalid property value");
  listIndex_ = i;
  syncView();
}

// The index is set before Click is raised, so the handler already sees the new entry.
void DirListBox::highlight(int i) {
  setListIndex(i);
  Click.raise();
}

// List() returns its own string, so the path stays valid while reread() clears subfolders_. An
// entry that does not exist gives an empty path, which setPath() refuses with error 76.
void DirListBox::open(int i) { setPath(List(i)); }

void DirListBox::syncView() {
  auto* l = qobject_cast<QListWidget*>(view() ? view()->widget() : nullptr);
  if (!l) return;
  QSignalBlocker b(l);
  // The chain of parents, the folder itself, then its sub-folders.
  std::vector<std::pair<int, QString>> rows;
  // Counts the levels from the root: "/srv/data" has depth 3, so entries -3 to -1 are indented by
  // 0, 2 and 4 spaces and the sub-folders by 6.
  int depth = 1;
  for (QDir d(detail::qs(path_)); d.cdUp();) ++depth;
  int indent = 0;
  for (int k = -depth; k <= -1; ++k, ++indent) {
    const std::string p = List(k);
    // The root is written out because fileName() of "/" is empty.
    rows.push_back({k, QString(indent * 2, ' ') + (p == "/" ? QStringLiteral("/") : QFileInfo(detail::qs(p)).fileName())});
  }
  for (int i = 0; i < ListCount(); ++i)
    rows.push_back({i, QString(indent * 2, ' ') +
                           QFileInfo(detail::qs(subfolders_[static_cast<std::size_t>(i)])).fileName()});
  // The same rows keep their place (and the list its scroll position); only
  // the highlight moves. A row is the same only with the same entry: going up
  // from a parent's only sub-folder shows the same texts, one level shifted.
  bool same = l->count() == static_cast<int>(rows.size());
  for (int r = 0; same && r < l->count(); ++r)
    same = l->item(r)->text() == rows[static_cast<std::size_t>(r)].second &&
           l->item(r)->data(Qt::UserRole).toInt() == rows[static_cast<std::size_t>(r)].first;
  if (!same) {
    l->clear();
    firstPress_.forget();
    for (const auto& [k, text] : rows) {
      const auto icon = k < 0 ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon;
      auto* item = new QListWidgetItem(l->style()->standardIcon(icon), text);
      item->setData(Qt::UserRole, k);
      l->addItem(item);
    }
  }
  for (int r = 0; r < l->count(); ++r)
    if (rows[static_cast<std::size_t>(r)].first == listIndex_) l->setCurrentRow(r);
}

// ---- FileListBox ------------------------------------------------------------------------

FileListBox::FileListBox(Form* form, std::string name) : Control(form, std::move(name)) {
  auto* l = makeListView(this, firstPress_, [this](QListWidget* list, QListWidgetItem* item, bool dbl) {
    // Widget rows and files_ share the same order, so the row number serves as the index.
    const int row = list->row(item);
    if (dbl) detail::userAction([this, row] { dblClickItem(row); }, true);
    else detail::userAction([this, row] { clickItem(row); }, true);
  });
  setView(std::make_unique<detail::View>(l));
  path_ = normalFolder(QDir::currentPath());
  reread();
}

// Keeps bare names of visible files, without the folder. The old index could name another file
// now, so the selection is dropped.
void FileListBox::reread() {
  files_.clear();
  QDir d(detail::qs(path_));
  for (const QFileInfo& fi : d.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort)) {
    if (fi.isHidden() || !fi.isFile()) continue;
    const std::string name = detail::ss(fi.fileName());
    if (matchesFilePattern(name, pattern_)) files_.push_back(name);
  }
  std::sort(files_.begin(), files_.end(), lessIgnoringCase);
  listIndex_ = -1;
  syncView();
}

// Raises no event, and setting the same path again still re-reads the folder.
void FileListBox::setPath(const std::string& p) {
  const QFileInfo fi(detail::qs(p));
  if (p.empty() || !fi.exists() || !fi.isDir()) vb::raise(76, "Path not found");
  path_ = normalFolder(fi.absoluteFilePath());
  reread();
}

void FileListBox::setPattern(const std::string& p) {
  pattern_ = p;
  reread();
}

void FileListBox::Refresh() {
  reread();
  Control::Refresh();
}

// The reference points into files_ and is valid only until the next reread().
const std::string& FileListBox::List(int i) const {
  if (i < 0 || i >= ListCount()) vb::raise(381, "Invalid property array index");
  return files_[static_cast<std::size_t>(i)];
}

// -1 is allowed and means that no file is selected.
void FileListBox::setListIndex(int i) {
  if (i < -1 || i >= ListCount()) vb::raise(380, "Invalid property value");
  listIndex_ = i;
  syncView();
}

std::string FileListBox::FileName() const { return listIndex_ >= 0 ? files_[static_cast<std::size_t>(listIndex_)] : ""; }

void FileListBox::clickItem(int i) {
  detail::userAction([this, i] {
    if (i < 0 || i >= ListCount() || !isEnabledInTree()) return;
    if (!hasFocus() && !focus()) return;
    setListIndex(i);
    Click.raise();
  });
}

// The first press of a double-click has already gone through clickItem(), so a full double-click
// raises Click twice and then DblClick.
void FileListBox::dblClickItem(int i) {
  detail::userAction([this, i] {
    if (i < 0 || i >= ListCount() || !isEnabledInTree()) return;
    if (!hasFocus() && !focus()) return;
    setListIndex(i);
    Click.raise();
    DblClick.raise();
  });
}

void FileListBox::syncView() {
  auto* l = qobject_cast<QListWidget*>(view() ? view()->widget() : nullptr);
  if (!l) return;
  QSignalBlocker b(l);
  // Another folder may hold as many files: the names decide.
  bool same = l->count() == ListCount();
  for (int r = 0; same && r < l->count(); ++r) same = l->item(r)->text() == detail::qs(files_[static_cast<std::size_t>(r)]);
  if (!same) {
    l->clear();
    firstPress_.forget();
    for (const auto& f : files_) l->addItem(detail::qs(f));
  }
  // Row -1 takes away the current item; clearSelection() also removes any highlight left on a row.
  l->setCurrentRow(listIndex_);
  if (listIndex_ < 0) l->clearSelection();
}

}  // namespace vb
