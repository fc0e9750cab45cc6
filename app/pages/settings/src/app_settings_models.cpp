/*
 * Backs the app settings and call detail screens with models over a process-wide state container.
 * The models read preferences, users and channels from that container on demand, keep
 * subscriptions in a Watch struct, and turn container changes into their own signals so bound
 * views read again. Writes to the container go out as coroutines nobody waits for, wrapped so that
 * a failure ends in the log. A coroutine that touches its model after a suspension first checks a
 * weak alive token. Theme mode goes another way: it is kept in QSettings and pushed to the theme
 * switcher and the title bar. Two replaceable function ports stand for the platform's
 * authentication prompt and notification settings.
 */
#include "app_settings_models.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtGui/QGuiApplication>
#include <QtQml/QJSEngine>

#include "app/routes/generated/app_routes.h"
#include "app/utils/call/video_room.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/call/current_call.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/storage/file_cache_manager.h"
#include "business_layer/src/utils/api_future.h"
#include "business_layer/src/utils/file_type_utils.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/http/http_result.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "kvl_design/src/host/ui_host.h"
#include "kvl_design/src/theme/theme.h"
#include "platform/src/system_theme.h"
#include "provider/src/provider.h"
#include "router/src/page_kind.h"
#include "router/src/router.h"

namespace korvella::settings {

namespace {

const QString kThemeModeKey = QStringLiteral("themeMode");

// Organisation and application are named here, so the storage place does not depend on what is set
// on the application object. QSettings cannot be copied; the returned temporary is built directly
// in the caller's expression and lives no longer than that.
QSettings platformPreferences() { return QSettings(QStringLiteral("korvella"), QStringLiteral("korvella")); }

// Missing or unknown text falls back to System, so a first start with nothing stored follows the
// platform.
ThemeModeStore::Mode modeFromText(const QString& text) {
  if (text == QLatin1String("light")) return ThemeModeStore::Light;
  if (text == QLatin1String("dark")) return ThemeModeStore::Dark;
  return ThemeModeStore::System;
}

// The inverse of modeFromText: what is written here must be recognised there, or the mode is lost
// on the next reload. System leaves the switch for the shared return, which also catches a value
// outside the enumeration.
QString modeText(ThemeModeStore::Mode mode) {
  switch (mode) {
    case ThemeModeStore::Light:
      return QStringLiteral("light");
    case ThemeModeStore::Dark:
      return QStringLiteral("dark");
    case ThemeModeStore::System:
      break;
  }
  return QStringLiteral("system");
}

// Returns a copy, not a reference into the container. While the preferences have no value yet,
// callers get the defaults of a fresh state and cannot tell the two apart.
bl::UserPrefsState storedPrefs(provider::Container& root) {
  const auto& v = root.read(bl::userPrefsProvider);
  return v.hasValue() ? v.value() : bl::UserPrefsState{};
}

// The preference updates raise refusals and failures without a word; the page reports nothing either
// (a failed deafen change has put the stored value back).
QCoro::Task<> quietly(QCoro::Task<> task, const char* what) {
  try {
    // The task is a by-value parameter, so it lives in this coroutine's frame until it finishes.
    // Callers may drop the returned task: QCoro starts a task at once and lets it run on without
    // its handle. The pointer in what is used after the suspension, so it has to be a string
    // literal or something that lives as long.
    co_await std::move(task);
  } catch (const std::exception& e) {
    log::info(std::string(what) + e.what());
  }
}

}  // namespace

// ---- theme mode ----

ThemeModeStore::ThemeModeStore(QObject* parent) : QObject(parent) {}

// Made on first use as a child of the application object, so the first call has to come after that
// object exists.
ThemeModeStore* ThemeModeStore::instance() {
  static ThemeModeStore* store = new ThemeModeStore(qGuiApp);
  return store;
}

// QML and C++ share the one store. Without CppOwnership the engine would count a singleton from a
// factory as its own and delete it on shutdown.
ThemeModeStore* ThemeModeStore::create(QQmlEngine*, QJSEngine*) {
  auto* s = instance();
  QJSEngine::setObjectOwnership(s, QJSEngine::CppOwnership);
  return s;
}

// Runs once. The platform scheme is read before the saved mode is loaded, so the first apply
// already works from the real value; the watcher takes over from there. If the scheme cannot be
// read, platformDark_ keeps its initial value.
void ThemeModeStore::start() {
  if (started_) return;
  started_ = true;
  if (const auto scheme = platform::readColorScheme()) platformDark_ = *scheme == platform::ColorScheme::dark;
  titleBar_.setSystemDark(platformDark_);
  watcher_ = new platform::ColorSchemeWatcher(this);
  connect(watcher_, &platform::ColorSchemeWatcher::changed, this,
          [this](platform::ColorScheme scheme) { setPlatformDark(scheme == platform::ColorScheme::dark); });
  reload();
  // Passing the opposite of the current value makes the comparison in apply differ, so darkChanged
  // is emitted at start whatever the state is: with dark() true, apply gets false, and false
  // differs from true.
  apply(!dark());
  titleBar_.start();
}

void ThemeModeStore::reload() {
  // Must be taken before mode_ changes, because apply compares it with the state afterwards.
  const bool wasDark = dark();
  const Mode saved = modeFromText(platformPreferences().value(kThemeModeKey).toString());
  if (saved != mode_) {
    mode_ = saved;
    emit modeChanged();
  }
  // Applied even when the saved mode was the same, which brings the switcher and the title bar in
  // line again; darkChanged still depends on a real difference.
  apply(wasDark);
}

// Choosing the current mode again neither writes nor signals. Otherwise the text is stored before
// modeChanged goes out, so a listener that calls reload finds the new mode and not the old one.
void ThemeModeStore::setMode(Mode mode) {
  if (mode == mode_) return;
  const bool wasDark = dark();
  mode_ = mode;
  platformPreferences().setValue(kThemeModeKey, modeText(mode));
  emit modeChanged();
  apply(wasDark);
}

// Takes a plain number and casts it only after matching it to one of the three enumerators; other
// numbers are ignored, so mode_ cannot take a value without a meaning.
void ThemeModeStore::setModeCode(int mode) {
  if (mode == Light || mode == Dark || mode == System) setMode(Mode(mode));
}

void ThemeModeStore::setPlatformDark(bool dark) {
  if (dark == platformDark_) return;
  // The parameter hides the method of the same name, hence the explicit this. The old result has
  // to be read before platformDark_ is overwritten.
  const bool wasDark = this->dark();
  platformDark_ = dark;
  emit platformDarkChanged();
  titleBar_.setSystemDark(dark);
  apply(wasDark);
}

void ThemeModeStore::apply(bool wasDark) {
  using design::ThemeSwitcher;
  // None once the application has deleted it.
  if (auto* switcher = ThemeSwitcher::instance())
    switcher->setMode(dark() ? ThemeSwitcher::Mode::Dark : ThemeSwitcher::Mode::Light);
  // The codes are the title bar's; a change of the saved mode is its theme-mode notification.
  titleBar_.setSavedModeCode(int(mode_));
  // wasDark is the caller's reading from before its change. A mode change that leaves the result
  // alone, such as System to Dark while the platform is dark, is announced by modeChanged only.
  if (wasDark != dark()) emit darkChanged();
}

QString ThemeModeStore::labelOf(Mode mode) {
  const auto& t = l10n::tr();
  switch (mode) {
    case Light:
      return t.apsLightMode();
    case Dark:
      return t.apsDarkMode();
    case System:
      break;
  }
  return t.apsFollowSystem();
}

bool ThemeModeStore::portraitLayout() { return !router::platform().isLandscape(); }

// ---- platform ports ----

std::function<QCoro::Task<bool>(QString)>& localAuthenticate() {
  // The port is a function-local static handed out by reference, so platform code installs its own
  // prompt by assigning to the result. Until then the answer is false, which checkBiometric
  // reports as unsupported.
  static std::function<QCoro::Task<bool>(QString)> port = [](QString) -> QCoro::Task<bool> { co_return false; };
  return port;
}

std::function<void()>& openAppNotificationSettings() {
  static std::function<void()> port = [] {
    // A fixed program and arguments from the configuration; nothing of a page's input reaches it.
    QStringList command = QProcess::splitCommand(qEnvironmentVariable("KORVELLA_NOTIFICATION_SETTINGS_COMMAND"));
    // splitCommand cuts at spaces and honours double quotes: tool --page "my app" becomes the
    // program tool with the arguments --page and my app. An unset variable gives an empty list,
    // and takeFirst needs at least one element.
    if (command.isEmpty()) return;
    const QString program = command.takeFirst();
    QProcess::startDetached(program, command);
  };
  return port;
}

// ---- the hub ----

struct AppSettingsModel::Watch {
  // The token addListener returned. It has to be handed back to removeListener in the destructor,
  // unlike the subscription below, which is held as an object.
  std::size_t loggedIn = 0;
  std::string userId;
  provider::Subscription user;
};

AppSettingsModel::AppSettingsModel(QObject* parent) : QObject(parent), watch_(std::make_unique<Watch>()) {
  auto follow = [this] {
    const std::string id = bl::loggedInUserId();
    auto* root = provider::Container::root();
    // The signed-in record can change without the id changing; the subscription is then already
    // the right one. The same test makes the first run do nothing when nobody is signed in, as
    // userId starts empty.
    if (!root || id == watch_->userId) return;
    watch_->userId = id;
    // Assigning replaces the subscription to the previous user; after a sign-out an empty one
    // takes its place.
    watch_->user =
        id.empty() ? provider::Subscription{}
                   : root->listen(bl::userProvider(id), [this](const bl::UserState* before, const bl::UserState& next) {
                       // Other changes of the user record, such as a new nickname, are filtered
                       // out. A missing record counts as not discoverable, so going from no record
                       // to one with the flag set signals, and to one without it does not. A call
                       // without a previous state signals in any case.
                       const bool was = before && *before && (*before)->phoneDiscoverable;
                       if (!before || was != (next && next->phoneDiscoverable)) emit changed();
                     });
    emit changed();
  };
  watch_->loggedIn = bl::loggedInUser().addListener(follow);
  // The listener covers later changes; this call picks up a user who is already signed in.
  follow();
}

AppSettingsModel::~AppSettingsModel() {
  *alive_ = false;
  // The listener captured this, so it must be gone before the object is.
  bl::loggedInUser().removeListener(watch_->loggedIn);
}

bool AppSettingsModel::discoverable() const {
  // While a change is under way the switch shows what the user chose, not the stored value that
  // has yet to follow.
  if (pending_) return *pending_;
  auto* root = provider::Container::root();
  if (!root || watch_->userId.empty()) return false;
  const bl::UserState& user = root->read(bl::userProvider(watch_->userId));
  return user && user->phoneDiscoverable;
}

void AppSettingsModel::setDiscoverable(bool on) {
  // One change at a time: a second tap during the request is dropped, so pending_ always belongs
  // to the running one.
  if (busy_) return;
  pending_ = on;
  busy_ = true;
  emit changed();
  // The lambda captures nothing on purpose. Its closure is a temporary that is gone after the
  // first suspension, while parameters are kept in the coroutine frame. The user id is copied too,
  // so a change of account meanwhile does not redirect the request.
  [](AppSettingsModel* self, std::weak_ptr<bool> alive, std::string userId, bool on) -> QCoro::Task<> {
    auto* root = provider::Container::root();
    if (root && !userId.empty()) {
      // The operation has shown a refusal already.
      co_await quietly(root->notifier(bl::userProvider(userId)).updatePhoneDiscoverable(on),
                       "updatePhoneDiscoverable error: ");
    }
    // self may dangle after the wait, so the token is checked before the first use of it.
    if (alive.expired()) co_return;
    // From here discoverable() reads the store again. If the change was refused and the store
    // still holds the old value, the switch goes back by itself.
    self->pending_.reset();
    self->busy_ = false;
    emit self->changed();
  }(this, alive_, watch_->userId, on);
}

void AppSettingsModel::checkBiometric() {
  [](QCoro::Task<bool> prompt) -> QCoro::Task<> {
    // Stays false when the prompt throws, so an exception and a plain false end in the same
    // message. No model is touched after the wait, so no alive token is needed.
    bool ran = false;
    try {
      ran = co_await std::move(prompt);
    } catch (const std::exception&) {
    }
    if (!ran) design::Toast::instance()->error(l10n::tr().apsBiometricUnsupported());
  }(localAuthenticate()(l10n::tr().apsVerifyIdentity()));
}

void AppSettingsModel::open(const QString& location) {
  if (auto* r = utils::rootRouter()) r->pushLocation(location);
}

// ---- the caches ----

namespace {

// The files of the cache's entries: everything in its folder but the store's own index.
qint64 fileCacheBytes() {
  auto& cacher = bl::fileCacher();
  const QString folder = cacher.folder();
  const QString index = cacher.configKey() + QStringLiteral(".db");
  qint64 total = 0;
  // Hidden files and subfolders are included, as they take up space as well. A missing folder
  // yields no entries and a total of 0.
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    const QFileInfo info = it.fileInfo();
    // A prefix test rather than equality, so files the database puts beside the index are left out
    // as well: for a key of cache, both cache.db and cache.db-journal are skipped.
    if (info.fileName().startsWith(index)) continue;
    total += info.size();
  }
  return total;
}

}  // namespace

