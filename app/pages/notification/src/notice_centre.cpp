/*
 * Shows one notice channel as a list model, with its unread marks, buttons and settings switch. A
 * visit begins in open(), which listens to the message store and to arrivals, and then firstLoad()
 * fetches the newest page. Later store changes pass through refreshRows(), and leave() ends the
 * visit. While loading_ is true, store changes do not touch the rows. Each visit has its own
 * alive_ flag, which coroutines and listeners copy and check before they use the object.
 */
#include "app/pages/notification/src/notice_centre.h"

#include <QtCore/QTimer>

#include <map>

#include "app/pages/notification/src/notice_decisions.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/format/date_time_formatter.h"
#include "app/utils/opening/link_handler.h"
#include "app/utils/sign_in_ports.h"
#include "app/utils/src/text_utils.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/im/read_state.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "extensions/src/logger.h"
#include "router/src/matcher.h"
#include "router/src/router.h"

namespace korvella::notification {

namespace {

QString typeText(models::ChannelType t) {
  const auto name = models::channelTypeName(t);
  return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

// An unknown or empty name falls back to the text type.
models::ChannelType typeFromName(const QString& name) {
  for (const auto t : models::kAllChannelTypes)
    if (typeText(t) == name) return t;
  return models::ChannelType::text;
}

// The task is a by-value parameter, so it lives in this coroutine's frame until it ends. The text
// is kept as a bare pointer, so callers must pass a string literal. Exceptions are logged and go
// no further.
QCoro::Task<> noticeDetached(QCoro::Task<> task, const char* what) {
  try {
    co_await std::move(task);
  } catch (const std::exception& e) {
    log::info(std::string(what) + e.what());
  }
}

// With no router yet, every location counts as unknown.
bool knownInAppLocation(const QString& location) {
  auto* router = utils::rootRouter();
  return router && router::matchLocation(router->routes(), location, {}).status == router::MatchStatus::ok;
}

// QML hands index and nested back to press(), which finds the component by them. A nested of -1
// means a button that is not inside a row.
QVariantMap buttonEntry(const models::Components& c, int index, int nested) {
  const auto look = noticeButtonLook(c.style);
  return {{"kind", look.kind},
          {"variant", look.variant},
          {"size", look.size},
          {"icon", look.icon},
          {"label", c.label ? QString::fromStdString(*c.label) : QString()},
          {"disabled", c.disable},
          {"index", index},
          {"nested", nested}};
}

}  // namespace

// The router is looked up at each call, not when the ports are made, so they may be created before
// it. The reference is mutable, so a caller can replace a port.
NoticeCentre::Ports& NoticeCentre::ports() {
  static Ports p{[](const QString& l) {
                   if (auto* r = utils::rootRouter()) r->go(l);
                 },
                 [](const QString& l) {
                   if (auto* r = utils::rootRouter()) r->pushLocation(l);
                 },
                 [](const QString& l) {
                   noticeDetached(opening::LinkHandler::inApp().handle(nullptr, l), "NoticeCentre link error: ");
                 }};
  return p;
}

NoticeCentre::NoticeCentre(QObject* parent) : QAbstractListModel(parent) {}

NoticeCentre::~NoticeCentre() { leave(); }

// Centres showing each channel: a pane replaced by another for the same channel must not empty its store.
static std::map<std::string, int>& openNoticeCentres() {
  static std::map<std::string, int> open;
  return open;
}

// Ends the visit and leaves the object ready for another one. Calling it twice does no harm:
// without an active store subscription it stops before the count is lowered.
void NoticeCentre::leave() {
  *alive_ = false;
  // Work of the old visit keeps the flag that is now false, while the next visit gets a new one.
  // Setting the same flag back to true would revive the old work.
  alive_ = std::make_shared<bool>(true);
  if (cancelArrivals_) cancelArrivals_();
  cancelArrivals_ = nullptr;
  if (!storeSub_.active()) return;
  // Dropped before the store is invalidated, so that this centre does not react to it.
  storeSub_ = {};
  const std::string id = channelId_.toStdString();
  --openNoticeCentres()[id];
  // The next visit starts again from the newest page.
  QTimer::singleShot(0, [id] {
    // Checked one event-loop turn later, so that a replacing pane can open first. The count goes
    // from 1 to 0, the new pane makes it 1, and the store is kept; if it is still 0, the store is
    // dropped.
    if (openNoticeCentres()[id] > 0) return;
    if (auto* root = provider::Container::root()) root->invalidate(bl::messagesProvider(id));
  });
}

void NoticeCentre::setChannelId(const QString& id) {
  if (id == channelId_) return;
  // Another channel in the same pane: the visit of the old one ends.
  if (complete_ && storeSub_.active()) {
    // Must run before channelId_ changes, because it lowers the count under the old id.
    leave();
    beginResetModel();
    rows_.clear();
    newIds_.clear();
    endResetModel();
    // Back to the first-load state, so that store changes are ignored until firstLoad() has
    // finished for the new channel.
    loading_ = true;
    failed_ = false;
    emit countChanged();
    emit stateChanged();
  }
  channelId_ = id;
  emit channelChanged();
  if (complete_) open();
}

QString NoticeCentre::channelType() const { return typeText(type_); }

// Changes the title and the type-dependent choices only; the messages are chosen by the channel
// id.
void NoticeCentre::setChannelType(const QString& name) {
  const auto t = typeFromName(name);
  if (t == type_) return;
  type_ = t;
  emit channelChanged();
}

// Takes the channel and its type from the route whose page has this key. Once the first load is
// done, a new key is ignored.
void NoticeCentre::setPageKey(const QString& key) {
  if (key == pageKey_ || !loading_) return;
  pageKey_ = key;
  if (auto* router = utils::rootRouter())
    for (const auto& entry : router->configuration())
      if (entry.pageKey == key)
        if (const auto* r = std::any_cast<routes::NotificationMessageRoute>(&entry.match.route)) {
          channelId_ = r->channelId;
          type_ = r->channelType;
        }
  emit channelChanged();
  if (complete_) open();
}

void NoticeChannel::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  // The old subscription goes first, so an empty id or a missing container leaves none behind.
  sub_ = {};
  auto* root = provider::Container::root();
  // The conversation may reach the store after the pane asks.
  if (root && !id.isEmpty())
    sub_ = root->listen(bl::dmProvider(id.toStdString()), [this](const auto*, const auto&) { update(); });
  update();
}

// The type stays empty while the conversation is unknown, and also when it is not a notice
// channel.
void NoticeChannel::update() {
  QString type;
  if (auto* root = provider::Container::root(); root && !channelId_.isEmpty())
    if (const auto dm = root->read(bl::dmProvider(channelId_.toStdString())))
      if (isNoticeChannel(dm->type)) type = typeText(dm->type);
  type_ = type;
  emit changed();
}

QString NoticeCentre::title() const { return noticeChannelTitle(type_); }

// QML may set the properties in any order, so opening waits until all of them are in.
void NoticeCentre::componentComplete() {
  complete_ = true;
  open();
}

void NoticeCentre::open() {
  auto* root = provider::Container::root();
  // An active subscription means that the visit is already open, so a repeated call neither counts
  // nor loads twice.
  if (!root || channelId_.isEmpty() || storeSub_.active()) return;
  const std::string id = channelId_.toStdString();
  ++openNoticeCentres()[id];
  // Changes during the first load are skipped, as firstLoad() builds the rows itself at its end.
  storeSub_ = root->listen(bl::messagesProvider(id), [this](const auto*, const auto&) {
    if (!loading_) refreshRows();
  });
  auto alive = alive_;
  auto sub = GlobalEvents::instance().listen<GlobalEventIMNewMessage>([this, alive](const GlobalEventIMNewMessage& e) {
    // The event source reports messages of all channels, and only those of this one are marked as
    // new.
    if (!*alive || !e.message || QString::fromStdString(e.message->channelId) != channelId_) return;
    auto ids = newIds_;
    ids.insert(e.message->messageId);
    setNew(std::move(ids));
  });
  cancelArrivals_ = [sub]() mutable { sub.cancel(); };
  // Read before the load, because firstLoad() may move the position forward, and the new marks
  // must be measured from the old one.
  const int64_t readPosition = root->read(bl::readStateProvider(id)).lastMessageId;
  firstLoad(readPosition);
}

QCoro::Task<> NoticeCentre::firstLoad(int64_t readPosition) {
  auto alive = alive_;
  auto* root = provider::Container::root();
  const std::string id = channelId_.toStdString();
  std::string failure;
  try {
    co_await root->notifier(bl::messagesProvider(id)).loadMore({.loadLatestPage = true});
    // A refused page reads as an empty channel: told apart so that it can be retried.
    if (*alive && root->notifier(bl::messagesProvider(id)).lastRemoteFailed()) failure = "the service refused the page";
  } catch (const std::exception& e) {
    failure = e.what();
  }
  // The centre may have been destroyed or moved to another channel during the wait; no member is
  // touched before this check.
  if (!*alive) co_return;
  if (!failure.empty()) {
    log::error("NoticeCentre first load failed: " + failure);
    // loading_ stays true, so store changes are still ignored until reload() succeeds.
    failed_ = true;
    emit stateChanged();
    co_return;
  }
  std::vector<models::MessageStruct> ascending;
  for (const auto& [mid, m] : root->read(bl::messagesProvider(id)).list)
    if (m) ascending.push_back(*m);
  // Worked out before the read state is changed below, or the notices would no longer count as
  // new.
  auto fresh = newNoticeIds(ascending, readPosition);
  // Read only once the newest page is in: a failed load leaves the unread state for the next try.
  auto& readState = root->notifier(bl::readStateProvider(id));
  noticeDetached(readState.clearReadState(), "NoticeCentre clearReadState error: ");
  if (const auto to = readPositionAfterLoad(fresh, root->read(bl::readStateProvider(id)).lastMessageId))
    readState.setReadState({.readId = *to, .immediateSync = true});
  // Set before refreshRows(), so that delegates read the right isNew value as soon as their rows
  // appear.
  newIds_ = std::move(fresh);
  loading_ = false;
  failed_ = false;
  refreshRows();
  emit stateChanged();
}

void NoticeCentre::reload() {
  // Nothing to do once the list has loaded; reload() is for a first load that has not succeeded.
  if (!failed_ && !loading_) return;
  auto* root = provider::Container::root();
  if (!root || channelId_.isEmpty()) return;
  failed_ = false;
  loading_ = true;
  emit stateChanged();
  firstLoad(root->read(bl::readStateProvider(channelId_.toStdString())).lastMessageId);
}

// Builds the rows anew from the store, then compares message ids to pick the smallest model change
// that fits.
void NoticeCentre::refreshRows() {
  std::vector<models::MessageStruct> ascending;
  if (auto* root = provider::Container::root())
    for (const auto& [mid, m] : root->read(bl::messagesProvider(channelId_.toStdString())).list)
      if (m) ascending.push_back(*m);
  auto next = noticeRows(ascending);
  // Rows change in place where the same notices stay, so delegates keep their fold state.
  std::vector<int64_t> before, after;
  for (const auto& r : rows_) before.push_back(r.messageId);
  for (const auto& r : next) after.push_back(r.messageId);
  if (before == after) {
    rows_ = std::move(next);
    // The ids are the same but the contents may differ, so all rows are announced as changed. An
    // empty list has no valid index to announce.
    if (!rows_.empty()) emit dataChanged(index(0), index(count() - 1));
    return;
  }
  // Older pages append at the end; a live notice arrives at the top.
  const bool appended = after.size() > before.size() && std::equal(before.begin(), before.end(), after.begin());
  const bool prepended =
      after.size() > before.size() && std::equal(before.begin(), before.end(), after.end() - long(before.size()));
  if (appended) {
    // The range is taken while rows_ is still the old list. Going from ids 9, 8 to 9, 8, 7 inserts
    // row 2 only. A first fill also comes here, since an empty list is the start of any other.
    beginInsertRows({}, count(), int(next.size()) - 1);
    rows_ = std::move(next);
    endInsertRows();
  } else if (prepended) {
    // Going from ids 8, 7 to 9, 8, 7 inserts row 0 only.
    beginInsertRows({}, 0, int(next.size() - before.size()) - 1);
    rows_ = std::move(next);
    endInsertRows();
  } else {
    // Covers the rest, such as a removed notice or growth at both ends in one step. Delegates are
    // rebuilt here.
    beginResetModel();
    rows_ = std::move(next);
    endResetModel();
  }
  emit countChanged();
}

void NoticeCentre::setNew(std::set<int64_t> ids) {
  if (ids == newIds_) return;
  newIds_ = std::move(ids);
  // Only the isNew role is named, so delegates need not read the texts and buttons again.
  if (!rows_.empty()) emit dataChanged(index(0), index(count() - 1), {IsNewRole});
}

void NoticeCentre::scrolled(double position, double maxPosition, int lastVisibleRow) {
  if (loading_ || !shouldLoadOlder(position, maxPosition, lastVisibleRow, count())) return;
  auto* root = provider::Container::root();
  if (!root) return;
  auto& store = root->notifier(bl::messagesProvider(channelId_.toStdString()));
  // Stops the requests once the store says that no older history can be loaded.
  if (!store.current().canLoadHistory()) return;
  // The coroutine gets the store and not this object, so it may go on after the centre is gone.
  // The loaded notices reach the rows through the listener set in open().
  [](bl::Messages& s) -> QCoro::Task<> {
    try {
      co_await s.loadMore();
    } catch (const std::exception& e) {
      log::error(std::string("NoticeCentre older notices failed: ") + e.what());
    }
  }(store);
}

// Removes the mark in this centre only; the stored read position is not touched.
void NoticeCentre::markRead(const QString& messageId) {
  auto ids = newIds_;
  ids.erase(messageId.toLongLong());
  setNew(std::move(ids));
}

// Finds the component by the indexes from buttonEntry(): button 2 with nested 1 is the second
// button in the row at component 2. A notice that is gone or an index out of range does nothing.
void NoticeCentre::press(const QString& messageId, int button, int nested) {
  const int64_t id = messageId.toLongLong();
  const auto row = std::find_if(rows_.begin(), rows_.end(), [id](const auto& m) { return m.messageId == id; });
  if (row == rows_.end() || !row->components || button < 0 || button >= int(row->components->size())) return;
  const models::Components* c = &(*row->components)[size_t(button)];
  if (nested >= 0) {
    if (nested >= int(c->components.size())) return;
    c = &c->components[size_t(nested)];
  }
  const auto link = noticeLinkFor(*c, newIds_.count(id) != 0, knownInAppLocation);
  switch (link.action) {
    case NoticeLink::Action::none:
      // Returns without marking the notice as read. A disabled button, or one without a URL, is
      // not logged.
      if (!c->disable && c->url) log::info("NoticeCentre: a notice link that the client cannot open was not followed");
      return;
    case NoticeLink::Action::goHome:
      ports().go(link.location);
      break;
    case NoticeLink::Action::push:
      ports().push(link.location);
      break;
    case NoticeLink::Action::web:
      ports().web(link.location);
      break;
  }
  // Reached only after a location was handed to one of the ports.
  markRead(messageId);
}

int NoticeCentre::expandableLines(bool measured, bool expandable, bool expanded) const {
  // Until the body has been measured, the expandable flag means nothing, so it is passed as
  // unknown.
  return noticeBodyLines(measured ? std::optional<bool>(expandable) : std::nullopt, expanded);
}

bool NoticeCentre::isExpandable(double fullBodyHeight) const { return noticeExpandable(type_, fullBodyHeight); }

void NoticeCentre::openSettings() const {
  if (channelId_.isEmpty()) return;
  routes::NotificationChannelSettingsPageRoute route;
  route.channelId = channelId_;
  ports().push(route.location());
}

int NoticeCentre::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

// Gives a list of rows, where a single button is a row of one. The index is the component's place
// in the message, so skipped components still count: a button at 1 and a row of two at 2 give
// (1,-1), then (2,0) and (2,1).
QVariantList NoticeCentre::buttonsOf(const models::MessageStruct& m) const {
  QVariantList out;
  if (!m.components || type_ == models::ChannelType::circleNotice) return out;
  for (int i = 0; i < int(m.components->size()); ++i) {
    const auto& c = (*m.components)[size_t(i)];
    if (c.type == models::NotificationTypeEnum::button) {
      out.push_back(QVariantList{buttonEntry(c, i, -1)});
    } else if (c.type == models::NotificationTypeEnum::row) {
      QVariantList row;
      for (int j = 0; j < int(c.components.size()); ++j) row.push_back(buttonEntry(c.components[size_t(j)], i, j));
      out.push_back(row);
    }
  }
  return out;
}

QVariant NoticeCentre::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const auto& m = rows_[size_t(index.row())];
  const auto [title, body] = app::utils::StringExtension::cutupLines(QString::fromStdString(m.content));
  switch (role) {
    case IdRole:
      // Sent as text, because JavaScript numbers lose digits of integers above 2^53.
      return QString::number(m.messageId);
    case TitleRole:
      return title.value_or(QString());
    case BodyRole:
      return body;
    case StyledBodyRole: {
      // Converted once per distinct text, since delegates may ask again on every scroll. The key
      // is the body itself, so an edited notice gets a new entry.
      auto found = styledBodies_.constFind(body);
      if (found == styledBodies_.constEnd()) found = styledBodies_.insert(body, noticeStyledBody(body));
      return *found;
    }
    case TimeRole:
      return utils::DateTimeFormatter::humanFriendly(m.time);
    case IsNewRole:
      return newIds_.count(m.messageId) != 0;
    case CommunityRole: {
      if (auto* root = provider::Container::root())
        if (const auto* c = root->read(bl::communitiesProvider).find(m.communityId); c && !c->name.empty())
          return QString::fromStdString(c->name);
      // Also used when the community is known but has an empty name.
      return l10n::tr().noticeCommunityGone();
    }
    case ButtonsRole:
      return buttonsOf(m);
    default:
      return {};
  }
}

