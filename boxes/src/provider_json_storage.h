// Persisted provider state in the signed-in user's database: one row per
// storage key with the state's JSON, its expiry and its encoding tag.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "provider/src/persistence.h"

namespace korvella::db {
class ProviderStorageDao;
}

namespace korvella::boxes {

// The cache times of the persisting states.
inline constexpr std::chrono::seconds kDefaultCacheTime{172800};     // 2 days
inline constexpr std::chrono::seconds kShortCacheTime{300};          // quick and community commands
inline constexpr std::chrono::seconds kLinkPreviewCacheTime{2592000};  // 30 days

class ProviderJsonStorage : public provider::StateStorage {
 public:
  // `dao` finds the data-access object of the database opened last; empty:
  // the current user database's (none open: reads and writes are logged failures, the clock is the system's).
  using DaoLookup = std::function<db::ProviderStorageDao&()>;
  explicit ProviderJsonStorage(DaoLookup dao = {});

  // Null when there is no row, and on any failure (logged at info).
  QCoro::Task<std::optional<provider::StoredState>> read(std::string key) override;
  // Upsert with expiry now + cache time; a failure is logged at info only.
  QCoro::Task<> write(std::string key, std::string json, provider::PersistOptions options) override;
  // Failures, the absence of a database included, reach the caller.
  QCoro::Task<> remove(std::string key) override;
  // Removes every row whose expiry lies before now; failures are ignored.
  QCoro::Task<> deleteOutOfDate();
  // The data-access object's clock; the system clock when no database is open.
  std::int64_t nowMs() const override;

 private:
  // The lookup's object, or the current user database's; null when none is open.
  db::ProviderStorageDao* dao() const;

  DaoLookup dao_;
};

// One storage per container; starts the purge of expired rows without waiting for it.
std::shared_ptr<ProviderJsonStorage> createProviderJsonStorage(ProviderJsonStorage::DaoLookup dao = {});

}  // namespace korvella::boxes
