/*
 * Checks which dialog the edit button of an account row opens, given the row and the signed-in
 * user, by calling one static function over a table of account states.
 */
#include "app/pages/web_pc/components/settings/src/my_account_web.h"

#include <gtest/gtest.h>

namespace korvella::webpc::settings {
namespace {

using W = MyAccountWeb;

// Fills only the fields that decide the ways to sign in; the outside account is empty unless
// given.
api::LoggedInUser account(std::string email, bool verified, std::string phone, std::string google = {}) {
  api::LoggedInUser user;
  user.email = std::move(email);
  user.emailVerified = verified;
  user.phone = std::move(phone);
  user.googleId = std::move(google);
  return user;
}

TEST(MyAccountWeb, EditOpensTheDialogTheAccountStateCallsFor) {
  struct Case {
    const char* what;
    W::Identifier row;
    std::optional<api::LoggedInUser> user;
    W::Edit edit;
  };
  // Removing the last way in gives a notice, and a confirmation needs another one left. An
  // unverified e-mail does not count as such a way, but an outside account does. An e-mail of
  // spaces is treated as missing even when marked verified.
  const Case cases[] = {
      {"verified e-mail, the only way in", W::Email, account("a@b.co", true, ""), W::UnbindNotice},
      {"verified e-mail and a phone", W::Email, account("a@b.co", true, "5550100"), W::UnbindConfirm},
      {"unverified e-mail: verify it, no question", W::Email, account("a@b.co", false, "5550100"),
       W::EmailBindDialog},
      {"blank e-mail", W::Email, account("  ", true, "5550100"), W::NewEmailDialog},
      {"signed out: e-mail binds", W::Email, std::nullopt, W::NewEmailDialog},
      {"empty phone", W::Phone, account("a@b.co", true, ""), W::PhoneNumberDialog},
      {"signed out: phone binds", W::Phone, std::nullopt, W::PhoneNumberDialog},
      {"the phone is the only way in", W::Phone, account("a@b.co", false, "5550100"), W::UnbindNotice},
      {"phone and an outside account", W::Phone, account("", false, "5550100", "g1"), W::UnbindConfirm},
      {"nickname", W::Nickname, account("a@b.co", true, ""), W::UserProfile},
      {"username", W::Username, std::nullopt, W::UsernameDialog},
  };
  // A null user stands for being signed out.
  for (const auto& c : cases)
    EXPECT_EQ(W::editAction(c.row, c.user ? &*c.user : nullptr), c.edit) << c.what;
}

}  // namespace
}  // namespace korvella::webpc::settings
