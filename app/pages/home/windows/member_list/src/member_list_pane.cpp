/*
 * Feeds the channel member list, its menus and the voice member list to QML, and carries out what
 * the menus offer. Changing an id makes `MemberListPane` renew its subscriptions and load members
 * through the pager, whose change callback drives `MemberRowsModel`; the model asks the pane for
 * each cell, and building a cell is what loads further pages. Menus come from `menuInput` and
 * `userMenuEntries`, and the same rules are checked again before an action runs. Kick, ban, mute
 * and unmute are free functions, so they work without a pane; a shared `alive` flag tells late
 * callbacks whether their owner still exists.
 */
#include "app/pages/home/windows/member_list/src/member_list_pane.h"

#include "app/pages/home/windows/member_list/src/private_conversation.h"
#include "app/pages/home/windows/member_list/src/user_profile.h"

#include <QtGui/QClipboard>
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/components/sheets/report/src/report_sheet.h"
#include "app/components/sheets/send/src/send_sheet.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/opening/channel_opener.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/community_privacy.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/invite_links.h"
#include "business_layer/src/providers/community/overwrites.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/user_remarks.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/api_future.h"
#include "business_layer/src/utils/link_utils.h"
#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/database/preloader.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/models/system_time.h"
#include "extensions/src/detached_task.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"
#include "router/src/router.h"

namespace korvella::home {

namespace {

std::string key(const QString& s) { return s.toStdString(); }

// If the nickname source throws, the name is still masked by `models::maskNickname`; the real name
// is never the fallback.
QString maskName(const std::string& communityId, const std::string& userId, const QString& name) {
  try {
    return db::Preloader::randomNicknames().getRandomNickname(communityId, userId, name);
  } catch (const std::exception&) {
    return models::maskNickname(name);
  }
}

// Has no default case, so a new `MenuAction` needs its label here as well as its key in
// `menuActionKey`; without one the entry shows an empty label.
QString menuLabel(MenuAction action) {
  const auto& t = l10n::tr();
  switch (action) {
    case MenuAction::viewProfile:
      return t.memberMenuViewProfile();
    case MenuAction::editRemarks:
      return t.memberMenuEditRemarks();
    case MenuAction::recommend:
      return t.memberMenuRecommend();
    case MenuAction::createPrivateConversation:
      return t.memberMenuCreatePrivate();
    case MenuAction::deleteFriend:
      return t.memberMenuDeleteFriend();
    case MenuAction::block:
      return t.memberMenuBlock();
    case MenuAction::unblock:
      return t.memberMenuUnblock();
    case MenuAction::report:
      return t.memberMenuReport();
    case MenuAction::copyAppId:
      return t.memberMenuCopyAppId();
    case MenuAction::mute:
      return t.memberMenuMute();
    case MenuAction::unmute:
      return t.memberMenuUnmute();
    case MenuAction::ban:
      return t.memberMenuBan();
    case MenuAction::kick:
      return t.memberMenuKick();
  }
  return {};
}

// The member's entry leaves the overwrites of every channel of the community, in state and database.
void clearCommunityMemberChannelOverrides(provider::Container& root, const std::string& communityId,
                                          const std::string& userId) {
  const auto& channels = root.read(bl::channelsProvider);
  // The ids are copied out before any overwrite is deleted, so the walk over the channels map has
  // ended when the notifiers start to change state.
  std::vector<std::string> ids;
  for (const auto& [id, channel] : channels)
    if (channel && channel->communityId == communityId) ids.push_back(id);
  for (const auto& id : ids) root.notifier(bl::overwritesProvider(id)).deleteOverwrite(userId);
}

}  // namespace

// An empty function means that the system time is used. `menuInput` and `saveMemberMute` both ask
// here, so the end of a mute is written and later judged by the same clock.
std::function<QDateTime()>& memberListClock() {
  static std::function<QDateTime()> clock;
  return clock;
}

// ---- rows ----

MemberRowsModel::MemberRowsModel(MemberListPane* pane) : QAbstractListModel(pane), pane_(pane) {}

// Returns `shown_`, the number of rows announced to the view, and not the pager's total, which can
// already be ahead of it.
int MemberRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(shown_); }

QVariant MemberRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= shown_) return {};
  return pane_->rowData(index.row(), role);
}

QHash<int, QByteArray> MemberRowsModel::roleNames() const {
  return {{KindRole, "kind"},         {TextRole, "text"},         {UserIdRole, "userId"}, {AvatarRole, "avatar"},
          {BotRole, "bot"},           {OfficialRole, "official"}, {FirstRole, "first"},   {LastRole, "last"},
          {TappableRole, "tappable"}, {ColorRole, "textColor"}};
}

