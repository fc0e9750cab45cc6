/*
 * Decides which rows and actions the conversation's overview and settings pages offer, and carries
 * those actions out. Two pure functions turn a channel record into row flags;
 * DmConversationSettings supplies their facts from the root provider container and emits changed()
 * when something it listens to moves. It holds one channel record, either as a snapshot or, with
 * follow on, as a live copy, and watches that record's peer separately. Actions run as detached
 * coroutines that may outlast the object, so after a suspension they use local copies or check
 * that it still exists.
 */
#include "app/pages/direct_message_page/settings/dm_settings.h"

#include <exception>

#include "app/pages/chat/components/src/chat_views.h"
#include "app/pages/direct_message_page/src/dm_call_seam.h"
#include "app/pages/home/windows/member_list/src/private_conversation.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/opening/channel_opener.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/small_utils.h"
#include "extensions/src/detached_task.h"
#include "extensions/src/logger.h"
#include "router/src/router.h"

namespace korvella::dm_page {

namespace {

// A missing record counts as not crypto, so callers that need a record must test for it
// themselves.
bool isCrypto(const std::optional<models::DmChannelStruct>& dm) {
  return dm && dm->type == models::ChannelType::crypto;
}

void goHome() {
  if (auto* router = utils::rootRouter()) routes::HomeRoute{}.go(*router);
}

}  // namespace

// Without a record every flag keeps its default. A crypto conversation gets only present. A direct
// one with a bot, or in a mobile browser, adds mute and pin. With a human friend elsewhere, both
// create rows appear as well; with a stranger who is not a friend, only createGroupChat does.
DmOverviewRows dmOverviewRows(const DmOverviewFacts& f) {
  DmOverviewRows rows;
  if (!f.dm) return rows;
  rows.present = true;
  const bool crypto = isCrypto(f.dm);
  rows.muteAction = rows.pinAction = !crypto;
  const bool creation = !crypto && !f.peerIsBot && !f.mobileBrowser;
  // Relations other than friend and stranger hide the group row, while the private row below
  // depends on isFriend alone.
  rows.createGroupChat =
      creation && (f.relation == models::RelationType::friend_ || f.relation == models::RelationType::stranger);
  rows.createPrivate = creation && f.isFriend;
  return rows;
}

// Invisible needs only a conversation that is not crypto, so it is offered even with no record,
// when all the other rows are off. Burn duration is the reverse and appears for crypto only.
DmSettingsRows dmSettingsRows(const std::optional<models::DmChannelStruct>& dm) {
  DmSettingsRows rows;
  const bool crypto = isCrypto(dm);
  rows.favorite = dm.has_value();
  rows.pinned = rows.voiceForwarding = dm && !crypto;
  rows.burnDuration = crypto;
  rows.invisible = !crypto;
  return rows;
}

// The peer's name is used only in the unmute question, so an empty name does not affect the mute
// one.
MuteQuestion muteQuestion(bool muted, const QString& peerName) {
  const auto& t = l10n::tr();
  if (muted) return {t.dmMuteUnmuteTitle(), t.dmMuteUnmuteQuestion(peerName)};
  return {t.dmMuteOnTitle(), t.dmMuteOnQuestion()};
}

DmConversationSettings::DmConversationSettings(QObject* parent) : QObject(parent) {
  // This preference subscription must stay the first entry of subs_, because read() keeps exactly
  // one entry and drops the rest.
  if (auto* root = provider::Container::root())
    subs_.push_back(root->listen(bl::userPrefsProvider, [this](const auto*, const auto&) { emit changed(); }));
}

DmConversationSettings::~DmConversationSettings() { *alive_ = false; }

void DmConversationSettings::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  read();
}

