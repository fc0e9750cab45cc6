/*
 * Works out what kind of conversation a channel id names and runs the member search for it.
 * contextOf() supplies the place and the community or direct message data, which searchMembers()
 * turns into one query. Each user found then passes through hitOf(), which decides whether the
 * second label must be hidden, using the privacy answer from membersPrivate().
 */
#include "app/components/im/input/src/mention_search.h"

#include "app/mixins/member_pages.h"

#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/providers/community/community_privacy.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/users_store.h"
#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/api/dm_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "provider/src/provider.h"

namespace korvella::im::mention {

namespace {
QString searchQs(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

Context contextOf(const QString& channelId) {
  Context c;
  const std::string ch = channelId.toStdString();
  if (ch.empty()) return c;
  // The community lookup goes first; a channel without a community id falls through to the direct
  // message lookup.
  if (const auto channel = bl::channelOf(ch); channel && !channel->communityId.empty()) {
    c.place = Place::community;
    c.communityId = channel->communityId;
    return c;
  }
  c.dm = bl::dmChannelOf(ch);
  if (!c.dm) return c;
  // Encrypted chats count as direct ones. Another channel type keeps Place::none although dm is
  // filled, so callers must test place, not dm.
  if (c.dm->type == models::ChannelType::groupChat)
    c.place = Place::group;
  else if (c.dm->type == models::ChannelType::directMessage || c.dm->type == models::ChannelType::crypto)
    c.place = Place::direct;
  return c;
}

MemberHit hitOf(const models::UserStruct& u, bool privateHere) {
  MemberHit h{searchQs(u.userId), searchQs(u.nickname), searchQs(u.username), searchQs(u.avatar), u.bot, false};
  // Only strangers lose the second label: bots, the logged-in user and friends keep it. The friend
  // lookup runs only when the other tests leave the question open, and with no container the user
  // counts as a stranger.
  if (privateHere && !u.userId.empty() && !u.bot && u.userId != bl::loggedInUserId()) {
    auto* root = provider::Container::root();
    const bool friendOf = root && root->read(bl::isFriendProvider(u.userId));
    h.hideSecond = !friendOf;
  }
  return h;
}

// Opaque black and zero both mean "no colour" and give an empty string. Otherwise the alpha is
// dropped and the rest padded to six digits: 0xFF00000A becomes "#00000a".
QString colourOf(const Color& c) {
  if (c.argb == 0xFF000000u || c.argb == 0) return {};
  return QStringLiteral("#%1").arg(c.argb & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

bool membersPrivate(const Context& c, const QString& channelId) {
  auto* root = provider::Container::root();
  const std::optional<std::string> community =
      c.communityId.empty() ? std::nullopt : std::optional<std::string>(c.communityId);
  return root &&
         root->read(bl::communityUserPrivateProvider(bl::CommunityContextKey{community, channelId.toStdString()}));
}

// The arguments are taken by value because the coroutine outlives the call expression; references
// could dangle once it suspends. A failure of the page load passes through to the awaiting caller.
QCoro::Task<std::vector<MemberHit>> searchMembers(Context c, QString channelId, QString search, bool excludeBots) {
  std::vector<MemberHit> out;
  if (c.place == Place::none) co_return out;
  app::members::MemberQuery query;
  query.communityId = c.communityId;
  if (c.place != Place::community) query.conversation = c.dm;
  query.keyword = search.toStdString();
  query.excludeBot = excludeBots;
  // Read once before the wait, so every hit of this answer is judged by the same privacy setting.
  const bool privateHere = membersPrivate(c, channelId);
  // The first page is all the dialog shows.
  const app::members::MemberPage page = co_await app::members::loadMemberPage(std::move(query));
  for (const auto& u : page.rows) out.push_back(hitOf(u, privateHere));
  co_return out;
}

}  // namespace korvella::im::mention