// Rows are added or removed at the tail, whatever changed inside the list. Growing from 50 to 80
// inserts rows 50 to 79, and shrinking back removes the same range. `shown_` must change between
// the begin and end calls, as the Qt model contract demands.
void MemberRowsModel::totalChanged(int64_t oldTotal, int64_t newTotal) {
  if (newTotal > shown_) {
    beginInsertRows({}, int(shown_), int(newTotal - 1));
    shown_ = newTotal;
    endInsertRows();
  } else if (newTotal < shown_) {
    beginRemoveRows({}, int(newTotal), int(shown_ - 1));
    shown_ = newTotal;
    endRemoveRows();
  }
  (void)oldTotal;
}

void MemberRowsModel::rowsChanged(int64_t first, int64_t last) {
  // Neighbours change too: the card corners of the rows around a change follow it.
  first = std::max<int64_t>(0, first - 1);
  // A change of row 5 refreshes rows 4 to 6. With only 6 rows the range stops at 5, and with none
  // `last` becomes -1, so nothing is emitted.
  last = std::min<int64_t>(shown_ - 1, last + 1);
  if (first <= last) emit dataChanged(index(int(first)), index(int(last)));
}

// Used when a name rule changes for the whole list, such as a remark or the privacy setting, while
// the rows themselves stay.
void MemberRowsModel::allChanged() {
  if (shown_ > 0) emit dataChanged(index(0), index(int(shown_ - 1)));
}

// ---- pane ----

struct MemberListPane::Links {
  provider::Subscription channels;
  provider::Subscription privacy;
  provider::Subscription remarks;
  provider::Subscription relations;  // kept loaded: the menu reads the relation to each member
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

MemberListPane::MemberListPane(QObject* parent)
    : QObject(parent),
      pager_(
          [this](int64_t start, int64_t end) -> QCoro::Task<MemberPager::Page> {
            // The channel id is read when a page is requested, so the pager needs no rebuilding
            // when the channel changes. The inner lambda captures nothing and takes its values as
            // parameters, which the coroutine frame owns across the await.
            const std::string channelId = key(channelId_);
            return [](std::string channelId, int64_t start, int64_t end) -> QCoro::Task<MemberPager::Page> {
              const api::ChannelApi api(dal::dio());
              auto result = co_await api.getChannelMembersV2(channelId, start, end);
              // A refused request becomes an exception, so it cannot be taken for an empty page. A
              // successful answer without data returns the default page.
              if (!result.status) throw dal::HttpBusinessError(result.message, result.code);
              MemberPager::Page page;
              if (result.data) {
                page.total = result.data->count.value_or(0);
                page.items = result.data->items.value_or(std::vector<MemberItem>{});
              }
              co_return page;
            }(channelId, start, end);
          },
          [this](int64_t oldTotal, int64_t first, int64_t last) {
            // The row count is settled before contents are announced: `rowsChanged` limits its
            // range by `shown_`, so the reverse order would drop the new rows from the refresh.
            rows_.totalChanged(oldTotal, pager_.total());
            rows_.rowsChanged(first, last);
            if (oldTotal != pager_.total()) emit countChanged();
          }),
      rows_(this),
      links_(std::make_unique<Links>()) {}

// Pending dialogs and coroutines keep their own reference to the flag, so they can still read it
// after the pane is gone.
MemberListPane::~MemberListPane() { *links_->alive = false; }

void MemberListPane::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  emit keysChanged();
  subscribe();
}

void MemberListPane::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit keysChanged();
  subscribe();
}

// QML picks its layout from this text: "none" until the channel is known, "voice" for a voice
// channel, else "members".
QString MemberListPane::view() const {
  if (!channelKnown_) return QStringLiteral("none");
  return voice_ ? QStringLiteral("voice") : QStringLiteral("members");
}

// Runs after either id changes. The old subscriptions are released before the new ones are made,
// so no listener for a former context remains; without a root container the method stops there.
void MemberListPane::subscribe() {
  auto* root = provider::Container::root();
  links_->channels = {};
  links_->privacy = {};
  links_->remarks = {};
  links_->relations = {};
  if (!root) return;
  links_->channels = root->listen(
      bl::channelsProvider, [this](const bl::ChannelsMap*, const bl::ChannelsMap&) { applyContext(); }, false);
  // An empty id is passed as no value, so the context key tells "no channel" apart from a channel
  // with an empty name.
  const bl::CommunityContextKey ctx{communityId_.isEmpty() ? std::nullopt : std::optional(key(communityId_)),
                                    channelId_.isEmpty() ? std::nullopt : std::optional(key(channelId_))};
  links_->privacy = root->listen(
      bl::communityUserPrivateProvider(ctx),
      [this](const bool*, const bool& next) {
        if (next == private_) return;
        // The flag is stored before the rows are refreshed, because masking and tappability in
        // `rowData` read it.
        private_ = next;
        emit viewChanged();
        rows_.allChanged();
      },
      false);
  links_->remarks = root->listen(
      bl::userRemarkProvider, [this](const bl::RemarkMap*, const bl::RemarkMap&) { rows_.allChanged(); }, false);
  links_->relations = root->listen(
      bl::relationshipProvider, [](const auto*, const auto&) {}, false);
  // The listeners above report later changes only, so the current privacy value and channel are
  // read here by hand.
  private_ = root->read(bl::communityUserPrivateProvider(ctx));
  applyContext();
  // Members are fetched only when both ids are set. While QML sets them one after the other on a
  // new pane, the first setter therefore loads nothing. A voice channel skips the fetch, as it has
  // its own list.
  if (!communityId_.isEmpty() && !channelId_.isEmpty() && channelKnown_ && !voice_) refresh();
}