// Finds the channel through the router: the page knows its own key, and the entry with that key
// holds the typed route with the channel id. An entry with another route type leaves the channel
// as it was, since the pointer form of any_cast yields null instead of throwing.
void DmConversationSettings::setPageKey(const QString& key) {
  if (key == pageKey_) return;
  pageKey_ = key;
  if (auto* router = utils::rootRouter())
    for (const auto& entry : router->configuration()) {
      if (entry.pageKey != key) continue;
      if (const auto* r = std::any_cast<routes::DirectMessageSettingsRoute>(&entry.match.route))
        setChannelId(r->channelId);
      else if (const auto* d = std::any_cast<routes::DmSettingsRoute>(&entry.match.route))
        setChannelId(d->channelId);
    }
  emit changed();
}

// Reads again on a change, so follow and the channel id can be set in either order.
void DmConversationSettings::setFollow(bool on) {
  if (on == follow_) return;
  follow_ = on;
  read();
}

// Loads the record for the current channel and rebuilds the subscriptions that depend on it. An
// empty id clears the record. Without a root container nothing changes and no signal is sent.
void DmConversationSettings::read() {
  auto* root = provider::Container::root();
  if (!root) return;
  // Drops the listener of the previous channel but keeps the preference listener from the
  // constructor.
  subs_.resize(1);
  const std::string id = channelId_.toStdString();
  dm_ = id.empty() ? std::nullopt : root->read(bl::dmProvider(id));
  if (follow_ && !id.empty())
    subs_.push_back(root->listen(bl::dmProvider(id), [this](const auto*, const auto& next) {
      // Takes the new value directly instead of calling read(), which would drop this very
      // subscription while its callback is running.
      dm_ = next;
      watchPeer();
      emit changed();
    }));
  watchPeer();
  emit changed();
}

// Moves the peer listeners when the recipient changes. The early return for an unchanged peer
// avoids subscribing again on each record update. The listeners live in peerSubs_, so replacing
// them from the record's callback leaves that callback's own subscription alone.
void DmConversationSettings::watchPeer() {
  auto* root = provider::Container::root();
  const std::string peer = peerId().toStdString();
  if (!root || peer == watchedPeer_) return;
  watchedPeer_ = peer;
  peerSubs_.clear();
  if (peer.empty()) return;
  auto redraw = [this](const auto*, const auto&) { emit changed(); };
  peerSubs_.push_back(root->listen(bl::userProvider(peer), redraw));
  peerSubs_.push_back(root->listen(bl::relationshipWithUserProvider(peer), redraw));
  peerSubs_.push_back(root->listen(bl::isFriendProvider(peer), redraw));
}

bool DmConversationSettings::isPrivate() const { return isCrypto(dm_); }
QString DmConversationSettings::peerId() const { return dm_ ? QString::fromStdString(dm_->recipient) : QString(); }
QString DmConversationSettings::myId() const { return QString::fromStdString(bl::loggedInUserId()); }

// Empty until the user is known; the listener set in watchPeer() emits changed() when the user's
// data changes.
QString DmConversationSettings::peerUsername() const {
  auto* root = provider::Container::root();
  if (!root || !dm_ || dm_->recipient.empty()) return {};
  const auto user = root->read(bl::userProvider(dm_->recipient));
  return user ? QString::fromStdString(user->username) : QString();
}

// Reads the preferences at each call and does not use the held record, so it also works when there
// is none.
bool DmConversationSettings::muted() const {
  auto* root = provider::Container::root();
  if (!root || channelId_.isEmpty()) return false;
  return bl::UserPrefsSelector::dmMute(root->read(bl::userPrefsProvider), channelId_.toStdString()).isMuted();
}

bool DmConversationSettings::favorited() const { return dm_ && bl::dm_ext::isFavorited(*dm_); }
bool DmConversationSettings::voiceForwarding() const { return dm_ && bl::dm_ext::allowVoiceForwarding(*dm_); }

