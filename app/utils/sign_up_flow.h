// The sign-up wizard's steps over the one shared sign-up body: the start page
// (phone or e-mail), the phone code step, the nickname, the username and
// password with the account's creation, and the avatar.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "app/utils/password_reset.h"
#include "provider/src/observable.h"
#include "data_access_layer/src/api/account_api.h"

namespace korvella::dal {
class CancelToken;
}

namespace korvella::utils {

enum class SignUpStyle { phone, email };

class SignUpFlow {
 public:
  // The start page opened: a fresh body and remembered values, the remembered or default country.
  static void startPageOpened();
  // Checks that the account is free, fills the body and opens the next step; false when it stays.
  static QCoro::Task<bool> submit(SignUpStyle style, QString account);

  // The code step: the phone when non-empty, else the e-mail.
  static api::SendVerificationCodeBody registerCodeBody(const ResetAccount& a);
  static QCoro::Task<bool> sendRegisterCode(ResetAccount a);
  static QCoro::Task<bool> verifyRegisterCode(ResetAccount a, QString code);

  // The nickname step; none clears it ("Skip").
  static void setNickname(std::optional<QString> nickname);

  // The username and password step.
  // Up to 16 letters of an all-letter nickname and four random digits; else the body's or
  // remembered username; none for any other nickname.
  static std::optional<QString> defaultUsername(const std::function<int()>& randomDigit = {});
  static QString defaultPassword();
  static std::optional<QString>& rememberedUsername();
  static std::optional<QString>& rememberedPassword();
  static void usernameChanged(const QString& value);
  static void passwordChanged(const QString& value);
  // Creates the account and signs in; then remembers the account and opens the result page.
  static QCoro::Task<bool> create(QString username, QString password);

  // The birthday step, the other page that creates the account.
  static constexpr int kDefaultAgeLimit = 13;
  // The service's "register_age_limit" text in whole years; 13 when it is missing or no whole number >= 0.
  static int ageLimitOf(const std::optional<std::string>& text);
  // Asks the service for the limit; 13 when the answer fails or is unreadable.
  static QCoro::Task<int> fetchAgeLimit();
  // The picker's latest date: now less the limit in whole 365-day years (leap days ignored).
  static QDateTime latestBirthDate(const QDateTime& now, int ageLimit);
  // The earliest date the picker offers.
  static QDate earliestBirthDate() { return QDate(1970, 1, 1); }
  // The body's birthday (the record carries whole seconds since the epoch), then the account as `create` does.
  static QCoro::Task<bool> createWithBirthday(QDateTime birthDate);

  // The avatar step: a picked picture is uploaded and wins; else the selection; else one of
  // the first four defaults. Saved, then `done` (home when none).
  static QCoro::Task<bool> saveAvatar(std::optional<QString> pickedFile, std::optional<QString> selected,
                                      const std::function<int(int bound)>& random = {},
                                      std::function<void()> done = {});

 private:
  // Registers the shared body, remembers the account and opens the result page.
  static QCoro::Task<bool> finish();
};

// Whether the username typed last is free. Each new name cancels the check in flight, so a
// late answer for an older name never sets the flag.
class UsernameAvailability {
 public:
  UsernameAvailability();
  ~UsernameAvailability();
  provider::ObservableValue<bool>& available() { return available_; }
  // A new name was typed: the check in flight is cancelled and the flag cleared.
  void nameChanged();
  // The row's last validator: none for an empty name, else the service's message when taken.
  QCoro::Task<std::optional<QString>> validate(QString name);

 private:
  provider::ObservableValue<bool> available_{false};
  std::shared_ptr<dal::CancelToken> token_;
};

}  // namespace korvella::utils
