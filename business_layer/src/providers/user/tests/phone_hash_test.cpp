/*
 * Checks how phone numbers become hashes: normalizeToE164 reduces a number to a plus sign and
 * digits, and hashPhone gives the MD5 of that text in hex. Without a normal form there is no hash.
 * The last two tests follow that rule into the request bodies for signing up and for removing a
 * phone, the latter reading the shared loggedInUser() state.
 */
#include <gtest/gtest.h>

#include <QtCore/QCryptographicHash>

#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/phone_hash.h"

namespace korvella::bl {
namespace {

std::string md5(const std::string& text) {
  return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Md5).toHex().toStdString();
}

TEST(PhoneHashTest, NumbersAreHashedInTheirE164Form) {
  struct Row {
    std::optional<int64_t> areaCode;
    std::string phone;
    std::string iso;
    std::optional<std::string> e164;
  };
  for (const Row& r : {
           // A leading plus supplies the country code itself. Zero, negative codes and input
           // without digits give no result.
           Row{std::nullopt, "+86 (138) 0013-8000", "", "+8613800138000"},
           Row{86, "138 0013 8000", "", "+8613800138000"},
           Row{1, "(650) 253-0000", "US", "+16502530000"},
           Row{0, "13800138000", "", std::nullopt},
           Row{-1, "13800138000", "", std::nullopt},
           Row{86, " ( ) - ", "", std::nullopt},
           Row{std::nullopt, "+", "", std::nullopt},
       }) {
    SCOPED_TRACE(r.phone);
    EXPECT_EQ(PhoneHashUtils::normalizeToE164(r.areaCode, r.iso, r.phone), r.e164);
    EXPECT_EQ(PhoneHashUtils::hashPhone(r.areaCode, r.phone, r.iso),
              r.e164 ? std::optional<std::string>(md5(*r.e164)) : std::nullopt);
  }
}

TEST(PhoneHashTest, SignUpBodyWithOnlySeparatorsGoesOutWithoutHash) {
  api::SignUpBody body;
  body.phone = "--";
  body.areaCode = 86;
  // The old value must be cleared, not just left unreplaced.
  body.phoneHash = "stale";
  EXPECT_FALSE(PhoneHashUtils::attachSignUpPhoneHash(body).phoneHash);
  body.phone = "13800138000";
  EXPECT_EQ(PhoneHashUtils::attachSignUpPhoneHash(body).phoneHash, md5("+8613800138000"));
}

TEST(PhoneHashTest, RemovingThePhoneSendsAnEmptyPhoneWithTheOldNumbersHash) {
  auto user = std::make_shared<api::LoggedInUser>();
  user->userId = "7";
  user->phone = "13800138000";
  user->areaCode = 86;
  loggedInUser().setValue({user});
  const api::ModifyUserBody body = PhoneHashUtils::attachLoggedInUserPhoneHash();
  EXPECT_EQ(body.phone, "");
  EXPECT_EQ(body.phoneHash, md5("+8613800138000"));
  // Signing out empties the shared state, and with no user there is no hash.
  loggedInUser().setValue({});
  EXPECT_FALSE(PhoneHashUtils::attachLoggedInUserPhoneHash().phoneHash);
}

}  // namespace
}  // namespace korvella::bl
