#pragma once
// The print preview window: hosts the print control and owns the three
// documents (recipe document, shopping list, recipe list). gintPrintMode
// says what Form_Load builds and whether a layout goes to the screen or to
// the printer (a PDF file the user names when there is none).

#include <string>

#include "platform/forms/forms.h"
#include "platform/print/vs_printer.h"
#include "platform/vb/variant.h"

namespace printing {
struct RecipeValues;
}

class fmPreview : public vb::Form {
 public:
  prn::vsPrinter vsPrinter1{this, "vsPrinter1"};
  vb::Toolbar tlBarList{this, "tlBarList"};
  vb::ImageList imlPreview{this, "imlPreview"};
  vb::StatusBar sbPreview{this, "sbPreview"};
  vb::PictureBox Picture1{this, "Picture1"};

  // One shopping list (Shop.Code); false when it is empty.
  bool fctPrintShoppingList(long& code);
  // Every recipe by name; a Boolean, false when there is none.
  vb::Variant fctPrintRecipeList();
  // The recipe `code` (gintProcessChoice 1) or the basket (2).
  bool functionPrintSingleMultipleDocument(long& code);

  const std::string& documentTitle() const { return strDocumentTitle; }

 protected:
  void design() override;
  void Form_Load() override;
  void Form_Unload(int& Cancel) override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void subPrintCurrentDocument();
  // One recipe's body in the style of gintStyleRecipe.
  void subPrintRecipe(const printing::RecipeValues& recipe);
  void subPrintNutritionFacts(prn::vsPrinter& printer, long& code);
  // The page set-up every document starts with: output by mode, orientation
  // (-1 leaves it), document start, margins from the settings.
  void subStartDocument(int printerMode, int previewMode, int orientation);
  // The lists' body font (9 points) and first page header.
  void subSetListFonts();
  // The top margin grows to hold the document's title, however many lines
  // it wraps to: the body starts below it.
  void subMakeRoomForTitle();
  // Ends the document; tells the user when the printer refused it or its
  // PDF file could not be written.
  void subEndDocument();
  void subShowPageStatus();
  void subShowZoomStatus();

  void tlBarList_ButtonClick(vb::Button& button);
  void vsPrinter1_HeaderSetup();
  void vsPrinter1_PageSetup();
  void vsPrinter1_FooterSetup();
  void vsPrinter1_ViewZoomed(long, long, long, long);
  void vsPrinter1_ZoomNotify(long);

  std::string strDocumentTitle;
};
