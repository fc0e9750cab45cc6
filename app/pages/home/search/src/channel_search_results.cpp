/*
 * Keeps a paged list model in step with asynchronous searches and takes self-destructing messages
 * out of it on time. PagedSearchResults owns the rows, the paging state and the timers, while each
 * subclass supplies fetch(), which turns one page of a source into rows and says whether more may
 * follow. start(), search(), rowShown() and retry() all lead to loadNext(), which awaits fetch(),
 * drops outdated answers and keys already listed, and appends the rest. In an encrypted
 * conversation the messages of each new page then go on to the countdowns, which end in
 * removeMessage(). Since loads run detached, a shared alive flag and a generation number decide
 * whether a late answer still counts.
 */
#include "app/pages/home/search/src/channel_search_results.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include "app/components/im/message_items/item_rules.h"
#include "app/components/im/src/im_rows.h"
#include "app/pages/home/search/src/channel_search.h"
#include "app/utils/opening/channel_opener.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/extensions/content_extension.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/providers/community/community_privacy.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/api/dm_api.h"
#include "data_access_layer/src/api/message_api.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/database/preloader.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/models/get_message_result.h"
#include "data_access_layer/src/models/identifiers.h"
#include "data_access_layer/src/models/system_time.h"
#include "extensions/src/detached_task.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"
#include "router/src/router.h"

