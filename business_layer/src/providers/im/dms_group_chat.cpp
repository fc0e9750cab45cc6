// The group-chat operations of the conversation list: local merges of changed
// settings, the group system messages, the refresh of one group and the
// user's own group actions. Service calls come before any local change, so a
// refusal leaves map, database and events untouched.
#include <algorithm>

#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/global_events/group_chat_operate_type.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/call/leaving_reason.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/im_timer.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/bounded_json.h"
#include "extensions/src/logger.h"
#include "provider/src/microtask.h"

namespace korvella::bl {

using models::DmChannelStruct;
using models::MessageType;

namespace dms_group_detail {

// Keeps the list alive while a group operation waits on the service.
struct GroupLink {
  // The mounted token is taken together with the link, before the first suspension, so callers can
  // test it after each await. As a local of the coroutine, the object closes its link on every way
  // out, including a thrown refusal.
  explicit GroupLink(provider::Ref& ref) : link(ref.keepAlive()), token(ref.mounted()) {}
  ~GroupLink() { link.close(); }
  mutable provider::KeepAliveLink link;
  provider::MountedToken token;
};

}  // namespace dms_group_detail

using dms_group_detail::GroupLink;

namespace {

// An empty string counts as blank, since all_of holds for an empty range. The unsigned char
// parameter matters: isspace is undefined for negative values, which bytes of UTF-8 text can be
// where char is signed.
bool blankText(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

void fireOperate(const std::string& channelId, GroupChatOperateType type,
                 std::optional<std::string> userId = std::nullopt, std::optional<std::string> notice = std::nullopt) {
  GlobalEventGroupChatOperate event;
  event.channelId = channelId;
  event.operation = type;
  event.userId = std::move(userId);
  event.notice = std::move(notice);
  GlobalEvents::instance().fire(std::move(event));
}

// The member id of a join message: an integer "join_user_id" only.
std::optional<std::string> joinedUserId(const std::string& content) {
  if (content.empty()) return std::nullopt;
  const Json json = json::parseBounded(content);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  const auto it = json.find("join_user_id");
  if (it == json.end()) return std::nullopt;
  // Tested before the signed case because is_number_integer also holds for unsigned values, and
  // reading an id above the int64_t maximum as signed would turn it negative.
  if (it->is_number_unsigned()) return std::to_string(it->get<uint64_t>());
  if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
  return std::nullopt;
}

// The owner after a departure as text, when the quit message names one.
std::optional<std::string> quitOwner(const std::string& content) {
  // More lenient than joinedUserId: {"owner": 42} and {"owner": "42"} both give "42", a null owner
  // counts as none, and any other JSON type comes back as its serialized text.
  if (content.empty()) return std::nullopt;
  const Json json = json::parseBounded(content);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  const auto it = json.find("owner");
  if (it == json.end() || it->is_null()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_unsigned()) return std::to_string(it->get<uint64_t>());
  if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
  return it->dump();
}

// Runs `action` once after `delay`; the timer owns itself until then.
void runAfter(std::chrono::milliseconds delay, std::function<void()> action) {
  std::shared_ptr<ImTimer> timer = makeImTimer();
  // The callback captures the timer that stores it, and this cycle keeps both alive after runAfter
  // returns. Moving the pointer out when it fires breaks the cycle.
  timer->start(delay, [timer, action = std::move(action)]() mutable {
    // Released on a later turn, not inside the timer's own callback.
    provider::microtask::post([held = std::move(timer)] {});
    // The posted microtask still holds the timer here, so the closure that owns the action stays
    // alive while it runs.
    action();
  });
}

}  // namespace

// Changes are gathered on a copy and handed to updateChannel once. An absent field keeps its
// current value, and a blank name or icon is ignored, so neither can be cleared this way.
QCoro::Task<> Dms::modifyGroupChat(std::string channelId, GroupChatChanges changes) {
  const auto* dm = state().find(channelId);
  if (!dm) co_return;
  DmChannelStruct changed = *dm;
  if (changes.name && !blankText(*changes.name)) changed.name = changes.name;
  if (changes.icon && !blankText(*changes.icon)) changed.icon = changes.icon;
  if (changes.inviteMode) changed.inviteMode = *changes.inviteMode;
  if (changes.hostOnlyShare) changed.hostOnlyShare = *changes.hostOnlyShare;
  if (changes.preemptiveDisabled) changed.preemptiveDisabled = *changes.preemptiveDisabled;
  if (changes.applyCount) changed.applyCount = std::max<int64_t>(0, *changes.applyCount);
  // Applied after the absolute count, so the two combine: a count of 10 with a change of 1 gives
  // 11. The result stops at zero: 2 with a change of -3 gives 0.
  if (changes.applyCountChange)
    changed.applyCount = std::max<int64_t>(0, changed.applyCount + *changes.applyCountChange);
  // An empty list is a real change that removes every administrator; only an absent one leaves the
  // ids alone.
  if (changes.admins) {
    std::vector<std::string> ids;
    for (const auto& u : *changes.admins) ids.push_back(u.userId);
    changed.adminIds = std::move(ids);
  }
  updateChannel(std::move(changed));
  // Whether the group hides its members' profiles depends on being an
  // administrator: computed again once the new list is in the map.
  if (changes.admins)
    if (const auto& invalidate = storeLinks().invalidateGroupMemberPrivacy) invalidate(channelId);
}

QCoro::Task<> Dms::updateGroupChatInfo(std::string channelId, models::MessagePtr message) {
  const auto* dm = state().find(channelId);
  if (!dm || !message) co_return;
  DmChannelStruct changed = *dm;
  switch (message->type) {
    case MessageType::groupName:
      changed.name = message->content;
      updateChannel(std::move(changed));
      break;
    case MessageType::groupIcon:
      changed.icon = message->content;
      updateChannel(std::move(changed));
      break;
    case MessageType::groupJoin: {
      const auto joined = joinedUserId(message->content);
      auto members = changed.avatarMembers.value_or(std::vector<std::string>{});
      // The join adds at most a fourth avatar member. A fifth member, a repeated id or a message
      // without a usable id leaves the conversation as it was, but the join event below is still
      // fired.
      if (members.size() < 4 && joined && !blankText(*joined) &&
          std::find(members.begin(), members.end(), *joined) == members.end()) {
        members.push_back(*joined);
        changed.avatarMembers = std::move(members);
        updateChannel(std::move(changed));
      }
      fireOperate(channelId, GroupChatOperateType::join);
      break;
    }
    case MessageType::groupQuit: {
      const auto owner = quitOwner(message->content);
      const std::string me = loggedInUserId();
      // Ownership changes here only when the message names the logged-in user. The check for an
      // empty id keeps an empty owner text from matching when nobody is logged in.
      if (owner && !me.empty() && *owner == me) changed.ownerId = me;
      auto members = changed.avatarMembers.value_or(std::vector<std::string>{});
      if (members.size() < 4 && std::find(members.begin(), members.end(), message->author) != members.end()) {
        std::erase(members, message->author);
        changed.avatarMembers = std::move(members);
      }
      updateChannel(std::move(changed));
      fireOperate(channelId, GroupChatOperateType::quit, message->author);
      break;
    }
    // The new owner is the author of the message; its content is not read.
    case MessageType::groupTransferOwner:
      changed.ownerId = message->author;
      updateChannel(std::move(changed));
      break;
    default:
      break;
  }
}

QCoro::Task<> Dms::getGroupChatInfo(std::string channelId) {
  // Held by hand instead of through GroupLink, because for a departed group the link must outlive
  // this coroutine and moves into the delayed removal. Every other way out closes it explicitly.
  auto link = ref().keepAlive();
  auto token = ref().mounted();
  try {
    const api::DmApi api(dal::dio());
    api::GetDirectMessageResult result = co_await dal::maybeError(api.getDmChannelById(channelId));
    if (!token) {
      link.close();
      co_return;
    }
    DmChannelStruct channel = DmChannelStruct::fromHttpResult(result);
    // For an owner or administrator the count of applications comes from the map entry, not from
    // this answer, so a refresh does not reset it. A conversation not yet in the map starts at 0.
    if (dm_ext::isOwnerOrAdmin(channel)) {
      const auto* held = state().find(channelId);
      channel.applyCount = held ? held->applyCount : 0;
    }
    updateChannel(std::move(channel));
  } catch (const std::exception& e) {
    log::error(std::string("getGroupChatInfo error: ") + e.what());
    const auto* refused = dynamic_cast<const dal::HttpBusinessError*>(&e);
    // Only two codes mean the user is out of the group: 1112 picks the "exited" text and 2402 the
    // "disbanded" one. Any other failure goes on to the caller and the conversation stays.
    if (!refused || (refused->code != 1112 && refused->code != 2402)) {
      link.close();
      throw;
    }
    const auto& tr = l10n::tr();
    const QString text = refused->code == 1112 ? tr.groupChatYouExited() : tr.groupChatDisbanded();
    fireOperate(channelId, GroupChatOperateType::quit, loggedInUserId(), text.toStdString());
    // The open group page leaves on the event before the conversation goes.
    runAfter(kDepartedGroupRemoval,
             [this, channelId, token, held = std::make_shared<provider::KeepAliveLink>(std::move(link))]() mutable {
               if (token) _remove(channelId);
               held->close();
             });
    co_return;
  }
  link.close();
}

// Adding reads only newsAdminIds and removing only deleteAdminId. An unknown conversation, or a
// removal where no administrator list is held, throws before the service is called.
QCoro::Task<> Dms::setAdmins(std::string channelId, bool add, std::vector<std::string> newsAdminIds,
                             std::optional<std::string> deleteAdminId) {
  const auto* dm = state().find(channelId);
  if (!dm) throw std::invalid_argument("setAdmins: no conversation " + channelId);
  DmChannelStruct changed = *dm;  // the record read before the call
  std::vector<std::string> admins;
  if (add) {
    admins = changed.adminIds.value_or(std::vector<std::string>{});
    admins.insert(admins.end(), newsAdminIds.begin(), newsAdminIds.end());
  } else {
    if (!changed.adminIds) throw std::invalid_argument("setAdmins: the group has no administrators");
    admins = *changed.adminIds;
    if (deleteAdminId) std::erase(admins, *deleteAdminId);
  }
  const GroupLink held(ref());
  const api::DmApi api(dal::dio());
  Json body = Json::object();
  // The service gets the complete resulting list, not the difference: with a and b as
  // administrators, adding c sends a, b and c.
  body["admin_ids"] = admins;
  co_await toastErrorStatus(api.setGroupAdmin(channelId, body));
  if (!held.token) co_return;
  changed.adminIds = std::move(admins);
  updateChannel(std::move(changed));
  fireOperate(channelId, GroupChatOperateType::admin);
}

QCoro::Task<> Dms::kickInGroupChat(std::string channelId, std::string userId) {
  const GroupLink held(ref());
  const api::DmApi api(dal::dio());
  co_await toastErrorStatus(api.kickInGroup(channelId, userId));
  // Fired before the token test, so listeners learn of the kick even if the list went away during
  // the call.
  fireOperate(channelId, GroupChatOperateType::kick, userId);
  if (!held.token) co_return;
  // Looked up only after the await, as the entry can change or disappear while the call runs.
  const auto* dm = state().find(channelId);
  if (!dm) co_return;
  DmChannelStruct changed = *dm;
  if (changed.avatarMembers) std::erase(*changed.avatarMembers, userId);
  updateChannel(std::move(changed));
}

QCoro::Task<> Dms::joinGroupChat(std::string channelId, std::string code) {
  const GroupLink held(ref());
  // A conversation already in the map needs no service call and fires no join event; it only moves
  // up through setLastUpdateTime at the end.
  if (!state().contains(channelId)) {
    const api::DmApi api(dal::dio());
    const std::function<bool(int)> quiet = [](int c) { return c != 2402 && c != 2407 && c != 2411 && c != 2412; };
    api::GetDirectMessageResult result = co_await toastError(api.joinGroup(channelId, code), quiet);
    if (!held.token) co_return;
    if (result.members)
      for (const auto& m : *result.members) mergeUser(m);
    DmChannelStruct channel = DmChannelStruct::fromHttpResult(result);
    // The requested id replaces whatever the answer carried, so the entry is stored under the same
    // id that the event and setLastUpdateTime use.
    channel.channelId = channelId;
    const std::string me = loggedInUserId();
    auto members = channel.avatarMembers.value_or(std::vector<std::string>{});
    // The user is added to the avatar members when the answer leaves them out, without the limit
    // of four that join messages follow.
    if (std::find(members.begin(), members.end(), me) == members.end()) {
      members.push_back(me);
      channel.avatarMembers = std::move(members);
    }
    updateChannel(std::move(channel));
    fireOperate(channelId, GroupChatOperateType::join);
  }
  setLastUpdateTime(channelId);
}

// With fromWs the service is not called and only the local part runs. The owner is passed on when
// quitting and plays no part in disbanding.
QCoro::Task<> Dms::quitOrDisbandGroupChat(std::string channelId, bool fromWs, bool isDisband,
                                          std::optional<std::string> owner) {
  const GroupLink held(ref());
  if (!fromWs) {
    const api::DmApi api(dal::dio());
    if (isDisband)
      co_await toastErrorStatus(api.disbandGroup(channelId));
    else
      co_await toastErrorStatus(api.quitGroup(channelId, owner));
  }
  // The hang-up goes out before the conversation is removed, so its listeners run while the entry
  // is still in the map.
  GlobalEvents::instance().fire(GlobalEventHangUp{.roomId = channelId, .reason = LeavingReason::hangUp, .detail = {}});
  if (held.token) _remove(channelId);
  fireOperate(channelId, isDisband ? GroupChatOperateType::disband : GroupChatOperateType::quit, loggedInUserId());
}

QCoro::Task<> Dms::updateGroupShareSettings(std::string channelId, std::optional<bool> allowSharePreemption,
                                            std::optional<bool> hostOnlyShare) {
  if (!state().contains(channelId)) co_return;
  const GroupLink held(ref());
  std::optional<bool> preemptiveDisabled;
  // The service stores the opposite sense: allowing preemption sends preemptive_disabled as false.
  // An absent setting stays absent, so its key is left out of the body.
  if (allowSharePreemption) preemptiveDisabled = !*allowSharePreemption;
  Json body = Json::object();
  if (hostOnlyShare) body["host_only_share"] = *hostOnlyShare;
  if (preemptiveDisabled) body["preemptive_disabled"] = *preemptiveDisabled;
  const api::DmApi api(dal::dio());
  co_await toastErrorStatus(api.updateGroup(channelId, body));
  if (!held.token) co_return;
  GroupChatChanges changes;
  changes.hostOnlyShare = hostOnlyShare;
  changes.preemptiveDisabled = preemptiveDisabled;
  // modifyGroupChat finds the entry again after the call, does nothing if it has gone, and leaves
  // the setting that was not given unchanged.
  co_await modifyGroupChat(channelId, std::move(changes));
}

}  // namespace korvella::bl
