/*
 * Feeds the settings dialog from the provider container. Setting the kind or an id emits
 * inputsChanged and then goes through rewatch, which renews the subscriptions and calls rebuild;
 * rebuild gathers the inputs afresh and turns the catalogue into the QML list. Title, glyph and
 * update state are not cached: their getters read the container when asked, and the signals only
 * tell QML to ask again. The actions start coroutines that can outlast the dialog, so those that
 * report back to the model hold a weak pointer to its alive_ flag.
 */
#include "settings_dialog_model.h"

#include <QtCore/QVariantMap>

#include "app/global_events/src/session_processors.h"
#include "app/mixins/community_mixins.h"
#include "app/pages/chat/group/src/group_quit.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "app/utils/src/version_utils.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "provider/src/provider.h"
#include "router/src/route_stack.h"
#include "router/src/router.h"

namespace korvella::webpc::settings {

namespace {

// Runs an operation that reports its own failures (toasts); `done` hears whether it went through.
template <class T>
void runSettingsAction(QCoro::Task<T> task, std::function<void(bool ok)> done = {}) {
  // The lambda captures nothing and takes the task and the callback as parameters, because a
  // coroutine copies its parameters into its own frame, while captures would die with the
  // temporary lambda at the first suspension. The returned task is dropped; QCoro tasks start at
  // once and run on without their handle.
  [](QCoro::Task<T> t, std::function<void(bool)> then) -> QCoro::Task<> {
    bool ok = true;
    try {
      co_await std::move(t);
    } catch (const std::exception&) {
      ok = false;
    }
    // Called outside the try, so an exception from the callback is not taken for a failure of the
    // operation.
    if (then) then(ok);
  }(std::move(task), std::move(done));
}

// Null for an empty id, for an id without an entry and for an entry that holds a null pointer. The
// result is borrowed from the channel map, so callers use it at once and do not keep it.
const models::ChannelStruct* channelOf(provider::Container& root, const QString& id) {
  if (id.isEmpty()) return nullptr;
  const auto* found = root.read(bl::channelsProvider).find(id.toStdString());
  return found && *found ? found->get() : nullptr;
}

}  // namespace

// One slot per watched provider; rewatch empties all three before it fills those the current kind
// needs.
struct UserSettingsDialogModel::Watches {
  provider::Subscription community;
  provider::Subscription channels;
  provider::Subscription common;
};

UserSettingsDialogModel::UserSettingsDialogModel(QObject* parent)
    : QObject(parent), watches_(std::make_unique<Watches>()) {
  // alive_ is the model's only strong reference to the flag, so weak copies expire when the model
  // is destroyed.
  std::weak_ptr<bool> alive = alive_;
  [](std::weak_ptr<bool> alive, UserSettingsDialogModel* self) -> QCoro::Task<> {
    auto [info, name] = co_await app::utils::VersionUtils::getVersionName();
    (void)info;
    // The model may have gone during the await, so this check has to come before self is touched.
    if (alive.expired()) co_return;
    self->versionName_ = name;
    emit self->versionNameChanged();
  }(alive, this);
  // Fills groups_ for the default user kind, so the catalogue is there before QML sets a property.
  rewatch();
}

UserSettingsDialogModel::~UserSettingsDialogModel() { *alive_ = false; }

// Accepts 0 (userSettings) to 5 (categorySettings); -1 or 6 is ignored without a signal. The
// selected entry stays as it is.
void UserSettingsDialogModel::setKind(int kind) {
  if (kind == int(kind_) || kind < 0 || kind > int(Settings::categorySettings)) return;
  kind_ = SettingsType(kind);
  emit inputsChanged();
  rewatch();
}

// The selection follows the initial item until the user has picked an entry. With myAccount (0)
// selected, setting 10 moves the selection to communityBasicSettings; after a select() call the
// same assignment changes initial_ alone.
void UserSettingsDialogModel::setInitialItem(int item) {
  if (item == int(initial_)) return;
  initial_ = SettingsItemType(item);
  emit inputsChanged();
  if (!selectedByUser_ && selected_ != initial_) {
    selected_ = initial_;
    emit selectedChanged();
  }
}

void UserSettingsDialogModel::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  emit inputsChanged();
  rewatch();
}

void UserSettingsDialogModel::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit inputsChanged();
  rewatch();
}

// Runs after each change of kind or id, since both decide what is watched. Without a container
// nothing is watched, but the rebuild still yields the catalogue for default inputs.
void UserSettingsDialogModel::rewatch() {
  auto* root = provider::Container::root();
  *watches_ = {};
  if (root) {
    // The delivered values are ignored: rebuild reads the container again, so there is one path
    // for the first build and for updates.
    const auto again = [this](const auto*, const auto&) { rebuild(); };
    if (kind_ == Settings::communitySettings)
      // An absent id is the empty id: no community, no owner group.
      watches_->community = root->listen(bl::communityProvider(bl::CommunityKey{communityId_.toStdString()}), again);
    // The channel kind reads its channel once per build; the category kind follows its category.
    if (kind_ == Settings::categorySettings || kind_ == Settings::channelSettings)
      watches_->channels = root->listen(bl::channelsProvider, [this](const auto*, const auto&) {
        if (kind_ == Settings::categorySettings) rebuild();
      });
    watches_->common =
        root->listen(bl::commonSettingProvider, [this](const auto*, const auto&) { emit upgradeChanged(); });
  }
  rebuild();
  // showCheckUpdates depends on the kind as well as on the upgrade record, so a change of kind has
  // to announce it too.
  emit upgradeChanged();
}

