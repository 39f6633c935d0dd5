// The recipe list: every recipe by name, Simple (name, yield, unit) or
// Complete (seven columns, landscape), widths fitted in two passes.

#include <algorithm>
#include <array>
#include <cmath>

#include "data/globals.h"
#include "data/texts.h"
#include "platform/jet/dao.h"
#include "platform/vb/onerror.h"
#include "printing/document_text.h"
#include "printing/fmPreview.h"

using printing::cellText;
using printing::roundEven;
using printing::widen;

namespace {

// Columns is the number of entries and sizes the arrays. Fields, Headings and the factors of the
// Complete style are indexed by this order, so a new column needs a place in each.
enum Column { ColName, ColCategory, ColYield, ColUnit, ColPicture, ColSource, ColLanguage, Columns };
const char* const Fields[Columns] = {"RecipeName", "CategoryName", "PortionValue", "PortionUnit", "Picture", "Source", "Language"};
// The floor of a column that gives way to the page's width.
constexpr long NarrowestColumn = 500;
const char* const Headings[Columns] = {"Recipe Name", "Category", "Yield", "Unit", "Picture", "Source", "Language"};

}  // namespace

// Goes through the recordset twice: once to measure the widest text of each shown column, once to
// print the rows with the widths fitted to the page. Returns false when the query fails or finds
// no recipe.
vb::Variant fmPreview::fctPrintRecipeList() {
  const int style = gintStyleRecipeList;
  subStartDocument(21, 22, style == 0 ? 0 : style == 1 ? 1 : -1);

  jet::Recordset rs;
  const bool found = vb::resumeNext([&] {
    rs = gdbRecipes.OpenRecordset(
        "SELECT Recipe.Code, Recipe.Name As RecipeName, Category.Name As CategoryName, Recipe.PortionValue, "
        "PortionUnit.PortionUnit, Recipe.Picture, Source.Source, Language.Language "
        "FROM (((Recipe LEFT JOIN Source ON Recipe.SourceNum = Source.SourceNum) "
        "LEFT JOIN Language ON Recipe.Language = Language.Code) "
        "LEFT JOIN PortionUnit ON Recipe.PortionUnit = PortionUnit.Code) "
        "LEFT JOIN Category ON Recipe.Category = Category.Code "
        "ORDER BY Recipe.Name;",
        jet::dbOpenSnapshot);
    rs.MoveFirst();
  });
  // MoveFirst raises an error on an empty recordset, so a list without recipes ends here just as a
  // failed query does.
  if (!found) {
    vb::resumeNext([&] { rs.Close(); });
    return vb::Variant(false);
  }

  strDocumentTitle = "Recipe List";
  subSetListFonts();
  subMakeRoomForTitle();

  const std::vector<Column> shown = style == 0   ? std::vector<Column>{ColName, ColYield, ColUnit}
                                    : style == 1 ? std::vector<Column>{ColName, ColCategory, ColYield, ColUnit, ColPicture, ColSource, ColLanguage}
                                                 : std::vector<Column>{};
  // Columns the style does not show stay at 0, which lets the rule's length be the plain sum of
  // the array.
  std::array<long, Columns> w{};
  while (!rs.Eof()) {
    for (Column c : shown) vb::resumeNext([&] { widen(w[c], vsPrinter1, cellText(rs.Fields(Fields[c]).Value())); });
    rs.MoveNext();
  }
  // The headings are measured too, so a column of short values is still wide enough for its title.
  for (Column c : shown) widen(w[c], vsPrinter1, Headings[c]);

  const long W = vsPrinter1.PageWidth() - std::lround(vsPrinter1.MarginLeft()) - std::lround(vsPrinter1.MarginRight());
  if (style == 0) {
    w[ColName] = roundEven(w[ColName] * 1.2);
    w[ColYield] = roundEven(w[ColYield] * 1.4);
    w[ColUnit] = roundEven(w[ColUnit] * 1.2);
    // The name gives way, but keeps room for a few letters.
    if (W < w[ColName] + w[ColYield] + w[ColUnit]) w[ColName] = std::max(NarrowestColumn, W - (w[ColYield] + w[ColUnit]));
  } else if (style == 1) {
    const double factors[Columns] = {1.2, 1.4, 1.2, 1.2, 1.4, 1.2, 1.2};
    for (int c = 0; c < Columns; ++c) w[c] = roundEven(w[c] * factors[c]);
    const long others = w[ColYield] + w[ColUnit] + w[ColPicture] + w[ColSource] + w[ColLanguage];
    if (W < w[ColName] + w[ColCategory] + others) {
      // Category gives way first, then the name. With W = 12000, others = 6000 and a name of 5000,
      // category gets 1000. With a name of 6000 nothing is left, so category takes the floor of
      // 500 and the name shrinks to 5500.
      w[ColCategory] = W - (w[ColName] + others);
      if (w[ColCategory] < NarrowestColumn) {
        w[ColCategory] = NarrowestColumn;
        w[ColName] = W - (w[ColCategory] + others);
        if (w[ColName] < NarrowestColumn) w[ColName] = NarrowestColumn;
      }
    }
    // Still wider than the page: picture, source and language give way too,
    // each in proportion to what it has above the same floor.
    const long over = w[ColName] + w[ColCategory] + others - W;
    // The total that the three columns can give up before each of them reaches the floor.
    long room = 0;
    for (Column c : {ColPicture, ColSource, ColLanguage}) room += std::max(0L, w[c] - NarrowestColumn);
    if (over > 0 && room > 0)
      for (Column c : {ColPicture, ColSource, ColLanguage}) {
        const long above = std::max(0L, w[c] - NarrowestColumn);
        // The division rounds up so that the cuts together cover the excess. An excess of 100 over
        // columns 200 and 100 above the floor cuts 67 and 34. The minimum keeps a column from
        // going below the floor when the excess is larger than the room.
        w[c] -= std::min(above, (over * above + room - 1) / room);
      }
  }

  // Heading.
  vsPrinter1.setCurrentY(std::lround(vsPrinter1.MarginTop()) + 100);
  // Builds the column format once for heading and rows, with the yield aligned right and the
  // others left, for example "<3000|>800|<900;".
  std::string format, heading;
  for (Column c : shown) {
    if (!format.empty()) format += "|";
    format += (c == ColYield ? ">" : "<") + std::to_string(w[c]);
  }
  format += ";";
  if (style == 0) heading = "Recipe Name|Yield|Unit";
  if (style == 1) heading = "Recipe Name|Category|Yield|" + fctGetText(1522) + "|Picture|Source|Language;";
  vsPrinter1.setPenWidth(120);
  vsPrinter1.setFontBold(true);
  vsPrinter1.setTableText(format + ";" + heading);
  vsPrinter1.setFontBold(false);
  long total = 0;
  for (long v : w) total += v;
  const double x1 = vsPrinter1.MarginLeft(), y1 = vsPrinter1.CurrentY() - 30;
  vsPrinter1.DrawLine(x1, y1, x1 + std::labs(total), y1);
  vsPrinter1.setPenWidth(60);

  // The rows.
  vb::resumeNext([&] { rs.MoveFirst(); });
  while (!rs.Eof()) {
    // The guard covers the whole row here, so a field that cannot be read leaves out that recipe's
    // row, whereas in the measuring pass it skips one cell.
    vb::resumeNext([&] {
      std::string row;
      for (Column c : shown) {
        // The second test sets the bar even while the row is still empty. Without it, a recipe
        // with an empty name would have its yield moved into the name column.
        if (!row.empty() || c != shown.front()) row += "|";
        row += printing::cell(cellText(rs.Fields(Fields[c]).Value()));
      }
      vsPrinter1.setTableText(format + ";" + row + (style == 0 ? "|;" : ";"));
    });
    rs.MoveNext();
  }

  subEndDocument();
  vb::resumeNext([&] { rs.Close(); });
  return vb::Variant(true);
}
