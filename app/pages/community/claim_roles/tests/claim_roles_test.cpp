#include <gtest/gtest.h>
TEST(ClaimRoles, Placeholder) {}
