/*
 * Shows a community's open settings from its flags and turns each switch into a save of the whole
 * flags value. Setting the id subscribes to the record and the channels, shows what is already
 * held, then fetches the record again. Switch flips go into a queue that one coroutine empties,
 * while the exclusive code has its own save and its own saving flag. After a co_await the
 * coroutines test that the form still exists before using it.
 */
#include "app/pages/community/overview/public_settings_form.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtCore/QVariantMap>

#include <nlohmann/json.hpp>

#include "app/components/format/src/format_widgets.h"
#include "app/pages/community/channel_list/src/community_channel_pages.h"
#include "app/pages/community/overview/overview_rules.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/badges/channel_lists.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/utils/api_future.h"
#include "business_layer/src/utils/link_utils.h"
#include "data_access_layer/src/http/env.h"
#include "extensions/src/detached_task.h"
#include "router/src/router.h"

namespace korvella::app::community_overview {

PublicSettingsForm::PublicSettingsForm(QObject* parent) : QObject(parent) {}

// Tells the queue's coroutine to stop as soon as destruction begins; a QPointer is cleared only
// later, in QObject's own destructor.
PublicSettingsForm::~PublicSettingsForm() { *alive_ = false; }

void PublicSettingsForm::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  fetched_ = false;
  // Comes before the fetch, so a record already held shows at once, with fetched_ still false.
  watch();
  provider::Container* c = provider::Container::root();
  if (!c || id.isEmpty()) return;
  // The record is fetched again once; the channels row waits for that, whatever its outcome.
  korvella::runDetached([](QPointer<PublicSettingsForm> self, provider::Container* c, std::string id) -> QCoro::Task<> {
    try {
      co_await c->notifier(bl::communityProvider(bl::CommunityKey{id})).refreshDetails();
    } catch (const std::exception&) {
    }
    // The page may have moved to another community meanwhile; a late answer must not mark the new
    // one as fetched.
    if (!self || self->communityId_.toStdString() != id) co_return;
    self->fetched_ = true;
    emit self->changed();
  }(this, c, id.toStdString()));
}

void PublicSettingsForm::openLocation() {
  router::Router* router = utils::rootRouter();
  if (!router) return;
  // "", "community", id, "settings", "embed"; split before decoding: an id may hold an encoded "/".
  const QStringList parts = QUrl(router->currentLocation()).path(QUrl::FullyEncoded).split(QLatin1Char('/'));
  // The leading slash makes the first part empty. From "/community/a%2Fb/settings/embed" the third
  // part is "a%2Fb", decoded to "a/b". Any other location leaves the id as it is.
  if (parts.size() >= 3 && parts[1] == QLatin1String("community"))
    setCommunityId(QUrl::fromPercentEncoding(parts[2].toUtf8()));
}

void PublicSettingsForm::watch() {
  subscription_ = {};
  channelsWatch_ = {};
  if (provider::Container* c = provider::Container::root(); c && !communityId_.isEmpty()) {
    subscription_ = c->listen(bl::communityProvider(bl::CommunityKey{communityId_.toStdString()}),
                              [this](const auto*, const auto&) { rebuild(); });
    // The channel count depends on the channels too, so the record's listener alone would let it
    // go stale.
    channelsWatch_ = c->listen(bl::channelsProvider, [this](const auto*, const auto&) { rebuild(); });
  }
  rebuild();
}

void PublicSettingsForm::rebuild() {
  found_ = false;
  flags_ = 0;
  savedCode_.clear();
  publicChannels_ = 0;
  provider::Container* c = provider::Container::root();
  if (c && !communityId_.isEmpty()) {
    const std::string id = communityId_.toStdString();
    if (const auto& record = c->read(bl::communityProvider(bl::CommunityKey{id}))) {
      found_ = true;
      flags_ = record->flags.value_or(0);
      // Kept normalized, the form in which typed codes are compared and sent.
      savedCode_ = bl::LinkUtils::normalizeExclusiveCode(QString::fromStdString(record->exclusiveCode.value_or("")));
      // Without a guest list every public text or forum channel counts. With one, only listed
      // channels do: three public channels and a list naming one of them give 1, and an empty list
      // gives 0.
      const auto& guests = record->guestVisibleChannels;
      for (const auto& [channelId, channel] : c->read(bl::channelsProvider)) {
        if (!channel || channel->communityId != id) continue;
        if (channel->type != models::ChannelType::text && channel->type != models::ChannelType::forum) continue;
        if (!c->read(bl::channelPublicProvider(channelId))) continue;
        if (guests && std::find(guests->begin(), guests->end(), channelId) == guests->end()) continue;
        ++publicChannels_;
      }
    }
  }
  emit changed();
}

// The switches are decoded from flags_ on each read, so there are no separate booleans to keep in
// step with the record.
bool PublicSettingsForm::privacy() const { return openSwitches(flags_).privacy; }
bool PublicSettingsForm::directMessages() const { return openSwitches(flags_).directMessages; }
bool PublicSettingsForm::isPublic() const { return openSwitches(flags_).isPublic; }
bool PublicSettingsForm::circles() const { return openSwitches(flags_).circles; }
bool PublicSettingsForm::embed() const { return openSwitches(flags_).embed; }
bool PublicSettingsForm::verified() const { return openSwitches(flags_).verified; }
bool PublicSettingsForm::exclusiveInvite() const { return openSwitches(flags_).exclusiveInvite; }

