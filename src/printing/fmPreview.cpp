/*
 * Runs the preview window: loading it builds the document that gintPrintMode names, and the
 * toolbar then pages, zooms or prints it. Printing does not send the previewed pages; it changes
 * the mode from its preview code to the printer code (2 to 1, 12 to 11, 22 to 21) and calls the
 * same document function again. The mode and the code of the recipe or list must therefore be set
 * before the window loads and still hold when Print is clicked. strDocumentTitle links the page
 * header with the name given to an output file.
 */
#include "printing/fmPreview.h"

#include <algorithm>

#include "data/globals.h"
#include "data/texts.h"
#include "platform/print/table_text.h"
#include "platform/vb/onerror.h"
#include "printing/paper_sizes.h"
#include "shell/fmMain.h"

namespace {

// 1440 twips to the inch over 25.4 mm is about 56.69.
constexpr double TwipsPerMillimetre = 56.7;
constexpr long HelpPreview = 68, HelpRecipe = 132, HelpLists = 93;

// The text of a number as VB prints it.
std::string num(long v) { return std::to_string(v); }

}  // namespace

void fmPreview::Form_Load() {
  setCaption(fctGetText(1271));
  // The text number advances only for buttons with a key: Print at position 2 takes 2300, the
  // separator at 3 takes none, and First at 4 takes 2301. Adding or moving a button in design()
  // therefore shifts the tooltips after it, and 14 must stay the position of the last button.
  for (int position = 2, number = 2300; position <= 14; ++position) {
    vb::Button& b = tlBarList.Buttons(position);
    if (!b.Key().empty()) b.setToolTipText(fctGetText(number++));
  }
  // Placed over the main window, at nine tenths of its size.
  if (vb::isLoaded<fmMain>()) {
    fmMain& m = vb::form<fmMain>();
    setTop(m.Top() + m.Height() * 0.05);
    setLeft(m.Left() + m.Width() * 0.05);
    setHeight(m.Height() * 0.9);
    setWidth(m.Width() * 0.9);
  }
  // Depends on the window size set just above, so it has to come after the placement.
  vsPrinter1.Move(0, 400, Width() - 200, Height() - 1050);
  vsPrinter1.setZoom(100);
  if (!gstrPrinterDevice.empty()) vsPrinter1.setPrinterDevice(gstrPrinterDevice);
  if (!gstrPrinterPort.empty()) vsPrinter1.setPrinterPort(gstrPrinterPort);
  sbPreview.Panels(2).setText(fctGetText(1271) + "  100%");
  sbPreview.Panels(3).setText(fctGetPaperSizeName(vsPrinter1.PaperSize()));
  setHelpContextID(HelpPreview);
  // The pointer belongs to the whole screen, so it is put back on both ways out; an exception
  // still goes on to the caller.
  vb::Screen.setMousePointer(vb::vbHourglass);
  try {
    switch (gintPrintMode) {
      case 2:
        if (functionPrintSingleMultipleDocument(glngCurrentRecipeCode)) {
          sbPreview.Panels(4).setText(fctGetText(1274));
          setHelpContextID(HelpRecipe);
        }
        break;
      case 12:
        fctPrintShoppingList(glngShopCode);
        setHelpContextID(HelpLists);
        break;
      case 22:
        fctPrintRecipeList();
        setHelpContextID(HelpLists);
        break;
      default:
        break;
    }
  } catch (...) {
    vb::Screen.setMousePointer(vb::vbDefault);
    throw;
  }
  vb::Screen.setMousePointer(vb::vbDefault);
}

// Escape does what the toolbar's Close button does; Print is reached on the
// toolbar, which is a Tab stop.
void fmPreview::Form_KeyDown(int& KeyCode, int Shift) {
  constexpr int Escape = 27;
  if (KeyCode == Escape && Shift == 0) {
    KeyCode = 0;
    Unload();
  }
}

void fmPreview::Form_Unload(int& Cancel) {
  (void)Cancel;
  vb::release<fmPreview>();
}

