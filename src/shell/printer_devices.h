#pragma once
// The devices and ports that the options window lists: one device per
// printer, with its location (or "default") as its only port; the system's
// default printer is the current one.

#include <functional>
#include <string>
#include <vector>

#include "platform/system/printers.h"

struct PrintDevices {
  struct Device {
    std::string name;
    std::vector<std::string> ports;
  };
  std::vector<Device> devices;
  std::string deviceName;  // current device ("" when there is none)
  std::string port;        // current port
};

PrintDevices fctPrintDevices();

// Where the printers come from (tests); an empty source restores the system's.
using PrinterSource = std::function<std::vector<sys::PrinterInfo>()>;
void setPrinterSource(PrinterSource source);
