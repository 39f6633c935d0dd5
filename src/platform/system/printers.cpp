/*
 * Lists the printers Qt reports, as UTF-8 strings, and flags the one whose name equals the default
 * printer's name.
 */
#include "platform/system/printers.h"

#include <QPrinterInfo>

namespace sys {

std::vector<PrinterInfo> installedPrinters() {
  std::vector<PrinterInfo> list;
  const QString defaultName = QPrinterInfo::defaultPrinterName();
  for (const QPrinterInfo& p : QPrinterInfo::availablePrinters())
    list.push_back({p.printerName().toStdString(), p.location().toStdString(), p.printerName() == defaultName});
  return list;
}

}  // namespace sys
