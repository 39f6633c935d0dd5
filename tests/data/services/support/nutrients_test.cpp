/*
 * Checks fctComputeNutrients along its whole path, from database rows through the global totals to
 * the label captions. Each test starts with the same foods and the same lines of recipe 11, five
 * servings and a loaded FactsForm, then calls the function and reads the gdbl globals and the
 * captions. The globals outlive a call, so the tests for failure and for an empty recipe first run
 * a successful computation and then expect zeros in place of its results.
 */
#include "data/nutrients.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "recipe_db.h"
#include "nutrient_db.h"
#include "recipe_schema.h"

namespace {

const char* const LabelNames[] = {
    "lbServingSize", "lbProtein",  "lbFiber",  "lbCarbs",   "lbSodium",   "lbCholesterol", "lbSatFat",
    "lbTotFat",      "lbCalories", "lbCaloriesFat", "lbProteinP", "lbFiberP", "lbCarbsP",  "lbSodiumP",
    "lbCholesterolP", "lbSatFatP", "lbTotFatP", "lbVitaminA", "lbVitaminC", "lbCalcium", "lbIron",
    "lbThiamine",    "lbRiboflavin", "lbNiacin"};

// A window with the nutrition-facts label arrays; it shows its facts in
// element 1 (its Tag), element 0 belongs to another panel.
class FactsForm : public vb::Form {
 public:
  // design walks arrays_, so the arrays have to exist before the form is loaded.
  FactsForm() {
    for (const char* name : LabelNames) arrays_.push_back(std::make_unique<vb::ControlArray<vb::Label>>(this, name));
  }
  std::string caption(const char* name, int index = 1) { return control<vb::Label>(name, index).Caption(); }

 protected:
  void design() override {
    setTag("1");
    // Both captions are there to be noticed: "stale" still showing in element 1 means a label was
    // not written, and a changed "other" means the wrong element was.
    for (auto& array : arrays_) {
      array->add(0).setCaption("other");
      array->add(1).setCaption("stale");
    }
  }

 private:
  std::vector<std::unique_ptr<vb::ControlArray<vb::Label>>> arrays_;
};

class Nutrients : public RecipeDatabaseTest {
 protected:
  // The base SetUp comes first because it opens gdbRecipes, which receives the nutrient tables and
  // rows.
  void SetUp() override {
    RecipeDatabaseTest::SetUp();
    schema::createNutrientTables(gdbRecipes);
    // Food, nutrient number, amount per 100 g.
    nutrient(1, 203, 10);
    nutrient(2, 203, 5);
    nutrient(3, 307, 1200);
    nutrient(4, 204, 20);
    nutrient(5, 208, 250.7);
    nutrient(5, 999, 7);  // a nutrient the facts do not show
    // Weight x amount x measures: 1000 and 500 of protein, 600000 of sodium...
    line(1, 1, 100, 1);
    line(2, 1, 100, 1);
    line(3, 1, 100, 5);
    line(4, 1, 100, 1);
    line(5, 1, 100, 5);
    line(1, 1, vb::Variant::null(), 1);  // no weight: adds nothing
    line(1, vb::Variant::null(), 100, 1);  // no measure: not linked
    gdblServings = 5;
    form.Load();
  }
  void nutrient(long food, long number, double value) {
    insert("N_Details", {{"CodeN", food}, {"NoNut", number}, {"NutVal", value}});
  }
  void line(long food, const vb::Variant& measure, const vb::Variant& weight, double measures) {
    insert("Details", {{"CodeRecipe", 11}, {"Name", "food"}, {"CodeN", food}, {"MsreNo", measure},
                       {"Weight", weight}, {"QtyW", measures}});
  }

  FactsForm form;
};

TEST_F(Nutrients, TotalsPerServingAndTheirLabels) {
  ASSERT_TRUE(fctComputeNutrients(11, form, true));
  // Foods 1 and 2 both supply nutrient 203: (100 x 10 + 100 x 5) / 100 g / 5 servings = 3.
  EXPECT_DOUBLE_EQ(gdblProtein, 3);
  EXPECT_DOUBLE_EQ(gdblProteinP, 6);
  // 100 x 1200 x 5 measures / 100 g / 5 servings = 1200; at 50 percent the full daily amount is
  // 2400.
  EXPECT_DOUBLE_EQ(gdblSodium, 1200);
  EXPECT_DOUBLE_EQ(gdblSodiumP, 50);
  EXPECT_DOUBLE_EQ(gdblTotFat, 4);
  EXPECT_DOUBLE_EQ(gdblCaloriesFat, 36);  // 9 kcal per gram of fat
  // The total keeps its fraction; only the caption is rounded, to 251.
  EXPECT_DOUBLE_EQ(gdblCalories, 250.7);
  EXPECT_DOUBLE_EQ(gdblFiber, 0);
  const struct {
    const char* label;
    const char* shown;
  } cases[] = {{"lbServingSize", "1 serving"}, {"lbProtein", "3g"},      {"lbProteinP", "6%"},
               {"lbSodium", "1200mg"},         {"lbSodiumP", "50%"},     {"lbTotFat", "4g"},
               {"lbTotFatP", "6%"},            {"lbCalories", "251"},    {"lbCaloriesFat", "36"},
               {"lbFiber", "0g"},              {"lbCholesterol", "0mg"}, {"lbVitaminA", "0%"}};
  for (const auto& c : cases) EXPECT_EQ(form.caption(c.label), c.shown) << c.label;
  EXPECT_EQ(form.caption("lbProtein", 0), "other");
  EXPECT_EQ(fakes.screen.pointer, 0);
}

TEST_F(Nutrients, AFailureLeavesNoEarlierFacts) {
  ASSERT_TRUE(fctComputeNutrients(11, form, true));
  // Zero servings makes the call fail, and the labels must then show zeros rather than the 3g of
  // the first call.
  gdblServings = 0;
  EXPECT_FALSE(fctComputeNutrients(11, form, true));
  EXPECT_EQ(gdblProtein, 0);
  EXPECT_EQ(gdblSodiumP, 0);
  EXPECT_EQ(form.caption("lbProtein"), "0g");
  EXPECT_EQ(form.caption("lbSodiumP"), "0%");

  gdblServings = 5;
  // This run fills the totals again, so the zero calories after the table is dropped come from the
  // failed call.
  ASSERT_TRUE(fctComputeNutrients(11, form, false));
  gdbRecipes.Execute("DROP TABLE N_Details");
  EXPECT_FALSE(fctComputeNutrients(11, form, false));
  EXPECT_EQ(gdblCalories, 0);
  EXPECT_EQ(fakes.screen.pointer, 0);
}

TEST_F(Nutrients, ARecipeWithoutLinkedFoodsHasZeroFacts) {
  // Recipe 11 leaves non-zero totals behind; recipe 12 has no lines, which counts as success with
  // zero facts.
  ASSERT_TRUE(fctComputeNutrients(11, form, false));
  EXPECT_TRUE(fctComputeNutrients(12, form, true));
  EXPECT_EQ(gdblProtein, 0);
  EXPECT_EQ(gdblCaloriesFat, 0);
  EXPECT_EQ(form.caption("lbProtein"), "0g");
}

}  // namespace
