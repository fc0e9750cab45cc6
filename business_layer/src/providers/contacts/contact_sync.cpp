#include "business_layer/src/providers/contacts/contact_sync.h"

#include <QtCore/QTimer>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "business_layer/src/providers/cache_for.h"
#include "business_layer/src/providers/contacts/async_support.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "data_access_layer/src/api/contact_api.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/http/http_result.h"

#include <qcoro/qcorotimer.h>

namespace korvella::bl {

ContactClock& contactClock() {
  static ContactClock clock;
  return clock;
}

std::vector<ContactCachedLocalEntry>& ContactAddressBook::entries() {
  static std::vector<ContactCachedLocalEntry> none;
  return none;
}

// ---- records ----

Json ContactCachedLocalEntry::toJson() const {
  return Json{{"display_name", displayName}, {"phone_hash", phoneHash}, {"phone_number", phoneNumber},
              {"tag_index", tagIndex}};
}

ContactCachedLocalEntry ContactCachedLocalEntry::fromJson(const Json& json) {
  return {json.value("display_name", ""), json.value("phone_hash", ""), json.value("phone_number", ""),
          json.value("tag_index", "")};
}

Json ContactSyncState::toJson() const {
  Json out{{"synced_hashes", syncedHashes}, {"local_entries", Json::array()}, {"matched_result", Json::array()}};
  for (const auto& e : localEntries) out["local_entries"].push_back(e.toJson());
  for (const auto& m : matchedResult) out["matched_result"].push_back(m.toJson());
  if (lastSyncAt) out["last_sync_at"] = lastSyncAt->toString(Qt::ISODateWithMs).toStdString();
  return out;
}

ContactSyncState ContactSyncState::fromJson(const Json& json) {
  ContactSyncState s;
  s.syncedHashes = json.value("synced_hashes", std::vector<std::string>{});
  for (const auto& e : json.value("local_entries", Json::array())) s.localEntries.push_back(ContactCachedLocalEntry::fromJson(e));
  for (const auto& m : json.value("matched_result", Json::array()))
    s.matchedResult.push_back(models::ContactListItem::fromJson(m));
  if (json.contains("last_sync_at") && json["last_sync_at"].is_string()) {
    const QDateTime at = QDateTime::fromString(QString::fromStdString(json["last_sync_at"].get<std::string>()), Qt::ISODateWithMs);
    if (at.isValid()) s.lastSyncAt = at;
  }
  return s;
}

// ---- pure steps ----

namespace contact_sync {

std::vector<std::string> orderedCurrentHashes(const std::vector<std::string>& hashes,
                                              const std::vector<ContactCachedLocalEntry>& entries) {
  std::vector<std::string> out;
  out.reserve(entries.size());
  std::unordered_set<std::string_view> seen;
  seen.reserve(entries.size() + hashes.size());
  const auto add = [&](const std::string& h) {
    if (seen.insert(h).second) out.push_back(h);
  };
  for (const auto& e : entries) add(e.phoneHash);
  for (const auto& h : hashes) add(h);
  return out;
}

std::vector<std::string> retainHashesInOrder(const std::set<std::string>& keep, const std::vector<std::string>& ordered) {
  std::vector<std::string> out;
  if (keep.empty()) return out;
  for (const auto& h : ordered)
    if (keep.count(h)) out.push_back(h);
  return out;
}

std::vector<std::vector<std::string>> chunk(const std::vector<std::string>& list) {
  std::vector<std::vector<std::string>> out;
  for (size_t i = 0; i < list.size(); i += kChunk)
    out.emplace_back(list.begin() + long(i), list.begin() + long(std::min(list.size(), i + kChunk)));
  return out;
}

bool sameLocalEntries(const std::vector<ContactCachedLocalEntry>& a, const std::vector<ContactCachedLocalEntry>& b) {
  return &a == &b || a == b;
}

Plan plan(const ContactSyncState& previous, const std::vector<std::string>& hashes,
          const std::vector<ContactCachedLocalEntry>& entries, const QDateTime& now) {
  Plan p;
  p.ordered = orderedCurrentHashes(hashes, entries);
  std::vector<std::string> current = p.ordered;
  std::sort(current.begin(), current.end());
  p.synced = current;  // ordered holds each hash once
  // previous.syncedHashes is sorted and distinct, so both differences are linear merges.
  std::vector<std::string> before = previous.syncedHashes;
  if (!std::is_sorted(before.begin(), before.end())) std::sort(before.begin(), before.end());
  std::set<std::string> newOnes;
  std::set_difference(current.begin(), current.end(), before.begin(), before.end(),
                      std::inserter(newOnes, newOnes.end()));
  p.added = retainHashesInOrder(newOnes, p.ordered);
  std::set_difference(before.begin(), before.end(), current.begin(), current.end(), std::back_inserter(p.removed));
  p.removed.erase(std::unique(p.removed.begin(), p.removed.end()), p.removed.end());
  p.changed = !p.added.empty() || !p.removed.empty();
  p.fullRefresh = previous.syncedHashes.empty() || !previous.lastSyncAt ||
                  previous.lastSyncAt->msecsTo(now) >= std::chrono::milliseconds(kFullRefreshAge).count();
  return p;
}

void mergeMatches(std::vector<models::ContactListItem>& matches, const std::vector<models::ContactListItem>& items) {
  std::unordered_map<std::string, size_t> at;
  at.reserve(matches.size() + items.size());
  for (size_t i = 0; i < matches.size(); ++i) at.emplace(matches[i].phoneHash, i);
  for (const auto& item : items) {
    auto [it, fresh] = at.emplace(item.phoneHash, matches.size());
    if (fresh)
      matches.push_back(item);
    else
      matches[it->second] = item;
  }
}

}  // namespace contact_sync

// ---- store ----

namespace {
db::ContactSyncDao& dao() { return db::currentDatabase().contactSyncDao(); }

std::vector<models::ContactListItem> valuesWithout(const std::vector<models::ContactListItem>& items,
                                                   const std::vector<std::string>& removed) {
  const std::set<std::string> gone(removed.begin(), removed.end());
  std::vector<models::ContactListItem> out;
  for (const auto& m : items)
    if (!gone.count(m.phoneHash)) out.push_back(m);
  return out;
}
}  // namespace

models::ContactListItem ContactSyncStore::toMatchedResultItem(const db::ContactMatchedResult& row) {
  return {row.phoneHash, row.relationType, row.user};
}

ContactCachedLocalEntry ContactSyncStore::toCachedLocalEntry(const db::ContactLocalEntry& row) {
  return {row.displayName, row.phoneHash, row.phoneNumber, row.tagIndex};
}

std::vector<db::ContactLocalRecord> ContactSyncStore::toLocalEntryRecords(
    const std::vector<ContactCachedLocalEntry>& entries) {
  std::vector<db::ContactLocalRecord> out;
  out.reserve(entries.size());
  std::unordered_set<std::string_view> seen;
  for (const auto& e : entries)
    if (seen.insert(e.phoneHash).second) out.push_back({e.displayName, e.phoneHash, e.phoneNumber, e.tagIndex});
  return out;
}

QCoro::Task<ContactSyncState> ContactSyncStore::load(std::string userId) const {
  ContactSyncState state;
  if (userId.empty()) co_return state;
  auto& d = dao();
  const auto local = co_await d.getLocalEntries(userId);
  const auto matched = co_await d.getMatchedResults(userId);
  const auto meta = co_await d.getMeta(userId);
  for (const auto& row : local) {
    state.localEntries.push_back(toCachedLocalEntry(row));
    state.syncedHashes.push_back(row.phoneHash);
  }
  std::sort(state.syncedHashes.begin(), state.syncedHashes.end());
  for (const auto& row : matched) state.matchedResult.push_back(toMatchedResultItem(row));
  if (meta) state.lastSyncAt = meta->lastSyncAt;
  co_return state;
}

QCoro::Task<> ContactSyncStore::replaceAll(ContactSyncState state, std::string userId) const {
  return dao().replaceAll(std::move(userId), state.lastSyncAt, toLocalEntryRecords(state.localEntries),
                          std::move(state.matchedResult));
}

QCoro::Task<> ContactSyncStore::applyDelta(std::vector<models::ContactListItem> fetched,
                                           std::vector<std::string> removed, QDateTime syncTime,
                                           std::vector<ContactCachedLocalEntry> entries, std::string userId) const {
  return dao().database().run([owner = std::move(userId), records = toLocalEntryRecords(entries),
                               fetched = std::move(fetched), removed = std::move(removed),
                               syncTime](db::Connection& c) {
    c.transaction([&] {
      db::ContactSyncDao::replaceLocalEntriesOn(c, owner, records);
      db::ContactSyncDao::deleteMatchedResultsOn(c, owner, removed);
      db::ContactSyncDao::upsertMatchedResultsOn(c, owner, fetched);
      db::ContactSyncDao::upsertMetaOn(c, owner, syncTime);
    });
  });
}

QCoro::Task<> ContactSyncStore::updateLocalEntries(std::vector<ContactCachedLocalEntry> entries,
                                                   std::string userId) const {
  return dao().replaceLocalEntries(std::move(userId), toLocalEntryRecords(entries));
}

const provider::Provider<std::shared_ptr<const ContactSyncStore>> contactSyncStoreProvider(
    "contactSyncStoreProvider", [](provider::Ref&) { return std::make_shared<const ContactSyncStore>(); },
    provider::Lifetime::keepAlive);

// ---- notifier ----

namespace {
api::ContactApi contactApi() { return api::ContactApi(dal::dio()); }

std::vector<std::string> hashesOf(const std::vector<ContactCachedLocalEntry>& entries) {
  std::vector<std::string> out;
  out.reserve(entries.size());
  for (const auto& e : entries) out.push_back(e.phoneHash);
  return out;
}

// Folds each chunk's items into the matches and reports them.
struct MergeChunk {
  std::vector<models::ContactListItem>* matches;
  ContactProgress progress;
  void operator()(const std::vector<models::ContactListItem>& items) const {
    contact_sync::mergeMatches(*matches, items);
    progress(*matches);
  }
};
}  // namespace

// Shows the matches so far, in a given state, for the user a sync started for.
struct ContactSync::ShowFor {
  ContactSync* self;
  std::shared_ptr<bool> alive;
  std::string userId;
  ContactSyncState shown;
  void operator()(const ContactSyncState& s) const {
    if (*alive) self->setStateForUser(userId, s);
  }
  void operator()(const std::vector<models::ContactListItem>& matches) {
    shown.matchedResult = matches;
    (*this)(shown);
  }
};

ContactSync::ContactSync() = default;
ContactSync::~ContactSync() { *alive_ = false; }

void ContactSync::followSignedInUser(provider::Ref& ref) {
  cacheUntilLogout(ref);
  const auto listener = loggedInUser().addListener([this, alive = alive_] {
    if (!*alive) return;
    const std::string id = loggedInUserId();
    if (id == currentUserId_) return;
    currentUserId_ = id;
    setState(provider::AsyncValue<ContactSyncState>::loading());
    reloadForUser(id);
  });
  ref.onDispose([listener] { loggedInUser().removeListener(listener); });
}

QCoro::Task<ContactSyncState> ContactSync::build(provider::Ref& ref) {
  followSignedInUser(ref);
  auto alive = alive_;
  const std::string userId = loggedInUserId();
  currentUserId_ = userId;
  ContactSyncState state = co_await loadStoredState(userId);
  if (!*alive || loggedInUserId() == userId) co_return state;
  {
    auto next = loadStoredState(loggedInUserId());
    ContactSyncState value = co_await std::move(next);
    co_return value;
  }
}

QCoro::Task<ContactSyncState> ContactSync::loadStoredState(std::string userId) {
  if (userId.empty()) co_return ContactSyncState{};
  auto store = ref().read(contactSyncStoreProvider);
  auto pending = store->load(userId);
  auto loaded = co_await contacts::boundedWait(std::move(pending), contactClock().storeWait);
  co_return loaded ? std::move(*loaded) : ContactSyncState{};
}

QCoro::Task<> ContactSync::reloadForUser(std::string userId) {
  auto alive = alive_;
  ContactSyncState state = co_await loadStoredState(userId);
  if (*alive && loggedInUserId() == userId) setData(std::move(state));
}

QCoro::Task<> ContactSync::ensureUserState(std::string userId) {
  if (currentUserId_ == userId && state().hasValue() && !state().isLoading()) co_return;
  auto alive = alive_;
  ContactSyncState loaded = co_await loadStoredState(userId);
  if (!*alive || loggedInUserId() != userId) co_return;
  currentUserId_ = userId;
  setData(std::move(loaded));
}

QCoro::Task<ContactSyncState> ContactSync::loadPreviousState(std::string userId) {
  if (currentUserId_ != userId) {
    auto next = loadStoredState(userId);
    ContactSyncState value = co_await std::move(next);
    co_return value;
  }
  auto alive = alive_;
  // Our own value is loading only while a load of the store runs, which is bounded too.
  const auto step = std::chrono::milliseconds(10);
  for (auto waited = std::chrono::milliseconds(0); *alive && state().isLoading() && waited < contactClock().storeWait;
       waited += step) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(step);
    auto wait = qCoro(timer).waitForTimeout();
    co_await std::move(wait);
  }
  if (!*alive || state().isLoading() || !state().hasValue() || state().hasError()) co_return ContactSyncState{};
  co_return state().value();
}

