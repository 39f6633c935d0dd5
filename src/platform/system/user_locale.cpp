#include "platform/system/user_locale.h"

#include <QLocale>
#include <QString>

#include <cstdlib>

namespace sys {

namespace {

// The first of the variables that is set and not empty, the way the C library
// picks the numeric locale.
QString numericLocaleName() {
  for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return QString::fromLocal8Bit(value);
  return QStringLiteral("C");
}

}  // namespace

char userDecimalMark() {
  // The name is read on every call rather than through QLocale::system(),
  // which Qt keeps from the first call on.
  const QString mark = QLocale(numericLocaleName()).decimalPoint();
  return mark == QStringLiteral(",") ? ',' : '.';
}

}  // namespace sys
