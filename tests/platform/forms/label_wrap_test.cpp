// An auto-sized label that wraps is as tall as the text it draws at its own
// width, whatever its width, its place, its frame and its caption.

#include <QLabel>

#include <string>

#include "forms_fixture.h"
#include "platform/forms/internal/view.h"
#include "support/label_ink.h"

namespace {

using formstest::FormsTest;

class fmSteps : public vb::Form {
 public:
  vb::Label lbStep{this, "lbStep"};

 protected:
  void design() override {
    lbStep.setWordWrap(true);
    lbStep.setAutoSize(true);
  }
};

// Fault: at some widths a step lost its last line: the label measured its
// text at its width rounded to pixels, while its edges, each rounded, gave
// it a pixel less to draw in. A frame and its indent were not counted
// either, nor a move made after the caption.
TEST_F(FormsTest, AWrappingLabelIsAsTallAsTheTextItDrawsAtEveryWidth) {
  fmSteps f;
  f.Load();
  vb::Label& l = f.lbStep;
  QWidget* w = l.view()->widget();
  const char* const texts[] = {
      "Press into an oiled 30 x 40 cm pan, dimple with your fingers, rise 30 minutes more.",
      "Stir over a low heat until it thickens; do not boil",
      "Whisk the yolks && sugar, fold in the whites, bake 20 minutes",
      "&Knead ten minutes, then leave covered in a warm place until doubled, about an hour",
      "",
  };
  const double lefts[] = {0, 400, 407};
  int checked = 0, failed = 0;
  for (int frame = 0; frame <= 1 && failed < 5; ++frame) {
    l.setBorderStyle(frame);
    for (const char* text : texts) {
      for (double left : lefts) {
        for (double width = 1200; width <= 6000 && failed < 5; width += 31) {
          // The recipe window places its steps first; a move may come last.
          const bool moveLast = static_cast<long>(width) % 2 == 1;
          if (!moveLast) l.setLeft(left);
          l.setWidth(width);
          l.setCaption(text);
          if (moveLast) l.Move(left, 100);
          const testing_support::LabelInk ink = testing_support::labelInk(w);
          ++checked;
          // No row cut off, and no spare line below the last (an empty
          // caption keeps one line); a frame indents the text on all sides.
          // Qt lays a framed caption with an access key out a little
          // narrower than it draws it: never cut, at times a line to spare.
          const int line = w->fontMetrics().lineSpacing();
          const int indent = frame ? 2 * w->fontMetrics().horizontalAdvance(QLatin1Char('x')) : 0;
          const bool spareAllowed = frame && vb::captionAccessKey(text) != 0;
          const bool fits = *text ? ink.textRows > 0 && (spareAllowed || ink.contentRows - ink.textRows < line + indent)
                                  : ink.contentRows >= w->fontMetrics().height() && ink.contentRows < 2 * line;
          if (ink.rowsBelow == 0 && fits) continue;
          ++failed;
          ADD_FAILURE() << "\"" << text << "\" at left " << left << ", width " << width << " twips ("
                        << w->width() << " px), frame " << frame << ": " << ink.rowsBelow
                        << " rows cut off, " << ink.textRows << " rows of text in " << ink.contentRows;
        }
      }
    }
  }
  EXPECT_GT(checked, 1000);
  // A label given no width is one word a line, and a move leaves it so.
  l.setWidth(0);
  l.Move(415, 0);
  EXPECT_GT(l.Height(), 0);
}

}  // namespace
