#pragma once
// The file name of a new export database, made of the date and time texts
// in the regional format: "3/9/2001" and "2:05:07 PM" give
// "03092001020507.cmc".

#include <string>

std::string fctMakeExportFileName(const std::string& dateText, const std::string& timeText);
// The same for the current date and time.
std::string fctMakeExportFileName();