// Runs for a change to any channel, so it compares first and emits only when this channel becomes
// known or unknown or turns into or out of a voice channel.
void MemberListPane::applyContext() {
  auto* root = provider::Container::root();
  const auto* found = root ? root->read(bl::channelsProvider).find(key(channelId_)) : nullptr;
  const bool known = found && *found;
  const bool voice = known && (*found)->type == models::ChannelType::voice;
  if (known == channelKnown_ && voice == voice_) return;
  channelKnown_ = known;
  voice_ = voice;
  emit viewChanged();
}

void MemberListPane::refresh() {
  if (communityId_.isEmpty() || channelId_.isEmpty()) return;
  korvella::runDetached([](MemberPager* pager, std::shared_ptr<bool> alive) -> QCoro::Task<> {
    auto task = pager->onRefreshData();
    co_await std::move(task);
    (void)alive;
  }(&pager_, links_->alive));
}

void MemberListPane::openSearch() {
  auto* router = utils::rootRouter();
  if (!router || channelId_.isEmpty()) return;
  routes::ChannelSearchPageRoute route;
  route.channelId = channelId_;
  if (!communityId_.isEmpty()) route.communityId = communityId_;
  router->pushLocation(route.location());
}

// An empty remark is reported as no remark, so the name falls through to the nicknames in
// `memberRowName`.
std::optional<QString> MemberListPane::remarkFor(const std::string& userId) const {
  auto* root = provider::Container::root();
  if (!root || userId.empty()) return std::nullopt;
  const auto& remarks = root->read(bl::userRemarkProvider);
  auto it = remarks.find(userId);
  if (it == remarks.end() || it->second.remark.empty()) return std::nullopt;
  return QString::fromStdString(it->second.remark);
}

// Answers one role of one row. Reading is not free of effects: `buildRowEntry` may start loading
// the page that holds the index, which is why the pager's constness is cast away in this const
// method.
QVariant MemberListPane::rowData(int64_t index, int role) const {
  auto& pager = const_cast<MemberPager&>(pager_);
  const MemberItem& item = buildRowEntry(pager, index);  // building a row is what loads its page
  const bool header = isHeader(item);
  // A row that is no header and has no user id stands for a member not loaded yet; it shows no
  // text and cannot be tapped.
  const bool placeholder = !header && !item.userId;
  const std::string community = key(communityId_);
  switch (role) {
    case MemberRowsModel::KindRole:
      return header ? QStringLiteral("header") : placeholder ? QStringLiteral("placeholder") : QStringLiteral("member");
    case MemberRowsModel::TextRole: {
      if (header) return memberHeaderText(item, community, l10n::tr().memberPaneMembers());
      if (placeholder) return QString();
      // The plain name is chosen first and masked afterwards, so a remark is masked too when
      // profiles are private.
      const QString name = memberRowName(item, remarkFor(*item.userId));
      if (memberRowMasked(item, private_, bl::loggedInUserId(), name)) return maskName(community, *item.userId, name);
      return name;
    }
    case MemberRowsModel::UserIdRole:
      return QString::fromStdString(item.userId.value_or(""));
    case MemberRowsModel::AvatarRole: {
      // An `avatarNft` value wins over the ordinary avatar unless it is blank; whitespace alone
      // counts as blank.
      if (item.avatarNft && !QString::fromStdString(*item.avatarNft).trimmed().isEmpty())
        return QString::fromStdString(*item.avatarNft);
      return QString::fromStdString(item.avatar.value_or(""));
    }
    case MemberRowsModel::BotRole:
      return item.bot;
    case MemberRowsModel::OfficialRole:
      // The lowest flag bit counts only together with `bot`, so an ordinary user with that bit set
      // is not shown as official.
      return item.bot && (item.flags & 1);
    case MemberRowsModel::FirstRole:
    case MemberRowsModel::LastRole: {
      // Neighbours are looked up with `itemAt`, not with `buildRowEntry`. One that is not there
      // stays empty and is not treated as a header.
      std::optional<MemberItem> before, after;
      if (const auto* b = pager.itemAt(index - 1)) before = *b;
      if (const auto* a = pager.itemAt(index + 1)) after = *a;
      const auto border = memberBorderInfo(before, after, index, pager.total());
      return role == MemberRowsModel::FirstRole ? border.first : border.last;
    }
    case MemberRowsModel::TappableRole:
      return !header && !placeholder && !private_;
    case MemberRowsModel::ColorRole: {
      auto* root = provider::Container::root();
      if (!header || !root || !item.id) return QString();
      const auto role = bl::RolesSelector::role(root->read(bl::rolesProvider), *item.id);
      // A header is coloured only by a real role. The everyone role and a colour whose RGB part is
      // zero give an empty string, so 0xFF000000 counts as no colour whatever its alpha.
      if (!role || role->type == models::CommunityRoleType::everyone || (role->color.argb & 0xFFFFFF) == 0)
        return QString();
      // `name()` yields "#rrggbb" without alpha: 0xFF3366CC becomes "#3366cc".
      return QColor::fromRgba(role->color.argb).name();
    }
  }
  return {};
}

