// The desktop sign-in page stack.
#include <gtest/gtest.h>

#include "app/utils/auth_route_manager.h"

namespace korvella::utils {
namespace {

std::vector<AuthMode> modes() {
  std::vector<AuthMode> out;
  for (const auto& e : *AuthRouteManager::stack().value()) out.push_back(e.mode);
  return out;
}

class AuthRouteManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { AuthRouteManager::dispose(); }
  void TearDown() override { AuthRouteManager::dispose(); }
};

TEST_F(AuthRouteManagerTest, OperationsKeepAtLeastOneEntryAndNotifyEveryChange) {
  int changes = 0;
  AuthRouteManager::stack().addListener([&] { ++changes; });
  AuthRouteManager::pop();
  EXPECT_EQ(modes(), std::vector<AuthMode>{AuthMode::login});

  AuthRouteManager::push(AuthMode::emailRegister);
  AuthRouteManager::replace(AuthMode::login);
  EXPECT_EQ(modes(), (std::vector<AuthMode>{AuthMode::login, AuthMode::login}));
  AuthRouteManager::pop();
  EXPECT_EQ(modes(), std::vector<AuthMode>{AuthMode::login});
  AuthRouteManager::push(AuthMode::forgotPassword, 7);
  EXPECT_EQ(std::any_cast<int>(AuthRouteManager::top().data), 7);
  AuthRouteManager::reset(AuthMode::emailVerification);
  EXPECT_EQ(modes(), std::vector<AuthMode>{AuthMode::emailVerification});
  EXPECT_EQ(changes, 5);  // push, replace, pop, push, reset; the first pop changed nothing
}

TEST_F(AuthRouteManagerTest, WithoutAStackOnlyTheAddressStepWaitsForTheNextOne) {
  AuthRouteManager::push(AuthMode::emailRegister);
  AuthRouteManager::reset(AuthMode::resetPassword);
  AuthRouteManager::pop();
  EXPECT_FALSE(AuthRouteManager::exists());
  AuthRouteManager::push(AuthMode::ipChange);
  EXPECT_FALSE(AuthRouteManager::exists());
  EXPECT_EQ(modes(), (std::vector<AuthMode>{AuthMode::login, AuthMode::ipChange}));

  // It waits once: a later screen starts afresh.
  AuthRouteManager::dispose();
  EXPECT_EQ(modes(), std::vector<AuthMode>{AuthMode::login});
}

}  // namespace
}  // namespace korvella::utils
