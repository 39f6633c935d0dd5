/*
 * Fills the window's printer list, font list and recipe counts. The two fill methods catch their
 * own errors and answer false, so a missing printer or a failed font query does not stop the
 * window. The counts are queried only on request, and the grid's events then lay out and reword
 * each row as it loads.
 */
#include <cmath>

#include "data/globals.h"
#include "data/texts.h"
#include "data/window_services.h"
#include "platform/vb/convert.h"
#include "platform/vb/onerror.h"
#include "shell/fmOption.h"
#include "shell/option_rules.h"

bool fmOption::fctFillPrinterList() {
  try {
    vsPrinter1 = fctPrintDevices();
    if (vsPrinter1.deviceName.empty() || vsPrinter1.devices.empty()) return false;
    // Held apart while the combo is refilled, since CmbPrinter_Click writes these same two fields;
    // they are put back afterwards.
    const std::string device = vsPrinter1.deviceName;
    const std::string port = vsPrinter1.port;
    CmbPrinter.Clear();
    // One entry for each pair of device and port: a printer with two ports is listed twice.
    for (const PrintDevices::Device& d : vsPrinter1.devices)
      for (const std::string& p : d.ports) CmbPrinter.AddItem(fctPrinterEntry(d.name, p));
    vsPrinter1.deviceName = device;
    vsPrinter1.port = port;
    CmbPrinter.setText(fctPrinterEntry(device, port));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool fmOption::fctSplitPrinterEntry(const std::string& entry, std::string& device, std::string& port) {
  // The leading :: reaches the free function; without it the method would call itself without end.
  return ::fctSplitPrinterEntry(entry, device, port);
}

// The choice stays with this window: printing uses the system's default.
void fmOption::CmbPrinter_Click() {
  std::string device, port;
  if (fctSplitPrinterEntry(CmbPrinter.Text(), device, port)) {
    vsPrinter1.deviceName = device;
    vsPrinter1.port = port;
  }
}

bool fmOption::fctFillFontList() {
  try {
    // A retry after a failure must not list the fonts twice.
    cmbFont.Clear();
    for (int i = 0; i < vb::Screen.FontCount(); ++i) cmbFont.AddItem(vb::Screen.Fonts(i));
    std::string font = gstrPrintFont;
    // A saved font that is not installed gives index 0, the first in the list.
    cmbFont.setListIndex(static_cast<int>(fctGetFontIndex(font)));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

long fmOption::fctGetFontIndex(std::string& FontNm) {
  for (int i = 0; i < cmbFont.ListCount(); ++i)
    if (cmbFont.List(i) == FontNm) return i;
  return 0;
}

void fmOption::cmdUpdateStats_Click() {
  DefaultPointerAtEnd pointer;
  cmdUpdateStats.setVisible(false);
  vb::Screen.setMousePointer(vb::vbHourglass);
  ssStat.setVisible(true);
  dataStat.setDatabaseName(gstrDatabasePath + gstrDatabaseName);
  // The inner join leaves out languages without recipes; the largest count comes first.
  dataStat.setRecordSource(
      "SELECT Count(Recipe.Code) AS CountOfCode, Language.Language "
      "FROM Recipe INNER JOIN Language ON Recipe.Language = Language.Code "
      "GROUP BY Language.Language "
      "ORDER BY Count(Recipe.Code) DESC;");
  dataStat.Refresh();
  ssStat.Refresh();
}

void fmOption::ssStat_InitColumnProps() {
  if (ssStat.columnCount() < 2) return;
  // At the designed width of 6060, w is 5910: the count gets 1773 and the language 3841.5, with 5%
  // left over.
  const double w = std::nearbyint(ssStat.Width() - 150);
  ssStat.Columns(0).setAlignment(vb::ssCaptionAlignmentRight);
  ssStat.Columns(0).setWidth(0.3 * w);
  ssStat.Columns(1).setWidth(0.65 * w);
}

void fmOption::ssStat_RowLoaded(const vb::Bookmark&) {
  vb::resumeNext([this] {
    // Read before column 0 is overwritten with the formatted count. A count of 1 takes text 1268,
    // and 2 or more takes 1267.
    const long n = vb::CLng(ssStat.Columns(0).Text());
    ssStat.Columns(1).setText(fctGetText(n < 2 ? 1268 : 1267) + " " + ssStat.Columns(1).Text());
    ssStat.Columns(0).setText(fctFormatRecipeCount(n));
  });
}
