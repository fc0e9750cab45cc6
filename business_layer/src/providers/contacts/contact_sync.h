// Matching the signed-in user's address book with users of the service.
// Contacts travel and rest only as phone hashes; nothing here logs them.
#pragma once

#include <QtCore/QDateTime>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/database/dao/contact_sync_dao.h"
#include "data_access_layer/src/models/contact_records.h"
#include "provider/src/async.h"
#include "provider/src/provider.h"

namespace korvella::bl {

namespace contacts {
template <class T>
class Shared;
}

// The time the contact state reads (sync times, invitation limits), and how
// long it waits for the store and for its own value.
struct ContactClock {
  std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
  std::chrono::milliseconds storeWait{2000};
};
ContactClock& contactClock();

struct ContactCachedLocalEntry {
  std::string displayName;
  std::string phoneHash;
  std::string phoneNumber;
  std::string tagIndex;

  bool operator==(const ContactCachedLocalEntry&) const = default;
  Json toJson() const;
  static ContactCachedLocalEntry fromJson(const Json& json);
};

struct ContactSyncState {
  std::vector<std::string> syncedHashes;  // distinct, ascending
  std::vector<ContactCachedLocalEntry> localEntries;
  std::vector<models::ContactListItem> matchedResult;
  std::optional<QDateTime> lastSyncAt;

  bool operator==(const ContactSyncState&) const = default;
  Json toJson() const;
  static ContactSyncState fromJson(const Json& json);
};

struct DeltaSyncResult {
  std::vector<models::ContactListItem> matched;
  std::vector<models::ContactListItem> fetched;
};

// Called after each chunk with all matches so far.
using ContactProgress = std::function<void(const std::vector<models::ContactListItem>&)>;

// The three contact tables of the signed-in user's database; every write is
// one transaction.
class ContactSyncStore {
 public:
  virtual ~ContactSyncStore() = default;
  virtual QCoro::Task<ContactSyncState> load(std::string userId) const;
  virtual QCoro::Task<> replaceAll(ContactSyncState state, std::string userId) const;
  virtual QCoro::Task<> applyDelta(std::vector<models::ContactListItem> fetched, std::vector<std::string> removed,
                                   QDateTime syncTime, std::vector<ContactCachedLocalEntry> entries,
                                   std::string userId) const;
  virtual QCoro::Task<> updateLocalEntries(std::vector<ContactCachedLocalEntry> entries, std::string userId) const;

  static models::ContactListItem toMatchedResultItem(const db::ContactMatchedResult& row);
  static ContactCachedLocalEntry toCachedLocalEntry(const db::ContactLocalEntry& row);
  // One record per phone hash, the first entry kept: the table holds one row
  // per user and hash, so a repeated hash would fail every write.
  static std::vector<db::ContactLocalRecord> toLocalEntryRecords(const std::vector<ContactCachedLocalEntry>& entries);
};

// The pure steps of a sync, apart so that they can be measured and tested.
namespace contact_sync {
inline constexpr size_t kChunk = 800;
inline constexpr auto kFullRefreshAge = std::chrono::minutes(10);

// The entries' hashes, then the given ones, each once at its first place.
std::vector<std::string> orderedCurrentHashes(const std::vector<std::string>& hashes,
                                              const std::vector<ContactCachedLocalEntry>& entries);
std::vector<std::string> retainHashesInOrder(const std::set<std::string>& keep, const std::vector<std::string>& ordered);
std::vector<std::vector<std::string>> chunk(const std::vector<std::string>& list);
bool sameLocalEntries(const std::vector<ContactCachedLocalEntry>& a, const std::vector<ContactCachedLocalEntry>& b);

struct Plan {
  std::vector<std::string> ordered;
  std::vector<std::string> synced;   // ascending
  std::vector<std::string> added;    // entry order
  std::vector<std::string> removed;  // ascending
  bool changed = false;
  bool fullRefresh = false;
};
Plan plan(const ContactSyncState& previous, const std::vector<std::string>& hashes,
          const std::vector<ContactCachedLocalEntry>& entries, const QDateTime& now);

// Matches keyed by hash: a later item for a known hash takes its place.
void mergeMatches(std::vector<models::ContactListItem>& matches, const std::vector<models::ContactListItem>& items);
}  // namespace contact_sync

class ContactSync : public provider::AsyncNotifier<ContactSyncState> {
 public:
  ContactSync();
  ~ContactSync() override;
  QCoro::Task<ContactSyncState> build(provider::Ref& ref) override;

  QCoro::Task<ContactSyncState> sync(std::vector<ContactCachedLocalEntry> entries);
  QCoro::Task<ContactSyncState> refreshMatchedResults(std::vector<ContactCachedLocalEntry> entries);

 private:
  void followSignedInUser(provider::Ref& ref);
  QCoro::Task<ContactSyncState> loadStoredState(std::string userId);
  QCoro::Task<> reloadForUser(std::string userId);
  QCoro::Task<> ensureUserState(std::string userId);
  QCoro::Task<ContactSyncState> loadPreviousState(std::string userId);
  void setStateForUser(const std::string& userId, const ContactSyncState& state);
  QCoro::Task<ContactSyncState> runSync(std::vector<std::string> hashes, std::vector<ContactCachedLocalEntry> entries,
                                        std::string userId);
  QCoro::Task<ContactSyncState> performSync(std::vector<std::string> hashes,
                                            std::vector<ContactCachedLocalEntry> entries, std::string userId);
  QCoro::Task<ContactSyncState> performStatusRefresh(std::vector<std::string> hashes,
                                                     std::vector<ContactCachedLocalEntry> entries,
                                                     std::string userId);
  static QCoro::Task<> syncServerSnapshot(std::vector<std::string> added, std::vector<std::string> removed);
  static QCoro::Task<DeltaSyncResult> syncDelta(std::vector<std::string> added, std::vector<std::string> removed,
                                                ContactProgress progress,
                                                std::vector<models::ContactListItem> earlier);
  static QCoro::Task<std::vector<models::ContactListItem>> refreshAll(std::vector<std::string> ordered,
                                                                      ContactProgress progress);
  static QCoro::Task<> guardStoreWrite(QCoro::Task<> write);

  struct ShowFor;
  std::string currentUserId_;
  std::unique_ptr<contacts::Shared<ContactSyncState>> runningSync_;
  std::string runningSyncUserId_;
  std::unique_ptr<contacts::Shared<ContactSyncState>> runningRefresh_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

extern const provider::AsyncNotifierProvider<ContactSync> contactSyncProvider;
extern const provider::Provider<std::shared_ptr<const ContactSyncStore>> contactSyncStoreProvider;

// The device address book. The desktop has none: it gives the entries it was
// handed (none unless a test sets them).
class ContactAddressBook {
 public:
  static std::vector<ContactCachedLocalEntry>& entries();
  static std::vector<ContactCachedLocalEntry> read() { return entries(); }
};

}  // namespace korvella::bl
