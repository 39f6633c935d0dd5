#pragma once
// A printer for tests, installed for its lifetime: it keeps the documents
// it is sent; with `present` false it plays a machine without printers.

#include <vector>

#include "platform/print/printers.h"

namespace prn::test {

class FakePrinter : public Printers {
 public:
  FakePrinter() : previous_(installPrinters(this)) {}
  ~FakePrinter() override { installPrinters(previous_); }
  FakePrinter(const FakePrinter&) = delete;
  FakePrinter& operator=(const FakePrinter&) = delete;

  bool present(const std::string&) override { return installed; }
  Paper paper(const std::string&) override { return sheet; }
  bool print(const Document& doc, const std::string&) override {
    printed.push_back(doc);
    return accepts;
  }

  bool installed = true;  // a printer is there
  bool accepts = true;    // it takes what it is sent
  Paper sheet{11906, 16838, 360, 360, 360, 360, 9};  // A4, a quarter inch it cannot reach
  std::vector<Document> printed;

 private:
  Printers* previous_;
};

}  // namespace prn::test
