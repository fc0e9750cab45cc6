// Phone numbers travel to the service only as the MD5 digest of their E.164
// form ("phone_hash"), which contact discovery matches on. The unsalted
// digest is the service's matching contract.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/api/account_api.h"

namespace korvella::bl {

class PhoneHashUtils {
 public:
  // Trimmed, without white space, "(", ")" and "-".
  static std::string sanitize(const std::string& phone);
  static std::optional<std::string> normalizeToE164(std::optional<int64_t> areaCode, const std::string& isoCode,
                                                    const std::string& phone);
  static std::string hashNormalizedE164(const std::string& e164);
  static std::optional<std::string> hashPhone(std::optional<int64_t> areaCode, const std::string& phone,
                                              const std::string& isoCode = {});

  static api::SignUpBody attachSignUpPhoneHash(api::SignUpBody body);
  static api::ModifyUserBody attachPhoneHash(api::ModifyUserBody body, std::optional<int64_t> areaCode,
                                             const std::string& phone);
  // A body removing the bound number: phone "" with the hash of the number removed.
  static api::ModifyUserBody attachLoggedInUserPhoneHash();
  static api::PhoneDiscoverableBody attachLoggedInUserPhoneHashToDiscoverable(api::PhoneDiscoverableBody body);
};

// The account calls that attach the hash before sending.
class AccountApiPhoneHashX {
 public:
  static QCoro::Task<dal::HttpResult<models::SignUpResult>> registerWithPhoneHash(const api::AccountApi& api,
                                                                                  api::SignUpBody body);
  static QCoro::Task<dal::HttpResult<api::Json>> modifyPhoneWithPhoneHash(const api::AccountApi& api,
                                                                          api::ModifyUserBody body,
                                                                          std::optional<std::string> phoneNumber = {},
                                                                          std::optional<int64_t> areaCode = {});
  static QCoro::Task<dal::HttpResult<api::Json>> setPhoneDiscoverableWithPhoneHash(const api::AccountApi& api,
                                                                                   api::PhoneDiscoverableBody body);
};

}  // namespace korvella::bl
