#include "platform/print/qt_fonts.h"

#include <QString>

namespace prn::detail {

QFont qtFont(const PrintFont& f) {
  QFont font(QString::fromStdString(f.name));
  font.setPixelSize(qMax(1, qRound(f.size * 20)));
  font.setBold(f.bold);
  font.setItalic(f.italic);
  // Outline metrics: the same widths on screen, in PNG and on paper.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

double lineHeight(const PrintFont& f) { return QFontMetricsF(qtFont(f)).lineSpacing(); }

}  // namespace prn::detail
