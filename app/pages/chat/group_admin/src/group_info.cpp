/*
 * Keeps the member rows of one group for QML and follows that group's record and events. Setting
 * the channel id starts everything: it binds the record, subscribes to group operations and, when
 * the record is there, loads the first page. Name, icon and entries are read from the record in
 * link_, while rows, count and load flags come from loadData, so the two sides change under
 * separate signals, groupChanged and stateChanged. Loads run one at a time under loading_, and the
 * coroutine tests alive_ after its wait before it touches the object.
 */
#include "app/pages/chat/group_admin/src/group_info.h"

#include "app/pages/chat/group_admin/src/group_admin_links.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/global_events/group_chat_operate_type.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/user/users_store.h"
#include "data_access_layer/src/api/channel_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "app/pages/chat/group/src/group_record.h"
#include "provider/src/provider.h"

namespace korvella::chat {

// The header only forward-declares this type, so the constructor and destructor, which create and
// destroy the unique_ptr to it, have to stay below this definition.
struct GroupChatInfoLink : GroupRecord {
  GlobalEventSubscription events;
};

GroupChatInfoMembers::GroupChatInfoMembers(QObject* parent)
    : QAbstractListModel(parent), link_(std::make_unique<GroupChatInfoLink>()) {}

// Waiting code tests whether its weak_ptr has expired, not the stored false. alive_ is declared
// last in the class and so is destroyed first, before link_ and the rows.
GroupChatInfoMembers::~GroupChatInfoMembers() {
  *alive_ = false;
  link_->events.cancel();
}

int GroupChatInfoMembers::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant GroupChatInfoMembers::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  return userRowData(members_[std::size_t(index.row())], role);
}

QHash<int, QByteArray> GroupChatInfoMembers::roleNames() const {
  return userRowRoleNames();
}

void GroupChatInfoMembers::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit channelIdChanged();
  link_->events.cancel();
  link_->follow(id, [this] { emit groupChanged(); });
  if (provider::Container::root() && !id.isEmpty()) {
    const std::string channel = id.toStdString();
    std::weak_ptr<bool> alive = alive_;
    link_->events = GlobalEvents::instance().listen<GlobalEventGroupChatOperate>(
        [this, alive, channel](const GlobalEventGroupChatOperate& e) {
          if (alive.expired() || e.channelId != channel) return;
          // A leave takes the row out without a request, while a join fetches the list from page 1
          // again.
          switch (e.operation) {
            case GroupChatOperateType::kick:
            case GroupChatOperateType::quit:
              if (e.userId) removeMember(*e.userId);
              break;
            case GroupChatOperateType::join: loadData(true); break;
            default: break;
          }
        });
  }
  emit groupChanged();
  // The record is bound by follow above, so this test must come after it. Without a record no
  // request is made, and loadMore stays idle too.
  if (link_->group) loadData(true);
}

bool GroupChatInfoMembers::present() const { return link_->group.has_value(); }
QString GroupChatInfoMembers::name() const {
  return link_->group && link_->group->name ? QString::fromStdString(*link_->group->name) : QString();
}
QString GroupChatInfoMembers::icon() const {
  return link_->group && link_->group->icon ? QString::fromStdString(*link_->group->icon) : QString();
}
QStringList GroupChatInfoMembers::avatarMembers() const {
  QStringList out;
  if (link_->group && link_->group->avatarMembers)
    for (const auto& m : *link_->group->avatarMembers) out << QString::fromStdString(m);
  return out;
}
bool GroupChatInfoMembers::showInviteFriends() const {
  return link_->group && groupInfoRows(bl::dm_ext::isOwnerOrAdmin(*link_->group), link_->group->inviteMode).inviteFriends;
}
bool GroupChatInfoMembers::showApplyEntry() const {
  return link_->group && groupInfoRows(bl::dm_ext::isOwnerOrAdmin(*link_->group), link_->group->inviteMode).applyEntry;
}
QString GroupChatInfoMembers::applyBadge() const {
  return link_->group ? applyBadgeText(link_->group->applyCount) : QString();
}

// Takes out every row with this id. The index stays put after an erase because the next row moves
// into its place: removing b from a, b, b, c erases at 1 twice and then looks at c, now at 1.
void GroupChatInfoMembers::removeMember(const std::string& userId) {
  for (std::size_t i = 0; i < members_.size();) {
    if (members_[i].userId != userId) {
      ++i;
      continue;
    }
    beginRemoveRows({}, int(i), int(i));
    members_.erase(members_.begin() + std::ptrdiff_t(i));
    endRemoveRows();
  }
  emit stateChanged();
}

void GroupChatInfoMembers::loadMore() {
  if (noMore_ || loading_ || !link_->group) return;
  loadData(false);
}

void GroupChatInfoMembers::openSettings() const { showGroupChatSettings(channelId_.toStdString()); }
void GroupChatInfoMembers::openPins() const { openGroupPins(channelId_.toStdString()); }
void GroupChatInfoMembers::openInvite() const { openGroupInviteFriends(channelId_.toStdString()); }
void GroupChatInfoMembers::openApplications() const { showGroupChatApplications(channelId_.toStdString()); }

QCoro::Task<std::optional<MemberPageResult>> GroupChatInfoMembers::loadData(bool isInit) {
  if (loading_) co_return std::nullopt;  // dropped, not queued
  loading_ = true;
  if (isInit) page_ = 1;
  emit stateChanged();
  std::weak_ptr<bool> alive = alive_;
  const std::string channelId = channelId_.toStdString();
  MemberPageResult outcome = MemberPageResult::failed;
  try {
    const api::ChannelApi api(dal::dio());
    const auto [start, end] = memberPageRange(page_);
    api::MemberListDataStruct page = co_await dal::maybeError(api.getChannelMembersV2(channelId, start, end));
    if (alive.expired()) co_return std::nullopt;
    // Built aside so that a failure below leaves the rows and the page number as they were.
    std::vector<models::UserStruct> next = members_;
    int64_t count = memberCount_;
    outcome = mergeMemberPage(next, count, page, isInit);
    // Passes the fetched users to the shared user store before the rows appear. A first page
    // passes all rows; a later one starts at the old size, so with 50 rows held and 80 after
    // merging it passes indexes 50 to 79.
    auto* root = provider::Container::root();
    if (root)
      for (std::size_t i = isInit ? 0 : members_.size(); i < next.size(); ++i)
        (void)root->notifier(bl::userProvider(next[i].userId)).setUserPartial(next[i]);
    // A first page resets the model; a later one announces only the added rows. When merging added
    // nothing, neither branch runs, since an insert whose last row lies before its first is not a
    // valid range.
    if (isInit) {
      beginResetModel();
      members_ = std::move(next);
      endResetModel();
    } else if (next.size() > members_.size()) {
      beginInsertRows({}, int(members_.size()), int(next.size()) - 1);
      members_ = std::move(next);
      endInsertRows();
    }
    memberCount_ = count;
    // Reached only once the page was merged, so after a failed later page loadMore asks for the
    // same number again.
    ++page_;
  } catch (const std::exception& e) {
    if (alive.expired()) co_return std::nullopt;
    log::error(std::string("d-aze loadData error: ") + e.what());
    outcome = MemberPageResult::failed;
  }
  noMore_ = outcome == MemberPageResult::noMore;
  failed_ = outcome == MemberPageResult::failed;
  loading_ = false;
  emit stateChanged();
  co_return outcome;
}

}  // namespace korvella::chat