QString PublicSettingsForm::embedUrl() const {
  return dal::getWebHost() + QStringLiteral("/channels/") + communityId_;
}

void PublicSettingsForm::setPrivacy(bool on) { queueFlags(kPrivacyBits, on); }
// The bit means "off", so turning direct messages on clears it.
void PublicSettingsForm::setDirectMessages(bool on) { queueFlags(0x80, !on); }
void PublicSettingsForm::setPublic(bool on) { queueFlags(0x10, on); }
void PublicSettingsForm::setCircles(bool on) { queueFlags(0x20, on); }
void PublicSettingsForm::setEmbed(bool on) { queueFlags(0x08, on); }
void PublicSettingsForm::setExclusiveInvite(bool on) {
  // Ignored while a code is being saved, since that save was allowed on the strength of this
  // switch.
  if (!saving_) queueFlags(0x100, on);
}

void PublicSettingsForm::queueFlags(int64_t bits, bool on) {
  if (!found_) return;
  // Queued as a change of bits, not as a finished flags value, so it can be applied to whatever
  // the record holds when its turn comes.
  pending_.emplace_back(bits, on);
  // The running loop will reach the new entry; a second loop could start from flags whose save is
  // still under way.
  if (running_) return;
  running_ = true;
  // One save at a time, each computed from the record the previous one left: two quick flips keep both.
  korvella::runDetached([](QPointer<PublicSettingsForm> self, std::shared_ptr<bool> alive, std::string id) -> QCoro::Task<> {
    while (*alive && self && !self->pending_.empty()) {
      const auto [bits, on] = self->pending_.front();
      // Removed before the save, so a failed flip is not tried again.
      self->pending_.pop_front();
      provider::Container* c = provider::Container::root();
      if (!c) break;
      const bl::CommunityKey key{id};
      const auto& record = c->read(bl::communityProvider(key));
      const int64_t flags = record ? record->flags.value_or(0) : 0;
      // From 0x10, turning embed on sends 0x18; turning direct messages off next reads 0x18 and
      // sends 0x98. Computed from 0x10 as well, the second would send 0x90 and undo the first.
      const int64_t next = switchedFlags(flags, bits, on);
      // The record already agrees, so no request is made.
      if (next == flags) continue;
      try {
        co_await c->notifier(bl::communityProvider(key)).userUpdateCommunity(nlohmann::ordered_json{{"flags", next}});
      } catch (const std::exception&) {
        // The service's message was the toast; the switch stays as the record says.
      }
    }
    // Lets the next flip start a new loop.
    if (*alive && self) self->running_ = false;
  }(this, alive_, communityId_.toStdString()));
}

QVariantMap PublicSettingsForm::codeState(const QString& typed) const {
  // Qualified because the plain name would find this method instead of the free function.
  const CodeState s = community_overview::codeState(exclusiveInvite(), savedCode_, typed, saving_);
  return {{QStringLiteral("canSave"), s.canSave}, {QStringLiteral("showError"), s.showError}};
}

QString PublicSettingsForm::normalizeCode(const QString& typed) const {
  QString out;
  // Lowercases, then keeps a to z, 0 to 9 and the underscore: "Ab-C_1" becomes "abc_1". The cut
  // comes last, so only kept characters count towards the 32.
  for (const QChar ch : typed.toLower())
    if ((ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) ||
        ch == QLatin1Char('_'))
      out += ch;
  return out.left(32);
}

void PublicSettingsForm::saveCode(const QString& typed) {
  // Applies the button's own rule again. It also refuses a second save, because saving_ makes
  // canSave false.
  if (!codeState(typed).value(QStringLiteral("canSave")).toBool()) return;
  saving_ = true;
  emit changed();
  korvella::runDetached([](QPointer<PublicSettingsForm> self, std::string id, QString code) -> QCoro::Task<> {
    bool ok = false;
    try {
      if (provider::Container* c = provider::Container::root()) {
        co_await c->notifier(bl::communityProvider(bl::CommunityKey{id})).updateExclusiveCode(code.toStdString());
        ok = true;
      }
    } catch (const std::exception&) {
    }
    if (!self) co_return;
    if (ok) {
      if (auto& toast = bl::successToastFunc()) toast(l10n::tr().coCodeSaved());
      emit self->codeSaved();
    }
    // Cleared after a failure too, so the code can be sent again; changed() makes bindings read
    // the new state.
    self->saving_ = false;
    emit self->changed();
  }(this, communityId_.toStdString(), bl::LinkUtils::normalizeExclusiveCode(typed)));
}

void PublicSettingsForm::copyEmbedUrl() const { components::CopyText::copy(embedUrl()); }

void PublicSettingsForm::openChannels() const {
  // Waits for the fetch to end, even in failure, and needs a public community.
  if (found_ && fetched_ && isPublic()) community_pages::showViewableChannelsDialog(communityId_.toStdString());
}

}  // namespace korvella::app::community_overview
