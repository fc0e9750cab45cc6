/*
 * Feeds the two tabs of the profile dialog from two list models that get their rows in different
 * ways. The posts model asks the circle API page by page and appends each answer, using a
 * generation number and a shared alive flag to drop answers that come too late. The collectibles
 * model pages nothing: it copies the list a provider holds and replaces all rows when that
 * provider reports a value. Both start over when a key changes, and the posts model needs both its
 * keys before it fetches.
 */
#include "app/pages/home/windows/member_list/src/user_profile_tabs.h"

#include <map>

#include "app/mixins/record_extensions.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/post/post_helpers.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/providers/user/user_profile_content.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/circle_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/detached_task.h"

namespace korvella::home {

// An attachment's uploaded file is preferred to its thumbnail. One that has neither is passed
// over, so a cover without an address falls through to the attachments, and the first of those
// with an address wins.
QString postCoverUrl(const models::PostModel& post) {
  auto urlOf = [](const models::AttachmentPtr& a) -> QString {
    if (!a) return {};
    if (!a->uploadedFilename.empty()) return QString::fromStdString(a->uploadedFilename);
    return QString::fromStdString(a->thumbnail.value_or(""));
  };
  if (QString url = urlOf(post.cover); !url.isEmpty()) return url;
  if (post.attachments)
    for (const auto& a : *post.attachments)
      if (QString url = urlOf(a); !url.isEmpty()) return url;
  return {};
}

// Rich text, when present, is used even if it yields no text; the plain content is read only
// without it. Inserts that are not strings, such as embeds, are skipped: "Hi ", an image object
// and "there\n" give "Hi there".
QString postCardText(const models::PostModel& post) {
  if (post.title && !post.title->empty()) return QString::fromStdString(*post.title).trimmed();
  if (post.contentDelta) {
    QString text;
    for (const auto& op : post.contentDelta->operations())
      if (op.contains("insert") && op["insert"].is_string()) text += QString::fromStdString(op["insert"].get<std::string>());
    return text.trimmed();
  }
  return QString::fromStdString(post.content).trimmed();
}

// ---- posts -----------------------------------------------------------------------------------------------

UserPostsModel::UserPostsModel(QObject* parent) : QAbstractListModel(parent) {}
// A running fetch holds its own reference to this flag, so it can still read it after the model is
// gone.
UserPostsModel::~UserPostsModel() { *alive_ = false; }

// A valid parent is one of the rows, and rows of a flat list have no children.
int UserPostsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(posts_.size()); }

QVariant UserPostsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(posts_.size())) return {};
  // Dereferenced without a check because `fetch()` stores only non-null posts.
  const auto& post = *posts_[size_t(index.row())];
  switch (role) {
    case PostIdRole:
      return QString::fromStdString(post.postId);
    case TextRole:
      return postCardText(post);
    case CoverRole:
      return postCoverUrl(post);
    case LikesRole:
      return qlonglong(post.likeNumber);
    case CommentsRole:
      return qlonglong(post.commentNumber);
    default:
      return {};
  }
}

// Delegates bind to these names, so renaming one breaks them without a compile error.
QHash<int, QByteArray> UserPostsModel::roleNames() const {
  return {{PostIdRole, "postId"}, {TextRole, "text"}, {CoverRole, "cover"}, {LikesRole, "likes"},
          {CommentsRole, "comments"}};
}

// Each key reloads by itself. With the circle set first, that reload only resets to "loading";
// setting the user then starts the first fetch.
void UserPostsModel::setCircleId(const QString& id) {
  if (id == circleId_) return;
  circleId_ = id;
  emit keysChanged();
  reload();
}

void UserPostsModel::setUserId(const QString& id) {
  if (id == userId_) return;
  userId_ = id;
  emit keysChanged();
  reload();
}

// `count` shares this signal, so callers change the rows first and set the states afterwards.
// Otherwise QML would read the old count.
void UserPostsModel::setStates(QString state, QString pageStatus) {
  if (state == state_ && pageStatus == pageStatus_) return;
  state_ = std::move(state);
  pageStatus_ = std::move(pageStatus);
  emit stateChanged();
}

void UserPostsModel::reload() {
  // Raised before the check for empty keys below, so that clearing a key also discards an answer
  // still on its way for the old ones.
  ++generation_;
  if (!posts_.empty()) {
    beginResetModel();
    posts_.clear();
    endResetModel();
  }
  nextPage_ = 1;
  setStates(QStringLiteral("loading"), QStringLiteral("loading"));
  // With a key missing the model stays in "loading" and does not turn to "failed".
  if (circleId_.isEmpty() || userId_.isEmpty()) return;
  fetch(nextPage_);
}

void UserPostsModel::loadMore() {
  // After a failed further page the status is "fail", so this does nothing until `reload()` starts
  // again from page 1.
  if (state_ != QLatin1String("ready") || pageStatus_ != QLatin1String("hasMore")) return;
  // Set before the request starts, so a second call from a scrolling view is turned away and the
  // same page is not asked for twice.
  setStates(state_, QStringLiteral("loading"));
  fetch(nextPage_);
}