// Removes one row and, when it was the last member of its group, the header above it. Returns
// false if the pager refused the index, and then nothing else is touched.
bool MemberListPane::removeDataByIndex(int index) {
  if (!pager_.removeDataAtIndex(index)) return false;
  if (index > 0) {
    const auto* before = pager_.itemAt(index - 1);
    // After the first removal the header still sits at `index - 1`. A count of 1 means the removed
    // member was the only one, so for a header at row 4 and its member at row 5 both go.
    if (before && isHeader(*before) && before->count.value_or(0) == 1) pager_.removeDataAtIndex(index - 1);
  }
  emit countChanged();
  return true;
}

// Searches the rows by user id and stops at the first match. Rows that are not loaded are passed
// over, so a member who is not loaded leaves the list as it is.
void MemberListPane::removeUser(const std::string& userId) {
  for (int64_t i = 0; i < pager_.total(); ++i) {
    const auto* item = pager_.itemAt(i);
    if (item && !isHeader(*item) && item->userId.value_or("") == userId) {
      removeDataByIndex(int(i));
      return;
    }
  }
}

bool MemberListPane::tapRow(int index) { return holdRowUser(index); }

// Copies what the row knows of the member into the user providers, so that a card opened next can
// read it from there. Returns false, with nothing written, for headers, placeholders, private
// profiles or an unknown channel.
bool MemberListPane::holdRowUser(int index) {
  auto* root = provider::Container::root();
  const auto* item = pager_.itemAt(index);
  if (!root || !item || isHeader(*item) || !item->userId || private_ || !channelKnown_) return false;
  db::UsersCompanion patch;
  // The nickname is written even when the row has none, as an empty string; username and avatars
  // are written only when present, so a missing value does not overwrite a stored one.
  patch.nickname = item->nickname.value_or("");
  if (item->username) patch.username = *item->username;
  if (item->avatar) patch.avatar = *item->avatar;
  if (item->avatarNft) patch.avatarNft = *item->avatarNft;
  patch.bot = item->bot;
  korvella::runDetached(root->notifier(bl::userProvider(*item->userId)).patchUser(patch));
  if (item->communityNickname)
    root->notifier(bl::communityUserProvider(bl::CommunityUserKey{*item->userId, key(communityId_)}))
        .setCommunityNickname(*item->communityNickname);
  return true;
}

// Collects the row's values into a map for the user card; a header, a placeholder or a missing row
// gives an empty map.
QVariantMap MemberListPane::cardOf(int index) const {
  const auto* item = pager_.itemAt(index);
  if (!item || isHeader(*item) || !item->userId) return {};
  QVariantMap card;
  card[QStringLiteral("userId")] = QString::fromStdString(*item->userId);
  // Taken from `rowData`, so the card shows the same masked or plain name as the row.
  card[QStringLiteral("name")] = rowData(index, MemberRowsModel::TextRole);
  card[QStringLiteral("username")] = QString::fromStdString(item->username.value_or(""));
  card[QStringLiteral("avatar")] = rowData(index, MemberRowsModel::AvatarRole);
  card[QStringLiteral("bot")] = item->bot;
  card[QStringLiteral("official")] = item->bot && (item->flags & 1);
  card[QStringLiteral("communityId")] = communityId_;
  card[QStringLiteral("channelId")] = channelId_;
  // Judged on the unmasked name, as in `rowData`, since the rule asks whether there is a name to
  // hide.
  card[QStringLiteral("masked")] =
      memberRowMasked(*item, private_, bl::loggedInUserId(), memberRowName(*item, remarkFor(*item->userId)));
  return card;
}

// Gathers the facts for the menu rules afresh on each call, so the menu and the later check in
// `runMenuAction` each see the state of their own moment.
UserMenuInput MemberListPane::menuInput(const MemberItem& item) const {
  UserMenuInput in;
  auto* root = provider::Container::root();
  const std::string userId = item.userId.value_or("");
  const std::string community = key(communityId_);
  in.communityId = community;
  in.isBot = item.bot;
  in.joinedCommunity = true;  // everyone listed here is a member
  in.manage.isSelf = userId == bl::loggedInUserId();
  in.masked = memberRowMasked(item, private_, bl::loggedInUserId(), memberRowName(item, remarkFor(userId)));
  in.now = memberListClock() ? memberListClock()() : models::SystemTime::instance().now();
  // Without a container the permission bits stay 0 and no role is higher, so the rules offer no
  // moderation entry.
  if (!root) return in;
  in.relation = root->read(bl::relationshipWithUserProvider(userId));
  in.manage.permissions = bl::PermissionCalculator::computeCommunityPermission(community);
  in.manage.isMyRoleHigher =
      root->read(bl::communityUserRoleComparisionProvider(bl::RoleComparisonKey{community, userId}));
  const auto& c = root->read(bl::communityProvider(bl::CommunityKey{community}));
  // A community that is not loaded makes the viewer count as not the owner.
  in.manage.viewerIsOwner = c && c->ownerId == bl::loggedInUserId();
  const auto& member = root->read(bl::communityUserProvider(bl::CommunityUserKey{userId, community}));
  // Without a member record no mute end is known, and the menu then offers mute instead of unmute.
  if (member) in.muteExpire = member->communicationDisableExpire;
  return in;
}