ClearCacheModel::ClearCacheModel(QObject* parent) : QObject(parent) {}

QString ClearCacheModel::formatBytes(qint64 bytes) { return bl::FileSizeUtils::formatBytes(bytes); }
QString ClearCacheModel::fileText() const { return formatBytes(fileBytes_); }
QString ClearCacheModel::messageText() const { return formatBytes(messageBytes_); }

// Files are counted on the calling thread before this returns; the message size arrives later
// through a coroutine. A failure is only logged, and the last measured number stays on show.
void ClearCacheModel::measure(int cache) {
  if (cache == Files) {
    try {
      fileBytes_ = fileCacheBytes();
      emit changed();
    } catch (const std::exception& e) {
      log::info(std::string("file cache size error: ") + e.what());
    }
    return;
  }
  [](ClearCacheModel* self, std::weak_ptr<bool> alive) -> QCoro::Task<> {
    try {
      const int64_t size = co_await db::currentDatabase().messageDao().getMessagesTotalSize();
      if (alive.expired()) co_return;
      self->messageBytes_ = size;
      emit self->changed();
    } catch (const std::exception& e) {
      log::info(std::string("getMessagesTotalSize error: ") + e.what());
    }
  }(this, alive_);
}

// The returned task is dropped; run has started by then and carries on to its end alone.
void ClearCacheModel::clear(int cache) { run(cache); }

