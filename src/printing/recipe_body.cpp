// One recipe of the recipe document: field lines, ingredient table,
// numbered procedure and photo, placed by the page style (0, 1 or 2).

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/globals.h"
#include "data/quantities.h"
#include "data/texts.h"
#include "platform/jet/dao.h"
#include "platform/vb/onerror.h"
#include "printing/document_text.h"
#include "printing/fmPreview.h"
#include "printing/recipe_steps.h"
#include "printing/recipe_values.h"

using printing::cell;
using printing::cellText;
using printing::roundEven;

namespace {

struct Box {
  double x, y, width, height;
};

// The photo's size in the box: it fills the box in one direction and keeps
// its proportions, enlarged as well as reduced.
Box fitPhoto(const vb::Picture& photo, Box box) {
  // The larger ratio belongs to the direction that limits the size. A 4000 x 3000 photo in a 2000
  // x 3000 box has rW = 2 and rH = 1, so it becomes 2000 x 1500. Both box sides must be above
  // zero, because they are divisors.
  const double rH = photo.Height() / box.height, rW = photo.Width() / box.width;
  if (rH > rW) return {box.x, box.y, static_cast<double>(roundEven(photo.Width() / rH)), box.height};
  return {box.x, box.y, box.width, static_cast<double>(roundEven(photo.Height() / rW))};
}

// The quantity text of one line: the per-serving quantity times the servings.
std::string quantityText(const vb::Variant& qty, double servings) {
  if (qty.isNull()) return {};
  const double q = vb::CDbl(qty) * servings;
  const std::string text = gintQuantityDisplay == 1 ? fctQtyToFraction(q) : fctFormatNumber(q);
  // A quantity of zero leaves its cell blank, as a Null one does, so the line shows only its unit
  // and name.
  return text == "0" ? std::string() : text;
}

// Rounds down, unlike roundEven: 5670.63 becomes 5670.
long whole(double v) { return static_cast<long>(std::floor(v)); }

// Room the nutrition facts label needs below the text, so it stays on one page.
constexpr double LabelHeight = 3600;
// Below this height style 2's photo goes to the next page.
constexpr double SmallestPhoto = 1440;

}  // namespace