QVariantList MemberListPane::menuEntries(int index) const {
  const auto* item = pager_.itemAt(index);
  QVariantList out;
  if (!item || isHeader(*item) || !item->userId) return out;
  for (const auto& e : userMenuEntries(menuInput(*item))) {
    // The divider becomes an element of its own before the entry, so positions in this list do not
    // match positions in `userMenuEntries`.
    if (e.divider) out << QVariantMap{{QStringLiteral("isDivider"), true}};
    out << QVariantMap{{QStringLiteral("label"), menuLabel(e.action)},
                       {QStringLiteral("dangerous"), e.dangerous},
                       {QStringLiteral("action"), QString::fromLatin1(menuActionKey(e.action))}};
  }
  return out;
}

// The menu inside an open profile: the same rules without the entry that opens the profile and
// without moderation. The user id is passed besides the index because rows can move while the
// profile is open; a mismatch gives an empty list.
QVariantList MemberListPane::profileMenuEntries(int index, const QString& userId) const {
  const auto* item = pager_.itemAt(index);
  QVariantList out;
  if (!item || isHeader(*item) || item->userId.value_or("") != userId.toStdString()) return out;
  UserMenuInput in = menuInput(*item);
  in.includeFullProfile = false;
  for (const auto& e : userMenuEntries(in)) {
    // Cutting here is enough because moderation entries exist only for another user, and for such
    // a user block or unblock always comes before them, so their divider is always set.
    if (e.divider) break;  // the moderation entries follow the divider
    out << QVariantMap{{QStringLiteral("label"), menuLabel(e.action)},
                       {QStringLiteral("dangerous"), e.dangerous},
                       {QStringLiteral("action"), QString::fromLatin1(menuActionKey(e.action))}};
  }
  return out;
}

// Checks the action against the shorter profile menu first. A moderation key is therefore refused
// here, even though `runMenuAction` would accept it from the row's own menu.
void MemberListPane::runProfileMenuAction(int index, const QString& userId, const QString& action) {
  const auto* item = pager_.itemAt(index);
  if (!item || isHeader(*item) || item->userId.value_or("") != userId.toStdString()) return;
  bool offered = false;
  for (const auto& e : profileMenuEntries(index, userId))
    offered = offered || e.toMap().value(QStringLiteral("action")).toString() == action;
  if (offered) runMenuAction(index, action);
}

// Carries out one menu entry by its key. Some keys only ask QML to open a form through a signal,
// others open a dialog or sheet, and the rest act at once.
void MemberListPane::runMenuAction(int index, const QString& action) {
  auto* root = provider::Container::root();
  const auto* found = pager_.itemAt(index);
  if (!root || !found || !found->userId) return;
  // Copied because the pager owns the original, and the list may change while the steps below run.
  const MemberItem item = *found;
  const std::string userId = *item.userId;
  const QString uid = QString::fromStdString(userId);
  // Only what the menu offers runs.
  bool offered = false;
  // The menu is worked out again at the moment of the tap. If a mute ran out while the menu was
  // open, "unmute" is no longer offered and the tap does nothing.
  for (const auto a : userMenuActions(menuInput(item))) offered = offered || action == menuActionKey(a);
  if (!offered) return;
  const auto& t = l10n::tr();
  if (action == QLatin1String("viewProfile")) {
    emit profileRequested(index);
  } else if (action == QLatin1String("editRemarks")) {
    emit remarkRequested(uid, QString::fromStdString(item.username.value_or("")));
  } else if (action == QLatin1String("kick")) {
    kick(index, item);
  } else if (action == QLatin1String("ban")) {
    ban(index, item);
  } else if (action == QLatin1String("unmute")) {
    unmute(userId);
  } else if (action == QLatin1String("mute")) {
    emit screenRequested(QStringLiteral("muteForm"), uid);
  } else if (action == QLatin1String("copyAppId")) {
    if (auto* clip = QGuiApplication::clipboard()) clip->setText(uid);
    design::Toast::instance()->showCopyToast(t.memberCopied());
  } else if (action == QLatin1String("block") || action == QLatin1String("unblock")) {
    const bool unblock = action == QLatin1String("unblock");
    // Starts from the stored record when there is one; the id is set in either case, so blocking
    // also works for a user who is not loaded.
    models::UserStruct user;
    if (const auto& known = root->read(bl::userProvider(userId))) user = *known;
    user.userId = userId;
    // The lambda captures nothing and receives its values as parameters, which live in the
    // coroutine frame after this method has returned. The toast follows the await, so it shows
    // only once the call has finished without an exception.
    korvella::runDetached([](provider::Container* root, models::UserStruct user, bool unblock) -> QCoro::Task<> {
      auto& rel = root->notifier(bl::relationshipProvider);
      if (unblock) {
        co_await rel.userUnblock(user.userId);
        design::Toast::instance()->success(l10n::tr().memberUnblocked());
      } else {
        co_await rel.block(user);
        design::Toast::instance()->success(l10n::tr().memberBlocked());
      }
    }(root, user, unblock));
  } else if (action == QLatin1String("deleteFriend")) {
    components::ConfirmationOptions options;
    options.okText = t.memberDeleteFriendOk();
    options.dangerous = true;
    korvella::runDetached([](std::string userId, components::ConfirmationOptions options) -> QCoro::Task<> {
      auto ok = [userId]() -> QCoro::Task<void> {
        auto* root = provider::Container::root();
        if (!root) co_return;
        // A failed deletion is caught here, so the success toast is skipped and no exception
        // reaches the dialog.
        try {
          co_await root->notifier(bl::relationshipProvider).deleteFriend(userId);
          design::Toast::instance()->success(l10n::tr().memberFriendDeleted());
        } catch (const std::exception&) {
        }
      };
      co_await components::showConfirmationDialog(utils::rootRouter(), ok, l10n::tr().memberDeleteFriendQuestion(),
                                                  l10n::tr().memberMenuDeleteFriend(), options);
    }(userId, options));
  } else if (action == QLatin1String("report")) {
    korvella::runDetached(report::showReportUserSheet(userId));
  } else if (action == QLatin1String("recommend")) {
    recommend(userId);
  } else if (action == QLatin1String("createPrivateConversation")) {
    openConversation(userId);
  }
}