namespace korvella::home::search {

PagedSearchResults::PagedSearchResults(QObject* parent) : QAbstractListModel(parent) {}

// The flag is cleared first: timer closures hold their own copy and return on it before they touch
// a member, and a load still waiting for its page reads it before it changes any state.
PagedSearchResults::~PagedSearchResults() {
  *alive_ = false;
  if (encrypted_) log::info("destructTimers -- dispose");
  cancelSelfDestructTimers();
}

// Assigning an empty subscription drops the previous one, so reveal events are heard only while
// the mode is on. The early return keeps a repeated value from subscribing anew or signalling a
// change.
void PagedSearchResults::setEncrypted(bool on) {
  if (on == encrypted_) return;
  encrypted_ = on;
  revealSub_ = {};
  if (on)
    revealSub_ = GlobalEvents::instance().subscribe<GlobalEventRevealSelfDestructMessage>(
        this, [this](const GlobalEventRevealSelfDestructMessage& e) { revealed(e.channelId, e.messageId); });
  emit keysChanged();
}

// Handles the reveal of a message whose countdown starts when it is opened. The deadline is
// written into the message record that the rows point to: with a duration of 30 s and a reveal at
// 12:00:00, destructAt becomes 12:00:30. A message shown as three cells is collected three times,
// but the timers are stored by message id, so the last one replaces the others.
void PagedSearchResults::revealed(const std::string& channelId, int64_t messageId) {
  if (channelId != channelId_.toStdString()) return;
  const QDateTime now = models::SystemTime::instance().now();
  std::vector<models::MessagePtr> collected;
  for (const auto& r : rows_)
    if (r.message && r.message->messageId == messageId) {
      if (r.message->destructDuration)
        r.message->destructAt =
            now.addMSecs(std::chrono::duration_cast<std::chrono::milliseconds>(*r.message->destructDuration).count());
      collected.push_back(r.message);
    }
  triggerSelfDestructIfNeeded(collected);
}

// The clock is read once, so every message in the batch is measured against the same moment.
// Messages with no deadline, such as those not revealed yet, are passed over.
void PagedSearchResults::triggerSelfDestructIfNeeded(const std::vector<models::MessagePtr>& messages) {
  if (!encrypted_) return;
  const QDateTime now = models::SystemTime::instance().now();
  for (const auto& m : messages)
    if (m && m->destructAt && *m->destructAt > now)
      selfDestructTimer(m, std::chrono::milliseconds(now.msecsTo(*m->destructAt)));
}

// Runs in two stages: a timer for the remaining time, then one second for the dissolve, after
// which the rows go. With 5 s remaining, the animation event fires at 5 s and removeMessage() runs
// at 6 s.
void PagedSearchResults::selfDestructTimer(const models::MessagePtr& message, std::chrono::milliseconds remaining) {
  const int64_t id = message->messageId;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(remaining);
  // The division truncates, so 900 ms counts as 0 seconds: the message leaves at once, with no
  // timer and no animation event.
  if (remaining.count() < 0 || seconds.count() == 0) {
    removeMessage(QString::number(id));
    return;
  }
  // A recording plays to its end before it goes.
  double longest = 0;
  if (message->attachments)
    for (const auto& a : *message->attachments)
      if (a) longest = std::max(longest, a->durationSecs.value_or(0));
  std::chrono::milliseconds delay = remaining;
  // With 10 s remaining and a recording of 12.5 s, 12.5 > 10 and the delay becomes 12500 ms. An
  // attachment without a duration counts as 0 and never extends it.
  if (longest > double(seconds.count())) delay = std::chrono::milliseconds(int64_t(longest * 1000));
  auto timer = bl::makeImTimer();
  timer->start(delay, [this, id, alive = alive_] {
    // Moving the timer out of the map keeps it, and the closure it is running with its captures,
    // alive past the erase below.
    if (!*alive) return;
    // The map entry owns this very closure: it goes only after the announcement is set up.
    auto done = std::move(destructTimers_[id]);
    destructTimers_.erase(id);
    auto dissolve = bl::makeImTimer();
    dissolve->start(std::chrono::seconds(1), [this, id, alive] {
      if (!*alive) return;
      auto self = std::move(animationTimers_[id]);
      animationTimers_.erase(id);
      removeMessage(QString::number(id));
      // The timer is handed to the event loop, which destroys it after this closure has returned.
      // The shared_ptr keeps the lambda copyable, which a captured unique_ptr would not.
      QTimer::singleShot(0, [self = std::shared_ptr<bl::ImTimer>(std::move(self))] {});
    });
    // Stored before the event fires, so a listener that starts a new search already finds this
    // timer in the map and cancels it.
    animationTimers_[id] = std::move(dissolve);
    GlobalEvents::instance().fire(GlobalEventPlayDestrctAnimation{.messageId = id});
    QTimer::singleShot(0, [done = std::shared_ptr<bl::ImTimer>(std::move(done))] {});
  });
  destructTimers_[id] = std::move(timer);
}

// Stops the countdowns without removing a row. The deadlines stay in the message records, so a
// later load that brings the same record back can count down again.
void PagedSearchResults::cancelSelfDestructTimers() {
  for (auto& [id, t] : destructTimers_)
    if (t) t->stop();
  for (auto& [id, t] : animationTimers_)
    if (t) t->stop();
  destructTimers_.clear();
  animationTimers_.clear();
}

// A flat list: Qt asks for the children of a row too, and a valid parent must answer 0.
int PagedSearchResults::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

namespace {
// An attachment without a content type gives an empty string, which views can tell from "other", a
// type that is known but is neither image nor video.
QString kindOf(const models::AttachmentStruct& a) {
  if (!a.contentType) return {};
  if (bl::attachment_ext::isImage(a)) return QStringLiteral("image");
  if (bl::attachment_ext::isVideo(a)) return QStringLiteral("video");
  return QStringLiteral("other");
}

// The community nickname wins, then the nickname, then the username. Trimming serves only the test
// for blank names: a community nickname of two spaces is skipped, while " Ana " is returned with
// its spaces.
QString nameOf(const models::UserStruct& u) {
  if (u.communityNickname && !QString::fromStdString(*u.communityNickname).trimmed().isEmpty())
    return QString::fromStdString(*u.communityNickname);
  if (!QString::fromStdString(u.nickname).trimmed().isEmpty()) return QString::fromStdString(u.nickname);
  return QString::fromStdString(u.username);
}
}  // namespace

// Rows carry different parts: a member row has a user but no message or attachment, a message row
// has no user. Each role therefore checks its own pointer and answers with an empty value when
// that part is absent.
QVariant PagedSearchResults::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const SearchRow& r = rows_[size_t(index.row())];
  const auto* m = r.message.get();
  const auto* a = r.attachment.get();
  switch (role) {
    case KeyRole:
      return r.key;
    case MessageRole:
      return m ? QVariant::fromValue(im::ImMessage(r.message)) : QVariant();
    case MessageIdRole:
      return m ? QString::number(m->messageId) : QString();
    case AuthorIdRole:
      return m ? QString::fromStdString(m->author) : QString();
    case KindRole:
      return a ? kindOf(*a) : QString();
    case UrlRole:
      if (!a) return QString();
      // A video is represented by its thumbnail here, not by the uploaded file. One without a
      // thumbnail gives an empty string.
      if (bl::attachment_ext::isVideo(*a)) return QString::fromStdString(a->thumbnail.value_or(""));
      return QString::fromStdString(a->uploadedFilename);
    case LocalFileRole:
      if (!a) return QString();
      if (bl::attachment_ext::isVideo(*a)) return a->localThumbnail.value_or(QString());
      return bl::attachment_ext::isImage(*a) ? a->localFile.value_or(QString()) : QString();
    case FileNameRole:
      return a ? QString::fromStdString(a->filename) : QString();
    case SizeTextRole:
      return a ? im::items::fileSizeText(a->size) : QString();
    case FileLabelRole:
      return a ? im::items::fileIconAndExtension(QString::fromStdString(a->contentType.value_or("")),
                                                 QString::fromStdString(a->filename))
                     .label
               : QString();
    case ContentTypeRole:
      return a ? QString::fromStdString(a->contentType.value_or("")) : QString();
    case LinksRole: {
      // The card shows the first link only.
      const QStringList links = m ? searchLinksOf(*m) : QStringList();
      return links.isEmpty() ? QStringList() : QStringList{links.front()};
    }
    case ContentRole:
      return m ? QString::fromStdString(m->content) : QString();
    case FlagsRole:
      return m ? qlonglong(m->flags) : 0;
    case RichTextRole:
      return m && m->type == models::MessageType::richText;
    case UserIdRole:
      return r.user ? QString::fromStdString(r.user->userId) : QString();
    case NameRole:
      return r.user ? nameOf(*r.user) : QString();
    // Empty means the view may show the real name. That covers public profiles, bots, nameless
    // users and the logged-in user.
    case MaskedNameRole: {
      if (!r.user || !profilesPrivate()) return QString();
      const models::UserStruct& u = *r.user;
      const QString name = nameOf(u);
      if (u.bot || name.isEmpty() || u.userId == bl::loggedInUserId()) return QString();
      auto* root = provider::Container::root();
      // Without a community (a group chat) friends keep their names.
      if (communityId_.isEmpty() && root && root->read(bl::isFriendProvider(u.userId))) return QString();
      const std::string place = communityId_.isEmpty() ? channelId_.toStdString() : communityId_.toStdString();
      try {
        return db::Preloader::randomNicknames().getRandomNickname(place, u.userId, name);
      } catch (const std::exception&) {
        return models::maskNickname(name);
      }
    }
    // Applies to each user row while profiles are private, including those for which
    // MaskedNameRole stays empty, such as bots and friends.
    case InertRole:
      return r.user && profilesPrivate();
    case SelfDestructRole:
      return encrypted_ && m && m->destructDuration.has_value();
    default:
      return {};
  }
}

