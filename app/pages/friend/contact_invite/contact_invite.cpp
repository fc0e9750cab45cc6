/*
 * Turns address book entries into the rows of an invite list and runs the actions on those rows,
 * together with the switch for being found by phone number. The page state keeps the entries, the
 * invited hashes and the keyword; each change goes through rebuild(), which joins them with the
 * sync matches and friend ids, filters the result and hands it to the list model. Row numbers
 * given to the actions index that filtered model. Work that waits runs in detached coroutines,
 * which hold a shared alive flag that the destructors clear, and check it before touching the
 * object again.
 */
#include "app/pages/friend/contact_invite/contact_invite.h"

#include <QtCore/QHash>
#include <QtCore/QUrlQuery>
#include <QtGui/QDesktopServices>

#include <chrono>

#include "app/routes/generated/app_routes.h"
#include "app/routes/src/route_pages.h"
#include "app/utils/sign_in_ports.h"
#include "app/utils/src/keyed_debouncer.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/contacts/contact_invite_limit.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/users_store.h"
#include "data_access_layer/src/api/account_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/detached_task.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "router/src/router.h"

namespace korvella::app::friends {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// A port that has been set takes the text in place of the real toast, so callers need not know
// which one is in use.
void infoToast(const QString& text) {
  if (contactInvitePorts().infoToast)
    contactInvitePorts().infoToast(text);
  else
    design::Toast::instance()->toast(text, {{QStringLiteral("toastStyle"), QStringLiteral("info")}});
}

// With no signed-in user the answer is false, the same as for a user whose phone is empty.
bool hasPhone() {
  const auto& user = bl::loggedInUser().value().user;
  return user && !user->phone.empty();
}

void callDone(QJSValue done) {
  if (done.isCallable()) done.call();
}

}  // namespace

// Makes one row per entry, in entry order, leaving out the user's own number. The status comes
// from two sources, the match's relation and the friend id list, so a friendship known to either
// one is enough.
std::vector<ContactInviteItem> buildContactInviteItems(const QSet<QString>& invited,
                                                       const std::vector<bl::ContactCachedLocalEntry>& entries,
                                                       const std::vector<models::ContactListItem>& matches,
                                                       const std::vector<std::string>& friendIds,
                                                       const std::string& selfId) {
  // The map points into matches rather than copying, so matches must stay unchanged while the loop
  // runs. If two matches share a hash, the later one replaces the earlier.
  QHash<QString, const models::ContactListItem*> byHash;
  for (const auto& m : matches) byHash.insert(q(m.phoneHash), &m);
  const QSet<std::string> friends(friendIds.begin(), friendIds.end());
  std::vector<ContactInviteItem> items;
  for (const auto& entry : entries) {
    const models::ContactListItem* match = byHash.value(q(entry.phoneHash), nullptr);
    // A match may carry no user. Such a row keeps empty user fields, and addFriend() and
    // openChat() test for the empty id.
    const models::UserStruct* user = match && match->user ? &*match->user : nullptr;
    // An empty selfId turns this check off, so nobody is skipped when there is no id to compare
    // with.
    if (user && !selfId.empty() && user->userId == selfId) continue;
    ContactInviteItem item;
    item.displayName = q(entry.displayName);
    item.phoneHash = q(entry.phoneHash);
    item.phoneNumber = q(entry.phoneNumber);
    item.tagIndex = q(entry.tagIndex);
    // For example, a match with user 7 and no friend relation is alreadyFriend if friendIds holds
    // 7, and registered if not. An entry without a match is unregistered.
    const bool friendRelation = match && match->relationType == models::RelationType::friend_;
    if (friendRelation || (user && friends.contains(user->userId)))
      item.status = ContactInviteStatus::alreadyFriend;
    else
      item.status = user ? ContactInviteStatus::registered : ContactInviteStatus::unregistered;
    item.requestSent = match && match->relationType == models::RelationType::friendRequestSent;
    // The invited mark shows on unregistered rows only. Once the contact turns up with an account
    // the mark goes away, though the hash stays in the set.
    item.invited = item.status == ContactInviteStatus::unregistered && invited.contains(item.phoneHash);
    if (user) {
      item.userId = q(user->userId);
      item.userName = q(user->username);
      item.avatar = q(user->avatar);
    }
    items.push_back(std::move(item));
  }
  return items;
}

// The keyword is looked for as one literal piece of text in the name or the number, ignoring case.
// Spaces inside a number count: "5550" does not find "555 0100". A blank keyword returns every
// item.
std::vector<ContactInviteItem> filterContactInviteItems(const std::vector<ContactInviteItem>& items,
                                                        const QString& keyword) {
  const QString k = keyword.trimmed();
  if (k.isEmpty()) return items;
  std::vector<ContactInviteItem> out;
  for (const auto& item : items)
    if (item.displayName.contains(k, Qt::CaseInsensitive) || item.phoneNumber.contains(k, Qt::CaseInsensitive))
      out.push_back(item);
  return out;
}