void MemberListPane::recommend(const std::string& userId) { recommendUser(userId, key(communityId_), links_->alive); }

// Fetches an invite link for the user and opens the send sheet with it as a text message. A failed
// fetch shows a toast and ends the flow.
void recommendUser(std::string userId, std::string communityId, std::shared_ptr<bool> alive) {
  korvella::runDetached([](std::string userId, std::string community, std::shared_ptr<bool> alive) -> QCoro::Task<> {
    api::CreateInviteCodeResult invite;
    try {
      auto fetching = bl::fetchUserInviteLink(userId);
      invite = co_await std::move(fetching);
    } catch (const std::exception&) {
      design::Toast::instance()->error(l10n::tr().memberInviteLinkFailed());
      co_return;
    }
    auto* root = provider::Container::root();
    // Checked after the fetch, as the owner may have closed meanwhile. A null `alive` means there
    // is no owner to wait for, and the sheet opens.
    if ((alive && !*alive) || !root) co_return;
    components::SendSheetOptions options;
    options.content = bl::LinkUtils::getInvitationLink(QString::fromStdString(invite.code)).toStdString();
    options.communityId = community;
    options.enableComment = true;
    auto sheet = components::showSendMessageSheet(nullptr, *root, models::MessageType::text, {}, {},
                                                  l10n::tr().sendSheetForwardTo(), std::move(options));
    co_await std::move(sheet);
  }(std::move(userId), std::move(communityId), std::move(alive)));
}

void MemberListPane::openConversation(const std::string& userId) {
  korvella::runDetached(confirmPrivateConversation(userId, key(communityId_)));
}

namespace {

enum class Removal { kick, ban };

// Shared by kick and ban. The result is true only if the service accepted the removal; closing the
// dialog without confirming gives false.
QCoro::Task<bool> confirmRemoval(Removal kind, std::string community, std::string userId, bool bot) {
  components::ConfirmationOptions options;
  options.dangerous = true;
  // Kept on the heap and shared, so the OK action and this coroutine see the same value even if
  // the dialog holds a copy of the closure.
  auto removed = std::make_shared<bool>(false);
  auto ok = [kind, community, userId, bot, removed]() -> QCoro::Task<void> {
    try {
      const api::CommunityApi api(dal::dio());
      if (kind == Removal::kick)
        co_await bl::toastErrorStatus(api.removeFromCommunity(community, userId));
      else
        co_await bl::toastErrorStatus(api.addToCommunityBlacklist(community, userId));
    } catch (const std::exception&) {
      throw;  // refused: toasted, the overwrites stay, and the failed OK keeps the confirmation open
    }
    // Local state follows the service: overwrites are cleared only after the request has
    // succeeded, so a refusal leaves them in place.
    if (auto* root = provider::Container::root()) clearCommunityMemberChannelOverrides(*root, community, userId);
    design::Toast::instance()->success(kind == Removal::kick ? l10n::tr().memberKicked() : l10n::tr().memberBanned());
    *removed = true;
    // For a bot the removal is also announced as an event that names the community and the bot.
    if (bot) {
      GlobalEventBotQuit quit;
      quit.communityId = community;
      quit.botId = userId;
      GlobalEvents::instance().fire(std::move(quit));
    }
  };
  const auto& t = l10n::tr();
  const QString question = kind == Removal::kick ? t.memberKickQuestion() : t.memberBanQuestion();
  const QString title = kind == Removal::kick ? t.memberKickTitle() : t.memberBanTitle();
  co_await components::showConfirmationDialog(utils::rootRouter(), ok, question, title, options);
  co_return *removed;
}

// Starts the confirmation without making the caller wait. `removed` may be empty and is called
// only after a real removal, not after a cancelled dialog.
void removeThen(Removal kind, std::string community, std::string userId, bool bot, std::function<void()> removed) {
  korvella::runDetached([](Removal kind, std::string community, std::string userId, bool bot,
                           std::function<void()> removed) -> QCoro::Task<> {
    const bool gone = co_await confirmRemoval(kind, std::move(community), std::move(userId), bot);
    if (gone && removed) removed();
  }(kind, std::move(community), std::move(userId), bot, std::move(removed)));
}

}  // namespace