// QML resolves these names at run time, so the compiler does not notice when a delegate still uses
// a renamed role.
QHash<int, QByteArray> PagedSearchResults::roleNames() const {
  return {{KeyRole, "key"},
          {MessageRole, "message"},
          {MessageIdRole, "messageId"},
          {AuthorIdRole, "authorId"},
          {KindRole, "kind"},
          {UrlRole, "url"},
          {FileNameRole, "fileName"},
          {SizeTextRole, "sizeText"},
          {ContentTypeRole, "contentType"},
          {LinksRole, "links"},
          {ContentRole, "content"},
          {FlagsRole, "flags"},
          {RichTextRole, "richText"},
          {UserIdRole, "userId"},
          {NameRole, "name"},
          {SelfDestructRole, "selfDestruct"},
          {FileLabelRole, "fileLabel"},
          {MaskedNameRole, "maskedName"},
          {InertRole, "inert"},
          {LocalFileRole, "localFile"}};
}

// Empty ids go into the key as absent values, so a group chat is looked up by its channel alone.
// Without a provider container the answer is false and names are shown as they are.
bool PagedSearchResults::profilesPrivate() const {
  auto* root = provider::Container::root();
  if (!root) return false;
  const auto text = [](const QString& v) { return v.isEmpty() ? std::nullopt : std::optional(v.toStdString()); };
  return root->read(bl::communityUserPrivateProvider(bl::CommunityContextKey{text(communityId_), text(channelId_)}));
}

