/*
 * Answers questions about paper and prints documents through Qt's printer classes, behind a
 * Printers pointer that can be exchanged. Callers reach the current one through printers(), which
 * is the system's own until installPrinters() puts another in its place. Each request looks the
 * device up afresh, so printers added or removed in between are noticed. Sizes go out in twips, 20
 * to the point.
 */
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/print/page_painter.h"
#include "platform/print/printers.h"

namespace prn {

namespace {

// A PDF has no edge a printer cannot reach; pages keep the quarter inch
// most printers need, so that they print alike on paper and as a file.
constexpr double PdfEdge = 360;

// The named printer, the default one when it is not installed; null when the
// system has no printer.
QPrinterInfo printerNamed(const std::string& device) {
  QPrinterInfo info = device.empty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(QString::fromStdString(device));
  if (info.isNull() && !device.empty()) info = QPrinterInfo::defaultPrinter();
  // A system can have printers and no default among them; the first one listed then serves.
  if (info.isNull() && !QPrinterInfo::availablePrinterNames().isEmpty()) info = QPrinterInfo::availablePrinters().constFirst();
  return info;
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
    // Sizes outside the list all share this code, so it does not tell them apart.
    default: return 256;
  }
}

class SystemPrinters : public Printers {
 public:
  // True for an unknown name too as long as some printer can stand in, just as paper() and print()
  // would use it.
  bool present(const std::string& device) override { return !printerNamed(device).isNull(); }

  Paper paper(const std::string& device) override {
    // Portrait A4 with PdfEdge on each side, the answer when there is no printer or it reports no
    // page size.
    Paper paper{11906, 16838, PdfEdge, PdfEdge, PdfEdge, PdfEdge, 9};
    const QPrinterInfo info = printerNamed(device);
    if (info.isNull()) return paper;
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Portrait);
    QPageLayout layout = printer.pageLayout();
    // The margins come back in the layout's current unit, so points are set before they are read;
    // an edge of 18 points becomes 360 twips.
    layout.setUnits(QPageLayout::Point);
    const QSizeF points = layout.pageSize().size(QPageSize::Point);
    if (points.isEmpty()) return paper;
    const QMarginsF edge = layout.minimumMargins();
    paper.width = points.width() * 20;
    paper.height = points.height() * 20;
    paper.left = edge.left() * 20;
    paper.top = edge.top() * 20;
    paper.right = edge.right() * 20;
    paper.bottom = edge.bottom() * 20;
    paper.code = paperCode(layout.pageSize().id());
    return paper;
  }

  bool print(const Document& doc, const std::string& device) override {
    const QPrinterInfo info = printerNamed(device);
    if (info.isNull()) return false;
    QPrinter printer(info, QPrinter::HighResolution);
    const bool landscape = doc.pageWidth > doc.pageHeight;
    // The size is given upright and the orientation turns it: a page of 16838 by 11906 twips goes
    // in as 595.3 by 841.9 points with Landscape.
    const QSizeF portrait(qMin(doc.pageWidth, doc.pageHeight) / 20.0, qMax(doc.pageWidth, doc.pageHeight) / 20.0);
    // The pages are laid out inside the printable area already.
    printer.setFullPage(true);
    // No margins are set, so the painter's origin is the paper's corner, as in the page model.
    printer.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Point),
                                      landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // Device dots per twip: at 600 dpi one twip is about 0.42 dots.
    const double scale = printer.resolution() / 1440.0;
    for (std::size_t i = 0; i < doc.pages.size(); ++i) {
      // Moves on only between pages, as begin() has already opened the first. A failure ends the
      // job, and the painter, declared after the printer, is destroyed before it.
      if (i > 0 && !printer.newPage()) return false;
      // Saved and restored for each page; otherwise the second would be scaled twice.
      painter.save();
      painter.scale(scale, scale);
      detail::paintPage(painter, doc.pages[i]);
      painter.restore();
    }
    return painter.end();
  }
};

SystemPrinters& systemPrinters() {
  static SystemPrinters system;
  return system;
}

// Hands out the pointer itself by reference, which lets installPrinters() replace it. It starts at
// the system printers on first use.
Printers*& installed() {
  static Printers* current = &systemPrinters();
  return current;
}

}  // namespace

Printers& printers() { return *installed(); }

// Null brings the system printers back. Nothing is deleted here: the caller keeps ownership of
// `p`, must keep it alive while installed, and can pass the returned pointer back later to restore
// the earlier state.
Printers* installPrinters(Printers* p) {
  Printers* previous = installed();
  installed() = p ? p : &systemPrinters();
  return previous;
}

// Asks Qt directly, so the list is the system's even while another Printers is installed.
std::vector<std::string> installedPrinterNames() {
  std::vector<std::string> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(name.toStdString());
  return names;
}

}  // namespace prn
