/*
 * Pages through the users behind each reaction and removes reactions, one user's or a whole
 * emoji's. Each emoji has its own ReactionUsersPage in pages_, created when it is first loaded;
 * ReactionUserRows shows the page of selected_ and is brought up to date by refreshRows(). load()
 * and remove() are coroutines that may resume after the object or the page is gone, so they check
 * alive_ and look the page up again before touching state. A removal goes to the service first and
 * changes the local lists only after it succeeded.
 */
#include "app/components/im/message_menu/reaction_users.h"

#include <algorithm>
#include <exception>

#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/im/send/message_operations.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/message_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"

namespace korvella::im {

namespace {
// A root container has to be set before a removal starts.
provider::Container& usersRoot() { return *provider::Container::root(); }
QString usersText(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

QCoro::Task<> userRemoveReactionOf(provider::Container& container, std::string channelId, int64_t messageId,
                                   std::string name, std::optional<std::string> userId) {
  const api::MessageApi api(dal::dio());
  api::MessageApi::ReactionsRemoveArgs args;
  args.userId = userId;
  const std::string id = std::to_string(messageId);
  co_await bl::toastErrorStatus(api.reactionsRemove(!userId, "", channelId, id, name, args));
  models::ReactionStruct reaction;
  reaction.name = name;
  co_await bl::removeReaction(container, channelId, messageId, reaction, !userId, userId);
}

// A flat list: a valid parent is a row, and rows have no children.
int ReactionUserRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(users_.size()); }

QVariant ReactionUserRows::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(users_.size())) return {};
  const auto& u = users_[size_t(index.row())];
  switch (role) {
    case UserIdRole: return usersText(u.userId);
    case NameRole: return usersText(u.nickname);
    case AvatarRole: return usersText(u.avatar);
    case IsBotRole: return u.bot;
    default: return {};
  }
}

QHash<int, QByteArray> ReactionUserRows::roleNames() const {
  return {{UserIdRole, "userId"}, {NameRole, "name"}, {AvatarRole, "avatar"}, {IsBotRole, "isBot"}};
}

// Pages only grow at their end, and a removal takes one row out.
void ReactionUserRows::show(const std::vector<models::UserStruct>& users) {
  // Only user ids are compared, to find the one change to announce, so that views keep their other
  // rows. With A B C shown, A B C D inserts row 3, A B removes row 2, and A C removes row 1: same
  // stops at 1 and the rest matches shifted by one. Other differences reset the model, and equal
  // ids leave it alone.
  size_t same = 0;
  while (same < users_.size() && same < users.size() && users_[same].userId == users[same].userId) ++same;
  if (same == users_.size() && users.size() > same) {
    beginInsertRows({}, int(same), int(users.size()) - 1);
    users_ = users;
    endInsertRows();
  } else if (same == users.size() && users_.size() == same + 1) {
    beginRemoveRows({}, int(same), int(same));
    users_ = users;
    endRemoveRows();
  } else if (users_.size() == users.size() + 1 && std::equal(users.begin() + long(same), users.end(),
                                                             users_.begin() + long(same) + 1,
                                                             [](const auto& a, const auto& b) {
                                                               return a.userId == b.userId;
                                                             })) {
    beginRemoveRows({}, int(same), int(same));
    users_ = users;
    endRemoveRows();
  } else if (users_.size() != users.size() || same != users.size()) {
    beginResetModel();
    users_ = users;
    endResetModel();
  }
}

ReactionUsers::ReactionUsers(QObject* parent) : QObject(parent), rows_(new ReactionUserRows(this)) {}

// Running coroutines hold a copy of the shared flag, so they can still read it after this object
// is destroyed.
ReactionUsers::~ReactionUsers() { *alive_ = false; }

QVariantList ReactionUsers::reactions() const {
  QVariantList out;
  for (const auto& r : reactions_) out.append(QVariantMap{{"name", r.name}, {"count", r.count}});
  return out;
}

// An emoji without a page has not been asked for yet: neither loading nor failed.
bool ReactionUsers::loading() const {
  const auto it = pages_.find(selected_);
  return it != pages_.end() && it->second.loading;
}

bool ReactionUsers::failed() const {
  const auto it = pages_.find(selected_);
  return it != pages_.end() && it->second.failed;
}

bool ReactionUsers::mayManage() const {
  if (communityId_.isEmpty() || communityId_ == "dm") return false;
  return (bl::PermissionCalculator::computeChannelPermission(channelId_.toStdString()) &
          bl::PermissionX::manageMessages) != 0;
}

bool ReactionUsers::canRemove(const QString& userId) const {
  return mayManage() || userId.toStdString() == bl::loggedInUserId();
}

void ReactionUsers::initialize(const QVariantList& reactions, const QString& name) {
  reactions_.clear();
  pages_.clear();
  for (const auto& v : reactions) {
    const QVariantMap m = v.toMap();
    reactions_.push_back({m.value("name").toString(), m.value("count").toLongLong()});
  }
  // Set before refreshRows() and loadData(), which both work on selected_.
  selected_ = name;
  refreshRows();
  emit changed();
  loadData();
}

