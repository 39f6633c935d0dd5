/*
 * Turns date serials into display text or a year; "nn" stands for minutes in the time format.
 */
#include "shell/clock_texts.h"

#include "platform/vb/datetime.h"
#include "platform/vb/format.h"

std::string fctStatusDate(double serial) { return vb::formatDate(serial, "Short Date"); }
std::string fctStatusTime(double serial) { return vb::formatDate(serial, "hh:nn"); }
int fctYearOf(double serial) { return vb::partsFromSerial(serial).year; }
