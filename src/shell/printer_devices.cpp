/*
 * Lists the printers, from the replaceable source or else the system, and picks the current one.
 */
#include "shell/printer_devices.h"

namespace {
PrinterSource& source() {
  static PrinterSource s;
  return s;
}
}  // namespace

void setPrinterSource(PrinterSource s) { source() = std::move(s); }

PrintDevices fctPrintDevices() {
  const std::vector<sys::PrinterInfo> printers = source() ? source()() : sys::installedPrinters();
  PrintDevices d;
  for (const sys::PrinterInfo& p : printers) {
    const std::string port = p.location.empty() ? "default" : p.location;
    d.devices.push_back({p.name, {port}});
    // The first named printer stands in until a default one turns up: with A, B (default), C the
    // current device goes from A to B and stays there.
    if (p.isDefault || d.deviceName.empty()) d.deviceName = p.name, d.port = port;
  }
  return d;
}