std::optional<std::string> PagedSearchResults::afterId() const {
  if (after_.isEmpty()) return std::nullopt;
  return after_.toStdString();
}

// loadNext() runs up to its first suspension before runDetached() gets the task, so started_ is
// already set when this returns and a second call does nothing.
void PagedSearchResults::start() {
  if (started_) return;
  runDetached(loadNext());
}

// Resets everything loadNext() looks at, even for an unchanged keyword. loading_ is cleared
// although an older load may still be waiting, since otherwise the new one would return at once;
// the raised generation makes the older answer void.
void PagedSearchResults::search(const QString& keyword) {
  keyword_ = keyword.trimmed();
  cancelSelfDestructTimers();
  ++generation_;
  page_ = 0;
  hasMore_ = true;
  failed_ = false;
  loading_ = false;
  // Keys must go together with the rows, or results shown before would be taken for duplicates and
  // left out of the new list.
  keys_.clear();
  // An empty list is skipped because its range would be 0 to -1, which beginRemoveRows() does not
  // accept.
  if (!rows_.empty()) {
    beginRemoveRows({}, 0, int(rows_.size()) - 1);
    rows_.clear();
    endRemoveRows();
  }
  // Keeps showEmpty() false for the signal below, so the view does not flash its empty state
  // before the load begins.
  started_ = false;
  emit stateChanged();
  runDetached(loadNext());
}

void PagedSearchResults::rowShown(int index) {
  if (loading_ || failed_ || !hasMore_) return;
  // With 50 rows, showing row 47 or later asks for page 2. Repeated calls are harmless, as
  // loading_ turns them away until the page is in.
  if (index >= int(rows_.size()) - 3) runDetached(loadNext());
}

void PagedSearchResults::retry() {
  if (loading_ || !failed_) return;
  failed_ = false;
  runDetached(loadNext());
}

// Walks from the end so that an erase shifts only rows already visited. One message can own
// several rows, one per attachment, and each is removed with its own begin/end pair. The key is
// released before its row is erased, since it is read from that row.
void PagedSearchResults::removeMessage(const QString& messageId) {
  for (size_t i = rows_.size(); i-- > 0;)
    if (rows_[i].message && QString::number(rows_[i].message->messageId) == messageId) {
      beginRemoveRows({}, int(i), int(i));
      keys_.erase(rows_[i].key);
      rows_.erase(rows_.begin() + std::ptrdiff_t(i));
      endRemoveRows();
    }
  emit stateChanged();
}