QCoro::Task<bool> confirmKickOut(std::string community, std::string userId, bool bot) {
  return confirmRemoval(Removal::kick, std::move(community), std::move(userId), bot);
}

QCoro::Task<bool> confirmBan(std::string community, std::string userId, bool bot) {
  return confirmRemoval(Removal::ban, std::move(community), std::move(userId), bot);
}

void kickOutMember(std::string community, std::string userId, bool bot, std::function<void()> removed) {
  removeThen(Removal::kick, std::move(community), std::move(userId), bot, std::move(removed));
}

void banMember(std::string community, std::string userId, std::function<void()> removed) {
  removeThen(Removal::ban, std::move(community), std::move(userId), false, std::move(removed));
}

// The index is ignored on purpose: rows may shift while the dialog is open, so the row is found
// again by user id.
void MemberListPane::kick(int, const MemberItem& item) {
  auto alive = links_->alive;
  const std::string userId = *item.userId;
  kickOutMember(key(communityId_), userId, item.bot, [this, alive, userId] {
    // `this` may be used only while the flag is true; the pane's destructor clears it, and the
    // closure can outlive the pane.
    if (*alive) removeUser(userId);
  });
}

void MemberListPane::ban(int, const MemberItem& item) {
  auto alive = links_->alive;
  const std::string userId = *item.userId;
  banMember(key(communityId_), userId, [this, alive, userId] {
    if (*alive) removeUser(userId);
  });
}

void MemberListPane::unmute(const std::string& userId) { unmuteMember(key(communityId_), userId); }

// Asks first, then lifts the mute on the service and updates the member record. It needs no pane,
// since all it uses is copied into the closure.
void unmuteMember(std::string community, std::string userId) {
  auto ok = [community, userId]() -> QCoro::Task<void> {
    auto* root = provider::Container::root();
    if (!root) co_return;
    // Keys named first: GCC 12 destroys a braced temporary inside a co_await expression twice.
    const bl::CommunityKey communityKey{community};
    const bl::CommunityUserKey userKey{userId, community};
    try {
      auto& notifier = root->notifier(bl::communityProvider(communityKey));
      auto unmuting = notifier.unMuteMember(userId);
      co_await std::move(unmuting);
    } catch (const std::exception&) {
      // Leaves before the member record is touched, so a failed call neither changes local state
      // nor shows the success toast.
      co_return;
    }
    auto& member = root->notifier(bl::communityUserProvider(userKey));
    auto update = member.updateFields([](const models::CommunityUserStruct& m) -> bl::CommunityUserState {
      return m.copyWith({}, {}, std::nullopt);
    });
    co_await std::move(update);
    design::Toast::instance()->success(l10n::tr().memberUnmuted());
  };
  components::ConfirmationOptions options;
  korvella::runDetached([](decltype(ok) ok, components::ConfirmationOptions options) -> QCoro::Task<> {
    co_await components::showConfirmationDialog(utils::rootRouter(), ok, l10n::tr().memberUnmuteQuestion(),
                                                l10n::tr().memberMenuUnmute(), options);
  }(ok, options));
}

// Turns the duration rules into label and value pairs for the form. The value is in seconds, so
// the ten minute option carries 600.
QVariantList memberMuteOptionList() {
  const auto& t = l10n::tr();
  QVariantList out;
  for (const auto& o : memberMuteDurationOptions()) {
    QString label;
    switch (o.unit) {
      case MuteUnit::minutes:
        label = t.muteMinutes(o.count);
        break;
      case MuteUnit::hours:
        label = t.muteHours(o.count);
        break;
      case MuteUnit::days:
        label = t.muteDays(o.count);
        break;
      case MuteUnit::weeks:
        label = t.muteWeeks(o.count);
        break;
    }
    // Narrowing to `int` loses nothing, as the largest offered value is 604800.
    out << QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), int(o.seconds)}};
  }
  return out;
}

QVariantList MemberListPane::muteOptions() const { return memberMuteOptionList(); }

