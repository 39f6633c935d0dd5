#pragma once
// A document's pages written to files: PNG pages (for looking at them) and
// a PDF file. Both create the folder; false when the file cannot be written.

#include <string>

#include "platform/print/page_model.h"

namespace prn {

// Page `index` from 0, at `dpi` dots per inch.
bool renderPagePng(const Document& doc, int index, const std::string& path, double dpi = 96);
bool renderPdf(const Document& doc, const std::string& path);

}  // namespace prn
