/*
 * Lays a document out as pages of positioned texts, lines and pictures, then hands it to the
 * preview, a printer or a PDF file. Starting a document rebuilds the page model from the printer's
 * paper and opens the first page. Tables, lines and pictures go to the last page, and currentY_
 * tells where the next table row starts. Closing a page raises the setup events and places its
 * header and footer, so handlers can still change those texts. The preview is left alone while a
 * document is open and is redrawn once it ends.
 */
#include "platform/print/vs_printer.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/forms/services.h"
#include "platform/print/output.h"
#include "platform/print/pdf_file.h"
#include "platform/print/preview_view.h"
#include "platform/print/qt_fonts.h"
#include "platform/print/table_text.h"

namespace prn {

namespace {

constexpr double CellPadX = 40;  // twips left and right of a cell's text
constexpr double CellPadY = 20;  // above and below
constexpr double HeaderGap = 60;  // between header/footer and the body
// Room a footer line of up to 12 points takes at the foot of a page.
constexpr double FooterRoom = 400;

// Greedy word wrap at `width`; a word wider than the line is cut.
QStringList wrap(const QString& text, const QFontMetricsF& fm, double width) {
  QStringList lines;
  QString line;
  for (const QString& word : text.split(QLatin1Char(' '))) {
    const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    // The first word of a line is taken even when it is too wide; the loop below cuts it.
    if (fm.horizontalAdvance(candidate) <= width || line.isEmpty()) {
      line = candidate;
    } else {
      lines << line;
      line = word;
    }
    // Each pass cuts off the longest beginning that fits, but at least one character, so the loop
    // ends even at a tiny width. The remainder stays in `line` and can take further words.
    while (fm.horizontalAdvance(line) > width && line.size() > 1) {
      int cut = line.size() - 1;
      while (cut > 1 && fm.horizontalAdvance(line.left(cut)) > width) --cut;
      lines << line.left(cut);
      line = line.mid(cut);
    }
  }
  lines << line;
  return lines;
}

// The height of a header's or footer's lines.
double bandHeight(const std::vector<TextItem>& items) {
  // Parts set side by side all start at y 0, so the lowest bottom edge is the height; no items
  // give 0.
  double bottom = 0;
  for (const TextItem& t : items) bottom = std::max(bottom, t.y + t.height);
  return bottom;
}

}  // namespace

vsPrinter::vsPrinter(vb::Form* form, std::string name) : vb::ControlHost(form, std::move(name)) {
  view_ = new PreviewView;
  view_->onZoomStep = [this](int step) {
    setZoom(zoom_ + step);
    ViewZoomed.raise(0L, 0L, 0L, 0L);
    ZoomNotify.raise(0L);
  };
  adoptWidget(view_);
  // Gives PageWidth and PageHeight real values before any document starts.
  layOut(printers().paper(""));
}

vsPrinter::~vsPrinter() = default;

long vsPrinter::PageWidth() const { return std::lround(doc_.printable.width); }
long vsPrinter::PageHeight() const { return std::lround(doc_.printable.height); }

void vsPrinter::layOut(const Paper& paper) {
  paperSize_ = paper.code;
  // Drops the pages of the previous document.
  doc_ = Document();
  Area& area = doc_.printable;
  if (orientation_ == 1) {
    // Which way the printer turns the sheet is its own: each edge keeps the
    // larger of the two it may come from.
    doc_.pageWidth = paper.height;
    doc_.pageHeight = paper.width;
    const double side = std::max(paper.top, paper.bottom), end = std::max(paper.left, paper.right);
    // A4 with 360 twips out of reach at each edge gives an area of 16118 by 11186, starting at
    // 360, 360.
    area = {side, end, paper.height - 2 * side, paper.width - 2 * end};
  } else {
    doc_.pageWidth = paper.width;
    doc_.pageHeight = paper.height;
    area = {paper.left, paper.top, paper.width - paper.left - paper.right, paper.height - paper.top - paper.bottom};
  }
}

void vsPrinter::setDocumentAction(int action) {
  if (action == vpdStartDoc) {
    // Printer and orientation are read here; later changes wait for the next document.
    layOut(printers().paper(printerDevice_));
    open_ = true;
    shownPage_ = 1;
    beginPage();
    currentY_ = marginTop_;
  } else if (action == vpdEndDoc && open_) {
    // Closing the page adds its header and footer, so it has to come before sending.
    if (pageOpen_) closePage();
    // Cleared before refreshView, which does nothing while a document is open.
    open_ = false;
    if (!previewMode_) output_ = send();
    refreshView();
  }
}

vsPrinter::Output vsPrinter::send() {
  // A printer that refuses the document is reported as such; the PDF file is only for when no
  // printer is present.
  if (printers().present(printerDevice_))
    return printers().print(doc_, printerDevice_) ? Output::Printed : Output::PrinterFailed;
  lastFile_ = vb::services().files->saveFileName(fileDialogCaption_, suggestedPdfPath(fileTitle_), "PDF files (*.pdf)", "pdf");
  if (lastFile_.empty()) return Output::Cancelled;
  // Only a name without any extension gets one: "menu" becomes "menu.pdf", "menu.txt" stays.
  if (std::filesystem::path(lastFile_).extension().empty()) lastFile_ += ".pdf";
  return renderPdf(doc_, lastFile_) ? Output::Saved : Output::FileFailed;
}

void vsPrinter::beginPage() {
  doc_.pages.emplace_back();
  pageOpen_ = true;
}

void vsPrinter::closePage() {
  pageOpen_ = false;
  placeHeaderFooter(doc_.pages.back());
}

// Each part spans the full width between the margins and is placed by its alignment alone. The y
// values count from the band's top until placeHeaderFooter moves them; parts after the third are
// ignored.
std::vector<TextItem> vsPrinter::band(const std::string& text, const PrintFont& font) const {
  const Area& area = doc_.printable;
  const double left = area.x + marginLeft_, width = std::max(1.0, area.width - marginLeft_ - marginRight_);
  const std::vector<std::string> parts = splitCells(text);
  const prn::Align aligns[] = {prn::Align::Left, prn::Align::Centre, prn::Align::Right};
  const QFontMetricsF fm(detail::qtFont(font));
  const double h = detail::lineHeight(font);
  std::vector<TextItem> items;
  for (std::size_t i = 0; i < parts.size() && i < 3; ++i) {
    // An empty part still holds its position: "||3" puts the 3 at the right.
    if (parts[i].empty()) continue;
    double y = 0;
    for (const QString& line : wrap(QString::fromStdString(parts[i]), fm, width)) {
      items.push_back({left, y, width, h, line.toStdString(), font, parts.size() == 1 ? prn::Align::Centre : aligns[i]});
      y += h;
    }
  }
  return items;
}

double vsPrinter::HeaderRoom() const { return bandHeight(band(pageHeader_, headerFont_)) + HeaderGap; }

void vsPrinter::placeHeaderFooter(Page& page) {
  const Area& area = doc_.printable;
  auto place = [&](std::vector<TextItem> items, double y) {
    for (TextItem& t : items) {
      t.y += area.y + y;
      page.texts.push_back(std::move(t));
    }
  };
  // Raised before the header is built, so that a handler can set the text for this very page. The
  // footer is likewise built only after its two events.
  HeaderSetup.raise();
  // Above the body, its last line HeaderGap above the top margin.
  std::vector<TextItem> header = band(pageHeader_, headerFont_);
  const double headerHeight = bandHeight(header);
  // With a top margin of 1440 and a header 300 high, the header starts at 1080 and ends at 1380. A
  // margin too small for it puts it at the top of the area.
  place(std::move(header), std::max(0.0, marginTop_ - headerHeight - HeaderGap));
  FooterSetup.raise();
  PageSetup.raise();
  // Below the body, and on the page however small the bottom margin.
  std::vector<TextItem> footer = band(pageFooter_, headerFont_);
  const double footerHeight = bandHeight(footer);
  // In an area 16118 high with a footer of 300, a bottom margin of 1440 puts it at 14738; a margin
  // of 100 would give 16078, so 15818 is used.
  place(std::move(footer), std::min(area.height - marginBottom_ + HeaderGap, area.height - footerHeight));
}

// At a height of 16118, a margin of 1440 ends the body at 14678, and one of 200 at 15718.
double vsPrinter::BodyBottom() const { return doc_.printable.height - std::max(marginBottom_, FooterRoom); }

void vsPrinter::setTableText(const std::string& text) {
  if (!open_ || text.empty()) return;
  const Table table = parseTableText(text);
  const QFont qfont = detail::qtFont(font_);
  const QFontMetricsF fm(qfont);
  const double lh = fm.lineSpacing();
  for (const auto& row : table.rows) {
    std::vector<QStringList> cells;
    // Starts at 1, so a row of empty cells is still one line high.
    std::size_t most = 1;
    // Cells beyond the last column of the format are dropped.
    for (std::size_t c = 0; c < row.size() && c < table.columns.size(); ++c) {
      // Text may use the cell's padding before it wraps.
      const double room = std::max(1.0, table.columns[c].width);
      cells.push_back(row[c].empty() ? QStringList() : wrap(QString::fromStdString(row[c]), fm, room));
      most = std::max<std::size_t>(most, static_cast<std::size_t>(cells.back().size()));
    }
    const double height = static_cast<double>(most) * lh + 2 * CellPadY;
    // The second test keeps a row taller than the body from leaving an empty page before it: at
    // the top margin it is placed anyway.
    if (currentY_ + height > BodyBottom() && currentY_ > marginTop_ + 1) NewPage();
    // Taken only now, since NewPage may just have added the page this row belongs on.
    Page& page = doc_.pages.back();
    const Area& area = doc_.printable;
    double x = area.x + marginLeft_;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const TableColumn& col = table.columns[c];
      double y = area.y + currentY_ + CellPadY;
      for (const QString& line : cells[c]) {
        page.texts.push_back({x + CellPadX, y, std::max(0.0, col.width - 2 * CellPadX), lh, line.toStdString(), font_, col.align});
        y += lh;
      }
      x += col.width;
    }
    currentY_ += height;
  }
}

