// Rationing of SMS invitations to address-book contacts, per signed-in user:
// at most 5 in any 60 seconds, 30 a local day, one a contact a day.
#pragma once

#include <QtCore/QDateTime>

#include <memory>
#include <string>

#include <qcoro/qcorotask.h>

#include "business_layer/src/providers/contacts/async_support.h"
#include "data_access_layer/src/database/dao/contact_sync_dao.h"
#include "provider/src/provider.h"

namespace korvella::bl {

using ContactInviteLimitSnapshot = db::InviteLimitState;

class ContactInviteLimitStore {
 public:
  virtual ~ContactInviteLimitStore() = default;
  virtual QCoro::Task<ContactInviteLimitSnapshot> load(std::string userId) const = 0;
  virtual QCoro::Task<> save(ContactInviteLimitSnapshot snapshot, std::string userId) const = 0;
};

class SqlContactInviteLimitStore : public ContactInviteLimitStore {
 public:
  QCoro::Task<ContactInviteLimitSnapshot> load(std::string userId) const override;
  QCoro::Task<> save(ContactInviteLimitSnapshot snapshot, std::string userId) const override;
};

class ContactInviteLimitService {
 public:
  static constexpr int kMaxPerMinute = 5;
  static constexpr int kMaxPerDay = 30;
  static constexpr int kTooFrequent = -20001;
  static constexpr int kDailyLimit = -20002;
  static constexpr int kAlreadyInvited = -20003;

  explicit ContactInviteLimitService(std::shared_ptr<const ContactInviteLimitStore> store,
                                     std::shared_ptr<contacts::AsyncLock> lock)
      : store_(std::move(store)), lock_(std::move(lock)) {}

  // Fails with HttpBusinessError when inviting this contact now would pass a limit.
  QCoro::Task<> checkInviteAllowed(std::string phoneHash) const;
  // The same tests, then counts the invitation.
  QCoro::Task<> recordInvite(std::string phoneHash) const;

  // Today's state from the stored one: recent times of the last minute (a
  // time after `now` counts as recent), the day's count and hashes.
  static ContactInviteLimitSnapshot prepare(ContactInviteLimitSnapshot stored, const QDateTime& now);
  // Throws the refusal, if any.
  static void test(const ContactInviteLimitSnapshot& today, const std::string& phoneHash);

 private:
  QCoro::Task<ContactInviteLimitSnapshot> prepared(std::string userId, QDateTime now) const;
  std::shared_ptr<const ContactInviteLimitStore> store_;
  std::shared_ptr<contacts::AsyncLock> lock_;
};

extern const provider::Provider<std::shared_ptr<const ContactInviteLimitStore>> contactInviteLimitStoreProvider;
extern const provider::Provider<std::shared_ptr<const ContactInviteLimitService>> contactInviteLimitProvider;

}  // namespace korvella::bl