void ContactSync::setStateForUser(const std::string& userId, const ContactSyncState& state) {
  if (currentUserId_ == userId && loggedInUserId() == userId) setData(state);
}

QCoro::Task<> ContactSync::guardStoreWrite(QCoro::Task<> write) {
  auto asValue = contacts::asValue(std::move(write));
  auto bounded = contacts::boundedWait(std::move(asValue), contactClock().storeWait);
  co_await std::move(bounded);
}

QCoro::Task<ContactSyncState> ContactSync::sync(std::vector<ContactCachedLocalEntry> entries) {
  auto alive = alive_;
  const std::vector<std::string> hashes = hashesOf(entries);
  const std::string userId = loggedInUserId();
  if (runningSync_) {
    if (runningSyncUserId_ == userId) {
      auto shared = runningSync_->result();
      ContactSyncState value = co_await std::move(shared);
      co_return value;
    }
    while (*alive && runningSync_) {
      auto* running = runningSync_.get();
      auto shared = running->result();
      co_await std::move(shared);  // its failure ends this call too
      if (!*alive) throw std::runtime_error("contact sync disposed");
      if (runningSync_.get() == running) break;
    }
  }
  if (!*alive) throw std::runtime_error("contact sync disposed");
  auto task = runSync(hashes, entries, userId);
  runningSync_ = std::make_unique<contacts::Shared<ContactSyncState>>(std::move(task));
  runningSyncUserId_ = userId;
  auto* mine = runningSync_.get();
  std::exception_ptr failed;
  std::optional<ContactSyncState> result;
  try {
    auto shared = mine->result();
    result = co_await std::move(shared);
  } catch (...) {
    failed = std::current_exception();
  }
  if (*alive && runningSync_.get() == mine) {
    runningSync_.reset();
    runningSyncUserId_.clear();
  }
  if (failed) std::rethrow_exception(failed);
  co_return std::move(*result);
}

