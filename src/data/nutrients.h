#pragma once
// Nutrient totals per serving of one recipe, from its ingredient lines that
// are linked to foods of the nutrient tables, and the nutrition-facts labels.

namespace vb {
class Form;
}

// Sums the linked nutrients of recipe `code` per serving of gdblServings into
// the nutrient variables (globals.h). When `show` is true, writes "1 serving"
// and the facts into the form's labels. When the computation fails (no
// servings, a database error) the variables, and the labels when shown, are
// cleared to 0 and the result is false: no earlier recipe's facts remain.
bool fctComputeNutrients(long code, vb::Form& form, bool show);

// Writes the nutrient variables into the labels lbProtein, lbProteinP, ...
// (element form.Tag of each label array).
void subShowNutrients(vb::Form& form);
