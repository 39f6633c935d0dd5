// Keywords picked from the tree or typed, written at once.

#include "editor_env.h"

namespace editor_test {
namespace {

// The tests read keywords back from two sides, rows() from the KeyDetails table and listed() from
// the window's list, so what is stored can be told from what is shown.
class KeywordsTest : public EditorTest {
 protected:
  fmEditRecipe& openPie() {
    addRecipe(11, "Pie");
    return openEditor(11);
  }
  // The condition is appended after AND, so "True" counts all keyword rows of recipe 11, and a
  // condition with OR would need its own brackets.
  long rows(const std::string& where) { return count("SELECT Count(*) FROM KeyDetails WHERE CodeRecipe = 11 AND " + where); }
  std::vector<std::string> listed(fmEditRecipe& e) {
    std::vector<std::string> out;
    for (int i = 1; i <= e.lvKey.itemCount(); ++i) out.push_back(e.lvKey.ListItems(i).Text() + "|" + e.lvKey.ListItems(i).SubItems(1));
    return out;
  }
};

TEST_F(KeywordsTest, TreeShowsTheBuiltInRootsInOrder) {
  fmEditRecipe& e = openPie();
  std::vector<std::string> roots;
  for (vb::Node* n : e.tvKeywords.roots()) {
    roots.push_back(n->Text());
    EXPECT_EQ(n->Image(), 5);
    for (vb::Node* child : n->Children()) EXPECT_EQ(child->Image(), 7);
  }
  EXPECT_EQ(roots, (std::vector<std::string>{"Type of cuisine", "Type of diet", "Type of dish", "Type of meal",
                                             "Type of preparation", "Occasion/Season", "Ingredients", "Misc."}));
}

TEST_F(KeywordsTest, ParentAfterItsChildrenStopsTheFilling) {
  // The parent's code is higher than the keyword's own, and this test adds no row for it. The box
  // is expected before the window opens because the tree is filled during opening; nodes added
  // before the error stay.
  insert("Keyword", {{"Code", 900001L}, {"Name", "Orphan"}, {"Parent", 900002L}});
  fakes.msgbox.expect(vb::vbOKOnly, "Error in nodes");
  fmEditRecipe& e = openPie();
  EXPECT_GT(e.tvKeywords.nodeCount(), 8);
}

TEST_F(KeywordsTest, TreeKeywordIsAssignedOnce) {
  fmEditRecipe& e = openPie();
  vb::Node* ingredients = e.tvKeywords.roots().at(6);
  // Dropping the key's first character leaves the keyword's code, which KeyDetails stores in
  // CodeKey.
  const std::string code = ingredients->Key().substr(1);
  e.tvKeywords.dblClickNode(*ingredients);
  e.tvKeywords.dblClickNode(*ingredients);
  EXPECT_EQ(rows("CodeKey = " + code), 1);
  EXPECT_EQ(fakes.beeper.count, 1);
  EXPECT_EQ(listed(e), (std::vector<std::string>{code + "|Ingredients [*]"}));
}

TEST_F(KeywordsTest, FreeKeywordsAreTrimmedAndCheckedWithoutCase) {
  fmEditRecipe& e = openPie();
  vb::test::replaceText(e.txAddKeyword, "  Mom's \"best\" pie ");
  e.txAddKeyword.pressKey(13);
  EXPECT_EQ(rows("KeyName = 'Mom''s \"best\" pie'"), 1);
  EXPECT_EQ(e.txAddKeyword.Text(), "");
  // Only the case differs from the stored keyword, so there is a beep and the list stays at one
  // line. A free keyword typed here shows "@" and its text in the first column instead of a code.
  vb::test::replaceText(e.txAddKeyword, "MOM'S \"BEST\" PIE");
  e.cmdAddKey.click();
  EXPECT_EQ(fakes.beeper.count, 1);
  EXPECT_EQ(listed(e), (std::vector<std::string>{"@Mom's \"best\" pie|Mom's \"best\" pie"}));

  // An empty box assigns the tree's selected node.
  e.tvKeywords.clickNode(*e.tvKeywords.roots().at(0));
  vb::test::replaceText(e.txAddKeyword, "   ");
  e.cmdAddKey.click();
  EXPECT_EQ(rows("CodeKey = 1"), 1);
}

TEST_F(KeywordsTest, RemovingDeletesEveryMatchingRow) {
  addRecipe(11, "Pie");
  insert("KeyDetails", {{"CodeRecipe", 11L}, {"CodeKey", 7L}});
  insert("KeyDetails", {{"CodeRecipe", 11L}, {"CodeKey", 7L}});
  insert("KeyDetails", {{"CodeRecipe", 11L}, {"KeyName", "quick"}});
  fmEditRecipe& e = openEditor(11);
  ASSERT_EQ(e.lvKey.itemCount(), 3);
  // The first line is clicked in each round because the list shrinks from 3 to 0. The two rows
  // with CodeKey 7 show as two lines.
  for (int i = 3; i >= 1; --i) {
    e.lvKey.clickItem(1);
    e.cmdRemoveKey.click();
    EXPECT_EQ(e.lvKey.itemCount(), i - 1);
  }
  EXPECT_EQ(rows("True"), 0);
}

}  // namespace
}  // namespace editor_test