// Rows without a message, such as members, open nothing. When the list has no channel of its own,
// as in a search across conversations, the message's channel is used.
void PagedSearchResults::openAt(int index, bool closeSearch) const {
  if (index < 0 || index >= int(rows_.size()) || !rows_[size_t(index)].message) return;
  const models::MessagePtr message = rows_[size_t(index)].message;
  auto* root = provider::Container::root();
  if (!root) return;
  if (closeSearch)
    if (auto* router = utils::rootRouter()) router->pop();
  const std::string channel = channelId_.isEmpty() ? message->channelId : channelId_.toStdString();
  const std::optional<std::string> community =
      communityId_.isEmpty() ? std::nullopt : std::optional(communityId_.toStdString());
  opening::toMessageListPage(*root, community, channel, message->messageId);
}

QCoro::Task<> PagedSearchResults::loadNext() {
  if (loading_ || !hasMore_) co_return;
  started_ = true;
  // Ends the list without a request: hasMore_ goes false with no rows, which makes showEmpty()
  // true.
  if (needsKeyword() && keyword_.isEmpty()) {
    hasMore_ = false;
    emit stateChanged();
    co_return;
  }
  // Both are copied before the suspension: during the wait a new search can raise generation_, and
  // the object itself can be destroyed, leaving only the local copy of the flag to ask.
  const int generation = generation_;
  const std::shared_ptr<bool> alive = alive_;
  loading_ = true;
  failed_ = false;
  emit stateChanged();
  std::optional<SearchPage> page;
  try {
    page = co_await fetch(page_ + 1);
  } catch (const std::exception& e) {
    log::info(std::string(metaObject()->className()) + " search failed: " + e.what());
  }
  // A newer search has its own load; this answer belongs to nobody.
  if (!*alive || generation != generation_) co_return;
  loading_ = false;
  // page_ has not moved and hasMore_ stays true, so retry() asks for the same page again.
  if (!page) {
    failed_ = true;
    emit stateChanged();
    co_return;
  }
  ++page_;
  hasMore_ = page->full;
  // Collected before the rows are moved out below, which would leave their message pointers null.
  // Cells of one message follow each other, so comparing with the last entry is enough to list it
  // once.
  std::vector<models::MessagePtr> shown;
  if (encrypted_)
    for (const auto& row : page->rows)
      if (row.message && (shown.empty() || shown.back() != row.message)) shown.push_back(row.message);
  // Pages are addressed by number, so a message arriving between two loads can push the last row
  // of page 1 onto page 2. Its key is already in keys_, the insert reports false and the row is
  // dropped.
  std::vector<SearchRow> added;
  for (auto& row : page->rows)
    if (keys_.insert(row.key).second) added.push_back(std::move(row));
  // A page made up wholly of known keys adds nothing, and an empty insert range is not valid for
  // the model.
  if (!added.empty()) {
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + added.size()) - 1);
    for (auto& row : added) rows_.push_back(std::move(row));
    endInsertRows();
  }
  emit stateChanged();
  // Runs after the insert because a message with under a second left is removed right here, and
  // its row must already be in the model.
  triggerSelfDestructIfNeeded(shown);
}

namespace {
// The service's messages as local records, their authors kept for the names and roles of the rows.
QCoro::Task<std::vector<models::MessagePtr>> searchService(std::string channelId, std::optional<std::string> after,
                                                           int page, api::MessageApi::SearchArgs args,
                                                           size_t* received) {
  const api::MessageApi messages(dal::dio());
  auto result = co_await bl::toastError(messages.searchChannelMessage(
      channelId, std::move(after), std::to_string(kSearchPageSize), std::to_string(page), std::move(args)));
  *received = result.list.size();
  // This list can be shorter than the count reported through `received`, as records that yield no
  // message are skipped. The caller judges a full page by the raw count: 50 received and 48 kept
  // still means there may be more.
  std::vector<models::MessagePtr> out;
  out.reserve(result.list.size());
  for (const auto& r : result.list) {
    auto data = r.toMessageData();
    if (data.author) {
      // Failing to store an author costs only the stored details; the message itself is still
      // listed.
      try {
        co_await bl::StorageUtils::setUserAndRoles(*data.author, channelId);
      } catch (const std::exception& e) {
        log::info(std::string("search author not kept: ") + e.what());
      }
    }
    if (data.message) out.push_back(std::move(data.message));
  }
  co_return out;
}
}  // namespace