QCoro::Task<> ClearCacheModel::run(int cache) {
  // Copied before the first suspension, because alive_ is a member and cannot be read once the
  // model is gone.
  std::weak_ptr<bool> alive = alive_;
  design::UiHost::instance()->showLoading(l10n::tr().apsCacheCleaning());
  std::optional<QString> failure;
  try {
    if (cache == Files)
      bl::fileCacher().emptyCache();
    else
      co_await db::currentDatabase().messageDao().clear();
  } catch (const std::exception& e) {
    // The text is copied out because the exception ends with this handler, while the message is
    // needed after the overlay is closed.
    failure = QString::fromUtf8(e.what());
  }
  // Whatever happened, the overlay goes: nothing may keep the page covered.
  design::UiHost::instance()->hideLoading();
  if (failure) {
    log::info("clear cache error: " + failure->toStdString());
    design::Toast::instance()->error(l10n::tr().apsCleanupFailed(*failure));
  } else {
    design::Toast::instance()->success(l10n::tr().apsCleanupCompleted());
  }
  // The overlay and the toast belong to shared objects and are handled even if the page was closed
  // meanwhile; only what follows needs the model.
  if (alive.expired()) co_return;
  if (!failure) measure(cache);
  // Sent for success and failure alike, with the flag telling them apart. For files the new size
  // is already in place by now; for messages it may still be on its way.
  emit cleared(cache, !failure);
}

