#include "platform/print/printer_output.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/print/page_painter.h"
#include "platform/print/vs_printer.h"

namespace prn {

namespace detail {

namespace {

QPrinterInfo printerNamed(const std::string& device) {
  if (device.empty()) return QPrinterInfo::defaultPrinter();
  return QPrinterInfo::printerInfo(QString::fromStdString(device));
}

int paperCode(QPageSize::PageSizeId id) {
  switch (id) {
    case QPageSize::Letter: return 1;
    case QPageSize::Tabloid: return 3;
    case QPageSize::Ledger: return 4;
    case QPageSize::Legal: return 5;
    case QPageSize::Executive: return 7;
    case QPageSize::A3: return 8;
    case QPageSize::A4: return 9;
    case QPageSize::A5: return 11;
    case QPageSize::B5: return 13;
    case QPageSize::Folio: return 14;
    default: return 256;
  }
}

}  // namespace

Paper paperOf(const std::string& device) {
  Paper paper;
  const QPrinterInfo info = printerNamed(device);
  if (info.isNull()) return paper;
  const QPageSize size = info.defaultPageSize();
  if (!size.isValid()) return paper;
  const QSizeF points = size.size(QPageSize::Point);
  paper.width = points.width() * 20;
  paper.height = points.height() * 20;
  paper.code = paperCode(size.id());
  return paper;
}

}  // namespace detail

namespace {

bool printToSystemPrinter(const Document& doc, const std::string& device) {
  QPrinterInfo info = device.empty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(QString::fromStdString(device));
  if (info.isNull() && !device.empty()) info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return false;
  QPrinter printer(info, QPrinter::HighResolution);
  const bool landscape = doc.pageWidth > doc.pageHeight;
  const QSizeF portrait(qMin(doc.pageWidth, doc.pageHeight) / 20.0, qMax(doc.pageWidth, doc.pageHeight) / 20.0);
  printer.setFullPage(true);
  printer.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Point),
                                    landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const double scale = printer.resolution() / 1440.0;
  for (std::size_t i = 0; i < doc.pages.size(); ++i) {
    if (i > 0 && !printer.newPage()) return false;
    painter.save();
    painter.scale(scale, scale);
    detail::paintPage(painter, doc.pages[i]);
    painter.restore();
  }
  return painter.end();
}

PrintSink gSink;

}  // namespace

std::vector<std::string> installedPrinterNames() {
  std::vector<std::string> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(name.toStdString());
  return names;
}

void setPrintSink(PrintSink sink) { gSink = std::move(sink); }

bool printDocument(const Document& doc, const std::string& device) {
  return gSink ? gSink(doc, device) : printToSystemPrinter(doc, device);
}

}  // namespace prn