QHash<int, QByteArray> NoticeCentre::roleNames() const {
  return {{IdRole, "messageId"},    {TitleRole, "noticeTitle"},    {BodyRole, "body"},
          {TimeRole, "timeText"},   {IsNewRole, "isNew"},          {CommunityRole, "community"},
          {ButtonsRole, "buttons"}, {StyledBodyRole, "styledBody"}};
}

void NoticeChannelSettings::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  // Reset first, so that save() does nothing for a conversation that is not in the store.
  present_ = false;
  auto* root = provider::Container::root();
  if (root && !id.isEmpty()) {
    if (const auto dm = root->read(bl::dmProvider(id.toStdString()))) {
      present_ = true;
      type_ = dm->type;
      // Read once: a change from another device while the page is open does not move the switch.
      enabled_ = noticeChannelEnabled(bl::UserPrefsSelector::appNotice(root->read(bl::userPrefsProvider)).flags, type_);
      emit enabledChanged();
    }
  }
  emit changed();
}

// The key only finds the route; setChannelId() does the loading. A key that matches no settings
// route changes nothing but the stored key.
void NoticeChannelSettings::setPageKey(const QString& key) {
  if (key == pageKey_) return;
  pageKey_ = key;
  if (auto* router = utils::rootRouter())
    for (const auto& entry : router->configuration())
      if (entry.pageKey == key)
        if (const auto* r = std::any_cast<routes::NotificationChannelSettingsPageRoute>(&entry.match.route))
          setChannelId(r->channelId);
}

QString NoticeChannelSettings::title() const { return noticeSettingsTitle(type_); }
QString NoticeChannelSettings::label() const { return noticeSwitchLabel(type_); }

// Sends the switch as it stands, under the category of the channel's type. It does not wait for
// the result, and a failure is only logged.
void NoticeChannelSettings::save() {
  auto* root = provider::Container::root();
  if (!present_ || !root) return;
  noticeDetached(root->notifier(bl::userPrefsProvider).userUpdateAppNotice(enabled_, noticeCategory(type_)),
                 "userUpdateAppNotice error: ");
}

}  // namespace korvella::notification
