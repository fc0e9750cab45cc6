/*
 * Turns phone numbers into one canonical E.164 string and its MD5 digest, and puts the digest into
 * account requests. A number passes through sanitize, normalizeToE164 and hashNormalizedE164; when
 * no canonical form is found, no digest is computed. The attach functions choose where the number
 * and its country come from: the request, the signed-in account or the country last picked on the
 * sign-in forms. The API wrappers attach first and send afterwards.
 */
#include "business_layer/src/providers/user/phone_hash.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>

#include <phonenumbers/phonenumberutil.h>

#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/login_state.h"

namespace korvella::bl {

namespace {
using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

// The region matters for numbers without a leading plus. Parsing is the one test here; validity is
// not checked.
std::optional<std::string> e164In(const std::string& number, const std::string& region) {
  const PhoneNumberUtil* util = PhoneNumberUtil::GetInstance();
  PhoneNumber parsed;
  if (util->Parse(number, region, &parsed) != PhoneNumberUtil::NO_PARSING_ERROR) return std::nullopt;
  std::string out;
  util->Format(parsed, PhoneNumberUtil::E164, &out);
  if (out.empty()) return std::nullopt;
  return out;
}

// "ZZ" is the library's unknown region: as input it makes the parse depend on the leading plus, as
// output it means no region was found. That and a failed parse both give the empty string.
std::string regionOf(const std::string& international) {
  const PhoneNumberUtil* util = PhoneNumberUtil::GetInstance();
  PhoneNumber parsed;
  if (util->Parse(international, "ZZ", &parsed) != PhoneNumberUtil::NO_PARSING_ERROR) return {};
  std::string region;
  util->GetRegionCodeForNumber(parsed, &region);
  return region == "ZZ" ? std::string() : region;
}

std::string digitsOf(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

std::optional<int64_t> presentAreaCode(std::optional<int64_t> code) { return code && *code > 0 ? code : std::nullopt; }

// The country last chosen on the sign-in forms: ISO code and dial code.
std::pair<std::string, std::optional<int64_t>> cachedCountry() {
  std::optional<Json> cache;
  try {
    cache = getCountryCache();
  } catch (const std::exception&) {
  }
  if (!cache || !cache->is_object()) return {{}, std::nullopt};
  const std::string iso = cache->value("isoCode", "");
  const std::string dial = digitsOf(cache->value("dialCode", ""));
  std::optional<int64_t> code;
  // "+44" gives 44. The limit of five digits keeps stoll in range; a longer or empty dial code
  // counts as none.
  if (!dial.empty() && dial.size() < 6) code = std::stoll(dial);
  return {iso, code};
}
}  // namespace

// "+1 (415) 555-0100" becomes "+14155550100". The leading plus is kept because normalizeToE164
// branches on it.
std::string PhoneHashUtils::sanitize(const std::string& phone) {
  static const QRegularExpression separators(QStringLiteral("[\\s()-]+"));
  return QString::fromStdString(phone).trimmed().remove(separators).toStdString();
}

// Tries the ISO region first, then builds an international number from the plus sign or the area
// code. Area code 44, no ISO code and "7700 900123" give "+447700900123". An empty number gives
// nothing, as does one with neither a plus nor a usable country.
std::optional<std::string> PhoneHashUtils::normalizeToE164(std::optional<int64_t> areaCode, const std::string& isoCode,
                                                           const std::string& phone) {
  const std::string number = sanitize(phone);
  if (number.empty()) return std::nullopt;
  const std::string iso = QString::fromStdString(isoCode).trimmed().toUpper().toStdString();
  if (!iso.empty())
    if (auto e164 = e164In(number, iso)) return e164;

  std::string international;
  const std::string digits = digitsOf(number);
  // The number is not empty here, so front() is valid. A number with a plus carries its own
  // country, and the area code is ignored.
  if (number.front() == '+') {
    if (digits.empty()) return std::nullopt;
    international = "+" + digits;
  } else {
    if (digits.empty() || !presentAreaCode(areaCode)) return std::nullopt;
    international = "+" + std::to_string(*areaCode) + digits;
  }
  const std::string region = regionOf(international);
  if (!region.empty())
    if (auto e164 = e164In(international, region)) return e164;
  // A number the library cannot place in a region still comes back as plus and digits, so it can
  // be hashed.
  return international;
}

std::string PhoneHashUtils::hashNormalizedE164(const std::string& e164) {
  return QCryptographicHash::hash(QByteArray::fromStdString(e164), QCryptographicHash::Md5).toHex().toStdString();
}

std::optional<std::string> PhoneHashUtils::hashPhone(std::optional<int64_t> areaCode, const std::string& phone,
                                                     const std::string& isoCode) {
  const auto e164 = normalizeToE164(areaCode, isoCode, phone);
  if (!e164 || e164->empty()) return std::nullopt;
  return hashNormalizedE164(*e164);
}

api::SignUpBody PhoneHashUtils::attachSignUpPhoneHash(api::SignUpBody body) {
  if (!body.phone || body.phone->empty()) {
    // A digest already in the body must not go out without its phone.
    body.phoneHash.reset();
    return body;
  }
  const auto [cachedIso, cachedCode] = cachedCountry();
  if (!body.areaCode) body.areaCode = cachedCode;
  if (!body.isoCode) body.isoCode = cachedIso;
  // Runs after the cached code is filled in, so a zero or negative code in the request is dropped
  // and not replaced by the cached one.
  if (body.areaCode && *body.areaCode < 1) body.areaCode.reset();
  body.phoneHash = hashPhone(body.areaCode, *body.phone, body.isoCode.value_or(std::string()));
  return body;
}

api::ModifyUserBody PhoneHashUtils::attachPhoneHash(api::ModifyUserBody body, std::optional<int64_t> areaCode,
                                                    const std::string& phone) {
  if (body.phoneHash && !body.phoneHash->empty()) return body;
  // No ISO code is passed, so the number needs a plus or a positive area code; otherwise the body
  // goes back unchanged.
  if (auto hash = hashPhone(areaCode, phone)) body.phoneHash = std::move(hash);
  return body;
}

api::ModifyUserBody PhoneHashUtils::attachLoggedInUserPhoneHash() {
  api::ModifyUserBody body;
  body.phone = std::string();
  const auto& user = loggedInUser().value().user;
  // With no account the body still carries the empty phone, only without a digest.
  if (!user) return body;
  if (auto hash = hashPhone(presentAreaCode(user->areaCode), user->phone)) body.phoneHash = std::move(hash);
  return body;
}

api::PhoneDiscoverableBody PhoneHashUtils::attachLoggedInUserPhoneHashToDiscoverable(api::PhoneDiscoverableBody body) {
  if (body.phoneHash && !body.phoneHash->empty()) return body;
  const auto& user = loggedInUser().value().user;
  if (!user) return body;
  const auto [iso, cachedCode] = cachedCountry();
  // The account's area code comes first; a missing, zero or negative one gives way to the cached
  // choice.
  const std::optional<int64_t> areaCode =
      presentAreaCode(user->areaCode) ? presentAreaCode(user->areaCode) : cachedCode;
  if (auto hash = hashPhone(areaCode, user->phone, iso)) body.phoneHash = std::move(hash);
  return body;
}

QCoro::Task<dal::HttpResult<models::SignUpResult>> AccountApiPhoneHashX::registerWithPhoneHash(
    const api::AccountApi& api, api::SignUpBody body) {
  co_return co_await api.register_(PhoneHashUtils::attachSignUpPhoneHash(std::move(body)));
}

QCoro::Task<dal::HttpResult<api::Json>> AccountApiPhoneHashX::modifyPhoneWithPhoneHash(
    const api::AccountApi& api, api::ModifyUserBody body, std::optional<std::string> phoneNumber,
    std::optional<int64_t> areaCode) {
  // A given number selects the change, no number the removal. For the removal the caller's body is
  // not used, as attachLoggedInUserPhoneHash builds a new one.
  api::ModifyUserBody sent = phoneNumber ? PhoneHashUtils::attachPhoneHash(std::move(body), areaCode, *phoneNumber)
                                         : PhoneHashUtils::attachLoggedInUserPhoneHash();
  co_return co_await api.modifyUserInfo(std::move(sent));
}

QCoro::Task<dal::HttpResult<api::Json>> AccountApiPhoneHashX::setPhoneDiscoverableWithPhoneHash(
    const api::AccountApi& api, api::PhoneDiscoverableBody body) {
  co_return co_await api.setPhoneDiscoverable(
      PhoneHashUtils::attachLoggedInUserPhoneHashToDiscoverable(std::move(body)));
}

}  // namespace korvella::bl