// With no recipient the peer facts keep their defaults, and the rows then follow from the record
// and the browser check.
DmOverviewRows DmConversationSettings::overview() const {
  DmOverviewFacts facts;
  facts.dm = dm_;
  facts.mobileBrowser = bl::DizuzuravEdarozizX::isMobileBrowser();
  auto* root = provider::Container::root();
  if (root && dm_ && !dm_->recipient.empty()) {
    const auto user = root->read(bl::userProvider(dm_->recipient));
    facts.peerIsBot = user && user->bot;
    facts.relation = root->read(bl::relationshipWithUserProvider(dm_->recipient));
    facts.isFriend = root->read(bl::isFriendProvider(dm_->recipient));
  }
  return dmOverviewRows(facts);
}

DmSettingsRows DmConversationSettings::settings() const { return dmSettingsRows(dm_); }

void DmConversationSettings::openSearch() const {
  routes::ChannelSearchPageRoute route;
  route.channelId = channelId_;
  if (auto* router = utils::rootRouter()) router->pushLocation(route.location());
}

void DmConversationSettings::openSettings() const {
  routes::DmSettingsRoute route;
  route.channelId = channelId_;
  if (auto* router = utils::rootRouter()) router->pushLocation(route.location());
}

void DmConversationSettings::openPins() const {
  auto* root = provider::Container::root();
  if (!root || channelId_.isEmpty()) return;
  // A weak pointer to alive_ expires when this object is destroyed, which lets the detached task
  // ask whether the page is still there without touching it.
  std::weak_ptr<bool> alive = alive_;
  korvella::runDetached(
      opening::openChatPinList(*root, channelId_.toStdString(), std::nullopt, [alive] { return !alive.expired(); }));
}

// Empty ids and system users are ignored, so no sheet opens for them.
void DmConversationSettings::openMember(const QString& userId) const {
  if (userId.isEmpty() || bl::isSystemUser(userId.toStdString())) return;
  chat::ChatViews().showUserInfoSheet(userId, channelId_);
}

void DmConversationSettings::createGroupChat() const {
  if (!dm_ || dm_->recipient.empty()) return;
  dmPageLinks().createGroupWith({dm_->recipient});
}

void DmConversationSettings::createPrivateConversation() const {
  // Without a record the dialog still opens, with an empty recipient.
  korvella::runDetached(
      home::showCreatePrivateConversationDialog(dm_ ? dm_->recipient : std::string(), channelId_.toStdString()));
}

void DmConversationSettings::toggleMute() { korvella::runDetached(runMute()); }

// Asks for confirmation, then flips the mute state. Members are read only before the sheet is
// awaited; afterwards only locals are used. A confirmed change is therefore still sent if this
// object is gone by then.
QCoro::Task<> DmConversationSettings::runMute() {
  auto* root = provider::Container::root();
  auto* router = utils::rootRouter();
  if (!root || !router || channelId_.isEmpty()) co_return;
  const std::string channelId = channelId_.toStdString();
  // The settings page names the peer of the record as it is now; the overview its held one.
  std::string peer = dm_ ? dm_->recipient : std::string();
  if (follow_) {
    const auto now = root->read(bl::dmProvider(channelId));
    peer = now ? now->recipient : std::string();
  }
  // Captured once, so the question shown and the request sent agree even if the preference changes
  // while the sheet is open.
  const bool wasMuted = muted();
  QString name;
  if (!peer.empty()) name = root->read(bl::userDisplayNameProvider({.userId = peer})).value_or(QString());
  const MuteQuestion q = muteQuestion(wasMuted, name);
  routes::ConfirmationSheetRoute route;
  route.title = q.title;
  route.subtitle = q.subtitle;
  route.dangerous = false;
  route.barrierDismissible = true;
  route.showCancel = true;
  auto pending = router->pushLocation(route.location(), route.extraValue());
  const QVariant answer = co_await pending->wait();
  // An invalid answer counts as a refusal, just like false.
  if (!answer.isValid() || !answer.toBool()) co_return;
  models::MutePrefs mute;
  // A muted conversation sends 0 seconds, an unmuted one sends -1.
  mute.duration = wasMuted ? std::chrono::seconds(0) : std::chrono::seconds(-1);
  try {
    auto saving = root->notifier(bl::userPrefsProvider).userUpdateDMMute(channelId, mute);
    co_await std::move(saving);
  } catch (const std::exception& e) {
    log::warning(std::string("userUpdateDMMute: ") + e.what());
  }
}

