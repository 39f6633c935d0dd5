#pragma once
// The pages of a document as the print control built them: placed texts,
// rules and pictures, in twips from the paper's top-left corner. Preview,
// printer, PNG and PDF output all paint this one model.

#include <string>
#include <vector>

#include "platform/forms/picture.h"

namespace prn {

struct PrintFont {
  std::string name = "Arial";
  double size = 10;  // points
  bool bold = false;
  bool italic = false;
};

enum class Align { Left, Right, Centre };

// One line of text in the box (x, y, width, height).
struct TextItem {
  double x = 0, y = 0, width = 0, height = 0;
  std::string text;
  PrintFont font;
  Align align = Align::Left;
};

struct LineItem {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double width = 15;  // pen width
};

struct PictureItem {
  double x = 0, y = 0, width = 0, height = 0;
  vb::Picture picture;
};

struct Page {
  std::vector<TextItem> texts;  // body, headers and footers
  std::vector<LineItem> lines;
  std::vector<PictureItem> pictures;

  // The texts in the order they were placed, one per line.
  std::vector<std::string> lines_of_text() const;
  // True when some text item holds `part`.
  bool contains(const std::string& part) const;
};

// A rectangle on the paper, twips.
struct Area {
  double x = 0, y = 0, width = 0, height = 0;
  bool holds(double left, double top, double right, double bottom) const {
    return left >= x && top >= y && right <= x + width && bottom <= y + height;
  }
};

struct Document {
  double pageWidth = 0, pageHeight = 0;  // twips
  // The part of the paper the printer reaches; every page is laid out in it.
  Area printable;
  std::vector<Page> pages;
};

}  // namespace prn