CatalogueInputs UserSettingsDialogModel::inputs() const {
  CatalogueInputs in;
  auto* root = provider::Container::root();
  if (!root) return in;
  if (kind_ == Settings::communitySettings) {
    const auto community = root->read(bl::communityProvider(bl::CommunityKey{communityId_.toStdString()}));
    const std::string me = bl::loggedInUserId();
    // The check for an empty user id keeps a signed-out user from matching a community whose
    // ownerId is empty too.
    in.communityOwner = community && !me.empty() && community->ownerId == me;
  }
  if (const auto* channel = channelOf(*root, channelId_)) in.channelType = int(channel->type);
  return in;
}

// Emits even when the list comes out equal, because title and titleGlyph notify through the same
// signal and a renamed category may change only the title.
void UserSettingsDialogModel::rebuild() {
  groups_ = groupsForQml(settingsGroups(kind_, inputs()));
  emit groupsChanged();
}

QString UserSettingsDialogModel::channelName() const {
  auto* root = provider::Container::root();
  const auto* channel = root ? channelOf(*root, channelId_) : nullptr;
  return channel ? QString::fromStdString(channel->name) : QString();
}

// The category's name is read live. For the channel kind this is empty, and channelTitle tells QML
// that the title is the channel's name.
QString UserSettingsDialogModel::title() const {
  if (kind_ == Settings::categorySettings) return channelName();
  return fixedTitle(kind_);
}

int UserSettingsDialogModel::glyph() const {
  // A category missing from the channel map has an empty title, so its glyph is dropped as well.
  if (kind_ == Settings::categorySettings && channelName().isEmpty()) return 0;
  return titleGlyph(kind_);
}

bool UserSettingsDialogModel::showCheckUpdates() const {
  auto* root = provider::Container::root();
  if (kind_ != Settings::userSettings || !root) return false;
  const auto& upgrade = root->read(bl::commonSettingProvider).upgrade;
  return upgrade && upgrade->isUpgrade;
}

QVariantMap UserSettingsDialogModel::upgrade() const {
  auto* root = provider::Container::root();
  if (!root) return {};
  const auto& upgrade = root->read(bl::commonSettingProvider).upgrade;
  if (!upgrade) return {};
  // As the update dialog reads it.
  QVariantMap record{{QStringLiteral("version"), QString::fromStdString(upgrade->version)},
                     {QStringLiteral("isEnforce"), upgrade->isEnforce},
                     {QStringLiteral("content"), QString::fromStdString(upgrade->content)}};
  // Without a download address the key is left out of the map instead of being set to an empty
  // string.
  if (upgrade->download) record.insert(QStringLiteral("download"), QString::fromStdString(*upgrade->download));
  return record;
}

void UserSettingsDialogModel::select(int item) {
  const auto value = SettingsItemType(item);
  // Refuses none (-1) and categoryDelete, which is an action without a page.
  if (item < 0 || value == Settings::categoryDelete) return;
  // Set before the comparison below: clicking the entry already shown is also a choice, and a
  // later setInitialItem must not move it.
  selectedByUser_ = true;
  if (value == selected_) return;
  selected_ = value;
  emit selectedChanged();
}

void UserSettingsDialogModel::signOut() {
  std::weak_ptr<bool> alive = alive_;
  global_events::webLogout(true, [] { return true; });
  (void)alive;
}

void UserSettingsDialogModel::transferCommunity() {
  router::Router* router = utils::rootRouter();
  if (!router) return;
  // Once handed over, the transfer pages and this dialog close together, down to the account deletion that may
  // have asked for the transfer.
  const routes::CommunityTransferPageRoute route{communityId_, [] {
                                                   // The router is looked up again when the callback
                                                   // runs, and nothing of the model is captured, so the
                                                   // callback does not depend on this dialog still
                                                   // existing.
                                                   if (router::Router* r = utils::rootRouter())
                                                     router::popUntil(*r, [](const router::RouteMatch& m) {
                                                       return m.state.matchedLocation ==
                                                              QLatin1String("/settings/delete-account");
                                                     });
                                                 }};
  router->pushLocation(route.location(), route.extraValue());
}

void UserSettingsDialogModel::disbandCommunity() {
  auto* root = provider::Container::root();
  if (!root) return;
  runSettingsAction(mixins::CommunityMixin::disbandCommunity(*root, communityId_.toStdString(), this));
}

void UserSettingsDialogModel::deleteChannel() {
  auto* root = provider::Container::root();
  const auto* channel = root ? channelOf(*root, channelId_) : nullptr;
  // A channel that has left the map meanwhile makes the call a no-op, without a signal.
  if (!channel) return;
  std::weak_ptr<bool> alive = alive_;
  runSettingsAction(mixins::CommunityMixin::deleteChannel(*root, channel->communityId, channel->channelId),
                    [alive, this](bool ok) {
                      // After a failure no signal is sent, so the dialog is not told to close.
                      if (ok && !alive.expired()) emit channelDeleted();
                    });
}

// For the group kind channelId_ holds the id of the group chat; true disbands it, false leaves it.
void UserSettingsDialogModel::quitGroup(bool disband) {
  if (channelId_.isEmpty()) return;
  runSettingsAction(chat::quitOrDisbandGroupChat(channelId_.toStdString(), disband));
}

}  // namespace korvella::webpc::settings
