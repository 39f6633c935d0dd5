// The nutrition-facts panel: fixed English captions in the usual label
// layout, value labels that the nutrient totals fill, rules between rows.

#include "browser/fmRecipe2.h"

namespace {

constexpr double PanelWidth = 2895;
constexpr double PanelHeight = 7335;
constexpr double CaptionLeft = 100;
constexpr double PercentLeft = 2250;
constexpr double AmountGap = 80;
constexpr double RowHeight = 255;

// Bold changes only the font and Indented only the left edge, so a row cannot be both.
enum class Row { Bold, Plain, Indented };

}  // namespace

// Adds element 0 of its control arrays, so it is meant to run once per window. The layout code
// takes the existence of vsvpNutrient(0) as the sign that the controls are made, and then uses
// fraPicNutrient(0) as well.
void fmRecipe2::designNutrientPanel() {
  vb::ViewPort& view = vsvpNutrient.add(0);
  view.setContainer(fraRecipe2);
  // A starting place only: subPlaceNoteUnderTabs moves the view to the note's place and sets its
  // height. The view is lower than the panel, 4500 against 7335, so the rest is reached by
  // scrolling.
  view.Move(4000, 1750, PanelWidth + 250, 4500);
  view.setVirtualWidth(PanelWidth);
  view.setVirtualHeight(PanelHeight);
  view.setVisible(false);
  vb::Frame& panel = fraPicNutrient.add(0);
  panel.setContainer(view);
  panel.Move(0, 0, PanelWidth, PanelHeight);
  panel.setBackColor(vb::vbWhite);

  // The next free index in each control array; the lambdas below count them up, so captions and
  // rules are numbered in the order they are made.
  int captions = 0, lines = 0;
  auto caption = [&](const std::string& text, double top, Row kind, double size = 8.25) {
    vb::Label& l = lbNutrientCaption.add(captions++);
    l.setContainer(panel);
    vb::Font f;
    f.Size = size;
    f.Bold = kind == Row::Bold;
    l.setFont(f);
    l.setBackStyle(0);
    l.setForeColor(vb::vbBlack);
    const double left = kind == Row::Indented ? CaptionLeft + 200 : CaptionLeft;
    // The width is provisional, 2695 for a plain row and 2495 for an indented one; with AutoSize
    // on, the label then fits its text, and the amount beside it is placed from that fitted width.
    l.Move(left, top, PanelWidth - left - 100, size > 10 ? 420 : RowHeight);
    l.setAutoSize(true);
    l.setCaption(text);
    return &l;
  };
  auto rule = [&](double top, int width) {
    vb::Line& l = linNutrient.add(lines++);
    l.setContainer(panel);
    // Runs from 60 to 2835, which leaves the same margin of 60 on both sides of the panel.
    l.setPoints(CaptionLeft - 40, top, PanelWidth - 60, top);
    l.setBorderColor(vb::vbBlack);
    l.setBorderWidth(width);
  };
  auto value = [&](vb::ControlArray<vb::Label>& arr, double left, double top, const std::string& zero,
                   int alignment) {
    vb::Label& l = arr.add(0);
    l.setContainer(panel);
    l.setBackStyle(0);
    l.setForeColor(vb::vbBlack);
    l.setAlignment(alignment);
    // Right-aligned values (alignment 1) keep a fixed width, 545 from PercentLeft, so they all end
    // at 2795; left-aligned ones size themselves to the text.
    l.Move(left, top, alignment == 1 ? PanelWidth - 100 - left : PercentLeft - left - 20, RowHeight);
    l.setAutoSize(alignment == 0);
    l.setCaption(zero);
  };

  // An amount stands right after its caption, as on the printed label.
  auto after = [](const vb::Label* c) { return c->Left() + c->Width() + AmountGap; };
  caption("Nutrition Facts", 60, Row::Bold, 15);
  rule(580, 2);
  double y = 640;
  value(lbServingSize, after(caption("Serving Size", y, Row::Plain)), y, "1", 0);
  rule(y += 320, 6);
  caption("Amount Per Serving", y += 60, Row::Bold, 7);
  rule(y += 280, 1);
  y += 40;
  value(lbCalories, after(caption("Calories", y, Row::Bold)), y, "0", 0);
  rule(y += 290, 1);
  y += 40;
  value(lbCaloriesFat, after(caption("Calories from Fat", y, Row::Indented)), y, "0", 0);
  rule(y += 290, 3);
  vb::Label* heading = caption("% Daily Value*", y += 40, Row::Bold);
  // AutoSize would keep the label as narrow as its text and leave nothing to align in. At full
  // width the heading ends at 2795, in line with the percentages below it.
  heading->setAutoSize(false);
  heading->setAlignment(1);
  heading->setWidth(PanelWidth - 100 - CaptionLeft);
  rule(y += 290, 1);

  struct Nutrient {
    const char* name;
    Row kind;
    vb::ControlArray<vb::Label>* amount;
    vb::ControlArray<vb::Label>* percent;
    const char* unit;
  };
  const Nutrient rows[] = {
      {"Total Fat", Row::Bold, &lbTotFat, &lbTotFatP, "0g"},
      {"Saturated Fat", Row::Indented, &lbSatFat, &lbSatFatP, "0g"},
      {"Cholesterol", Row::Bold, &lbCholesterol, &lbCholesterolP, "0mg"},
      {"Sodium", Row::Bold, &lbSodium, &lbSodiumP, "0mg"},
      {"Total Carbohydrate", Row::Bold, &lbCarbs, &lbCarbsP, "0g"},
      {"Dietary Fiber", Row::Indented, &lbFiber, &lbFiberP, "0g"},
      {"Protein", Row::Bold, &lbProtein, &lbProteinP, "0g"},
  };
  for (const auto& r : rows) {
    // Advanced in its own statement because the next call reads y twice, and C++ does not fix the
    // order in which arguments are evaluated.
    y += 40;
    value(*r.amount, after(caption(r.name, y, r.kind)), y, r.unit, 0);
    value(*r.percent, PercentLeft, y, "0%", 1);
    // Each row takes 40 + 290 = 330: the first starts from 2290, has its text at 2330 and its rule
    // at 2620, and the seventh rule lies at 4600.
    rule(y += 290, 1);
  }
  rule(y += 30, 6);
  const std::pair<const char*, vb::ControlArray<vb::Label>*> vitamins[] = {
      {"Vitamin A", &lbVitaminA},
      {"Vitamin C", &lbVitaminC},
      {"Vitamin B-1 (Thiamine)", &lbThiamine},
      {"Vitamin B-2 (Riboflavin)", &lbRiboflavin},
      {"Vitamin B-3 (Niacin)", &lbNiacin},
      {"Calcium", &lbCalcium},
      {"Iron", &lbIron},
  };
  for (const auto& [name, label] : vitamins) {
    caption(name, y += 40, Row::Plain);
    value(*label, PercentLeft, y, "0%", 1);
    // The last of these rules lies at 6940, inside the panel's 7335; further rows of 330 need a
    // higher PanelHeight.
    rule(y += 290, 1);
  }
  // Below the panel's lower edge: not seen and not filled.
  value(lbSugars, after(caption("Sugars", 7470, Row::Indented)), 7470, "0g", 0);
  value(lbSugarsP, PercentLeft, 7470, "0%", 1);
}
