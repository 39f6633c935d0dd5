#pragma once
// Moving a bound grid to a row found in its data by criteria.

#include <string>

#include "platform/forms/forms.h"

// Moves the grid to the first row of its data that meets the criteria (Jet
// syntax, "Code = 12"); false when no row does.
bool fctMoveGridTo(vb::DataGrid& grid, vb::Data& data, const std::string& criteria);