QUrl smsInviteUrl(const QString& phoneNumber, const QString& body) {
  QUrl url;
  url.setScheme(QStringLiteral("sms"));
  url.setPath(phoneNumber, QUrl::DecodedMode);
  QUrlQuery query;
  // The body is encoded before it enters the query because QUrlQuery takes percent-encoded text.
  // An ampersand in the message becomes %26 and so stays inside the body instead of starting
  // another parameter.
  query.addQueryItem(QStringLiteral("body"), QString::fromUtf8(QUrl::toPercentEncoding(body)));
  url.setQuery(query);
  return url;
}

QString contactInviteText() { return l10n::tr().contactInviteSmsBody() + QLatin1Char('\n') + routes::productWebSite(); }

ContactInvitePorts& contactInvitePorts() {
  static ContactInvitePorts ports;
  return ports;
}

// Runs in the order check the limit, open the message app, record the invite, so an app that did
// not open uses up nothing. True means the app was opened, not that a message was sent. The
// strings are taken by value because they must outlive the suspensions.
QCoro::Task<bool> inviteContactBySms(QString phoneHash, QString phoneNumber, std::shared_ptr<bool> alive) {
  provider::Container* c = provider::Container::root();
  if (!c) co_return false;
  const auto limits = c->read(bl::contactInviteLimitProvider);
  try {
    co_await limits->checkInviteAllowed(phoneHash.toStdString());
  } catch (const dal::HttpBusinessError& refused) {
    // The page may have closed during the wait, in which case the refusal is not shown.
    if (*alive) infoToast(refused.message);
    co_return false;
  }
  const QUrl url = smsInviteUrl(phoneNumber, contactInviteText());
  const bool opened =
      contactInvitePorts().openUrl ? contactInvitePorts().openUrl(url) : QDesktopServices::openUrl(url);
  if (!opened) {
    if (*alive) infoToast(l10n::tr().contactInviteNoSms());
    co_return false;
  }
  try {
    co_await limits->recordInvite(phoneHash.toStdString());
  } catch (const std::exception&) {
    // The message app is already open by now, so a failed record is only logged and the result
    // stays true.
    log::warning("Failed to record contact invite after SMS launch");
  }
  co_return true;
}

// ---- the list model ----

QVariant ContactInviteItemsModel::data(const QModelIndex& index, int role) const {
  const ContactInviteItem* item = at(index.row());
  if (!item) return {};
  switch (role) {
    case NameRole: return item->displayName;
    case PhoneHashRole: return item->phoneHash;
    case PhoneRole: return item->phoneNumber;
    case TagRole: return item->tagIndex;
    case StatusRole: return int(item->status);
    case RequestSentRole: return item->requestSent;
    case InvitedRole: return item->invited;
    case UserIdRole: return item->userId;
    case UserNameRole: return item->userName.trimmed();
    case AvatarRole: return item->avatar.trimmed();
    case InitialRole: return item->displayName.isEmpty() ? QString() : item->displayName.left(1);
  }
  return {};
}

QHash<int, QByteArray> ContactInviteItemsModel::roleNames() const {
  return {{NameRole, "displayName"}, {PhoneHashRole, "phoneHash"}, {PhoneRole, "phoneNumber"},
          {TagRole, "tagIndex"},     {StatusRole, "status"},       {RequestSentRole, "requestSent"},
          {InvitedRole, "invited"},  {UserIdRole, "userId"},       {UserNameRole, "userName"},
          {AvatarRole, "avatar"},    {InitialRole, "initial"}};
}

void ContactInviteItemsModel::setItems(std::vector<ContactInviteItem> items) {
  // A reset makes the views rebuild their rows, so an equal list leaves them alone. This matters
  // because rebuild() runs on every provider change, including those that alter no row.
  if (items == items_) return;
  beginResetModel();
  items_ = std::move(items);
  endResetModel();
}

// Returns null for a row out of range. The pointer goes stale when setItems() replaces the list,
// so code that waits must copy the item first.
const ContactInviteItem* ContactInviteItemsModel::at(int row) const {
  return row >= 0 && row < int(items_.size()) ? &items_[size_t(row)] : nullptr;
}

// ---- the invite page ----