QCoro::Task<ContactSyncState> ContactSync::runSync(std::vector<std::string> hashes,
                                                   std::vector<ContactCachedLocalEntry> entries, std::string userId) {
  co_await ensureUserState(userId);
  if (loggedInUserId() == userId) {
    auto next = performSync(std::move(hashes), std::move(entries), userId);
    ContactSyncState value = co_await std::move(next);
    co_return value;
  }
  {
    auto next = loadStoredState(loggedInUserId());
    ContactSyncState value = co_await std::move(next);
    co_return value;
  }
}

QCoro::Task<ContactSyncState> ContactSync::performSync(std::vector<std::string> hashes,
                                                       std::vector<ContactCachedLocalEntry> entries,
                                                       std::string userId) {
  auto alive = alive_;
  const ContactSyncState previous = co_await loadPreviousState(userId);
  auto store = ref().read(contactSyncStoreProvider);
  const QDateTime now = contactClock().now();
  const contact_sync::Plan p = contact_sync::plan(previous, hashes, entries, now);
  ContactSyncState final;
  final.lastSyncAt = now;
  final.syncedHashes = p.synced;
  final.localEntries = entries;
  ShowFor show{this, alive, userId, final};

  if (p.fullRefresh) {
    if (p.changed) {
      auto upload = syncServerSnapshot(p.added, p.removed);
      co_await std::move(upload);
    }
    show.shown.matchedResult = previous.matchedResult;
    show(show.shown);
    auto query = refreshAll(p.ordered, show);
    final.matchedResult = co_await std::move(query);
    auto write = guardStoreWrite(store->replaceAll(final, userId));
    co_await std::move(write);
  } else if (p.changed) {
    auto upload = syncServerSnapshot(p.added, p.removed);
    co_await std::move(upload);
    auto query = syncDelta(p.added, p.removed, show, previous.matchedResult);
    DeltaSyncResult delta = co_await std::move(query);
    final.matchedResult = std::move(delta.matched);
    auto write = guardStoreWrite(store->applyDelta(std::move(delta.fetched), p.removed, now, entries, userId));
    co_await std::move(write);
  } else {
    if (contact_sync::sameLocalEntries(previous.localEntries, entries)) co_return previous;
    final = previous;
    final.localEntries = entries;
    auto write = guardStoreWrite(store->updateLocalEntries(entries, userId));
    co_await std::move(write);
  }
  show(final);
  co_return final;
}