void ReactionUsers::selectReaction(const QString& name) {
  if (name == selected_) return;
  selected_ = name;
  refreshRows();
  emit changed();
  // An emoji opened before shows the page it kept; its further users come through loadData().
  if (!pages_.count(name)) loadData();
}

void ReactionUsers::loadData() {
  const auto known = std::find_if(reactions_.begin(), reactions_.end(), [&](const Entry& e) { return e.name == selected_; });
  // A name that is not among the reactions, such as an empty selection, sends no request and
  // creates no page.
  if (known == reactions_.end()) return;
  ReactionUsersPage& page = pages_[selected_];
  // One request per emoji at a time, as a second would carry the same cursor and append the same
  // users twice. A failed page may be asked for again.
  if (page.loading || (!page.hasMore && !page.failed)) return;
  load(selected_);
}

// The name is taken by value because the coroutine outlives the caller's reference. The part
// before the first suspension runs at once, so the page is already marked as loading when
// loadData() returns.
QCoro::Task<> ReactionUsers::load(QString name) {
  auto alive = alive_;
  ReactionUsersPage& page = pages_[name];
  page.loading = true;
  page.failed = false;
  emit changed();
  // The cursor is the last user loaded, or none for the first page.
  const std::optional<std::string> after =
      page.users.empty() ? std::nullopt : std::optional(page.users.back().userId);
  std::vector<models::UserStruct> got;
  bool ok = true;
  try {
    const api::MessageApi api(dal::dio());
    got = co_await bl::toastError(api.reactionsUsers(messageId_.toStdString(), name.toStdString(), after));
  } catch (const std::exception& e) {
    log::info(std::string("reaction users failed: ") + e.what());
    ok = false;
  }
  // The page reference taken above may dangle by now, since dropEmoji() and initialize() erase
  // pages during the wait. The flag is tested first because pages_ is itself a member.
  if (!*alive || !pages_.count(name)) co_return;
  ReactionUsersPage& now = pages_[name];
  now.loading = false;
  now.failed = !ok;
  // A full page of 50 means there may be more, 49 end the list. An emoji with exactly 50 users
  // costs one more request, which comes back empty and clears hasMore. A failure leaves the users
  // and the cursor as they were, so a retry continues from the same place.
  if (ok) {
    now.hasMore = got.size() >= 50;
    now.users.insert(now.users.end(), got.begin(), got.end());
  }
  if (name == selected_) refreshRows();
  emit changed();
}

void ReactionUsers::removeReaction(const QString& name) { remove(name, std::nullopt); }

void ReactionUsers::removeReactionUser(const QString& name, const QString& userId) {
  remove(name, userId.toStdString());
}

QCoro::Task<> ReactionUsers::remove(QString name, std::optional<std::string> userId) {
  auto alive = alive_;
  try {
    // The member strings are converted before the first suspension, so no member is read again
    // until the alive check.
    co_await userRemoveReactionOf(usersRoot(), channelId_.toStdString(), messageId_.toLongLong(), name.toStdString(),
                                  userId);
  } catch (const std::exception& e) {
    log::info(std::string("reaction removal failed: ") + e.what());
    co_return;
  }
  if (!*alive) co_return;
  if (userId)
    dropUser(name, *userId);
  else
    dropEmoji(name);
}

void ReactionUsers::dropUser(const QString& name, const std::string& userId) {
  auto it = pages_.find(name);
  if (it != pages_.end()) {
    std::erase_if(it->second.users, [&](const models::UserStruct& u) { return u.userId == userId; });
    // An empty page with hasMore set may still have users on the service, so the emoji stays.
    // dropEmoji() erases this very entry, hence the return: the iterator is invalid afterwards.
    if (it->second.users.empty() && !it->second.hasMore) {
      dropEmoji(name);
      return;
    }
  }
  if (name == selected_) refreshRows();
  emit changed();
}

void ReactionUsers::dropEmoji(const QString& name) {
  std::erase_if(reactions_, [&](const Entry& e) { return e.name == name; });
  pages_.erase(name);
  // The first one left takes the selection of a removed emoji.
  if (name == selected_ && !reactions_.empty()) {
    selected_ = reactions_.front().name;
    // Marks the new page as loading before the refresh and the signal below.
    if (!pages_.count(selected_)) loadData();
  }
  // After the last emoji selected_ keeps its old name, but its page is gone, so the rows become
  // empty.
  refreshRows();
  emit changed();
  if (reactions_.empty()) emit emptied();
}

void ReactionUsers::refreshRows() {
  const auto it = pages_.find(selected_);
  // Without a page the rows are emptied rather than left with the previous emoji's users.
  rows_->show(it != pages_.end() ? it->second.users : std::vector<models::UserStruct>{});
}

}  // namespace korvella::im
