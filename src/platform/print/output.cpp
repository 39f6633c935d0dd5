/*
 * Writes pages to disk by giving paintPage a different surface: an image for PNG, a PDF writer
 * whose unit is one twip for PDF.
 */
#include "platform/print/output.h"

#include <QPageSize>
#include <QPdfWriter>
#include <filesystem>

#include "platform/print/page_painter.h"

namespace prn {

namespace {
// An error is dropped here; the save or begin() that follows then fails and gives the false
// result.
void makeFolder(const std::string& path) {
  std::error_code ec;
  const auto folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
}
}  // namespace

// An index out of range still writes a file, a blank sheet, since pageImage returns white paper
// for it.
bool renderPagePng(const Document& doc, int index, const std::string& path, double dpi) {
  makeFolder(path);
  return detail::pageImage(doc, index, dpi).save(QString::fromStdString(path), "PNG");
}

bool renderPdf(const Document& doc, const std::string& path) {
  makeFolder(path);
  QPdfWriter writer(QString::fromStdString(path));
  // At 1440 dots per inch the painter needs no scaling. The page size is in points, 20 twips each:
  // 11906 becomes 595.3.
  writer.setResolution(1440);
  writer.setPageSize(QPageSize(QSizeF(doc.pageWidth / 20.0, doc.pageHeight / 20.0), QPageSize::Point));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  for (std::size_t i = 0; i < doc.pages.size(); ++i) {
    if (i > 0) writer.newPage();
    detail::paintPage(painter, doc.pages[i]);
  }
  return painter.end();
}

}  // namespace prn