// ---- notifications ----

namespace {

// Every change of the account preferences reaches `changed`.
provider::Subscription followPrefs(std::function<void()> changed) {
  // The caller has to keep the returned subscription, and its callback usually captures the model,
  // so it belongs in that model's Watch. Without a container it is empty and no change is ever
  // reported.
  auto* root = provider::Container::root();
  return root ? root->listen(bl::userPrefsProvider, [changed](const auto*, const auto&) { changed(); })
              : provider::Subscription{};
}

bool storedMuteHeadphone() {
  auto* root = provider::Container::root();
  return root && storedPrefs(*root).media.muteHeadphone;
}

// The partial "media" map; the preferences merge it into what they hold.
void sendMedia(Json media) {
  auto* root = provider::Container::root();
  if (!root) return;
  Json fields = Json::object();
  fields["media"] = std::move(media);
  quietly(root->notifier(bl::userPrefsProvider).userUpdateFields(std::move(fields)), "userUpdateFields media error: ");
}

void deafen(std::optional<std::string> channelId, bool on) {
  auto* root = provider::Container::root();
  if (!root) return;
  quietly(call::toggleMuteHeadphone(*root, std::move(channelId), on), "toggleMuteHeadphone error: ");
}

}  // namespace

struct AppNoticeModel::Watch {
  provider::Subscription prefs;
};