QCoro::Task<> ContactSync::syncServerSnapshot(std::vector<std::string> added, std::vector<std::string> removed) {
  const auto api = contactApi();
  for (const auto& body : api::contactSyncBatches(added, std::move(removed))) {
    auto pending = api.sync(body);
    co_await dal::maybeErrorWithoutData(std::move(pending));
  }
}

QCoro::Task<DeltaSyncResult> ContactSync::syncDelta(std::vector<std::string> added, std::vector<std::string> removed,
                                                    ContactProgress progress,
                                                    std::vector<models::ContactListItem> earlier) {
  DeltaSyncResult out;
  out.matched = valuesWithout(earlier, removed);
  if (added.empty()) co_return out;
  const auto api = contactApi();
  api::ContactChunkDone onChunk = MergeChunk{&out.matched, std::move(progress)};
  auto lookup = api::lookupContacts(api, std::move(added), std::move(onChunk));
  out.fetched = co_await std::move(lookup);
  co_return out;
}

QCoro::Task<std::vector<models::ContactListItem>> ContactSync::refreshAll(std::vector<std::string> ordered,
                                                                          ContactProgress progress) {
  std::vector<models::ContactListItem> matches;
  if (ordered.empty()) co_return matches;
  const auto api = contactApi();
  api::ContactChunkDone onChunk = MergeChunk{&matches, std::move(progress)};
  auto lookup = api::lookupContacts(api, std::move(ordered), std::move(onChunk));
  co_await std::move(lookup);
  co_return matches;
}