long vsPrinter::MeasureText(const std::string& text) const {
  return std::lround(QFontMetricsF(detail::qtFont(font_)).horizontalAdvance(QString::fromStdString(text)));
}

// Leaves currentY_ as it is, so lines do not push later table rows down.
void vsPrinter::DrawLine(double x1, double y1, double x2, double y2) {
  if (!open_) return;
  const Area& area = doc_.printable;
  doc_.pages.back().lines.push_back({area.x + x1, area.y + y1, area.x + x2, area.y + y2, penWidth_});
}

void vsPrinter::setPictureToDraw(const vb::Picture& picture) {
  if (!open_ || picture.isNone()) return;
  const Area& area = doc_.printable;
  // The page model takes a corner and a size, so the second corner becomes a width and a height.
  // LineX1 to LineY2 must be set before this call.
  doc_.pages.back().pictures.push_back({area.x + lineX1_, area.y + lineY1_, lineX2_ - lineX1_, lineY2_ - lineY1_, picture});
}

void vsPrinter::NewPage() {
  if (!open_) return;
  closePage();
  beginPage();
  currentY_ = marginTop_;
}

void vsPrinter::setZoom(int v) {
  zoom_ = v;
  refreshView();
}

void vsPrinter::setShownPage(int v) {
  // With 3 pages, 0 becomes 1 and 7 becomes 3; without pages the result is 1.
  shownPage_ = std::max(1, std::min(v, std::max(1, PageCount())));
  refreshView();
}

void vsPrinter::refreshView() {
  // shownPage_ counts from 1, the index passed here from 0.
  if (view_ && !open_) view_->show(&doc_, shownPage_ - 1, zoom_);
}

}  // namespace prn
