#pragma once
// Captions of the scope dialog's choices.

#include <string>

// `lead` & " " & quote & name, cut to 63 characters and "..." when longer
// than 65, then quote & " ?".
std::string fctCurrentRecipeCaption(const std::string& lead, const std::string& recipeName);
// `lead` & "(" & count & " recipes) ?".
std::string fctBasketCaption(const std::string& lead, long basketCount);
