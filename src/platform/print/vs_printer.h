#pragma once
// The print-and-preview control: documents are laid out through it in
// twips (fonts, tables, rules, pictures, pages with header and footer),
// then shown in its preview on the form, or sent to the printer when the
// document ends with PreviewMode off; without a printer, to a PDF file the
// user names. Pages are laid out inside the part of the paper the printer
// reaches: PageWidth and PageHeight are that area's, and every position
// (margins, CurrentY, rules, pictures) counts from its top-left corner.
// Qt-free; the pages are a page model.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/containers.h"
#include "platform/forms/event.h"
#include "platform/print/page_model.h"
#include "platform/print/printers.h"

namespace prn {

inline constexpr int vpdStartDoc = 3;
inline constexpr int vpdEndDoc = 6;

class PreviewView;

class vsPrinter : public vb::ControlHost {
 public:
  vsPrinter(vb::Form* form, std::string name);
  ~vsPrinter() override;
  std::string typeName() const override { return "vsPrinter"; }

  // Output: the screen (True) or the printer when the document ends.
  bool PreviewMode() const { return previewMode_; }
  void setPreviewMode(bool v) { previewMode_ = v; }
  // 3 starts a document (first page open), 6 ends it.
  void setDocumentAction(int action);
  bool documentOpen() const { return open_; }

  // 0 portrait, 1 landscape; takes effect at the next document start.
  int Orientation() const { return orientation_; }
  void setOrientation(int v) { orientation_ = v; }

  double MarginLeft() const { return marginLeft_; }
  double MarginRight() const { return marginRight_; }
  double MarginTop() const { return marginTop_; }
  double MarginBottom() const { return marginBottom_; }
  void setMarginLeft(double v) { marginLeft_ = v; }
  void setMarginRight(double v) { marginRight_ = v; }
  void setMarginTop(double v) { marginTop_ = v; }
  void setMarginBottom(double v) { marginBottom_ = v; }
  // The printable area's size (the paper's, less what the printer cannot reach).
  long PageWidth() const;
  long PageHeight() const;
  // The lowest point the body reaches on a page: the bottom margin, or
  // higher when the footer needs more room than the margin gives.
  double BodyBottom() const;
  // Paper code of the printer (9 A4, 1 Letter...).
  int PaperSize() const { return paperSize_; }

  double CurrentY() const { return currentY_; }
  void setCurrentY(double v) { currentY_ = v; }

  const std::string& FontName() const { return font_.name; }
  double FontSize() const { return font_.size; }
  bool FontBold() const { return font_.bold; }
  bool FontItalic() const { return font_.italic; }
  void setFontName(const std::string& v) { font_.name = v; }
  void setFontSize(double v) { font_.size = v; }
  void setFontBold(bool v) { font_.bold = v; }
  void setFontItalic(bool v) { font_.italic = v; }
  // Font of the page header and footer.
  const PrintFont& headerFont() const { return headerFont_; }
  void setHeaderFontName(const std::string& v) { headerFont_.name = v; }
  void setHeaderFontSize(double v) { headerFont_.size = v; }
  void setHeaderFontBold(bool v) { headerFont_.bold = v; }
  void setHeaderFontItalic(bool v) { headerFont_.italic = v; }
  // "left|centre|right"; a text without "|" is centred. Each part wraps
  // at the width between the margins.
  const std::string& PageHeader() const { return pageHeader_; }
  const std::string& PageFooter() const { return pageFooter_; }
  void setPageHeader(const std::string& v) { pageHeader_ = v; }
  void setPageFooter(const std::string& v) { pageFooter_ = v; }
  // The height the page header takes above the body, with its gap to the
  // body: a top margin at least this tall keeps every line on the paper.
  double HeaderRoom() const;

  // Appends a table at CurrentY in the body font; CurrentY moves below it.
  // Cells wrap at word boundaries; a row that does not fit starts a page.
  void setTableText(const std::string& table);
  // Width of the text in the body font, in twips.
  long MeasureText(const std::string& text) const;

  double PenWidth() const { return penWidth_; }
  void setPenWidth(double v) { penWidth_ = v; }
  double LineX1() const { return lineX1_; }
  double LineY1() const { return lineY1_; }
  double LineX2() const { return lineX2_; }
  double LineY2() const { return lineY2_; }
  void setLineX1(double v) { lineX1_ = v; }
  void setLineY1(double v) { lineY1_ = v; }
  void setLineX2(double v) { lineX2_ = v; }
  void setLineY2(double v) { lineY2_ = v; }
  void DrawLine(double x1, double y1, double x2, double y2);
  // Draws the picture into the rectangle LineX1, LineY1 - LineX2, LineY2.
  void setPictureToDraw(const vb::Picture& picture);
  // Ends the page; output goes on at the top margin of the next.
  void NewPage();

  // The preview: zoom in percent (0 fits the page), page shown from 1.
  int Zoom() const { return zoom_; }
  void setZoom(int v);
  int ShownPage() const { return shownPage_; }
  void setShownPage(int v);
  int PageCount() const { return static_cast<int>(doc_.pages.size()); }

  // The printer; empty for the system's default printer.
  const std::string& PrinterDevice() const { return printerDevice_; }
  const std::string& PrinterPort() const { return printerPort_; }
  void setPrinterDevice(const std::string& v) { printerDevice_ = v; }
  void setPrinterPort(const std::string& v) { printerPort_ = v; }
  // Without a printer: the proposed file name (the document's title) and
  // the caption of the dialog that asks for the file.
  const std::string& FileTitle() const { return fileTitle_; }
  void setFileTitle(const std::string& v) { fileTitle_ = v; }
  void setFileDialogCaption(const std::string& v) { fileDialogCaption_ = v; }

  // What became of the last document that ended with PreviewMode off.
  enum class Output { None, Printed, PrinterFailed, Saved, Cancelled, FileFailed };
  Output lastOutput() const { return output_; }
  // The PDF file written or attempted last.
  const std::string& lastFile() const { return lastFile_; }

  const Document& document() const { return doc_; }

  // Raised at the end of each page, before its header and footer are
  // placed: HeaderSetup, then FooterSetup, then PageSetup.
  vb::Event<> HeaderSetup;
  vb::Event<> PageSetup;
  vb::Event<> FooterSetup;
  // After a zoom change in the preview.
  vb::Event<long, long, long, long> ViewZoomed;
  vb::Event<long> ZoomNotify;

 private:
  void layOut(const Paper& paper);
  Output send();
  void beginPage();
  void closePage();
  void placeHeaderFooter(Page& page);
  // The lines of a header or footer in `font`, from the band's top.
  std::vector<TextItem> band(const std::string& text, const PrintFont& font) const;
  void refreshView();

  Document doc_;
  bool previewMode_ = true, open_ = false, pageOpen_ = false;
  Output output_ = Output::None;
  int orientation_ = 0, paperSize_ = 9, zoom_ = 100, shownPage_ = 1;
  double marginLeft_ = 1440, marginRight_ = 1440, marginTop_ = 1440, marginBottom_ = 1440;
  double currentY_ = 0, penWidth_ = 15;
  double lineX1_ = 0, lineY1_ = 0, lineX2_ = 0, lineY2_ = 0;
  PrintFont font_, headerFont_;
  std::string pageHeader_, pageFooter_, printerDevice_, printerPort_;
  std::string fileTitle_, fileDialogCaption_ = "Save as PDF", lastFile_;
  PreviewView* view_ = nullptr;
};

}  // namespace prn
