/*
 * Checks the plain text that fctRecipeToText builds for a recipe, and the note clean-up in
 * fctCleanNoteText. The fixture adds three recipes to the database: 11 with keywords, a picture
 * and a note, 12 with few fields filled, and 13 with references to missing rows. The expected
 * texts are compared whole, so line breaks and blank lines count too.
 */
#include "data/recipe_text.h"

#include <gtest/gtest.h>

#include "recipe_db.h"

namespace {

class RecipeText : public RecipeDatabaseTest {
 protected:
  void SetUp() override {
    RecipeDatabaseTest::SetUp();
    insert("Category", {{"Code", 901}, {"Name", "pasta dishes"}, {"Language", vb::Variant::byte(1)}});
    insert("PortionUnit", {{"Code", 901}, {"PortionUnit", "servings"}, {"Language", vb::Variant::byte(1)}});
    insert("Unit", {{"Code", 901}, {"Name", "g"}, {"Language", vb::Variant::byte(1)}});
    insert("Unit", {{"Code", 902}, {"Name", " cup "}, {"Language", vb::Variant::byte(1)}});
    insert("Unit", {{"Code", 903}, {"Name", ""}, {"Language", vb::Variant::byte(1)}});
    insert("Recipe", {{"Code", 11}, {"Name", "Baked Ziti"}, {"Category", 901}, {"PortionValue", 4.0},
                      {"PortionUnit", 901}, {"Note", "Mix\u00B6 \u00B6Bake\u00A4secret\u00B6Serve"},
                      {"Picture", "ziti.jpg"}});
    // Quantities are stored per serving and multiplied by the PortionValue of the recipe: 125 x 4
    // servings gives 500 g, and 0.125 x 4 gives half a cup.
    line(11, "pasta", 125, 901, 1);
    line(11, "milk", 0.125, 902, 2);
    line(11, "salt", 0, 903, 3);
    line(11, "eggs", 0.25, 903, 4);
    insert("KeyDetails", {{"CodeRecipe", 11}, {"KeyName", "Pasta"}});
    insert("KeyDetails", {{"CodeRecipe", 11}, {"KeyName", "Quick"}});
    insert("Keyword", {{"Code", 99001}, {"Name", "Italian"}, {"Parent", 99000}});
    // This key refers to a Keyword row by code and is printed in parentheses, unlike the two
    // stored by name.
    insert("KeyDetails", {{"CodeRecipe", 11}, {"CodeKey", 99001}});
    insert("Recipe", {{"Code", 12}, {"Name", "plain"}, {"Category", 901}, {"PortionValue", 2.5}, {"PortionUnit", 901}});
    insert("Recipe", {{"Code", 13}, {"Name", "orphan"}, {"Category", 12345}, {"PortionValue", 1.0},
                      {"PortionUnit", 901}});
    // With one serving the quantities come out as stored, 1 and 2.
    line(13, "lost", 1, 901, 5);
    line(13, "salt", 2, 12345, 6);
  }
  void line(long recipe, const char* name, double qty, long unit, long position) {
    insert("Details", {{"CodeRecipe", recipe}, {"Name", name}, {"Qty", qty}, {"Unit", unit}, {"Position", position}});
  }
};

TEST_F(RecipeText, GoldenTextInBothQuantityDisplays) {
  folder.write("program/Photos/ziti.jpg", "jpeg");
  gstrTextPicturePath.clear();
  // The keywords take the place of the category name, "pasta dishes", which appears only for a
  // recipe without keywords.
  const std::string head =
      "BAKED ZITI\r\n\r\n"
      "Category: ,Pasta,Quick,(Italian),\r\n\r\n"
      "Yield: 4 servings\r\n\r\n"
      "Ingredients: \r\n\r\n";
  // A quantity of 0 is not printed, so salt stands alone, and a blank unit leaves no gap after the
  // 1 of eggs. The blank second paragraph of the note uses up number 2 without being printed,
  // which is why Bake is number 3. The text from the end mark on is left out.
  const std::string tail =
      "salt\r\n"
      "1 eggs\r\n"
      "\r\n"
      "Procedure: \r\n\r\n"
      "1. Mix\r\n"
      "3. Bake\r\n"
      "\r\n\r\n";
  // Display 1 writes fractions and display 0 decimals; the whole number 500 looks the same in
  // both.
  gintQuantityDisplay = 1;
  EXPECT_EQ(fctRecipeToText(11), head + "500 g pasta\r\n1/2 cup milk\r\n" + tail);
  EXPECT_EQ(gstrTextPicturePath, gstrProgramPath + "Photos/ziti.jpg");
  gintQuantityDisplay = 0;
  EXPECT_EQ(fctRecipeToText(11), head + "500 g pasta\r\n0.5 cup milk\r\n" + tail);
  EXPECT_EQ(fakes.screen.pointer, 0);
}

TEST_F(RecipeText, NullNoteGivesNoProcedure) {
  // Recipe 12 has no picture, and the path set by an earlier recipe must stay as it was.
  gstrTextPicturePath = "earlier.jpg";
  EXPECT_EQ(fctRecipeToText(12),
            "PLAIN\r\n\r\n"
            "Category: Pasta dishes\r\n\r\n"
            "Yield: 2.5 servings\r\n\r\n"
            "Ingredients: \r\n\r\n"
            "\r\n"
            "\r\n\r\n");
  EXPECT_EQ(gstrTextPicturePath, "earlier.jpg");
}

TEST_F(RecipeText, AMissingRecipeGivesNoText) { EXPECT_EQ(fctRecipeToText(999), ""); }

TEST_F(RecipeText, MissingReferencesLeaveTheirTextEmpty) {
  // Category 12345 and unit 12345 do not exist: the recipe and its line still go out.
  EXPECT_EQ(fctRecipeToText(13),
            "ORPHAN\r\n\r\n"
            "Category: \r\n\r\n"
            "Yield: 1 servings\r\n\r\n"
            "Ingredients: \r\n\r\n"
            "1 g lost\r\n"
            "2 salt\r\n"
            "\r\n"
            "\r\n\r\n");
}

TEST(CleanNoteText, CutsAtTheEndMarkAndBreaksParagraphs) {
  // Trimming follows the cut, so the blank before the end mark disappears as well.
  EXPECT_EQ(fctCleanNoteText("  Mix\u00B6Bake \u00A4 hidden\u00B6more"), "Mix\r\nBake");
  EXPECT_EQ(fctCleanNoteText("   "), "");
  EXPECT_EQ(fctCleanNoteText("\u00A4all hidden"), "");
}

}  // namespace
