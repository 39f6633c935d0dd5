#pragma once
// Interface texts by number, in the current interface language.

#include <string>

#include "platform/vb/variant.h"

// Text `number` in glngUILanguage, with every doubled apostrophe made single.
// A number or language the catalogue lacks raises an error to the caller.
std::string fctGetText(const vb::Variant& number);