QCoro::Task<SearchPage> ChannelMessageResults::fetch(int page) {
  size_t received = 0;
  api::MessageApi::SearchArgs args;
  args.keyword = keyword().toStdString();
  std::vector<models::MessagePtr> list;
  try {
    if (encrypted_) {
      // Only this device can read an encrypted conversation.
      list = co_await db::currentDatabase().messageDao().searchContent(keyword().toStdString(), bl::loggedInUserId(),
                                                                       page, kSearchPageSize, channelId_.toStdString());
      received = list.size();
    } else {
      list = co_await searchService(channelId_.toStdString(), afterId(), page, std::move(args), &received);
    }
  } catch (const std::exception& e) {
    log::error(std::string("searchMsg error: ") + e.what());
    // Passed on so that loadNext() marks the page as failed. An empty page returned instead would
    // look like the end of the list.
    throw;
  }
  SearchPage out;
  out.full = received >= size_t(kSearchPageSize);
  for (auto& m : list) out.rows.push_back({QString::number(m->messageId), m, nullptr, std::nullopt});
  co_return out;
}

QCoro::Task<SearchPage> ChannelAttachmentResults::fetch(int page) {
  size_t received = 0;
  api::MessageApi::SearchArgs args;
  args.type = type_.toStdString();
  std::vector<models::MessagePtr> list;
  try {
    if (encrypted_) {
      auto& dao = db::currentDatabase().messageDao();
      const std::string user = bl::loggedInUserId();
      // Links are found through the same content search as keywords, with "http" as the text to
      // look for.
      if (type_ == QLatin1String("link"))
        list = co_await dao.searchContent("http", user, page, kSearchPageSize, channelId_.toStdString(), true);
      else
        list = co_await dao.searchCryptoMessages(channelId_.toStdString(), user, page, type_ == QLatin1String("file"),
                                                 type_ == QLatin1String("media"));
      received = list.size();
    } else {
      list = co_await searchService(channelId_.toStdString(), afterId(), page, std::move(args), &received);
    }
  } catch (const std::exception& e) {
    if (type_ == QLatin1String("file"))
      log::info(std::string("d-aze searchMedia error: ") + e.what());
    else
      log::error(std::string(type_ == QLatin1String("link") ? "searchLink error: " : "searchMedia error: ") + e.what());
    throw;
  }
  SearchPage out;
  // Full by messages, however many cells they make.
  out.full = received >= size_t(kSearchPageSize);
  for (auto& m : list) {
    if (type_ == QLatin1String("link")) {
      out.rows.push_back({QString::number(m->messageId), m, nullptr, std::nullopt});
      continue;
    }
    // A message with three pictures becomes three rows, told apart by the attachment id in the
    // key. A type other than "link" or "file" is handled as media.
    const auto entries = type_ == QLatin1String("file") ? fileEntriesOf(m) : mediaEntriesOf(m);
    for (const auto& e : entries)
      out.rows.push_back({QString::number(m->messageId) + QLatin1Char('-') + QString::fromStdString(e.attachment->id),
                          e.message, e.attachment, std::nullopt});
  }
  co_return out;
}

