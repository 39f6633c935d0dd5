#pragma once
// Dates and times as the shell shows them (status bar, about box).

#include <string>

std::string fctStatusDate(double serial);
std::string fctStatusTime(double serial);
int fctYearOf(double serial);
