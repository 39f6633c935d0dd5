/*
 * Checks that login and computer names are shortened to fit fixed-size buffers, first with given
 * names and then with those of the running system.
 */
#include "platform/system/identity.h"

#include <gtest/gtest.h>

using namespace sys;

TEST(Identity, NamesAreCutToTheirBuffers) {
  struct Case {
    std::string user, host, expectedUser, expectedComputer;
  } cases[] = {
      {"annemari", "kitchen-pc01", "annemari", "kitchen-pc01"},
      {"a-very-long-login-name-of-30ch", "kitchen.example.org", "a-very-long-login-name-o", "kitchen"},
      {"bob", "workstation-number-17", "bob", "workstation-num"},
      {"", "", "", ""},
  };
  // The 30-character login keeps 24 characters and the 21-character host 15, while
  // kitchen.example.org ends at its first dot.
  for (const auto& c : cases) {
    FixedIdentity id(c.user, c.host);
    EXPECT_EQ(id.userName(), c.expectedUser);
    EXPECT_EQ(id.computerName(), c.expectedComputer);
  }
}

TEST(Identity, SystemAnswersFitTheBuffers) {
  SystemIdentity id;
  std::string user = id.userName(), computer = id.computerName();
  EXPECT_FALSE(user.empty());
  // Strictly less: a name may not fill its buffer completely.
  EXPECT_LT(user.size(), UserNameBufferSize);
  EXPECT_LT(computer.size(), ComputerNameBufferSize);
  EXPECT_EQ(computer.find('.'), std::string::npos);
}