AppNoticeModel::AppNoticeModel(QObject* parent) : QObject(parent), watch_(std::make_unique<Watch>()) {
  watch_->prefs = followPrefs([this] { emit changed(); });
}

// Defaulted here and not in the class because the unique_ptr needs the complete Watch to delete
// it.
AppNoticeModel::~AppNoticeModel() = default;

int AppNoticeModel::flags() const {
  auto* root = provider::Container::root();
  return root ? int(storedPrefs(*root).appNotice.flags) : int(models::AppNotice{}.flags);
}

void AppNoticeModel::setCategory(int bit, bool on) {
  auto* root = provider::Container::root();
  // Only one category at a time: 1, 2, 4 and 8 pass, a combination such as 3 is ignored. Nothing
  // is kept locally; the page sees the outcome through the preferences subscription.
  if (!root || (bit != 1 && bit != 2 && bit != 4 && bit != 8)) return;
  quietly(root->notifier(bl::userPrefsProvider).userUpdateAppNotice(on, bl::AppNotification(bit)),
          "userUpdateAppNotice error: ");
}

void AppNoticeModel::openSystemPage() const {
  // The first pair of parentheses fetches the port, the second calls it. Calling an empty
  // std::function would throw, hence the test.
  if (openAppNotificationSettings()) openAppNotificationSettings()();
}

// ---- voice ----

struct VoicePageModel::Watch {
  provider::Subscription prefs;
};

VoicePageModel::VoicePageModel(QObject* parent) : QObject(parent), watch_(std::make_unique<Watch>()) {
  watch_->prefs = followPrefs([this] { emit mediaChanged(); });
}

VoicePageModel::~VoicePageModel() = default;

QString VoicePageModel::labelOf(int mode) { return mode == 0 ? l10n::tr().wpsInductiveInput() : l10n::tr().wpsKeyIn(); }

bool VoicePageModel::muteHeadphone() const { return storedMuteHeadphone(); }

void VoicePageModel::start() {
  auto* root = provider::Container::root();
  // Copies the stored values once. Later preference changes raise mediaChanged but do not
  // overwrite what the page holds. Without a container started_ stays false, so a later call can
  // still do the work.
  if (started_ || !root) return;
  started_ = true;
  const models::UserMedia media = storedPrefs(*root).media;
  inputMode_ = models::audioInputMethodValue(media.inputMode);
  threshold_ = media.sensitivityThreshold;
  volume_ = media.volume;
  emit inputModeChanged();
}

void VoicePageModel::chooseInputMode(int mode) {
  auto* root = provider::Container::root();
  if (!root) return;
  // A number that names no input method, such as -1, leaves the mode as it is, yet the map below
  // is still sent. threshold_ and volume_ can thus be saved without changing the mode. They go out
  // as held, so start has to have filled them first.
  if (mode >= 0 && models::audioInputMethodFromValue(mode)) {
    inputMode_ = mode;
    emit inputModeChanged();
  }
  Json media = Json::object();
  media["input_mode"] = inputMode_;
  // Read from the store at this moment, not held by the page, because VoiceSectionModel changes
  // the same flags.
  media["flags"] = storedPrefs(*root).media.flags;
  media["sensitivity_threshold"] = threshold_;
  media["volume"] = volume_;
  sendMedia(std::move(media));
}

void VoicePageModel::setDeafen(bool on) {
  auto* root = provider::Container::root();
  // Applies to the room of the current call, whereas VoiceSectionModel::setDeafen passes the
  // channel it was given.
  if (root) deafen(root->read(bl::currentRoomIdProvider), on);
}

// ---- the voice section of a call ----

struct VoiceSectionModel::Watch {
  provider::Subscription prefs;
  provider::Subscription dm;
};

VoiceSectionModel::VoiceSectionModel(QObject* parent) : QObject(parent), watch_(std::make_unique<Watch>()) {
  watch_->prefs = followPrefs([this] { emit mediaChanged(); });
}

VoiceSectionModel::~VoiceSectionModel() = default;

