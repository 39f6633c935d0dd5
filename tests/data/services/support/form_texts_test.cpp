/*
 * Tests the lookup of interface texts by number and the translation of a whole form. A form
 * carries text numbers in its tags, captions or tool tips; subTranslateForm replaces them with
 * texts from the catalogue in the language of glngUILanguage. The fixture supplies a small
 * catalogue in a temporary folder, and the tests compare the captions after translation with those
 * set at design time.
 */
#include "data/form_texts.h"

#include <gtest/gtest.h>

#include "data/globals.h"
#include "data/texts.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/listview.h"
#include "platform/forms/menu.h"
#include "platform/forms/tabstrip.h"
#include "platform/forms/testing.h"
#include "platform/forms/toolbar.h"
#include "platform/vb/error.h"
#include "test_catalogue.h"

namespace {

// A form whose controls each stand for one way of giving a number or leaving it out. The names of
// the controls match the cases in the translation test.
class TranslatedForm : public vb::MDIForm {
 public:
  vb::Label lbNumber{this, "lbNumber"}, lbEmpty{this, "lbEmpty"}, lbWord{this, "lbWord"};
  vb::CommandButton cmdNumber{this, "cmdNumber"}, cmdZero{this, "cmdZero"}, cmdLeading{this, "cmdLeading"};
  vb::Menu mnuFile{this, "mnuFile"};
  vb::Menu mnuWord{this, "mnuWord", &mnuFile};
  vb::TabStrip tabs{this, "tabs"};
  vb::Toolbar tlbar{this, "tlbar"};
  vb::ListView lvList{this, "lvList"};

 protected:
  void design() override {
    setTag("100");
    lbNumber.setTag("101");
    lbEmpty.setCaption("empty tag");
    lbWord.setTag("x101");
    lbWord.setCaption("word tag");
    cmdNumber.setTag("102");
    cmdNumber.setToolTipText("103");
    // Zero counts as no number, so this caption and tool tip stay as designed.
    cmdZero.setTag("0");
    cmdZero.setCaption("zero tag");
    cmdZero.setToolTipText("tip");
    cmdLeading.setTag("101 caption");
    cmdLeading.setToolTipText("");
    // Menus carry the number in the caption itself, not in a tag, so a caption that is a plain
    // word must stay.
    mnuFile.setCaption("104");
    mnuWord.setCaption("Recent");
    vb::Tab& tab = tabs.addTab("design tab");
    tab.setTag("105");
    tab.setToolTipText("103");
    tabs.addTab("untranslated").setTag("");
    // Toolbar buttons have the number in the tool tip text.
    tlbar.addButton("Open", vb::tbrDefault, 0, "103");
    tlbar.addButton("Other", vb::tbrDefault, 0, "no number");
    lvList.addColumnHeader("design column").setTag("105");
  }
};

class FormTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    useTestCatalogue(folder_);
    // The language is a global that a test may change, so it is set again before each one.
    glngUILanguage = 1;
  }
  // The catalogue setting is static and outlives the fixture. It is changed here while folder_
  // still exists, since members are destroyed after TearDown.
  void TearDown() override { text::TextServer::useCatalogueFile(""); }
  TempFolder folder_;
  vb::test::Fakes fakes_;
};

TEST_F(FormTexts, GetTextMakesDoubledApostrophesSingle) {
  // Two apostrophes in a row remain, so the replacement makes one pass and is not repeated until
  // no pair is left.
  EXPECT_EQ(fctGetText(102), "It's ''");
  EXPECT_EQ(fctGetText("101"), "Label");
  glngUILanguage = 2;
  EXPECT_EQ(fctGetText(102), "C'est");
}

// A number that is not in the catalogue and a text that is no number both raise an error instead
// of giving empty text.
TEST_F(FormTexts, GetTextRaisesForAnUnknownNumber) {
  EXPECT_THROW(fctGetText(99999), vb::Error);
  EXPECT_THROW(fctGetText("abc"), vb::Error);
}

TEST_F(FormTexts, TranslateFormKeepsDesignTextWhereNoNumberIs) {
  TranslatedForm form;
  form.Load();
  subTranslateForm(form);
  EXPECT_EQ(form.Caption(), "Window");
  EXPECT_EQ(form.Font().Name, "DejaVu Serif");
  EXPECT_EQ(form.Font().Size, 11);
  // The catalogue's font is set on the form and handed down to its controls.
  EXPECT_EQ(form.lbNumber.Font(), form.Font());

  EXPECT_EQ(form.lbNumber.Caption(), "Label");
  EXPECT_EQ(form.lbEmpty.Caption(), "empty tag");
  EXPECT_EQ(form.lbWord.Caption(), "word tag");  // a label's number is read strictly
  EXPECT_EQ(form.cmdNumber.Caption(), "It's ''");
  EXPECT_EQ(form.cmdNumber.ToolTipText(), "Tip");
  EXPECT_EQ(form.cmdZero.Caption(), "zero tag");
  EXPECT_EQ(form.cmdZero.ToolTipText(), "tip");
  EXPECT_EQ(form.cmdLeading.Caption(), "Label");  // other controls take the leading number
  EXPECT_EQ(form.mnuFile.Caption(), "&File");
  EXPECT_EQ(form.mnuWord.Caption(), "Recent");
  EXPECT_EQ(form.tabs.Tabs(1).Caption(), "Column");
  EXPECT_EQ(form.tabs.Tabs(1).ToolTipText(), "Tip");
  EXPECT_EQ(form.tabs.Tabs(2).Caption(), "untranslated");
  EXPECT_EQ(form.tlbar.Buttons(1).ToolTipText(), "Tip");
  EXPECT_EQ(form.tlbar.Buttons(2).ToolTipText(), "no number");
  EXPECT_EQ(form.lvList.ColumnHeaders(1).Text(), "Column");
}

TEST_F(FormTexts, TranslateFormSurvivesAMissingCatalogue) {
  // This replaces the catalogue chosen in SetUp and must come before the translation. The form
  // holds numbers that now cannot be looked up, yet subTranslateForm must not let the error out.
  text::TextServer::useCatalogueFile(folder_.file("missing.tsv"));
  TranslatedForm form;
  form.Load();
  subTranslateForm(form);
  EXPECT_EQ(form.lbEmpty.Caption(), "empty tag");
  EXPECT_EQ(form.cmdZero.Caption(), "zero tag");
}

}  // namespace
