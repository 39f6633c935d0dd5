/*
 * Builds the scope dialog's captions from a lead text and a recipe name or count.
 */
#include "shell/process_captions.h"

#include "platform/vb/strings.h"

std::string fctCurrentRecipeCaption(const std::string& lead, const std::string& recipeName) {
  std::string s = lead + " \"" + recipeName;
  // The length includes the lead and opening quote; 66 characters become 63 plus the dots.
  if (vb::Len(s) > 65) s = vb::Left(s, 63) + "...";
  return s + "\" ?";
}

std::string fctBasketCaption(const std::string& lead, long basketCount) {
  return lead + "(" + std::to_string(basketCount) + " recipes) ?";
}