void VoiceSectionModel::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  auto* root = provider::Container::root();
  // Follows the new channel in place of the old one; an empty id leaves nothing to follow. This
  // comes before the signal, so views that read groupChat again are already followed for the new
  // id.
  watch_->dm = root && !id.isEmpty() ? root->listen(bl::dmProvider(id.toStdString()),
                                                    [this](const auto*, const auto&) { emit channelChanged(); })
                                     : provider::Subscription{};
  emit channelChanged();
}

bool VoiceSectionModel::groupChat() const {
  auto* root = provider::Container::root();
  if (!root || channelId_.isEmpty()) return false;
  // The record may not be there yet; the answer is false until it arrives and the subscription
  // raises channelChanged.
  const auto& dm = root->read(bl::dmProvider(channelId_.toStdString()));
  return dm && dm->type == models::ChannelType::groupChat;
}

bool VoiceSectionModel::muteHeadphone() const { return storedMuteHeadphone(); }

void VoiceSectionModel::start() {
  auto* root = provider::Container::root();
  if (started_ || !root) return;
  started_ = true;
  const models::UserMedia media = storedPrefs(*root).media;
  inputMode_ = models::audioInputMethodValue(media.inputMode);
  // The lowest bit of the flags: 5 (binary 101) gives true, 4 (binary 100) gives false.
  videoMembers_ = (media.flags & 1) != 0;
  emit inputModeChanged();
  emit videoMembersChanged();
}

void VoiceSectionModel::send(qint64 flags) {
  // Leaves out the threshold and the volume. Since the map is merged, the stored ones stay as they
  // are.
  Json media = Json::object();
  media["input_mode"] = inputMode_;
  media["flags"] = flags;
  sendMedia(std::move(media));
}

void VoiceSectionModel::chooseInputMode(int mode) {
  auto* root = provider::Container::root();
  // Unlike the voice page, a number that names no input method sends nothing at all.
  if (!root || mode < 0 || !models::audioInputMethodFromValue(mode)) return;
  inputMode_ = mode;
  emit inputModeChanged();
  send(storedPrefs(*root).media.flags);
}

void VoiceSectionModel::setVideoMembers(bool on) {
  auto* root = provider::Container::root();
  if (!root) return;
  videoMembers_ = on;
  emit videoMembersChanged();
  const qint64 stored = storedPrefs(*root).media.flags;
  // Changes the lowest bit alone and keeps the others: a stored 6 becomes 7 when switched on, and
  // 7 becomes 6 when switched off. Starting from the stored flags is what keeps the other bits.
  send(on ? (stored | 1) : (stored & ~qint64(1)));
}

void VoiceSectionModel::setDeafen(bool on) {
  std::optional<std::string> channel;
  // Without a channel the optional stays empty, so no channel is passed on rather than one with an
  // empty name.
  if (!channelId_.isEmpty()) channel = channelId_.toStdString();
  deafen(std::move(channel), on);
}

// ---- call details ----

struct CallDetailsModel::Watch {
  provider::Subscription dm, attendees, room, participants;
};

CallDetailsModel::CallDetailsModel(QObject* parent) : QObject(parent), watch_(std::make_unique<Watch>()) {
  // These two do not depend on the channel, so they are set up once; the channel's own
  // subscriptions follow in setChannelId.
  if (auto* root = provider::Container::root()) {
    watch_->room = root->listen(bl::currentRoomIdProvider, [this](const auto*, const auto&) { emit changed(); });
    watch_->participants =
        root->listen(bl::currentCallParticipantsProvider, [this](const auto*, const auto&) { emit changed(); });
  }
}

CallDetailsModel::~CallDetailsModel() = default;

void CallDetailsModel::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  auto* root = provider::Container::root();
  if (root && !id.isEmpty()) {
    const std::string channel = id.toStdString();
    watch_->dm = root->listen(bl::dmProvider(channel), [this](const auto*, const auto&) { emit changed(); });
    watch_->attendees =
        root->listen(bl::callAttendeesProvider(channel), [this](const auto*, const auto&) { emit changed(); });
  }
  emit changed();
}

namespace {

// The common gate of the group properties: no container, no channel, a record not loaded yet or
// another channel type all give nullopt, which the callers turn into false or an empty name. The
// result is a copy, so it stays valid when the store changes.
std::optional<models::DmChannelStruct> groupOf(const QString& channelId) {
  auto* root = provider::Container::root();
  if (!root || channelId.isEmpty()) return std::nullopt;
  const auto& dm = root->read(bl::dmProvider(channelId.toStdString()));
  if (!dm || dm->type != models::ChannelType::groupChat) return std::nullopt;
  return dm;
}

QVariantMap memberRow(const std::string& userId, bool video, bool audio, bool icons) {
  return {{"userId", QString::fromStdString(userId)}, {"video", video}, {"audio", audio}, {"icons", icons}};
}

}  // namespace

