/*
 * Keeps a short persisted list of recent mention targets per key and derives from it what one
 * channel may offer. Building loads the stored row, ignores it when expired or undecodable, and
 * drops targets that no longer exist. Setting targets merges the new ones in front of the current
 * list, and the observer registered while building writes each later value to storage. The two
 * channel providers at the end filter targets and roles by the same access set, which exists only
 * for a private channel.
 */
#include "business_layer/src/providers/badges/recent_mention_targets.h"

#include <unordered_set>

#include <nlohmann/json.hpp>

#include "business_layer/src/providers/badges/channel_lists.h"
#include "business_layer/src/providers/badges/private_channel_members.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "business_layer/src/providers/user/users_store.h"
#include "provider/src/persistence.h"

namespace korvella::bl {

using Json = nlohmann::ordered_json;

namespace {

const char* typeName(RecentMentionTargetType t) { return t == RecentMentionTargetType::user ? "user" : "role"; }

std::string encode(const RecentMentionTargetList& list) {
  Json array = Json::array();
  for (const auto& t : list) array.push_back(Json{{"type", typeName(t.type)}, {"id", t.id}});
  return array.dump();
}

// Throws on malformed JSON or a missing field, which build catches. An entry of another type is
// skipped, so the rest of the list survives it.
RecentMentionTargetList decode(const std::string& text) {
  RecentMentionTargetList out;
  for (const auto& e : Json::parse(text)) {
    const auto type = e.at("type").get<std::string>();
    if (type != "user" && type != "role") continue;
    out.push_back({type == "user" ? RecentMentionTargetType::user : RecentMentionTargetType::role,
                   e.at("id").get<std::string>()});
  }
  return out;
}

// The doubled word is part of the stored key; changing it would leave lists already saved unread.
std::string storageKey(const std::string& key) { return "recent_mention_mention_" + key; }

// The first of each target, at most three.
RecentMentionTargetList newestUnique(const RecentMentionTargetList& all) {
  // Input order decides what stays: setting B on the list A, B, C gives B, A, B, C here and B, A,
  // C as the result. Setting D after that gives D, B, A, and C falls off.
  RecentMentionTargetList next;
  for (const auto& t : all)
    if (next.size() < RecentMentionTargets::kMaxTargets && std::find(next.begin(), next.end(), t) == next.end())
      next.push_back(t);
  return next;
}

}  // namespace

std::string RecentMentionTarget::toString() const {
  return std::string("RecentMentionTarget(type: ") + typeName(type) + ", id: " + id + ")";
}

std::string ChannelMentionKey::toString() const {
  return "(" + channelId.value_or("null") + ", " + communityId.value_or("null") + ")";
}

bool RecentMentionTargets::_isValidTarget(const RecentMentionTarget& target) {
  if (target.type == RecentMentionTargetType::role) return getRole(target.id) != nullptr;
  // A user still loading counts as gone.
  return ref().read(userProvider(target.id)).has_value();
}

QCoro::Task<RecentMentionTargetList> RecentMentionTargets::build(provider::Ref& ref) {
  // Taken before the first suspension, since the notifier can be unmounted while this coroutine
  // waits; the token is checked after the storage work.
  const provider::MountedToken token = ref.mounted();
  StoragePtr storage = co_await provider::futureOf(ref.container(), storageProvider);
  const std::string key = storageKey(key_);
  // Later changes are written; the built value was written (or kept) here.
  ref.observe(recentMentionTargetsProvider(key_), [storage, key](const auto* prev, const auto& next) {
    // The step from no value or from loading is the result of build itself and is not written
    // again. The lambda holds the storage and the key by value because it runs after this
    // coroutine has ended.
    if (!prev || prev->isLoading() || next.isLoading() || next.hasError() || !storage) return;
    provider::detail::persistWrite(storage, key, encode(next.value()), provider::PersistOptions{});
  });
  RecentMentionTargetList stored;
  if (storage) {
    std::optional<provider::StoredState> row = co_await storage->read(key);
    // A row that expires exactly now is still used; only an earlier expiry or the destroy mark
    // removes it.
    if (row && (row->destroyKey || row->expireAt < storage->nowMs())) {
      co_await storage->remove(key);
      row.reset();
    }
    if (row) {
      try {
        stored = decode(row->json);
      } catch (const std::exception&) {
        // An undecodable row counts as an empty list. It stays in storage until the next write,
        // because the size comparison below then sees 0 and 0.
        stored.clear();
      }
    }
  }
  // The validity check reads through the notifier's ref, so once unmounted the list is returned
  // unfiltered and nothing is written back.
  if (!token) co_return stored;
  RecentMentionTargetList valid;
  for (const auto& t : stored)
    if (_isValidTarget(t)) valid.push_back(t);
  // Only a shortened list is written back.
  if (valid.size() != stored.size() && storage) {
    // Named first: GCC 12 destroys a braced temporary inside a co_await expression twice.
    const provider::PersistOptions options;
    co_await storage->write(key, encode(valid), options);
  }
  co_return valid;
}

QCoro::Task<> RecentMentionTargets::setTargets(RecentMentionTargetList targets) {
  // An empty argument leaves the list as it is; it does not clear it.
  if (targets.empty()) co_return;
  const provider::MountedToken token = ref().mounted();
  // Waits for build to finish, so a mention made while the stored list is still loading is merged
  // with it rather than replacing it.
  const auto current = co_await provider::futureOf(ref().container(), recentMentionTargetsProvider(key_));
  if (!token) co_return;
  RecentMentionTargetList all = std::move(targets);
  all.insert(all.end(), current.begin(), current.end());
  setData(newestUnique(all));
}

QCoro::Task<> RecentMentionTargets::setTarget(RecentMentionTargetType type, std::string id) {
  if (id.empty()) co_return;
  // A named list for the reason given in build: a braced temporary must not stand inside the
  // co_await expression.
  RecentMentionTargetList one{RecentMentionTarget{type, std::move(id)}};
  co_await setTargets(std::move(one));
}

const provider::AsyncNotifierFamily<RecentMentionTargets, std::string> recentMentionTargetsProvider{
    QStringLiteral("recentMentionTargetsProvider")};

namespace {

// The accessible user and role ids of a private channel; none for a public one.
std::optional<std::unordered_set<std::string>> privateAccess(provider::Ref& ref, const ChannelMentionKey& key) {
  const std::string channelId = key.channelId.value_or("");
  // No value means no restriction, while an empty set would admit nobody; callers have to keep the
  // two apart. Being watched, a channel that changes between public and private updates the
  // results.
  if (ref.watch(channelPublicProvider(channelId))) return std::nullopt;
  const auto communityOfChannel =
      ref.watch(provider::select(channelsProvider, [channelId](const ChannelsMap& m) -> std::optional<std::string> {
        const auto* c = m.find(channelId);
        return c ? std::optional((*c)->communityId) : std::nullopt;
      }));
  // The community on the channel's own record wins; the key's community serves only while the
  // channel is not in the store.
  const std::string communityId = communityOfChannel.value_or(key.communityId.value_or(""));
  const auto& access = ref.watch(privateChannelAccessibleMembersProvider({channelId, communityId}));
  // User and role ids share one set, so callers test an id without looking at the target's type.
  std::unordered_set<std::string> ids(access.memberIds.begin(), access.memberIds.end());
  ids.insert(access.roleIds.begin(), access.roleIds.end());
  return ids;
}

}  // namespace

const provider::ProviderFamily<RecentMentionTargetList, ChannelMentionKey> channelRecentMentionProvider{
    QStringLiteral("channelRecentMentionProvider"), [](provider::Ref& ref, const ChannelMentionKey& key) {
      // All channels of a community share one list, while a chat without a community has a list
      // under its own channel id.
      const std::string family = key.communityId ? *key.communityId : key.channelId.value_or("");
      // Loading or failed without an earlier value: empty.
      const auto list = ref.watch(provider::select(recentMentionTargetsProvider(family), [](const auto& v) {
        return v.valueOrNull().value_or(RecentMentionTargetList{});
      }));
      const auto access = privateAccess(ref, key);
      if (!access) return list;
      RecentMentionTargetList out;
      for (const auto& t : list)
        if (access->contains(t.id)) out.push_back(t);
      return out;
    }};

const provider::ProviderFamily<std::vector<models::RolePtr>, ChannelMentionKey> channelMentionableRolesProvider{
    QStringLiteral("channelMentionableRolesProvider"), [](provider::Ref& ref, const ChannelMentionKey& key) {
      const auto roles = ref.watch(provider::select(
          rolesProvider, [id = key.communityId](const RolesMap& m) { return RolesSelector::forCommunity(m, id); }));
      const auto access = privateAccess(ref, key);
      if (!access) return roles;
      // The order of the community's roles is kept. The everyone role passes without an entry in
      // the access set, so it stays mentionable even if no overwrite allows it.
      std::vector<models::RolePtr> out;
      for (const auto& r : roles)
        if (r->type == models::CommunityRoleType::everyone || access->contains(r->roleId)) out.push_back(r);
      return out;
    }};

}  // namespace korvella::bl