ContactInvitePageState::ContactInvitePageState(QObject* parent)
    : QObject(parent), model_(new ContactInviteItemsModel(this)) {
  provider::Container* c = provider::Container::root();
  if (!c) return;
  // Friend changes and new sync results both lead to a full rebuild, which is how a status refresh
  // reaches the rows.
  auto again = [this](const auto*, const auto&) { rebuild(); };
  subs_.push_back(c->listen(bl::relationshipApplyProvider, again));
  subs_.push_back(c->listen(bl::contactSyncProvider, again));
}

ContactInvitePageState::~ContactInvitePageState() { *alive_ = false; }

void ContactInvitePageState::start() { runDetached(run()); }

// Lets the user in only with a phone number on the account: without one it opens the phone page,
// waits for it and looks again. A call made while another is running returns at once.
QCoro::Task<> ContactInvitePageState::run() {
  if (starting_) co_return;
  // Copied before the first wait, since alive_ itself is gone once the page is destroyed.
  const std::shared_ptr<bool> alive = alive_;
  starting_ = true;
  view_ = ContactInviteViewState::loading;
  emit changed();
  if (!hasPhone()) {
    if (bindingPhone_) {
      bindingPhone_ = starting_ = false;
      co_return;
    }
    bindingPhone_ = true;
    if (router::Router* router = ::korvella::utils::rootRouter())
      (void)co_await router->push<QVariant>(routes::EditPhoneNumberPageRoute{}.location());
    if (!*alive) co_return;
    bindingPhone_ = false;
    // Also reached when there was no router to push on, so the page then asks to be closed as
    // well.
    if (!hasPhone()) {
      starting_ = false;
      emit closeRequested();
      co_return;
    }
  }
  // No address book here: the entries are the empty list, and no permission is asked.
  entries_.clear();
  view_ = ContactInviteViewState::content;
  // Cleared before rebuild() emits changed, so a handler that calls start() again is not turned
  // away.
  starting_ = false;
  rebuild();
}

void ContactInvitePageState::setEntries(std::vector<bl::ContactCachedLocalEntry> entries) {
  entries_ = std::move(entries);
  view_ = ContactInviteViewState::content;
  rebuild();
}

void ContactInvitePageState::rebuild() {
  provider::Container* c = provider::Container::root();
  std::vector<models::ContactListItem> matches;
  std::vector<std::string> friends;
  if (c) {
    // Until the sync has a value there are no matches, and the entries show as unregistered.
    if (const auto& synced = c->read(bl::contactSyncProvider).valueOrNull()) matches = synced->matchedResult;
    friends = c->read(bl::relationshipApplyProvider).friends;
  }
  model_->setItems(filterContactInviteItems(
      buildContactInviteItems(invited_, entries_, matches, friends, bl::loggedInUserId()), keyword_));
  // Emitted even when the model kept its rows, because run() and setEntries() rely on it to
  // announce the new view_.
  emit changed();
}

QVariantList ContactInvitePageState::rows() const {
  QVariantList out;
  const QHash<int, QByteArray> names = model_->roleNames();
  for (int r = 0; r < model_->rowCount(); ++r) {
    // The added row number is the one invite(), addFriend() and openChat() expect. It holds only
    // until the next rebuild or search.
    QVariantMap row{{QStringLiteral("row"), r}};
    for (auto it = names.cbegin(); it != names.cend(); ++it)
      row.insert(QString::fromLatin1(it.value()), model_->data(model_->index(r), it.key()));
    out << row;
  }
  return out;
}

void ContactInvitePageState::onSearchChanged(const QString& text) {
  const std::shared_ptr<bool> alive = alive_;
  // Typing waits for a 50 ms pause before the list is filtered. The page can close within that
  // time, hence the alive check before any member is used.
  utils::KeyedDebouncer::debounce(QStringLiteral("contactInviteSearch"), std::chrono::milliseconds(50),
                                  [this, alive, text] {
                                    if (!*alive) return;
                                    keyword_ = text.trimmed();
                                    rebuild();
                                  });
}

void ContactInvitePageState::refreshStatuses() {
  if (entries_.empty()) {
    start();
    return;
  }
  provider::Container* c = provider::Container::root();
  if (!c) return;
  // The lambda captures nothing because its closure is destroyed at the end of this statement
  // while the coroutine may still be running. Parameters are copied into the coroutine's own
  // frame, so the entries stay valid.
  runDetached([](provider::Container* c, std::vector<bl::ContactCachedLocalEntry> entries) -> QCoro::Task<> {
    try {
      co_await c->notifier(bl::contactSyncProvider).refreshMatchedResults(std::move(entries));
    } catch (const std::exception&) {
      // The page keeps the statuses it has.
    }
  }(c, entries_));
}

