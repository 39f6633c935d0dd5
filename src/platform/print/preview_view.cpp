/*
 * Shows one page of a document as a sheet on a grey desk inside a scroll area. show() works out
 * the scale and sizes the inner widget, whose paintEvent then draws from those values. The last
 * arguments are remembered so that a resize can run show() again.
 */
#include "platform/print/preview_view.h"

#include <QPainter>
#include <QWheelEvent>

#include "platform/print/page_painter.h"

namespace prn {

namespace {
constexpr double ScreenTwipsPerPixel = 15.0;  // 96 dpi at 100 %
constexpr int Gap = 12;
}  // namespace

// Holds a bare pointer into the document's pages, so the document must stay alive and its page
// list unchanged until the next show().
class PreviewView::PageWidget : public QWidget {
 public:
  const Page* page = nullptr;
  double scale = 1.0 / ScreenTwipsPerPixel;
  QSizeF paper;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(128, 128, 128));
    const double w = paper.width() * scale;
    // Centred when there is room, but never closer than Gap to the left edge.
    const QRectF sheet(qMax(double(Gap), (width() - w) / 2), Gap, w, paper.height() * scale);
    p.fillRect(sheet.translated(3, 3), QColor(60, 60, 60));
    p.fillRect(sheet, Qt::white);
    if (!page) return;
    p.translate(sheet.topLeft());
    // Moved first, in pixels, and scaled after; the other way round the offset would be taken as
    // twips.
    p.scale(scale, scale);
    detail::paintPage(p, *page);
  }
};

PreviewView::PreviewView() : page_(new PageWidget) {
  setWidget(page_);
  setAlignment(Qt::AlignHCenter);
  setBackgroundRole(QPalette::Dark);
}

void PreviewView::show(const Document* doc, int page, int zoom) {
  doc_ = doc;
  index_ = page;
  zoom_ = zoom;
  const bool has = doc && page >= 0 && page < static_cast<int>(doc->pages.size());
  page_->page = has ? &doc->pages[static_cast<std::size_t>(page)] : nullptr;
  page_->paper = doc ? QSizeF(doc->pageWidth, doc->pageHeight) : QSizeF(11906, 16838);
  // At 100 percent a twip is 1/15 pixel, so A4 paper 11906 wide takes about 794 pixels.
  double scale = zoom / 100.0 / ScreenTwipsPerPixel;
  if (zoom <= 0) {
    const QSize room = viewport()->size() - QSize(2 * Gap + 4, 2 * Gap + 4);
    // The tighter direction decides, so the whole sheet fits. The lower limit keeps the scale
    // positive when the view is smaller than its margins.
    scale = qMin(room.width() / page_->paper.width(), room.height() / page_->paper.height());
    scale = qMax(scale, 0.01);
  }
  page_->scale = scale;
  // The grey desk fills the view; the sheet is centred on it.
  const QSize sheet(qRound(page_->paper.width() * scale) + 2 * Gap + 4, qRound(page_->paper.height() * scale) + 2 * Gap + 4);
  page_->resize(sheet.expandedTo(viewport()->size()));
  page_->update();
}

void PreviewView::wheelEvent(QWheelEvent* e) {
  // Without a handler, Ctrl+wheel goes on to the scroll area like any other wheel turn.
  if ((e->modifiers() & Qt::ControlModifier) && onZoomStep) {
    onZoomStep(e->angleDelta().y() > 0 ? 10 : -10);
    e->accept();
    return;
  }
  QScrollArea::wheelEvent(e);
}

void PreviewView::resizeEvent(QResizeEvent* e) {
  QScrollArea::resizeEvent(e);
  // A fitted page needs a new scale and the desk a new size; the document is still null before the
  // first show().
  show(doc_, index_, zoom_);
}

}  // namespace prn
