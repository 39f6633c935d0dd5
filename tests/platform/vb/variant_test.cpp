/*
 * Checks the type and number a vb::Variant reports, and the number and text carried by the error
 * that vb::raise throws. Each test stands alone, without a fixture.
 */
#include "platform/vb/error.h"
#include "platform/vb/variant.h"

#include <gtest/gtest.h>

using vb::VarType;
using vb::Variant;

TEST(Variant, KeepsTheTypeItWasMadeWith) {
  struct Case {
    Variant v;
    VarType type;
  } cases[] = {
      {Variant(), VarType::Empty},
      {Variant::null(), VarType::Null},
      {Variant(true), VarType::Boolean},
      {Variant(7), VarType::Long},
      {Variant::integer(7), VarType::Integer},
      {Variant::byte(7), VarType::Byte},
      {Variant(1.5), VarType::Double},
      {Variant::date(36526.5), VarType::Date},
      {Variant("crème"), VarType::String},
  };
  for (const auto& c : cases) EXPECT_EQ(c.v.type(), c.type);
}

// VB stores True with all bits set, so as a number it is -1, not the 1 of C++.
TEST(Variant, BooleanTrueIsMinusOne) {
  EXPECT_EQ(Variant(true).numericValue(), -1.0);
  EXPECT_EQ(Variant(false).numericValue(), 0.0);
}

TEST(VbError, CarriesNumberAndStandardDescription) {
  try {
    vb::raise(vb::err::TypeMismatch);
    // Reached only when raise returns instead of throwing.
    FAIL();
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), 13);
    EXPECT_EQ(e.description(), "Type mismatch");
  }
}