// After a successful run the printer mode stays set, so a second click on Print falls into the
// default case and does nothing.
void fmPreview::subPrintCurrentDocument() {
  const int previewMode = gintPrintMode;
  switch (gintPrintMode) {
    case 2:
      gintPrintMode = 1;
      sbPreview.Panels(4).setText(fctGetText(1275));
      functionPrintSingleMultipleDocument(glngCurrentRecipeCode);
      break;
    case 12:
      gintPrintMode = 11;
      sbPreview.Panels(4).setText(fctGetText(1275));
      fctPrintShoppingList(glngShopCode);
      break;
    case 22:
      gintPrintMode = 21;
      sbPreview.Panels(4).setText(fctGetText(1275));
      fctPrintRecipeList();
      break;
    default:
      return;
  }
  // A document that did not go out (the file dialog cancelled, the file or
  // the printer failing) leaves Print ready to try again.
  const prn::vsPrinter::Output out = vsPrinter1.lastOutput();
  if (out != prn::vsPrinter::Output::Printed && out != prn::vsPrinter::Output::Saved) gintPrintMode = previewMode;
}

// printerMode and previewMode are the two gintPrintMode values of the calling document. When
// neither matches, the control keeps the preview setting it already had.
void fmPreview::subStartDocument(int printerMode, int previewMode, int orientation) {
  if (gintPrintMode == printerMode) {
    vsPrinter1.setPreviewMode(false);
    sbPreview.Panels(4).setText(fctGetText(1275));
  } else if (gintPrintMode == previewMode) {
    vsPrinter1.setPreviewMode(true);
    sbPreview.Panels(4).setText(fctGetText(1274));
  }
  if (orientation >= 0) vsPrinter1.setOrientation(orientation);
  vsPrinter1.setDocumentAction(prn::vpdStartDoc);
  // The margin settings are in millimetres, with 6 added at the top and 2 at the bottom: a
  // gintMarginTop of 10 gives (10 + 6) * 56.7 = 907.2 twips.
  vsPrinter1.setMarginTop((gintMarginTop + 6) * TwipsPerMillimetre);
  vsPrinter1.setMarginBottom((gintMarginBottom + 2) * TwipsPerMillimetre);
  vsPrinter1.setMarginLeft(gintMarginLeft * TwipsPerMillimetre);
  vsPrinter1.setMarginRight(gintMarginRight * TwipsPerMillimetre);
}

void fmPreview::subSetListFonts() {
  vsPrinter1.setFontName(gstrPrintFont);
  vsPrinter1.setFontBold(false);
  vsPrinter1.setFontItalic(false);
  vsPrinter1.setFontSize(9);
  vsPrinter1.setHeaderFontSize(11);
  // Stands only until vsPrinter1_HeaderSetup runs, which puts in the document title and raises the
  // header font from 11 to 12 points.
  vsPrinter1.setPageHeader("Test");
}

void fmPreview::subMakeRoomForTitle() {
  vsPrinter1_HeaderSetup();  // the title as each page's header shows it
  // Starts from the setting and not from the current margin, so calling this again does not add
  // up, and a short title leaves the usual top margin.
  vsPrinter1.setMarginTop(std::max((gintMarginTop + 6) * TwipsPerMillimetre, vsPrinter1.HeaderRoom()));
}

void fmPreview::subEndDocument() {
  // Without a printer the document goes to a PDF file named after it.
  vsPrinter1.setFileTitle(strDocumentTitle);
  // Title and caption have to be in place before vpdEndDoc, the step whose outcome lastOutput() is
  // then asked for.
  vsPrinter1.setFileDialogCaption(fctGetText(9401));
  vsPrinter1.setDocumentAction(prn::vpdEndDoc);
  sbPreview.Panels(4).setText(fctGetText(1274));
  // The checks below concern real output only; a preview is finished here.
  if (vsPrinter1.PreviewMode()) return;
  if (vsPrinter1.lastOutput() == prn::vsPrinter::Output::Saved)
    sbPreview.Panels(4).setText(fctGetText(9403) + " " + vsPrinter1.lastFile());
  std::string failure;
  if (vsPrinter1.lastOutput() == prn::vsPrinter::Output::PrinterFailed) failure = fctGetText(9400);
  if (vsPrinter1.lastOutput() == prn::vsPrinter::Output::FileFailed) failure = fctGetText(9402) + " " + vsPrinter1.lastFile();
  // An empty text covers printed, saved and cancelled output alike: only the two failures bring up
  // a message box.
  if (failure.empty()) return;
  sbPreview.Panels(4).setText(failure);
  vb::MsgBox(failure, vb::vbExclamation);
}