// The coroutine gets all it needs as parameters, which are kept in its frame. The strings are
// copies, so changing the keys during the request does not alter it.
void UserPostsModel::fetch(int64_t page) {
  [](UserPostsModel* self, std::shared_ptr<bool> alive, int generation, std::string circle, std::string user,
     int64_t page) -> QCoro::Task<> {
    // Stays empty on an exception, on a false status and on missing data alike, so all three take
    // the same failure path below.
    std::optional<models::UserPostListResult> answer;
    try {
      const api::CircleApi api(dal::dio());
      auto fetching = api.getUserPostList(circle, user, page, kPageSize);
      auto result = co_await std::move(fetching);
      if (result.status && result.data) answer = std::move(*result.data);
    } catch (const std::exception&) {
    }
    // The order matters: `self` may be dangling, so the alive flag has to be tested before
    // `generation_` is read through it. Nothing above this line touches `self`.
    if (!*alive || generation != self->generation_) co_return;
    const bool first = page == 1;
    if (!answer) {
      // The first page shows the error; a later one only ends the grid at the posts shown.
      self->setStates(first ? QStringLiteral("failed") : QStringLiteral("ready"),
                      first ? QStringLiteral("loading") : QStringLiteral("fail"));
      co_return;
    }
    if (!answer->list.empty()) {
      const int at = int(self->posts_.size());
      self->beginInsertRows({}, at, at + int(answer->list.size()) - 1);
      for (auto& post : answer->list)
        if (post) self->posts_.push_back(std::move(post));
      self->endInsertRows();
    }
    self->nextPage_ = page + 1;
    // The size still counts the page's entries, since only the posts inside were moved out. With a
    // total of 45, pages of 20, 20 and 5 give "hasMore", "hasMore" and "noMore". With a total of
    // 40 the second page is full but 40 < 40 fails, which saves an empty request. A total of 0 or
    // less counts as unknown, and then only a short page ends the list.
    const bool full = int64_t(answer->list.size()) >= kPageSize;
    const bool more = full && (answer->total <= 0 || int64_t(self->posts_.size()) < answer->total);
    self->setStates(QStringLiteral("ready"), more ? QStringLiteral("hasMore") : QStringLiteral("noMore"));
  }(this, alive_, generation_, circleId_.toStdString(), userId_.toStdString(), page);
}

void UserPostsModel::open(int row) const {
  if (row < 0 || row >= int(posts_.size())) return;
  // Hands over the post already loaded rather than just its id.
  korvella::runDetached(post::openCircleDetail(routes::OpenPostDetailWithModelParams{posts_[size_t(row)]}));
}

// ---- collectibles ----------------------------------------------------------------------------------------

UserCollectionsModel::UserCollectionsModel(QObject* parent) : QAbstractListModel(parent) {}
UserCollectionsModel::~UserCollectionsModel() = default;

int UserCollectionsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(items_.size());
}

QVariant UserCollectionsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(items_.size())) return {};
  const auto& item = items_[size_t(index.row())];
  switch (role) {
    case NameRole:
      return QString::fromStdString(item.name);
    case ChainRole:
      return QString::fromStdString(item.chain);
    case ImageRole:
      return QString::fromStdString(item.cloudfrontUrl.value_or(""));
    case IdentifierRole:
      return QString::fromStdString(item.identifier);
    default:
      return {};
  }
}

QHash<int, QByteArray> UserCollectionsModel::roleNames() const {
  return {{NameRole, "name"}, {ChainRole, "chain"}, {ImageRole, "image"}, {IdentifierRole, "identifier"}};
}

// A row outside the list is ignored, as is a tap while there is no router.
void UserCollectionsModel::open(int row) const {
  auto* router = utils::rootRouter();
  if (!router || row < 0 || row >= int(items_.size())) return;
  routes::NftCollectionDetailPageRoute route;
  route.showSendButton = false;
  route.identifier = QString::fromStdString(items_[size_t(row)].identifier);
  route.extra = mixins::nft_x::toDetailNft(items_[size_t(row)]);
  korvella::runDetached([](routes::NftCollectionDetailPageRoute route, router::Router* router) -> QCoro::Task<> {
    auto opening = route.open(*router);
    co_await std::move(opening);
  }(std::move(route), router));
}

void UserCollectionsModel::setUserId(const QString& id) {
  if (id == userId_) return;
  userId_ = id;
  emit keysChanged();
  // Stops watching the previous user before the rows are cleared. An empty id therefore leaves an
  // empty list with no listener.
  watching_ = {};
  beginResetModel();
  items_.clear();
  endResetModel();
  auto* root = provider::Container::root();
  if (userId_.isEmpty() || !root) return;
  watching_ = root->listen(bl::userProfileNftsProvider(userId_.toStdString()), [this](const auto*, const auto&) { follow(); });
  // Shows a list the provider already holds at once, rather than at its next change.
  follow();
}

// Touches neither rows nor state itself; the listener from `setUserId()` brings the result in
// through `follow()`.
void UserCollectionsModel::reload() {
  auto* root = provider::Container::root();
  if (userId_.isEmpty() || !root) return;
  root->invalidate(bl::userProfileNftsProvider(userId_.toStdString()));
}

// A value wins over an error. Without a value the rows stay as they are and only the state
// changes.
void UserCollectionsModel::follow() {
  auto* root = provider::Container::root();
  if (!root) return;
  const auto& value = root->read(bl::userProfileNftsProvider(userId_.toStdString()));
  const QString state = value.hasValue() ? QStringLiteral("ready")
                        : value.hasError() ? QStringLiteral("failed")
                                           : QStringLiteral("loading");
  if (value.hasValue()) {
    beginResetModel();
    items_ = value.value();
    endResetModel();
  }
  state_ = state;
  // Emitted even if the state is the same, because `count` uses this signal too: a refresh may go
  // from "ready" to "ready" with a different number of items.
  emit stateChanged();
}

}  // namespace korvella::home