void DmConversationSettings::toggleFavorite() {
  auto* root = provider::Container::root();
  if (!root || !dm_) return;
  // The container, id and new state are passed as parameters and not captured: parameters are
  // copied into the coroutine frame, while captures would die with the temporary lambda at the
  // first suspension. The new state is the opposite of the held record's and is fixed before the
  // task starts.
  korvella::runDetached([](provider::Container* c, std::string id, bool pin) -> QCoro::Task<> {
    try {
      co_await c->notifier(bl::dmsProvider).favorite(std::move(id), pin);
    } catch (const std::exception& e) {
      log::warning(std::string("favorite: ") + e.what());
    }
  }(root, channelId_.toStdString(), !favorited()));
}

void DmConversationSettings::setVoiceForwarding(bool allow) {
  auto* root = provider::Container::root();
  if (!root || !dm_) return;
  // Values go in as parameters for the same reason as in toggleFavorite(). Here the caller gives
  // the wanted state, so nothing is inverted.
  korvella::runDetached([](provider::Container* c, std::string id, bool allow) -> QCoro::Task<> {
    try {
      co_await c->notifier(bl::dmsProvider).allowForwardVoice(allow, std::move(id));
    } catch (const std::exception& e) {
      log::warning(std::string("allowForwardVoice: ") + e.what());
    }
  }(root, channelId_.toStdString(), allow));
}

void DmConversationSettings::hide() { korvella::runDetached(runHide()); }

// Closes the conversation without asking first. It goes home only on success and only if this
// object still exists, so a user who has already left the page is not pulled away from another
// one.
QCoro::Task<> DmConversationSettings::runHide() {
  auto* root = provider::Container::root();
  if (!root || channelId_.isEmpty()) co_return;
  std::weak_ptr<bool> alive = alive_;
  try {
    auto hiding = root->notifier(bl::dmsProvider).closeDm(channelId_.toStdString());
    co_await std::move(hiding);
  } catch (const std::exception& e) {
    // The refusal is toasted by the hide itself; the page stays.
    log::warning(std::string("closeDm: ") + e.what());
    co_return;
  }
  if (!alive.expired()) goHome();
}

void DmConversationSettings::deleteConversation() { korvella::runDetached(runDelete()); }

// Unlike hiding, this asks first and marks the sheet as dangerous. If the page disappears while
// the sheet is open, even a positive answer deletes nothing.
QCoro::Task<> DmConversationSettings::runDelete() {
  auto* root = provider::Container::root();
  auto* router = utils::rootRouter();
  if (!root || !router || channelId_.isEmpty()) co_return;
  std::weak_ptr<bool> alive = alive_;
  // Copied before the first suspension, so the request concerns the channel the question was asked
  // about even if the object's channel id changes meanwhile.
  const std::string channelId = channelId_.toStdString();
  const auto& t = l10n::tr();
  routes::ConfirmationSheetRoute route;
  route.title = t.dmSettingsDelete();
  route.subtitle = t.dmSettingsDeleteQuestion();
  route.okText = t.dmSettingsDeleteOk();
  route.dangerous = true;
  route.barrierDismissible = true;
  route.showCancel = true;
  auto pending = router->pushLocation(route.location(), route.extraValue());
  const QVariant answer = co_await pending->wait();
  if (alive.expired() || !answer.isValid() || !answer.toBool()) co_return;
  try {
    auto deleting = root->notifier(bl::dmsProvider).deleteAndClearHistory(channelId);
    co_await std::move(deleting);
  } catch (const std::exception& e) {
    log::warning(std::string("deleteAndClearHistory: ") + e.what());
    // After a failure the page stays open, since leaving would look like a completed deletion.
    co_return;
  }
  // Checked again because the object can also be destroyed while the deletion is awaited.
  if (!alive.expired()) goHome();
}

}  // namespace korvella::dm_page
