#include "platform/print/vs_printer.h"

#include <QStringList>
#include <cmath>

#include "platform/print/preview_view.h"
#include "platform/print/printer_output.h"
#include "platform/print/qt_fonts.h"
#include "platform/print/table_text.h"

namespace prn {

namespace {

constexpr double CellPadX = 40;  // twips left and right of a cell's text
constexpr double CellPadY = 20;  // above and below
constexpr double HeaderGap = 60;  // between header/footer and the body

// Greedy word wrap at `width`; a word wider than the line is cut.
QStringList wrap(const QString& text, const QFontMetricsF& fm, double width) {
  QStringList lines;
  QString line;
  for (const QString& word : text.split(QLatin1Char(' '))) {
    const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    if (fm.horizontalAdvance(candidate) <= width || line.isEmpty()) {
      line = candidate;
    } else {
      lines << line;
      line = word;
    }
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

std::vector<std::string> parts(const std::string& text) {
  std::vector<std::string> out;
  std::string::size_type start = 0;
  for (;;) {
    const auto at = text.find('|', start);
    out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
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
  const detail::Paper paper = detail::paperOf("");
  paperWidth_ = paper.width;
  paperHeight_ = paper.height;
  paperSize_ = paper.code;
  doc_.pageWidth = paperWidth_;
  doc_.pageHeight = paperHeight_;
}

vsPrinter::~vsPrinter() = default;

long vsPrinter::PageWidth() const { return std::lround(doc_.pageWidth); }
long vsPrinter::PageHeight() const { return std::lround(doc_.pageHeight); }

void vsPrinter::setDocumentAction(int action) {
  if (action == vpdStartDoc) {
    const detail::Paper paper = detail::paperOf(printerDevice_);
    paperSize_ = paper.code;
    const bool landscape = orientation_ == 1;
    doc_ = Document();
    doc_.pageWidth = landscape ? paper.height : paper.width;
    doc_.pageHeight = landscape ? paper.width : paper.height;
    open_ = true;
    shownPage_ = 1;
    beginPage();
    currentY_ = marginTop_;
  } else if (action == vpdEndDoc && open_) {
    if (pageOpen_) closePage();
    open_ = false;
    if (!previewMode_) lastPrintOk_ = printDocument(doc_, printerDevice_);
    refreshView();
  }
}

void vsPrinter::beginPage() {
  doc_.pages.emplace_back();
  pageOpen_ = true;
}

void vsPrinter::closePage() {
  pageOpen_ = false;
  placeHeaderFooter(doc_.pages.back());
}

void vsPrinter::placeHeaderFooter(Page& page) {
  const double left = marginLeft_, width = doc_.pageWidth - marginLeft_ - marginRight_;
  auto place = [&](const std::string& text, const PrintFont& font, double y) {
    const std::vector<std::string> p = parts(text);
    const prn::Align aligns[] = {prn::Align::Left, prn::Align::Centre, prn::Align::Right};
    const double h = detail::lineHeight(font);
    if (p.size() == 1) {
      if (!text.empty()) page.texts.push_back({left, y, width, h, text, font, prn::Align::Centre});
      return;
    }
    for (std::size_t i = 0; i < p.size() && i < 3; ++i)
      if (!p[i].empty()) page.texts.push_back({left, y, width, h, p[i], font, aligns[i]});
  };
  HeaderSetup.raise();
  const PrintFont header = headerFont_;
  place(pageHeader_, header, std::max(0.0, marginTop_ - detail::lineHeight(header) - HeaderGap));
  FooterSetup.raise();
  PageSetup.raise();
  place(pageFooter_, headerFont_, doc_.pageHeight - marginBottom_ + HeaderGap);
}

double vsPrinter::bodyBottom() const { return doc_.pageHeight - marginBottom_; }

void vsPrinter::setTableText(const std::string& text) {
  if (!open_ || text.empty()) return;
  const Table table = parseTableText(text);
  const QFont qfont = detail::qtFont(font_);
  const QFontMetricsF fm(qfont);
  const double lh = fm.lineSpacing();
  for (const auto& row : table.rows) {
    std::vector<QStringList> cells;
    std::size_t most = 1;
    for (std::size_t c = 0; c < row.size() && c < table.columns.size(); ++c) {
      // Text may use the cell's padding before it wraps.
      const double room = std::max(1.0, table.columns[c].width);
      cells.push_back(row[c].empty() ? QStringList() : wrap(QString::fromStdString(row[c]), fm, room));
      most = std::max<std::size_t>(most, static_cast<std::size_t>(cells.back().size()));
    }
    const double height = static_cast<double>(most) * lh + 2 * CellPadY;
    if (currentY_ + height > bodyBottom() && currentY_ > marginTop_ + 1) NewPage();
    Page& page = doc_.pages.back();
    double x = marginLeft_;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const TableColumn& col = table.columns[c];
      double y = currentY_ + CellPadY;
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

void vsPrinter::DrawLine(double x1, double y1, double x2, double y2) {
  if (!open_) return;
  doc_.pages.back().lines.push_back({x1, y1, x2, y2, penWidth_});
}

void vsPrinter::setPictureToDraw(const vb::Picture& picture) {
  if (!open_ || picture.isNone()) return;
  doc_.pages.back().pictures.push_back({lineX1_, lineY1_, lineX2_ - lineX1_, lineY2_ - lineY1_, picture});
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
  shownPage_ = std::max(1, std::min(v, std::max(1, PageCount())));
  refreshView();
}

void vsPrinter::refreshView() {
  if (view_ && !open_) view_->show(&doc_, shownPage_ - 1, zoom_);
}

}  // namespace prn
