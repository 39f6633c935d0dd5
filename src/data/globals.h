#pragma once
// The shared state of the program: one set of public variables for the whole
// process. Each section is owned by the module routines named in its heading.

#include <string>

#include "platform/vb/variant.h"

// ---- Database connection, upgrade, repair and compact ----

// ---- Reference lists, basket, shopping lists, list queries ----

// ---- Settings ----

// ---- Interface texts and window services ----

// ---- Quantity display (fraction tables) ----

// ---- Recipe text, pictures, nutrient totals ----

// ---- Windows' hand-over values (current recipe, print mode, scope) ----