void ContactInvitePageState::resumed() {
  // Does nothing unless an invite opened the message app since the last return, so ordinary
  // resumes cause no refresh.
  if (!returnedFromTexting_) return;
  returnedFromTexting_ = false;
  refreshStatuses();
}

void ContactInvitePageState::invite(int row, const QJSValue& done) {
  const ContactInviteItem* item = model_->at(row);
  if (!item) return callDone(done);
  // The item is passed as a copy, since a rebuild during the wait could free the model's row.
  runDetached([](ContactInvitePageState* self, ContactInviteItem item, QJSValue done,
                 std::shared_ptr<bool> alive) -> QCoro::Task<> {
    const bool opened = co_await inviteContactBySms(item.phoneHash, item.phoneNumber, alive);
    if (*alive && opened) {
      self->invited_.insert(item.phoneHash);
      self->returnedFromTexting_ = true;
      self->rebuild();
    }
    // Called after a refused invite too, so the caller can end its waiting state, but not once the
    // page is gone.
    if (*alive) callDone(done);
  }(this, *item, done, alive_));
}

void ContactInvitePageState::addFriend(int row, const QJSValue& done) {
  const ContactInviteItem* item = model_->at(row);
  if (!item) return callDone(done);
  if (item->userId.isEmpty()) {
    infoToast(l10n::tr().contactInviteNotLinked());
    return callDone(done);
  }
  runDetached([](QString userId, QJSValue done, std::shared_ptr<bool> alive) -> QCoro::Task<> {
    std::optional<models::UserStruct> user;
    try {
      const api::AccountApi api(dal::dio());
      user = co_await dal::toFutureValue(api.getUserInfo(userId.toStdString()));
    } catch (const std::exception&) {
      log::warning("Failed to load contact invite user " + userId.toStdString());
    }
    provider::Container* c = provider::Container::root();
    router::Router* router = ::korvella::utils::rootRouter();
    if (!user) {
      infoToast(l10n::tr().contactInviteUserLoading());
    } else if (*alive && c && router) {
      // The fetched record is stored before the push because the route carries just the user id
      // and the origin.
      c->notifier(bl::userProvider(user->userId)).insertUser(*user);
      routes::AddFriendVerificationRoute route;
      route.userId = userId;
      route.from = models::AddFriendFrom::contacts;
      co_await route.push(*router);
    }
    if (*alive) callDone(done);
  }(item->userId, done, alive_));
}

void ContactInvitePageState::openChat(int row) {
  const ContactInviteItem* item = model_->at(row);
  provider::Container* c = provider::Container::root();
  if (!item || !c) return;
  if (item->userId.isEmpty()) return infoToast(l10n::tr().contactInviteNotLinked());
  refreshStatuses();
  runDetached(bl::web_dm_navigator::openByUserId(*c, item->userId.toStdString()));
}

// ---- the intro page ----

ContactInviteIntroState::ContactInviteIntroState(QObject* parent) : QObject(parent) {
  provider::Container* c = provider::Container::root();
  const std::string me = bl::loggedInUserId();
  if (!c || me.empty()) return;
  sub_ = c->listen(bl::userProvider(me), [this](const auto*, const auto&) { read(); });
  read();
}

ContactInviteIntroState::~ContactInviteIntroState() { *alive_ = false; }

void ContactInviteIntroState::read() {
  provider::Container* c = provider::Container::root();
  // Starts from off, so a missing container or user record reads as not discoverable.
  stored_ = false;
  if (c)
    if (const auto& user = c->read(bl::userProvider(bl::loggedInUserId()))) stored_ = user->phoneDiscoverable;
  emit changed();
}

void ContactInviteIntroState::toggle(bool on) {
  provider::Container* c = provider::Container::root();
  // One update at a time: a toggle during a running update is dropped, not queued.
  if (busy_ || !c) return;
  pending_ = on;
  busy_ = true;
  emit changed();
  runDetached([](ContactInviteIntroState* self, provider::Container* c, bool on,
                 std::shared_ptr<bool> alive) -> QCoro::Task<> {
    try {
      co_await c->notifier(bl::userProvider(bl::loggedInUserId())).updatePhoneDiscoverable(on);
    } catch (const std::exception&) {
      // The service layer has shown why; the switch shows the stored value again.
    }
    if (!*alive) co_return;
    // Runs after success and failure alike. If turning on fails, pending_ goes from true to empty
    // and read() brings back the stored off. Both fields are cleared first because read() emits
    // changed.
    self->pending_.reset();
    self->busy_ = false;
    self->read();
  }(this, c, on, alive_));
}

void ContactInviteIntroState::openList() {
  if (router::Router* router = ::korvella::utils::rootRouter())
    router->pushLocation(routes::ContactInvitePageRoute{}.location());
}

}  // namespace korvella::app::friends
