/*
 * Checks the captions built for a single recipe and for the basket, mainly where a long name is
 * cut.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/process_captions.h"

namespace {

TEST(ProcessCaptions, LongNamesAreCutTo63CharactersAndDots) {
  const std::string lead = "only the &recipe";  // 16 characters, then blank and quote: 18
  const std::string name70(70, 'x');
  // 18 + 70 is over 65, so the prefix is cut to 63: 18 and 45 of the name.
  EXPECT_EQ(fctCurrentRecipeCaption(lead, name70), lead + " \"" + std::string(45, 'x') + "...\" ?");

  // A prefix of exactly 65 characters stays whole; 66 is cut.
  EXPECT_EQ(fctCurrentRecipeCaption(lead, std::string(47, 'y')), lead + " \"" + std::string(47, 'y') + "\" ?");
  EXPECT_EQ(fctCurrentRecipeCaption(lead, std::string(48, 'y')), lead + " \"" + std::string(45, 'y') + "...\" ?");
}

TEST(ProcessCaptions, CountsCharactersNotBytes) {
  const std::string name(47, 'e');
  std::string accented;
  for (int i = 0; i < 47; ++i) accented += "\xC3\xA9";  // é
  // 18 + 47 is 65 characters but 112 bytes; counting bytes would cut it.
  EXPECT_EQ(fctCurrentRecipeCaption(std::string(16, 'a'), accented),
            std::string(16, 'a') + " \"" + accented + "\" ?");
}

TEST(ProcessCaptions, BasketCaptionHoldsTheCount) {
  EXPECT_EQ(fctBasketCaption("all recipes in the &basket ", 4), "all recipes in the &basket (4 recipes) ?");
}

}  // namespace
