// Tree view, list view and the drive / folder / file lists.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "forms_fixture.h"

namespace {

using formstest::EventLog;
using formstest::FormsTest;

// One form holds all the list controls, and its handlers record what each event saw in a log of
// its own. The folder list drives the file list through Dir1_Change, as a program would wire them;
// the drive list is not connected to either.
class fmLists : public vb::Form {
 public:
  vb::TreeView tvKeywords{this, "tvKeywords"};
  vb::ListView lvKey{this, "lvKey"};
  vb::DriveListBox Drive1{this, "Drive1"};
  vb::DirListBox Dir1{this, "Dir1"};
  vb::FileListBox fileMDB{this, "fileMDB"};
  EventLog log;

 protected:
  void design() override {
    VB_ON(tvKeywords, DblClick);
    VB_ON(lvKey, DblClick);
    VB_ON(Dir1, Change);
    VB_ON(Drive1, Change);
    VB_ON(fileMDB, Click);
    VB_ON(fileMDB, DblClick);
  }

 private:
  void tvKeywords_DblClick() {
    // There may be no selected node, hence the null check before the key is read.
    vb::Node* n = tvKeywords.SelectedItem();
    log.add("tv " + (n ? n->Key() : std::string("none")));
  }
  void lvKey_DblClick() { log.add("lv " + lvKey.SelectedItem()->Text()); }
  void Dir1_Change() {
    fileMDB.setPath(Dir1.Path());
    log.add("dir");
  }
  void Drive1_Change() { log.add("drive"); }
  void fileMDB_Click() { log.add("click " + fileMDB.FileName()); }
  void fileMDB_DblClick() { log.add("dbl " + fileMDB.FileName()); }
};

// The error number an action raises, 0 when none.
template <class F>
long errorOf(F fn) {
  // Only vb::Error becomes a number; any other exception passes through and fails the test.
  try {
    fn();
  } catch (const vb::Error& e) {
    return e.number();
  }
  return 0;
}

// Googletest builds a new fixture for each test, so each starts with a fresh form, empty lists and
// an empty log.
class ListsTest : public FormsTest {
 protected:
  void SetUp() override { f.Show(); }
  fmLists f;
};

TEST_F(ListsTest, TreeNodesByKeyWithErrorsForDuplicatesAndMissingParents) {
  f.tvKeywords.addRoot("R1", "Cuisine", 5);
  f.tvKeywords.addNode("R1", vb::tvwChild, "C1", "French", 7);
  f.tvKeywords.addNode("R1", vb::tvwChild, "C2", "Italian", 7);
  EXPECT_EQ(errorOf([&] { f.tvKeywords.addRoot("R1", "again"); }), 35602);
  EXPECT_EQ(errorOf([&] { f.tvKeywords.addNode("NOPE", vb::tvwChild, "C9", "x"); }), 35601);
  // The two refused adds, a duplicate key and an unknown relative, leave no node behind.
  EXPECT_EQ(f.tvKeywords.nodeCount(), 3);
  EXPECT_EQ(f.tvKeywords.Nodes("R1").Children().size(), 2u);
  EXPECT_EQ(f.tvKeywords.Nodes("R1").Children()[1]->Text(), "Italian");  // insertion order
  // Making the child visible expands its parent but selects nothing, as the next two checks show.
  f.tvKeywords.Nodes("C2").EnsureVisible();
  EXPECT_TRUE(f.tvKeywords.Nodes("R1").Expanded());
  EXPECT_EQ(f.tvKeywords.SelectedItem(), nullptr);
  // The node is selected before the event is raised; otherwise the handler would log "tv none".
  f.tvKeywords.dblClickNode(f.tvKeywords.Nodes("C1"));
  EXPECT_EQ(f.log.joined(), "tv C1");
}

TEST_F(ListsTest, ListViewReportColumnsSortedInsertAndRemoval) {
  f.lvKey.addColumnHeader("Keyword", 2000);
  f.lvKey.addColumnHeader("Code", 15, vb::lvwColumnCenter);
  f.lvKey.setSorted(true);
  f.lvKey.setSortKey(0);
  // Each item goes to its sorted place as it is added, ignoring case: by character code "Mango"
  // would come before "apple". Rows count from 1, and pasta, added first, ends as row 3 with its
  // subitem "3".
  f.lvKey.addItem("pasta").setSubItems(1, "3");
  f.lvKey.addItem("apple").setSubItems(1, "1");
  f.lvKey.addItem("Mango").setSubItems(1, "2");
  EXPECT_EQ(f.lvKey.ListItems(1).Text(), "apple");
  EXPECT_EQ(f.lvKey.ListItems(2).Text(), "Mango");
  EXPECT_EQ(f.lvKey.ListItems(3).SubItems(1), "3");
  EXPECT_EQ(f.lvKey.ColumnHeaders(2).Width(), 15);
  EXPECT_EQ(f.lvKey.SelectedItem(), nullptr);
  f.lvKey.dblClickItem(2);
  EXPECT_EQ(f.log.joined(), "lv Mango");
  f.lvKey.removeItem(f.lvKey.SelectedItem()->Index());
  // Removing the selected row clears the selection rather than passing it to a neighbour.
  EXPECT_EQ(f.lvKey.SelectedItem(), nullptr);
  // Rows are renumbered after a removal: this takes out apple, and pasta moves up to 1.
  f.lvKey.removeItem(1);
  EXPECT_EQ(f.lvKey.itemCount(), 1);
  EXPECT_EQ(f.lvKey.ListItems(1).Text(), "pasta");
}

TEST_F(ListsTest, FolderAndFileListsFollowPathsAndPatterns) {
  QTemporaryDir dir;
  const QString root = dir.path();
  QDir(root).mkdir("Inbox");
  // The names test the filter and the order: upper-case extensions match, d.txt does not, and the
  // dot file is left out although it fits the pattern. Sorting ignores case, so C.cmc falls
  // between b.CMC and c.jpg.
  for (const char* name : {"b.CMC", "a.cmc", "c.jpg", "d.txt", ".hidden.cmc", "C.cmc"}) {
    QFile file(root + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // The space after the semicolon is not part of the second pattern.
  f.fileMDB.setPattern("*.cmc; *.jpg");
  // The file list is never given this path directly; it gets it from Dir1_Change.
  f.Dir1.setPath(root.toStdString());
  EXPECT_EQ(f.Dir1.Path(), root.toStdString());
  EXPECT_EQ(f.fileMDB.ListIndex(), -1);
  EXPECT_EQ(f.fileMDB.FileName(), "");
  std::vector<std::string> names;
  for (int i = 0; i < f.fileMDB.ListCount(); ++i) names.push_back(f.fileMDB.List(i));
  EXPECT_EQ(names, (std::vector<std::string>{"a.cmc", "b.CMC", "C.cmc", "c.jpg"}));
  EXPECT_EQ(f.Dir1.ListCount(), 1);
  EXPECT_EQ(f.Dir1.List(0), root.toStdString() + "/Inbox");

  // File rows count from 0, so 1 is b.CMC. A double click raises Click first, with the file
  // already selected.
  f.fileMDB.dblClickItem(1);
  EXPECT_EQ(f.log.joined(), "dir click b.CMC dbl b.CMC");
  // Inbox is empty, so the file chosen in the old folder must not linger in FileName.
  f.Dir1.setPath(f.Dir1.List(0));
  EXPECT_EQ(f.fileMDB.ListCount(), 0);
  EXPECT_EQ(f.fileMDB.FileName(), "");

  // A missing folder raises 76, path not found.
  EXPECT_EQ(errorOf([&] { f.Dir1.setPath((root + "/missing").toStdString()); }), 76);
  f.Dir1.setPath("/");
  EXPECT_EQ(f.Dir1.Path(), "/");  // the root keeps its separator
  EXPECT_TRUE(vb::matchesFilePattern("PHOTO.JPEG", "*.bmp;*.dib;*.gif;*.jpg;*.jpeg"));
  EXPECT_FALSE(vb::matchesFilePattern("notes.txt", "*.cmc; *.jpg"));
  EXPECT_EQ(f.Drive1.List(0), "/");
  f.Drive1.setDrive(root.toStdString());  // the drive holding the folder
  // Which drive holds the temporary folder depends on the machine, so only a non-empty name is
  // checked.
  EXPECT_FALSE(f.Drive1.Drive().empty());
}

}  // namespace