// Without a user the callback is told false at once and no request is sent.
void MemberListPane::saveMute(const QString& userId, int seconds, const QString& reason, const QJSValue& done) {
  if (userId.isEmpty()) {
    if (done.isCallable()) QJSValue(done).call({false});
    return;
  }
  saveMemberMute(key(communityId_), key(userId), seconds, reason, done, links_->alive);
}

// Sends the mute and reports to `done` whether the service accepted it. `alive` must not be null
// here, as it is read without a test, unlike in `recommendUser`.
void saveMemberMute(std::string community, std::string userId, int seconds, const QString& reason, QJSValue done,
                    std::shared_ptr<bool> alive) {
  auto* root = provider::Container::root();
  if (!root) {
    if (done.isCallable()) done.call({false});
    return;
  }
  // Built before the first await, so the request and the stored end of the mute use the same
  // checked duration.
  const api::CommunityMuteBody body = muteBody(seconds, reason);
  // The coroutine owns copies of all it needs, and its task is not kept, so the caller learns the
  // outcome only through `done`.
  [](provider::Container* root, std::string community, std::string userId, api::CommunityMuteBody body, QJSValue done,
     std::shared_ptr<bool> alive) -> QCoro::Task<> {
    bool ok = true;
    try {
      // Built outside the awaits: brace-made temporaries inside a co_await are freed twice by this compiler.
      auto& notifier = root->notifier(bl::communityProvider(bl::CommunityKey{community}));
      auto muting = notifier.muteMember(userId, body.toJson());
      co_await std::move(muting);
    } catch (const std::exception&) {
      ok = false;  // toasted by the community operation; the form stays open
    }
    if (ok) {
      design::Toast::instance()->success(l10n::tr().muteFormMuted());
      const QDateTime now = memberListClock() ? memberListClock()() : models::SystemTime::instance().now();
      // Uses the duration actually sent, not `seconds`: an unoffered 5 was replaced by 60, and the
      // stored end is then one minute from now.
      const QDateTime until = now.addSecs(body.communicationDisableExpire);
      // A failure in this block leaves `ok` true, so the form is told of success although the
      // local record was not updated.
      try {
        auto& member = root->notifier(bl::communityUserProvider(bl::CommunityUserKey{userId, community}));
        auto update = member.updateFields([until](const models::CommunityUserStruct& m) -> bl::CommunityUserState {
          return m.copyWith({}, {}, until);
        });
        co_await std::move(update);
      } catch (const std::exception&) {
        // the mute holds on the service; the menu catches up with the next member record
      }
    }
    // The callback belongs to the form's QML, so it is left alone once the owner has gone; the
    // mute itself stands either way.
    if (*alive && done.isCallable()) done.call({ok});
  }(root, std::move(community), std::move(userId), body, std::move(done), std::move(alive));
}

// ---- voice ----

struct VoiceMemberList::Links {
  provider::Subscription attendees;
};

VoiceMemberList::VoiceMemberList(QObject* parent) : QAbstractListModel(parent), links_(std::make_unique<Links>()) {}
VoiceMemberList::~VoiceMemberList() = default;

// Switches the attendee list to another channel. The old subscription ends before the new one
// starts, and with no channel or no container the list is emptied.
void VoiceMemberList::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit channelIdChanged();
  links_->attendees = {};
  auto* root = provider::Container::root();
  if (!root || id.isEmpty()) {
    setIds({});
    return;
  }
  // Attendees without a user id are left out, so the list can be shorter than the call's own user
  // count.
  const auto pick = [](const bl::CallAttendeesState& state) {
    std::vector<std::string> ids;
    for (const auto& u : state.users)
      if (u.userId && !u.userId->empty()) ids.push_back(*u.userId);
    return ids;
  };
  // Passes true as the last argument, where the pane's listeners pass false and read the current
  // state themselves; here no separate read follows.
  links_->attendees = root->listen(
      bl::callAttendeesProvider(key(id)),
      [this, pick](const bl::CallAttendeesState*, const bl::CallAttendeesState& next) { setIds(pick(next)); }, true);
}

void VoiceMemberList::setIds(std::vector<std::string> ids) {
  // Order counts in this comparison, so the same people in a new order also reset the model.
  if (ids == ids_) return;
  const int before = int(ids_.size());
  beginResetModel();  // a call holds a handful of people
  ids_ = std::move(ids);
  endResetModel();
  // Replacing one attendee by another resets the rows but keeps the size, so `countChanged` stays
  // silent.
  if (before != int(ids_.size())) emit countChanged();
}

int VoiceMemberList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(ids_.size()); }

// Offers the user id alone; name and avatar have to be looked up from it by the delegate.
QVariant VoiceMemberList::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(ids_.size())) return {};
  if (role == UserIdRole) return QString::fromStdString(ids_[size_t(index.row())]);
  return {};
}

QHash<int, QByteArray> VoiceMemberList::roleNames() const { return {{UserIdRole, "userId"}}; }

}  // namespace korvella::home
