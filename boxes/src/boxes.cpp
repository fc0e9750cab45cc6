#include "boxes/src/boxes.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>

#include <cstring>
#include <stdexcept>

#include <sodium.h>

#include "extensions/src/bounded_json.h"
#include "extensions/src/logger.h"

#ifndef KORVELLA_VERSION_TEXT
#define KORVELLA_VERSION_TEXT "0.0.0+0"
#endif

namespace korvella::boxes {

namespace {

const std::string kPrefsBox = "user-prefs-2";
const std::string kOldPrefsBox = "user-prefs-3";

std::unique_ptr<BoxStore>& currentStore() {
  static std::unique_ptr<BoxStore> store;
  return store;
}
std::string& currentUser() {
  static std::string user;
  return user;
}

bool endsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

QString documentsFolder() {
  const auto& configured = boxesSettings().documentsFolder;
  return configured.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : configured;
}

std::shared_ptr<secure_store::SecureStore> secureStore() {
  auto s = boxesSettings().secureStore;
  return s ? s : secure_store::defaultSecureStore();
}

ValueCheck checkFor(const std::string& name) {
  if (name == "channel-category-collapse" || name == "unread-audio-messages") return TypedBox<bool>::check();
  if (name == "last-selected-channels" || name == "event-calendar-exposed" || name == "last-call-channels")
    return TypedBox<std::string>::check();
  if (name == "read-state-4") return TypedBox<ReadStateStruct>::check();
  if (name == "last-message-state") return TypedBox<LastMessageState>::check();
  if (name == "last-message-id") return TypedBox<BigInt>::check();
  if (name == "community-counts" || name == "last-send-message-time") return TypedBox<int64_t>::check();
  if (name == "user-remarks") return TypedBox<UserRemarkStruct>::check();
  if (name == "search-dm-ids") return TypedBox<SearchKeyModel>::check();
  if (name == "notice-publish-tip") return TypedBox<std::vector<std::string>>::check();
  if (name == "pending-destruct-reads") return TypedBox<PendingDestructRead>::check();
  return {};  // user-prefs-2: any value the store can encode
}

void assign(const std::string& name, std::shared_ptr<Box> box) {
  if (name == "channel-category-collapse") Boxes::channelCategoryCollapse = TypedBox<bool>(box);
  else if (name == kPrefsBox) Boxes::userPrefs = TypedBox<BoxValue>(box);
  else if (name == "last-selected-channels") Boxes::lastSelectedChannels = TypedBox<std::string>(box);
  else if (name == "read-state-4") Boxes::readState = TypedBox<ReadStateStruct>(box);
  else if (name == "last-message-state") Boxes::lastMessageStates = TypedBox<LastMessageState>(box);
  else if (name == "event-calendar-exposed") Boxes::eventCalendarExposed = TypedBox<std::string>(box);
  else if (name == "last-message-id") Boxes::lastMessageId = TypedBox<BigInt>(box);
  else if (name == "community-counts") Boxes::communityCounts = TypedBox<int64_t>(box);
  else if (name == "unread-audio-messages") Boxes::unreadAudioMessages = TypedBox<bool>(box);
  else if (name == "user-remarks") Boxes::userRemarks = TypedBox<UserRemarkStruct>(box);
  else if (name == "last-send-message-time") Boxes::lastSendMessageTime = TypedBox<int64_t>(box);
  else if (name == "last-call-channels") Boxes::lastCallChannels = TypedBox<std::string>(box);
  else if (name == "search-dm-ids") Boxes::searchKeys = TypedBox<SearchKeyModel>(box);
  else if (name == "notice-publish-tip") Boxes::noticePublishTip = TypedBox<std::vector<std::string>>(box);
  else if (name == "pending-destruct-reads") Boxes::pendingDestructReads = TypedBox<PendingDestructRead>(box);
}

// The key of "user-prefs-2", created at random on first use.
QCoro::Task<BoxKey> preferencesKey(const std::string& userId) {
  auto store = secureStore();
  QString entry = preferencesKeyEntry(userId);
  auto existing = co_await store->read(entry);
  if (existing) {
    if (existing->size() != static_cast<qsizetype>(crypto_aead_xchacha20poly1305_ietf_KEYBYTES))
      throw secure_store::SecureStoreError("The preferences box key has the wrong size");
    co_return *existing;
  }
  BoxKey key(static_cast<qsizetype>(crypto_aead_xchacha20poly1305_ietf_KEYBYTES), '\0');
  randombytes_buf(key.data(), static_cast<size_t>(key.size()));
  co_await store->write(entry, key);
  co_return key;
}

// An encrypted file on disk, read back after the box was opened.
void requireEncryptedOnDisk(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw BoxIoError("Cannot read back " + path.toStdString());
  QByteArray head = f.read(6);
  if (head.size() < 6 || (static_cast<uint8_t>(head[5]) & 1) == 0)
    throw BoxIoError("The preferences box is still unencrypted on disk");
}

// Sets the unreadable file aside (the preferences box) or deletes it (any other).
void discardUnreadable(BoxStore& store, const std::string& name) {
  if (name == kPrefsBox) {
    QString aside = store.boxPath(name) + ".unreadable";
    QFile::remove(aside);
    if (!QFile::rename(store.boxPath(name), aside)) throw BoxIoError("Cannot set the unreadable " + name + " aside");
    QFile::remove(store.lockPath(name));
    return;
  }
  store.deleteBoxFiles(name);
}

QCoro::Task<> openBoxes(BoxStore& store, const std::string& userId, OpenReport& report) {
  const size_t compactMinDead = boxesSettings().compactMinDead;
  for (const auto& name : boxNames()) {
    BoxOpenOptions options;
    options.check = checkFor(name);
    options.compactMinDead = compactMinDead;
    // Each channel's read state is read once into its store, which keeps it until sign-out.
    options.keepEncoded = name == "read-state-4";
    std::shared_ptr<Box> box;
    bool failed = false;
    try {
      if (name == kPrefsBox) {
        options.key = co_await preferencesKey(userId);
        options.requireEncrypted = true;
      }
      try {
        box = store.openBox(name, options);
      } catch (const BoxUnreadableError& e) {
        log::error("Box " + name + " is unreadable and is recreated empty: " + e.what());
        discardUnreadable(store, name);
        report.recreated.push_back(name);
        box = store.openBox(name, options);
      }
      if (name == kPrefsBox) requireEncryptedOnDisk(store.boxPath(name));
    } catch (const std::exception& e) {
      log::error("Box " + name + " could not be opened; it is kept in memory for this run: " + e.what());
      report.failed.push_back(name);
      failed = true;
    }
    if (failed) {
      if (auto open = store.box(name); open && open->isOpen()) co_await open->close();
      box = store.memoryBox(name);
    }
    assign(name, box);
  }
}

QCoro::Task<> mergeUserPrefs(BoxStore& store, const std::string& userId) {
  try {
    if (!store.boxExists(kOldPrefsBox)) co_return;
    BoxOpenOptions options;
    options.key = co_await preferencesKey(userId);
    options.requireEncrypted = false;  // read in the form in which it is found
    auto old = store.openBox(kOldPrefsBox, options);
    for (const auto& [key, value] : old->toMap()) {
      if (!endsWith(key, "privateKey") && !endsWith(key, "sharedSecret")) continue;
      if (Boxes::userPrefs.containsKey(key)) continue;
      co_await Boxes::userPrefs.put(key, value);
    }
    co_await old->close();
    // Its secrets may be in the clear: the deletion is awaited and checked.
    co_await old->deleteFromDisk();
  } catch (const std::exception& e) {
    log::error(std::string("Failed to merge user prefs: ") + e.what());
  }
}

}  // namespace

BoxesSettings& boxesSettings() {
  static BoxesSettings settings;
  return settings;
}

const std::vector<std::string>& boxNames() {
  static const std::vector<std::string> names = {
      "channel-category-collapse", "user-prefs-2",        "last-selected-channels", "read-state-4",
      "last-message-state",        "event-calendar-exposed", "last-message-id",   "community-counts",
      "unread-audio-messages",     "user-remarks",        "last-send-message-time", "last-call-channels",
      "search-dm-ids",             "notice-publish-tip",  "pending-destruct-reads"};
  return names;
}

bool isValidUserId(std::string_view userId) {
  if (userId.empty() || userId.size() > 32) return false;
  for (char c : userId)
    if (c < '0' || c > '9') return false;
  return true;
}

QString boxFolderFor(const std::string& userId) {
  if (!isValidUserId(userId)) throw std::invalid_argument("A user id must be decimal digits");
  return QDir(QDir(documentsFolder()).filePath("korvella")).filePath(QString::fromStdString(userId) + "-1");
}

QString preferencesKeyEntry(const std::string& userId) {
  if (!isValidUserId(userId)) throw std::invalid_argument("A user id must be decimal digits");
  return QString::fromStdString("boxes/" + userId + "/" + kPrefsBox);
}

BoxStore* Boxes::store() { return currentStore().get(); }
std::string Boxes::userId() { return currentUser(); }

QCoro::Task<> Boxes::close() {
  if (auto* s = store()) {
    try {
      co_await s->closeAll();
    } catch (...) {
      opened = false;
      throw;
    }
  }
  opened = false;
}

QCoro::Task<> Boxes::deleteFromDisk() {
  if (auto* s = store()) {
    try {
      co_await s->deleteAllFromDisk();
    } catch (...) {
      opened = false;
      throw;
    }
  }
  opened = false;
}

QCoro::Task<OpenReport> openDatabase(std::string userId) {
  const QString folder = boxFolderFor(userId);  // checks the id before any path use
  if (Boxes::opened) throw std::logic_error("The boxes of the previous user are still open");
  ensureBoxAdapters();
  if (const auto& migrate = boxesSettings().migrateFromVersion14) co_await migrate(userId);
  log::info("Opening boxes of user " + userId);
  OpenReport report;
  if (auto& old = currentStore()) co_await old->closeAll();
  currentStore() = std::make_unique<BoxStore>(folder);
  currentUser() = userId;
  log::info("Boxes folder: " + QDir::toNativeSeparators("korvella/" + QString::fromStdString(userId) + "-1").toStdString());
  co_await openBoxes(*currentStore(), userId, report);
  co_await mergeUserPrefs(*currentStore(), userId);
  Boxes::opened = true;
  if (report.failed.empty())
    log::info("Boxes of user " + userId + " opened successfully");
  else
    log::error("Boxes of user " + userId + " opened; in memory only: " + std::to_string(report.failed.size()));
  co_await checkAppVersion();
  co_return report;
}

QCoro::Task<> checkAppVersion() {
  std::string running = boxesSettings().appVersion;
  if (running.empty()) running = std::string(KORVELLA_VERSION_TEXT);
  auto stored = Boxes::userPrefs.get("appVersion");
  if (stored && stored->kind() == BoxValue::Kind::text && stored->asText() == running) co_return;
  const std::vector<std::string> stale = {"dmListTime", "needUpdateDmIdList"};
  co_await Boxes::userPrefs.removeAll(stale);
  co_await Boxes::userPrefs.put("appVersion", BoxValue(running));
}

QCoro::Task<> migrateLastMessageState(
    std::function<void(const std::string& channelId, const models::MessagePtr& message)> setMessage) {
  try {
    auto* store = Boxes::store();
    if (!store || !Boxes::lastMessageStates.isEmpty() || !store->boxExists("last-messages")) co_return;
    BoxOpenOptions options;
    options.check = TypedBox<std::string>::check();
    auto old = store->openBox("last-messages", options);
    for (const auto& [channelId, value] : old->toMap())
      setMessage(channelId, models::MessageStruct::fromJson(json::parseBoundedOrThrow(value.asText())));
    co_await old->deleteFromDisk();
  } catch (const std::exception& e) {
    log::debug(std::string("last-message migration ended: ") + e.what());
  }
}

}  // namespace korvella::boxes
