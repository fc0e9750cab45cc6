/*
 * Checks the wording of the member count: singular for 1, plural for 0, and a comma between
 * thousands.
 */
#include <gtest/gtest.h>

#include "app/pages/home/components/src/community_total_members.h"

namespace korvella::home {
namespace {

TEST(CommunityTotalMembers, TheCountReadsInTheLocalesPatternWithItsPlural) {
  EXPECT_EQ(totalMembersText(1), "1 Member");
  EXPECT_EQ(totalMembersText(0), "0 Members");
  EXPECT_EQ(totalMembersText(1234), "1,234 Members");
}

}  // namespace
}  // namespace korvella::home