QCoro::Task<SearchPage> ChannelMemberResults::fetch(int page) {
  std::optional<api::SearchUsersResultModel> result;
  try {
    if (groupChat_) {
      const api::DmApi dms(dal::dio());
      api::SearchGroupMembersArgs args;
      args.limit = kSearchPageSize;
      // For group members `after` carries the page number: page 2 is asked for as "2".
      args.after = std::to_string(page);
      result = co_await bl::toastError(dms.searchGroupMembers(channelId_.toStdString(), keyword().toStdString(), args));
    } else {
      // A one-to-one conversation has no members to search.
      if (communityId_.isEmpty()) throw std::runtime_error("no community to search");
      const api::CommunityApi communities(dal::dio());
      result = co_await bl::toastError(communities.searchCommunityMembersV3(
          communityId_.toStdString(), keyword().toStdString(), std::to_string(page), kSearchPageSize));
    }
  } catch (const std::exception& e) {
    log::info(std::string("d-aze searchMembers error: ") + e.what());
    throw;
  }
  SearchPage out;
  out.full = result->list.size() >= size_t(kSearchPageSize);
  // In a community the roles are stored with the channel; for a group chat no channel is passed.
  const std::optional<std::string> channel = groupChat_ ? std::nullopt : std::optional(channelId_.toStdString());
  for (const auto& u : result->list) {
    try {
      co_await bl::StorageUtils::setUserAndRoles(u, channel);
    } catch (const std::exception& e) {
      log::info(std::string("member not kept: ") + e.what());
    }
    out.rows.push_back({QString::fromStdString(u.userId), nullptr, nullptr, u});
  }
  co_return out;
}

QCoro::Task<SearchPage> DmMessageResults::fetch(int page) {
  auto* root = provider::Container::root();
  // Ends as a failed page, which leaves retry() available.
  if (!root) throw std::runtime_error("signed out");
  std::vector<models::MessagePtr> list;
  try {
    list = co_await root->notifier(bl::dmsProvider).searchMessage(keyword().toStdString(), page);
  } catch (const std::exception& e) {
    log::info(std::string("d-aze searchMsg error: ") + e.what());
    throw;
  }
  SearchPage out;
  // Judged before the filter below: a page whose results are all left out still lets the list go
  // on, and only an empty answer ends it.
  out.full = !list.empty();
  for (auto& m : list) {
    // A result whose conversation the list does not hold is left out.
    if (!m || !root->read(bl::dmProvider(m->channelId))) continue;
    out.rows.push_back({QString::number(m->messageId), m, nullptr, std::nullopt});
  }
  co_return out;
}

// Compares with the row above only, so channels A, A, B, A give true, false, true, true: a
// conversation that returns later gets its header again. The messages are read without a null
// check because fetch() adds no row without one.
bool DmMessageResults::startsConversation(int index) const {
  const auto& list = rows();
  if (index < 0 || index >= int(list.size())) return false;
  return index == 0 || list[size_t(index) - 1].message->channelId != list[size_t(index)].message->channelId;
}

// Read from the provider on each call, not kept with the row, so a conversation that has left the
// list since the search gives an empty map.
QVariantMap DmMessageResults::conversationOf(int index) const {
  const auto& list = rows();
  auto* root = provider::Container::root();
  if (index < 0 || index >= int(list.size()) || !root) return {};
  const auto& dm = root->read(bl::dmProvider(list[size_t(index)].message->channelId));
  if (!dm) return {};
  QStringList avatarMembers;
  if (dm->avatarMembers)
    for (const auto& member : *dm->avatarMembers) avatarMembers << QString::fromStdString(member);
  return {{QStringLiteral("recipientId"), QString::fromStdString(dm->recipient)},
          {QStringLiteral("crypto"), dm->type == models::ChannelType::crypto},
          {QStringLiteral("group"), dm->type == models::ChannelType::groupChat},
          {QStringLiteral("anonymous"), dm->isAnonymous},
          // The header's lock: an encrypted conversation, or a group whose members are anonymous.
          {QStringLiteral("marked"),
           dm->type == models::ChannelType::groupChat ? dm->isAnonymous : dm->type == models::ChannelType::crypto},
          {QStringLiteral("groupName"), QString::fromStdString(dm->name.value_or(""))},
          {QStringLiteral("groupIcon"), QString::fromStdString(dm->icon.value_or(""))},
          {QStringLiteral("avatarMembers"), avatarMembers}};
}

}  // namespace korvella::home::search