QCoro::Task<ContactSyncState> ContactSync::refreshMatchedResults(std::vector<ContactCachedLocalEntry> entries) {
  auto alive = alive_;
  if (runningRefresh_) {
    auto shared = runningRefresh_->result();
    ContactSyncState value = co_await std::move(shared);
    co_return value;
  }
  auto task = performStatusRefresh(hashesOf(entries), entries, loggedInUserId());
  runningRefresh_ = std::make_unique<contacts::Shared<ContactSyncState>>(std::move(task));
  auto* mine = runningRefresh_.get();
  std::exception_ptr failed;
  std::optional<ContactSyncState> result;
  try {
    auto shared = mine->result();
    result = co_await std::move(shared);
  } catch (...) {
    failed = std::current_exception();
  }
  if (*alive && runningRefresh_.get() == mine) runningRefresh_.reset();
  if (failed) std::rethrow_exception(failed);
  co_return std::move(*result);
}

QCoro::Task<ContactSyncState> ContactSync::performStatusRefresh(std::vector<std::string> hashes,
                                                                std::vector<ContactCachedLocalEntry> entries,
                                                                std::string userId) {
  auto alive = alive_;
  co_await ensureUserState(userId);
  if (loggedInUserId() != userId) {
    auto next = loadStoredState(loggedInUserId());
    ContactSyncState value = co_await std::move(next);
    co_return value;
  }
  const ContactSyncState previous = co_await loadPreviousState(userId);
  auto store = ref().read(contactSyncStoreProvider);
  const QDateTime now = contactClock().now();
  const auto ordered = contact_sync::orderedCurrentHashes(hashes, entries);
  ContactSyncState shown;
  shown.lastSyncAt = now;
  shown.syncedHashes = ordered;
  std::sort(shown.syncedHashes.begin(), shown.syncedHashes.end());
  shown.localEntries = entries;
  shown.matchedResult = previous.matchedResult;
  ShowFor show{this, alive, userId, shown};
  show(shown);
  ContactSyncState final = shown;
  auto query = refreshAll(ordered, show);
  final.matchedResult = co_await std::move(query);
  auto write = guardStoreWrite(store->replaceAll(final, userId));
  co_await std::move(write);
  show(final);
  co_return final;
}

const provider::AsyncNotifierProvider<ContactSync> contactSyncProvider("contactSyncProvider");

}  // namespace korvella::bl
