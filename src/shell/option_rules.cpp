/*
 * Turns what the options window shows into a list of settings to save, and runs that list.
 * fctPlanOptionWrites compares the choices with the global settings variables and changes none of
 * them itself. Each entry carries a commit function, which subRunSettingWrites calls once the
 * value has been saved, so a variable doesn't run ahead of the settings store. The printer, count
 * and margin helpers are plain text and number conversions.
 */
#include "shell/option_rules.h"

#include "data/globals.h"
#include "data/settings.h"
#include "platform/vb/format.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "platform/vb/typed_number.h"

bool fctSplitPrinterEntry(const std::string& entry, std::string& device, std::string& port) {
  // The last " on " counts because a device name may hold one itself: "Laser on Desk on LPT1"
  // gives "Laser on Desk" and "LPT1". Without a match both outputs stay untouched.
  const std::size_t p = entry.rfind(" on ");
  if (p == std::string::npos) return false;
  device = vb::Trim(entry.substr(0, p));
  port = vb::Trim(entry.substr(p + 4));
  return true;
}

std::string fctPrinterEntry(const std::string& device, const std::string& port) { return device + " on " + port; }

std::string fctFormatRecipeCount(long count) {
  if (count > 999999) return vb::formatNumber(static_cast<double>(count), "#'###'###");
  if (count > 999) return vb::formatNumber(static_cast<double>(count), "#'###");
  return std::to_string(count);
}

// The range is tested before rounding, so -0.4 gives -1 and not 0. The upper bound also keeps the
// cast within int. Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14.
int fctMarginValue(const std::string& text) {
  if (vb::Trim(text).empty()) return 0;
  const std::optional<double> typed = vb::readTypedNumber(text);
  if (!typed || *typed < 0 || *typed > 100000) return -1;
  return static_cast<int>(vb::roundHalfEven(*typed));
}

namespace {

void add(std::vector<SettingWrite>& w, const char* section, const char* name, std::string value,
         std::function<void()> commit) {
  w.push_back({section, name, std::move(value), std::move(commit)});
}

const char* yesNo(bool v) { return v ? "Y" : "N"; }

}  // namespace

std::vector<SettingWrite> fctPlanOptionWrites(const OptionChoices& c) {
  std::vector<SettingWrite> w;
  static const std::array<const char*, 4> marginNames = {"Top", "Bottom", "Left", "Right"};
  // Same order as marginNames and OptionChoices::margins; the loop pairs the three by index, so
  // reorder them together.
  const std::array<int*, 4> margins = {&gintMarginTop, &gintMarginBottom, &gintMarginLeft, &gintMarginRight};
  for (std::size_t k = 0; k < 4; ++k) {
    const int m = fctMarginValue(c.margins[k]);
    // Text that is no margin (-1) is skipped, so the old margin stays in force.
    if (m >= 0 && m != *margins[k]) add(w, "Print\\Margin", marginNames[k], std::to_string(m), [p = margins[k], m] { *p = m; });
  }
  // The font box is empty until its page has been shown: never store that.
  if (c.fontListLoaded && !c.font.empty())
    add(w, "Print\\Font", "Font", c.font, [f = c.font] { gstrPrintFont = f; });

  // The lambda holds the text by value and the variable by reference. The commit may therefore
  // outlive the choices, but the variable passed in must be a global or live as long.
  auto mail = [&](const char* name, const std::string& text, std::string& variable) {
    if (text != variable) add(w, "Email", name, text, [&variable, text] { variable = text; });
  };
  mail("POP", c.pop, gstrPOPServer);
  mail("Smtp", c.smtp, gstrSmtpServer);
  mail("UserName", c.user, gstrMailUser);
  if (c.password != gstrMailPassword) {
    // The password is compared in plain form but stored encoded. The commit decodes the stored
    // text, so the variable holds what the saved value decodes to.
    const std::string encoded = fctEncodePassword(c.password);
    add(w, "Email", "Password", encoded, [encoded] { gstrMailPassword = fctDecodePassword(encoded); });
  }
  mail("SenderEmail", c.sender, gstrSenderEmail);

  // Planned on each Apply, changed or not, as are LanguageAsk, NutritionFacts and Sound below.
  add(w, "User", "QuantityDisplay", c.fractions ? "1" : "0", [q = c.fractions ? 1 : 0] { gintQuantityDisplay = q; });
  if (c.styleRecipeList != gintStyleRecipeList)
    add(w, "Print\\Style", "RecipeList", std::to_string(c.styleRecipeList),
        [s = c.styleRecipeList] { gintStyleRecipeList = s; });
  if (c.styleRecipe != gintStyleRecipe)
    add(w, "Print\\Style", "Recipe", std::to_string(c.styleRecipe), [s = c.styleRecipe] { gintStyleRecipe = s; });
  if (c.chef != gstrDefaultChef) add(w, "User", "Chef", c.chef, [s = c.chef] { gstrDefaultChef = s; });
  if (c.language != glngDefaultLanguage)
    add(w, "User", "Language", std::to_string(c.language), [l = c.language] { glngDefaultLanguage = l; });
  add(w, "User", "LanguageAsk", yesNo(!c.doNotAskLanguage), [a = !c.doNotAskLanguage] { gblnLanguageAsk = a; });
  add(w, "Print\\Style", "NutritionFacts", yesNo(c.nutritionFacts),
      [n = c.nutritionFacts] { gblnNutritionFacts = n; });
  add(w, "User", "Sound", yesNo(c.sound), [s = c.sound] { gblnSound = s; });
  return w;
}

// A failed save leaves its variable at the old value and the loop goes on with the rest. A
// compared setting then still differs and is planned again at the next Apply.
void subRunSettingWrites(const std::vector<SettingWrite>& writes) {
  for (const SettingWrite& w : writes)
    if (fctSaveSetting(w.section, w.name, w.value)) w.commit();
}
