#pragma once
// Renders a form's window (shown or not) to a PNG file.

#include <string>

namespace vb {
class Form;
// Creates the folder if needed. Returns false when the file cannot be written.
bool renderToPng(Form& form, const std::string& path);
}  // namespace vb