void fmPreview::subShowPageStatus() {
  sbPreview.Panels(1).setText(fctGetText(1276) + " " + num(vsPrinter1.ShownPage()) + "/" + num(vsPrinter1.PageCount()));
}

void fmPreview::subShowZoomStatus() {
  sbPreview.Panels(2).setText(fctGetText(1271) + " " + num(vsPrinter1.Zoom()) + "%");
}

void fmPreview::tlBarList_ButtonClick(vb::Button& button) {
  const std::string key = button.Key();
  vb::resumeNext([&] {
    if (key == "Print") {
      subPrintCurrentDocument();
    } else if (key == "First" || key == "Previous" || key == "Next" || key == "Last") {
      const int shown = vsPrinter1.ShownPage(), count = vsPrinter1.PageCount();
      if (key == "First") vsPrinter1.setShownPage(1);
      // At the first or last page the shown page stays as it is; the status is refreshed all the
      // same.
      if (key == "Previous" && shown != 1) vsPrinter1.setShownPage(shown - 1);
      if (key == "Next" && shown != count) vsPrinter1.setShownPage(shown + 1);
      if (key == "Last") vsPrinter1.setShownPage(count);
      subShowPageStatus();
    } else if (key == "ZoomIn" || key == "ZoomOut") {
      vsPrinter1.setZoom(vsPrinter1.Zoom() + (key == "ZoomIn" ? 10 : -10));
      // The step is applied first and corrected afterwards: zooming out from 5 asks for -5, and a
      // negative zoom is set back to 0.
      if (vsPrinter1.Zoom() < 0) vsPrinter1.setZoom(0);
      subShowZoomStatus();
    } else if (key == "Close") {
      Unload();
    } else if (key == "Help") {
      // Only the preview modes have a topic; in any other mode topic is 0 and the button does
      // nothing.
      const long topic = gintPrintMode == 2 ? HelpRecipe : (gintPrintMode == 12 || gintPrintMode == 22) ? HelpLists : 0;
      if (topic != 0) {
        tlBarList.setHelpContextID(topic);
        vb::helpKey(topic);
      }
    }
  });
}

void fmPreview::vsPrinter1_HeaderSetup() {
  vsPrinter1.setHeaderFontBold(true);
  vsPrinter1.setHeaderFontName(gstrPrintFont);
  vsPrinter1.setHeaderFontItalic(false);
  vsPrinter1.setHeaderFontSize(12);
  // Escaped because "|" separates the parts of a header, as the footer texts below use it; a "|"
  // in a title has to print as typed.
  vsPrinter1.setPageHeader(prn::escapeCell(strDocumentTitle));
}

// The footer's font is set through the header font properties, which vsPrinter1_HeaderSetup also
// writes. Each handler therefore sets name, size, italic and bold in full and relies on nothing
// the other left behind.
void fmPreview::vsPrinter1_PageSetup() {
  if (gintStyleRecipe == 0 || gintStyleRecipe == 2) {
    vsPrinter1.setHeaderFontName(gstrPrintFont);
    vsPrinter1.setHeaderFontSize(9);
  } else {
    vsPrinter1.setHeaderFontName("Times New Roman");
    vsPrinter1.setHeaderFontSize(8);
  }
  vsPrinter1.setHeaderFontItalic(true);
  vsPrinter1.setHeaderFontBold(false);
  vsPrinter1.setPageFooter(fctGetText(1277) + "| | " + fctGetText(1278));
  sbPreview.Panels(1).setText(fctGetText(1271) + " 1/" + num(vsPrinter1.PageCount()));
}

void fmPreview::vsPrinter1_FooterSetup() {
  vsPrinter1.setHeaderFontName("Arial");
  vsPrinter1.setHeaderFontSize(8);
  vsPrinter1.setHeaderFontItalic(true);
  vsPrinter1.setHeaderFontBold(false);
  vsPrinter1.setPageFooter(fctGetText(1277) + "| | " + fctGetText(1278));
}

// The arguments are ignored: the zoom is read back from the control, so the panel shows the value
// it really holds.
void fmPreview::vsPrinter1_ViewZoomed(long, long, long, long) {
  if (vsPrinter1.Zoom() < 0) vsPrinter1.setZoom(0);
  subShowZoomStatus();
}

void fmPreview::vsPrinter1_ZoomNotify(long) {
  if (vsPrinter1.Zoom() < 0) vsPrinter1.setZoom(0);
  subShowZoomStatus();
}
