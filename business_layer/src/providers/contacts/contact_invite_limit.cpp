#include "business_layer/src/providers/contacts/contact_invite_limit.h"

#include <algorithm>

#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/contacts/contact_sync.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/http/http_result.h"

namespace korvella::bl {

QCoro::Task<ContactInviteLimitSnapshot> SqlContactInviteLimitStore::load(std::string userId) const {
  if (userId.empty()) co_return ContactInviteLimitSnapshot{};
  auto pending = db::currentDatabase().contactSyncDao().getInviteLimitState(std::move(userId));
  ContactInviteLimitSnapshot stored = co_await std::move(pending);
  co_return stored;
}

QCoro::Task<> SqlContactInviteLimitStore::save(ContactInviteLimitSnapshot s, std::string userId) const {
  auto pending = db::currentDatabase().contactSyncDao().upsertInviteLimitState(
      std::move(userId), s.inviteDayKey.value_or(""), s.inviteCountToday, std::move(s.invitedPhoneHashesToday),
      std::move(s.recentInviteTimestamps));
  co_await std::move(pending);
}

ContactInviteLimitSnapshot ContactInviteLimitService::prepare(ContactInviteLimitSnapshot stored, const QDateTime& now) {
  ContactInviteLimitSnapshot today;
  today.inviteDayKey = now.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
  for (const auto& t : stored.recentInviteTimestamps)
    if (t.msecsTo(now) < 60'000) today.recentInviteTimestamps.push_back(t);
  std::sort(today.recentInviteTimestamps.begin(), today.recentInviteTimestamps.end());
  if (stored.inviteDayKey == today.inviteDayKey) {
    today.inviteCountToday = stored.inviteCountToday;
    today.invitedPhoneHashesToday = std::move(stored.invitedPhoneHashesToday);
  }
  return today;
}

void ContactInviteLimitService::test(const ContactInviteLimitSnapshot& today, const std::string& phoneHash) {
  if (today.recentInviteTimestamps.size() > size_t(kMaxPerMinute - 1))
    throw dal::HttpBusinessError(l10n::tr().contactInviteTooFrequent(), kTooFrequent);
  if (today.inviteCountToday > kMaxPerDay - 1)
    throw dal::HttpBusinessError(l10n::tr().contactInviteDailyLimit(), kDailyLimit);
  if (today.invitedPhoneHashesToday.count(phoneHash))
    throw dal::HttpBusinessError(l10n::tr().contactInviteAlreadyInvited(), kAlreadyInvited);
}

QCoro::Task<ContactInviteLimitSnapshot> ContactInviteLimitService::prepared(std::string userId, QDateTime now) const {
  auto pending = store_->load(std::move(userId));
  auto stored = co_await std::move(pending);
  co_return prepare(std::move(stored), now);
}

QCoro::Task<> ContactInviteLimitService::checkInviteAllowed(std::string phoneHash) const {
  const std::string userId = loggedInUserId();
  if (phoneHash.empty() || userId.empty()) co_return;
  const QDateTime now = contactClock().now();
  auto acquire = lock_->acquire();
  auto guard = co_await acquire;
  auto pending = prepared(userId, now);
  const auto today = co_await std::move(pending);
  test(today, phoneHash);
}

QCoro::Task<> ContactInviteLimitService::recordInvite(std::string phoneHash) const {
  const std::string userId = loggedInUserId();
  if (phoneHash.empty() || userId.empty()) co_return;
  const QDateTime now = contactClock().now();
  auto acquire = lock_->acquire();
  auto guard = co_await acquire;
  auto pending = prepared(userId, now);
  auto today = co_await std::move(pending);
  test(today, phoneHash);
  today.inviteCountToday += 1;
  today.recentInviteTimestamps.push_back(now);
  today.invitedPhoneHashesToday.insert(phoneHash);
  auto save = store_->save(std::move(today), userId);
  co_await std::move(save);
}

const provider::Provider<std::shared_ptr<const ContactInviteLimitStore>> contactInviteLimitStoreProvider(
    "contactInviteLimitStoreProvider",
    [](provider::Ref&) -> std::shared_ptr<const ContactInviteLimitStore> {
      return std::make_shared<const SqlContactInviteLimitStore>();
    },
    provider::Lifetime::keepAlive);

const provider::Provider<std::shared_ptr<const ContactInviteLimitService>> contactInviteLimitProvider(
    "contactInviteLimitProvider",
    [](provider::Ref& ref) {
      return std::make_shared<const ContactInviteLimitService>(ref.read(contactInviteLimitStoreProvider),
                                                               std::make_shared<contacts::AsyncLock>());
    },
    provider::Lifetime::keepAlive);

}  // namespace korvella::bl