bool CallDetailsModel::groupPage() const { return groupOf(channelId_).has_value(); }

bool CallDetailsModel::managesSharing() const {
  const auto group = groupOf(channelId_);
  return group && bl::dm_ext::isOwnerOrAdmin(*group);
}

QString CallDetailsModel::groupName() const {
  const auto group = groupOf(channelId_);
  return group && group->name ? QString::fromStdString(*group->name) : QString();
}

bool CallDetailsModel::hostOnly() const {
  const auto group = groupOf(channelId_);
  return group && bl::dm_ext::screenShareHostOnly(*group);
}

bool CallDetailsModel::takeover() const {
  const auto group = groupOf(channelId_);
  return group && bl::dm_ext::screenSharePreemptionToggleValue(*group);
}

QVariantList CallDetailsModel::members() const {
  QVariantList out;
  auto* root = provider::Container::root();
  if (!root) return out;
  // Outside a group the list is fixed: the signed-in user first, then the other side from the
  // route, without media icons.
  if (!groupPage()) {
    out.append(memberRow(bl::loggedInUserId(), false, false, false));
    out.append(memberRow(userId_.toStdString(), false, false, false));
    return out;
  }
  const std::string channel = channelId_.toStdString();
  // The optional on the right makes this false when there is no current room. In this channel's
  // call the live participants are used; otherwise the attendee list below stands in.
  if (root->read(bl::currentRoomIdProvider) == std::optional<std::string>(channel)) {
    // A shared screen is a stream of its own ("#content"), not a member.
    for (const auto& p : root->read(bl::currentCallParticipantsProvider))
      if (p.id.find("#content") == std::string::npos)
        out.append(memberRow(p.userId, p.media.camera.value_or(false), p.media.microphone.value_or(false), true));
    return out;
  }
  // Only the value 1 counts as on here, and a missing user id becomes an empty string, so the
  // entry still takes a row and is counted.
  for (const auto& u : root->read(bl::callAttendeesProvider(channel)).users)
    out.append(memberRow(u.userId.value_or(std::string()), u.videoActive == 1, u.audioActive == 1, true));
  return out;
}

// The fixed 2 matches the two rows members() gives outside a group.
QString CallDetailsModel::countText() const { return l10n::tr().totalMembers(groupPage() ? members().size() : 2); }

QString CallDetailsModel::nameOf(const QString& userId) const {
  auto* root = provider::Container::root();
  if (!root || userId.isEmpty()) return {};
  const bl::UserState& user = root->read(bl::userProvider(userId.toStdString()));
  return user ? QString::fromStdString(user->nickname) : QString();
}

void CallDetailsModel::fromRoute() {
  auto* r = utils::rootRouter();
  if (!r || r->configuration().empty()) return;
  // The pointer form of any_cast gives null for another route type instead of throwing, so opening
  // the model from a different page changes nothing. back() is the last entry of the
  // configuration, and it needs the test for an empty one above.
  const auto* route = std::any_cast<routes::VoicePersonalHomePageRoute>(&r->configuration().back().match.route);
  if (!route) return;
  userId_ = route->userId;
  setChannelId(route->channelId.value_or(QString()));
  // setChannelId returns without a signal when the id is the same, but userId_ may have changed,
  // so it is announced here in any case.
  emit changed();
}

void CallDetailsModel::setHostOnly(bool on) {
  auto* root = provider::Container::root();
  if (!root || channelId_.isEmpty()) return;
  // Only the host-only setting is given; the takeover argument before it is passed as nullopt.
  // setTakeover does the reverse, so the order of these two arguments matters.
  quietly(root->notifier(bl::dmsProvider).updateGroupShareSettings(channelId_.toStdString(), std::nullopt, on),
          "updateGroupShareSettings error: ");
}

void CallDetailsModel::setTakeover(bool on) {
  auto* root = provider::Container::root();
  if (!root || channelId_.isEmpty()) return;
  quietly(root->notifier(bl::dmsProvider).updateGroupShareSettings(channelId_.toStdString(), on, std::nullopt),
          "updateGroupShareSettings error: ");
}

}  // namespace korvella::settings