// Reads the ingredients and steps first, because the column widths are measured from them, then
// sets header and title and lays out the page by gintStyleRecipe. The lambdas share the measured
// widths qW, uW and nW and the text width W. A style other than 0, 1 or 2 gets the header and
// title but no body.
void fmPreview::subPrintRecipe(const printing::RecipeValues& r) {
  prn::vsPrinter& p = vsPrinter1;
  struct Ingredient {
    std::string qty, unit, name;
  };
  std::vector<Ingredient> ingredients;
  const std::vector<std::string> steps = printing::procedureSteps(r.note);

  // An outer join on Unit: a line whose unit is missing prints without one.
  vb::resumeNext([&] {
    jet::Recordset lines = gdbRecipes.OpenRecordset(
        "SELECT Details.CodeRecipe, Details.Name, Details.Qty, Unit.Name, Details.Position "
        " FROM (Recipe INNER JOIN Details ON Recipe.Code = Details.CodeRecipe) LEFT JOIN Unit ON DETAILS.Unit = Unit.Code "
        " WHERE Details.CodeRecipe = " + std::to_string(r.code) + " ORDER BY Details.Position",
        jet::dbOpenSnapshot);
    double servings = 0;
    // A servings text that is not a number leaves the multiplier at 0.
    vb::resumeNext([&] { servings = vb::CDbl(r.servings); });
    while (!lines.Eof()) {
      Ingredient line;
      // Each field has its own guard, so one that cannot be read leaves its cell empty and the
      // rest of the line still prints.
      vb::resumeNext([&] { line.qty = quantityText(lines.Fields("Qty").Value(), servings); });
      vb::resumeNext([&] { line.unit = cellText(lines.Fields("Unit.Name").Value()); });
      vb::resumeNext([&] { line.name = cellText(lines.Fields("Details.Name").Value()); });
      ingredients.push_back(line);
      lines.MoveNext();
    }
    lines.Close();
  });

  // The font is set before anything is measured, since widen works on the printer and the widths
  // must suit the text as it prints.
  p.setFontName(gstrPrintFont);
  p.setFontBold(false);
  p.setFontSize(9);
  long qW = 100, uW = 100, nW = 0;
  if (!ingredients.empty()) {
    long widestQty = 0, widestUnit = 0;
    for (const Ingredient& i : ingredients) {
      printing::widen(widestQty, p, i.qty);
      printing::widen(widestUnit, p, i.unit);
    }
    // Half as much again as the widest text, plus 100: a widest quantity of 400 gives a column of
    // 700.
    qW = roundEven(1.5 * widestQty + 100);
    uW = roundEven(1.5 * widestUnit + 100);
  }
  long widestNumber = 0;
  // procedureSteps returns at least one step, so nW has at least the width of "1." to go by.
  for (std::size_t i = 1; i <= steps.size(); ++i) printing::widen(widestNumber, p, std::to_string(i) + ".");
  nW = roundEven(1.5 * widestNumber);

  p.setHeaderFontSize(11);
  p.setPageHeader(cell(r.name));
  p.setFontItalic(false);
  strDocumentTitle = r.name;
  // Comes before W and top are computed, so both use the margins as they stand after this call.
  subMakeRoomForTitle();
  const long W = std::lround(p.PageWidth() - p.MarginLeft() - p.MarginRight());
  const double top = p.MarginTop() + 100;

  // F is the width of the single column. The category and servings lines print even when empty,
  // the two time lines only when they have text.
  auto fieldLines = [&](long F) {
    const std::string format = "<" + std::to_string(F) + ";";
    auto line = [&](const std::string& text) {
      p.setTableText(format + text);
      p.setCurrentY(p.CurrentY() + 150);
    };
    line("Category: " + cell(r.category));
    if (!r.preparation.empty()) line("Preparation Time: " + cell(r.preparation));
    if (!r.cooking.empty()) line("Cooking Time: " + cell(r.cooking));
    p.setTableText(format + fctGetText(1281) + " " + cell(r.servings) + " " + cell(r.portionUnit));
    p.setPenWidth(gintStyleRecipe == 1 ? 100 : 140);
    p.setCurrentY(p.CurrentY() + 160);
  };
  // The table is qW + uW + iW wide, so each style passes its left column's width less qW and uW.
  auto ingredientTable = [&](long iW) {
    const std::string format = ">" + std::to_string(qW) + "|<" + std::to_string(uW) + "|<" + std::to_string(iW) + ";";
    p.setTableText("");
    for (const Ingredient& i : ingredients) p.setTableText(format + cell(i.qty) + "|" + cell(i.unit) + "|" + cell(i.name) + ";");
  };
  auto stepRow = [&](std::size_t i) { return std::to_string(i + 1) + ".|" + cell(steps[i]); };
  // Loads the photo into the holder; false when there is none to draw.
  auto loadPhoto = [&]() {
    vb::Picture photo;
    if (!r.picture.empty()) vb::resumeNext([&] { photo = vb::LoadPicture(gstrProgramPath + "Photos/" + r.picture); });
    // Set even when nothing was loaded, so that the previous recipe's photo does not stay in the
    // holder.
    Picture1.setPicture(photo);
    if (photo.isNone()) Picture1.setToolTipText(fctGetText(1279) + (r.picture.empty() ? "" : " " + r.picture));
    return !photo.isNone();
  };
  // The line coordinates serve as the photo's rectangle. Style 1 reads LineY2 afterwards to find
  // the photo's lower edge.
  auto drawPhoto = [&](const Box& b) {
    p.setLineX1(b.x);
    p.setLineY1(b.y);
    p.setLineX2(b.x + b.width);
    p.setLineY2(b.y + b.height);
    p.setPictureToDraw(Picture1.Picture());
  };
  auto label = [&]() {
    if (!gblnNutritionFacts) return;
    if (p.CurrentY() + LabelHeight > p.BodyBottom()) p.NewPage();
    // Per serving of the printed recipe, not of the one the recipe window shows.
    const double shownServings = gdblServings;
    vb::resumeNext([&] { gdblServings = vb::CDbl(r.servings); });
    // A copy, because subPrintNutritionFacts takes the code by reference and r is const.
    long code = r.code;
    // gdblServings is shared with the rest of the program, so it is put back on both paths before
    // an error travels on to the caller.
    try {
      subPrintNutritionFacts(p, code);
    } catch (...) {
      gdblServings = shownServings;
      throw;
    }
    gdblServings = shownServings;
  };

  switch (gintStyleRecipe) {
    // Text takes the left 63 percent, the photo stands to its right, and the steps run over the
    // full width below. With W = 10000 the text column is 6300, and the photo box starts 6400 from
    // the margin and is 3500 wide.
    case 0: {
      p.setCurrentY(top);
      fieldLines(whole(0.63 * W));
      ingredientTable(roundEven(0.63 * W - qW - uW));
      const Box box{whole(0.63 * W) + p.MarginLeft() + 100, top, static_cast<double>(roundEven(W - whole(0.63 * W) - 200)),
                    p.CurrentY() - top};
      // The box is as tall as the field lines and ingredients together. When the table runs onto
      // another page it can end above top, and a height of zero or less draws no photo.
      if (loadPhoto() && box.height > 0) drawPhoto(fitPhoto(Picture1.Picture(), box));
      p.setCurrentY(p.CurrentY() + 200);
      p.setTableText("<2000;" + fctGetText(1280) + ":");
      const std::string format = ">" + std::to_string(nW) + "|<" + std::to_string(W - nW) + ";";
      for (std::size_t i = 0; i < steps.size(); ++i) p.setTableText(format + stepRow(i));
      label();
      break;
    }
    // The photo and, below it, the fields and ingredients fill the left half, while the steps fill
    // the right half from the top.
    case 1: {
      if (!r.picture.empty() && loadPhoto()) {
        drawPhoto(fitPhoto(Picture1.Picture(), {p.MarginLeft(), top, static_cast<double>(roundEven(W / 2.0 - 100)),
                                                static_cast<double>(roundEven(p.PageHeight() / 2.0))}));
        p.setCurrentY(p.LineY2() + 100);
      } else {
        // Needed when the recipe names no photo: the condition then skips loadPhoto, and the
        // holder would keep the last recipe's picture.
        loadPhoto();
        p.setCurrentY(top);
      }
      p.setFontItalic(false);
      fieldLines(whole(0.5 * W) - 100);
      ingredientTable(roundEven(whole(0.5 * W - 100) - qW - uW));
      // Remembers where the left column ends. The label starts below the longer of the two
      // columns, so it overlaps neither.
      double end = p.CurrentY();
      p.setCurrentY(top);
      const std::string H = std::to_string(whole(0.5 * W));
      // The first column is an empty spacer of half the text width that pushes the heading, and
      // the steps after it, into the right half.
      p.setTableText(H + "|<2000;|" + fctGetText(1280) + ":\r");
      const std::string format = H + "|>" + std::to_string(nW) + "|<" + std::to_string(whole(0.5 * W) - nW - 100) + ";";
      for (std::size_t i = 0; i < steps.size(); ++i) p.setTableText(format + "|" + stepRow(i) + "\r");
      end = std::max(end, p.CurrentY());
      if (gblnNutritionFacts) {
        p.setCurrentY(end);
        label();
      }
      break;
    }
    case 2: {
      p.setCurrentY(top);
      fieldLines(whole(0.5 * W) - 180);
      ingredientTable(roundEven(whole(0.5 * W) - qW - uW - 180));
      const double leftEnd = p.CurrentY();
      p.setCurrentY(top);
      const std::string H = std::to_string(whole(0.5 * W));
      p.setTableText(H + "|<2000;|" + fctGetText(1280) + ":");
      const std::string format = H + "|>" + std::to_string(nW) + "|<" + std::to_string(whole(W / 2.0) - nW) + ";";
      for (std::size_t i = 0; i < steps.size(); ++i) p.setTableText(format + "|" + stepRow(i));
      p.setCurrentY(std::max(leftEnd, p.CurrentY()) + 200);
      if (!loadPhoto()) break;
      // The photo gets the middle two thirds of the text width: W = 9000 gives a band from 1500 to
      // 7500 past the margin.
      double x1 = whole(W / 6.0) + p.MarginLeft();
      const double x2 = whole(5.0 * W / 6.0) + p.MarginLeft();
      double y = p.CurrentY() + 100;
      // Above the footer, however small the bottom margin.
      if (p.BodyBottom() - y < SmallestPhoto) {
        p.NewPage();
        y = p.MarginTop() + 100;
      }
      Box b = fitPhoto(Picture1.Picture(), {x1, y, x2 - x1, p.BodyBottom() - y});
      // A photo limited by its height is narrower than the band and is centred in it: 4000 in a
      // band of 6000 moves right by 1000.
      if (b.width < x2 - x1) b.x += (x2 - x1 - b.width) / 2;
      drawPhoto(b);
      break;
    }
    default:
      break;
  }
}
