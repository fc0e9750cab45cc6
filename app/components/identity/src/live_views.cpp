/*
 * Subscribes the live views to the state and turns what arrives into the fields their getters
 * return. LiveBase decides when: at componentComplete, at a first read before it through
 * subscribeEarly, or on a key change through resubscribe. Both subscribing routes clear
 * subscriptions_ and then call the view's subscribe, whose listeners store the new state and
 * publish. LiveNickname instead gathers several watches into rebuild, which publishes when the
 * combined result differs. The free functions near the top read or convert a value once and watch
 * nothing.
 */
#include "app/components/identity/src/live_views.h"

#include "app/components/identity/src/identity_rules.h"

#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/badges/channel_lists.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/overwrites.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/user/users_store.h"

namespace korvella::components {

namespace {

std::optional<std::string> optional(const QString& s) {
  if (s.isEmpty()) return std::nullopt;
  return s.toStdString();
}

}  // namespace

// A missing entry and an entry with an empty remark give the same nullopt, so a caller has one
// case to test before it turns to another name.
std::optional<QString> UserRemarkSelector::name(const bl::RemarkMap& remarks, const std::string& userId) {
  auto it = remarks.find(userId);
  if (it == remarks.end() || it->second.remark.empty()) return std::nullopt;
  return QString::fromStdString(it->second.remark);
}

std::optional<QColor> shownRoleColor(const Color& color) {
  // Tests the low 24 bits and ignores alpha: 0xFF000000 counts as no colour, while 0xFFFF0000
  // comes back as opaque red. Black can therefore not be shown as a role colour.
  if ((color.argb & 0xFFFFFFu) == 0) return std::nullopt;
  return QColor::fromRgba(color.argb);
}

// Reads without watching, so the answer does not follow later changes. An unknown channel counts
// as not private.
bool channelIsPrivate(provider::Container& c, const std::string& channelId) {
  const auto* channel = c.read(bl::channelsProvider).find(channelId);
  // Two tests: find may return no entry, and the entry found may itself hold a null channel.
  if (!channel || !*channel) return false;
  const auto& overwrites = c.read(bl::overwritesProvider(channelId));
  // The everyone role's overwrite is looked up under the community's own id. Without such an
  // overwrite the channel is not private.
  const auto* everyone = overwrites.find((*channel)->communityId);
  return everyone && (everyone->deny & bl::PermissionX::viewChannel) != 0;
}

void LiveBase::componentComplete() {
  // Set before resubscribe runs, which until then would merely mark the view stale and return.
  complete_ = true;
  // An early subscription is kept if no key changed after it. With userId set, name read and then
  // channelId set, stale_ is true and the view subscribes again with both keys.
  const bool current = early_ && !stale_;
  early_ = stale_ = false;
  if (!current) resubscribe();
}

void LiveBase::subscribeEarly() {
  // Set before subscribe, because LiveNickname::rebuild calls isBot and revision, which pass
  // through ensure. With early_ still false they would start this subscription again without end.
  early_ = true;
  // While quiet_ is set, publish raises revision_ but emits nothing. Changes that arrive later,
  // even before completion, are emitted as usual.
  quiet_ = true;
  subscriptions_.clear();
  if (auto* c = provider::Container::root()) subscribe(*c);
  quiet_ = false;
}

// Setters call this on a key change. Before completion it does not subscribe, so setting several
// properties in a row costs one subscription at the end.
void LiveBase::resubscribe() {
  if (!complete_) {
    markStale();
    return;
  }
  // The old watches go before the new ones are made, so that listeners for the former key do not
  // write into fields now meant for the new one.
  subscriptions_.clear();
  if (auto* c = provider::Container::root()) subscribe(*c);
}

void LiveNickname::subscribe(provider::Container& c) {
  fresh_ = true;
  // Drops what was held for the former key, so that no name, flag or colour of the previous user
  // reaches the first build.
  stateName_.reset();
  bot_ = official_ = false;
  roleColor_ = QColor();
  // The service's own bot: fixed, never looked up.
  if (reserved()) {
    name_ = QString::fromLatin1(kReservedUserName);
    bot_ = true;
    publish();
    return;
  }
  if (userId_.isEmpty()) {
    name_.reset();
    publish();
    return;
  }
  const std::string userId = userId_.toStdString();
  bl::UserDisplayNameKey key{userId, allowRequest_, optional(channelId_), optional(communityId_)};
  // The listeners answer during listen. Without this flag the first answer would publish a name
  // before bot_ and official_ are known.
  subscribing_ = true;
  subscriptions_.push_back(c.listen(
      bl::userDisplayNameProvider(key),
      [this, &c](const auto*, const bl::DisplayName& next) {
        stateName_ = next;
        if (!subscribing_) rebuild(c);
      },
      true));
  // Only the pair: other changes to the user leave the name alone.
  subscriptions_.push_back(c.listen(
      provider::select(bl::userProvider(userId),
                       [](const bl::UserState& u) {
                         // Official is the lowest bit of flags: 5 gives true, 4 gives false. An
                         // unknown user gives false for both.
                         return std::make_pair(u ? u->bot : false, u ? (u->flags & 1) != 0 : false);
                       }),
      [this, &c](const auto*, const std::pair<bool, bool>& next) {
        bot_ = next.first;
        official_ = next.second;
        if (!subscribing_) rebuild(c);
      },
      true));
  if (!communityId_.isEmpty() && colorByRole_) {
    const std::string communityId = communityId_.toStdString();
    // The roles passed in are ignored: the watch is just a trigger, and rebuild looks up the
    // highest role itself.
    subscriptions_.push_back(c.listen(
        provider::select(bl::rolesProvider,
                         [communityId](const bl::RolesMap& roles) { return roles.forCommunity(communityId); }),
        [this, &c](const auto*, const auto&) {
          if (!subscribing_) rebuild(c);
        },
        true));
  }
  subscribing_ = false;
  rebuild(c);
}

// After completion the watches stay and the name is built again from the held state. A new
// fallbackName while stateName_ has a value changes nothing shown, so rebuild publishes nothing.
void LiveNickname::refreshFallback() {
  // Before the first watch, or for a name that never reads the state, there is nothing to rebuild.
  if (!complete()) markStale();
  if (!complete() || reserved() || userId_.isEmpty()) return;
  if (auto* c = provider::Container::root()) rebuild(*c);
}

void LiveNickname::rebuild(provider::Container& c) {
  // The state's name wins, then a non-empty fallback. With neither, name stays nullopt and hasName
  // is false.
  std::optional<QString> name = stateName_;
  if (!name && !fallbackName_.isEmpty()) name = fallbackName_;
  QColor color;
  if (colorByRole_ && !communityId_.isEmpty()) {
    // Read once per build (the roles watch above brings the rebuilds), afresh: the highest role reads the
    // roles without watching them, so a kept value may hold a role as it was before a change.
    const models::RolePtr role =
        c.refresh(bl::highestRoleProvider(std::make_pair(userId_.toStdString(), communityId_.toStdString())));
    if (role) {
      if (auto shown = shownRoleColor(role->color)) color = *shown;
    }
  }
  // Uses isBot() rather than bot_, so that a change of fallbackBot_ counts as a change too. The
  // tuple copies name, which leaves it free to be moved below.
  auto shown = std::make_tuple(name, isBot(), official_, color);
  // A role edit that leaves the highest role's colour as it was ends here, without a changed
  // signal. A fresh key always goes on.
  if (revision() > 0 && !fresh_ && shown == published_) return;
  fresh_ = false;
  published_ = shown;
  name_ = std::move(name);
  roleColor_ = color;
  publish();
}

void LiveAvatar::subscribe(provider::Container& c) {
  if (reserved() || userId_.isEmpty()) {
    shown_ = {};
    publish();
    return;
  }
  bl::UserFromRemoteKey key{userId_.toStdString()};
  subscriptions_.push_back(c.listen(
      provider::select(bl::userFromRemoteProvider(key),
                       [](const provider::AsyncValue<bl::RemoteUser>& v) {
                         Shown s;
                         // While there is no value or no user, the default Shown is returned with
                         // loaded false.
                         if (!v.hasValue() || !v.value()) return s;
                         const models::UserStruct& u = *v.value();
                         s.loaded = true;
                         s.deleted = u.accountDeleted;
                         // An NFT picture needs both the user's switch and a non-empty address;
                         // otherwise url is the plain avatar.
                         s.isNft = u.nftCardShow && u.avatarNft && !u.avatarNft->empty();
                         s.url = QString::fromStdString(s.isNft ? *u.avatarNft : u.avatar);
                         const QString name = bl::displayName(u).trimmed();
                         // Takes two UTF-16 units when the name starts with a surrogate pair, such
                         // as an emoji, so that no half character is shown. "  anna" gives "A".
                         if (!name.isEmpty())
                           s.initial = name.left(name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1).toUpper();
                         return s;
                       }),
      [this](const auto*, const Shown& next) {
        shown_ = next;
        publish();
      },
      true));
}

QString LiveAvatar::address() const { return identity::avatarAddress(url(), isNft()); }

void LiveRoleName::subscribe(provider::Container& c) {
  const std::string roleId = roleId_.toStdString();
  subscriptions_.push_back(c.listen(
      provider::select(bl::rolesProvider,
                       [roleId](const bl::RolesMap& roles) {
                         const auto* found = roles.find(roleId);
                         return found ? *found : models::RolePtr();
                       }),
      [this, roleId](const auto*, const models::RolePtr& held) {
        // When the watched map lacks the role, getRole is asked as a second source. That happens
        // when this listener runs, so the fallback is not itself watched.
        const models::RolePtr role = held ? held : bl::getRole(roleId);
        // A role missing from both sources resets every field, so the name and colour of a former
        // role do not linger.
        exists_ = role != nullptr;
        everyone_ = role && role->type == models::CommunityRoleType::everyone;
        name_ = role ? bl::showName(*role) : QString();
        color_ = role ? shownRoleColor(role->color).value_or(QColor()) : QColor();
        publish();
      },
      true));
}

// Two independent watches that publish separately: a new key raises revision by two, once for the
// title and once for isPublic.
void LiveChannelName::subscribe(provider::Container& c) {
  const std::string channelId = channelId_.toStdString();
  subscriptions_.push_back(c.listen(
      provider::select(bl::channelsProvider,
                       [channelId](const bl::ChannelsMap& channels) {
                         const auto* found = channels.find(channelId);
                         // An absent channel gives an empty name and description and type 0.
                         if (!found || !*found) return Title{};
                         return Title{QString::fromStdString((*found)->name),
                                      QString::fromStdString((*found)->description), int((*found)->type)};
                       }),
      [this](const auto*, const Title& next) {
        title_ = next;
        publish();
      },
      true));
  subscriptions_.push_back(c.listen(
      bl::channelPublicProvider(channelId),
      [this](const auto*, const bool& next) {
        isPublic_ = next;
        publish();
      },
      true));
}

// An empty id and an unknown user both end in an empty name; the empty id is published without any
// watch.
void LiveUsername::subscribe(provider::Container& c) {
  if (userId_.isEmpty()) {
    name_.clear();
    publish();
    return;
  }
  subscriptions_.push_back(c.listen(
      provider::select(bl::userProvider(userId_.toStdString()),
                       [](const bl::UserState& u) { return u ? QString::fromStdString(u->username) : QString(); }),
      [this](const auto*, const QString& next) {
        name_ = next;
        publish();
      },
      true));
}

}  // namespace korvella::components
