/*
 * Turns a document title into a proposed PDF path; nothing is created.
 */
#include "platform/print/pdf_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace prn {

std::string suggestedPdfPath(const std::string& title) {
  QString name = QString::fromStdString(title);
  // Separators become dashes to keep the parts readable, the other characters just go, and
  // simplified() closes the gaps: "Bill 3/4 : May?" gives "Bill 3-4 May".
  name.replace(QRegularExpression(QStringLiteral("[/\\\\]")), QStringLiteral("-"));
  name.remove(QRegularExpression(QStringLiteral("[:*?\"<>|\\x00-\\x1f]")));
  name = name.simplified();
  if (name.isEmpty()) name = QStringLiteral("Document");
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  return QDir(folder).filePath(name + QStringLiteral(".pdf")).toStdString();
}

}  // namespace prn
