/*
 * Runs the flows by which a user leaves, hands over or disbands a group, together with the dialogs
 * they ask through and the models behind them. quitOrDisbandGroupChat picks the flow from the
 * user's role, and every request to the store ends in quitOrDisbandGroupChatInStore. An owner who
 * only quits is sent to the owner picker, whose confirm methods make the request with the new
 * owner. Dialogs, the way home and the current room can be replaced through groupQuitPorts. Much
 * of this outlives the object or page that began it, so coroutines copy what they need and test a
 * weak pointer before touching a picker again.
 */
#include "app/pages/chat/group/src/group_quit.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtCore/QUrl>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/pages/chat/group/src/group_record.h"
#include "app/routes/src/navigation_helpers.h"
#include "app/utils/sign_in_ports.h"
#include "app/utils/src/keyed_debouncer.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/global_events/group_chat_operate_type.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/call/current_room.h"
#include "business_layer/src/providers/call/leaving_reason.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/dm_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"
#include "router/src/page_kind.h"

namespace korvella::chat {

namespace {

// Returns a copy of the stored record, so a caller may keep it across a co_await while the store
// changes. Without a root container the group counts as unknown.
std::optional<models::DmChannelStruct> groupOf(const std::string& channelId) {
  auto* root = provider::Container::root();
  if (!root) return std::nullopt;
  return root->read(bl::dmProvider(channelId));
}

// Asks through the installed port if there is one, else through the red confirmation dialog. The
// result has three states, true, false and no answer, and callers go on only when it equals true.
QCoro::Task<std::optional<bool>> confirmWith(QString title, QString subtitle, std::optional<QString> okText) {
  if (const auto& f = groupQuitPorts().confirm) {
    auto pending = f(std::move(title), std::move(subtitle), std::move(okText));
    co_return co_await std::move(pending);
  }
  components::ConfirmationOptions options;
  options.dangerous = true;
  options.okText = std::move(okText);
  auto pending = components::showConfirmationDialog(utils::rootRouter(), {}, std::move(subtitle), std::move(title),
                                                     std::move(options));
  co_return co_await std::move(pending);
}

// Without a port and without a root router this does nothing, so the flows can call it
// unconditionally.
void backHome() {
  if (const auto& f = groupQuitPorts().backHome) return f();
  if (auto* router = utils::rootRouter()) routes::backHomeOrRoute(*router);
}

std::optional<std::string> currentRoom() {
  if (const auto& f = groupQuitPorts().currentRoomId) return f();
  auto* root = provider::Container::root();
  return root ? root->read(bl::currentRoomIdProvider) : std::nullopt;
}

// Completes when the picker's route is closed and drops the route's result, so the caller cannot
// tell from it whether a new owner was chosen.
QCoro::Task<> pickOwner(std::string channelId) {
  if (const auto& f = groupQuitPorts().pickOwner) {
    auto pending = f(std::move(channelId));
    co_await std::move(pending);
    co_return;
  }
  // Phones get the full page with its own "OK"; the desktop a dialog.
  const bool desktop = router::platform().isLandscape();
  components::DialogRouteOptions options;
  options.dialog = QVariantMap{
      {QStringLiteral("childSource"),
       QUrl(desktop ? QStringLiteral("qrc:/qt-project.org/imports/Korvella/Chat/Group/GroupQuitSelectOwnerPage.qml")
                    : QStringLiteral("qrc:/qt-project.org/imports/Korvella/Chat/Group/GroupQuitSelectOwnerMobilePage.qml"))},
      {QStringLiteral("childProperties"), QVariantMap{{QStringLiteral("channelId"), QString::fromStdString(channelId)}}},
      {QStringLiteral("width"), components::dialogWidth(components::DialogWidthType::larger)},
      {QStringLiteral("maxHeight"), 660},
      {QStringLiteral("padding"),
       QVariantMap{{QStringLiteral("left"), 32}, {QStringLiteral("top"), 32}, {QStringLiteral("right"), 32},
                   {QStringLiteral("bottom"), 32}}},
      {QStringLiteral("showDialogClose"), true}};
  auto pending = components::showDialogRoute(std::move(options));
  co_await std::move(pending);
}

// Started without waiting: a refusal has been toasted by the request itself.
void startDetached(std::string channelId, bool isDisband) {
  // The lambda captures nothing and takes its data as parameters, because parameters are copied
  // into the coroutine's frame, while captures would die with the temporary lambda at the end of
  // this statement. The catch ends a failure here, as nobody awaits the task.
  [](std::string id, bool disband) -> QCoro::Task<> {
    try {
      auto request = quitOrDisbandGroupChatInStore(std::move(id), disband);
      co_await std::move(request);
    } catch (const std::exception&) {
    }
  }(std::move(channelId), isDisband);
}

}  // namespace

void groupBackHome() { backHome(); }

void deselectConversation(const QString& channelId) {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [channelId] {
        // The selection is compared when the queued call runs, not when it was posted: if the user
        // has opened another conversation in between, that one stays selected.
        auto& selected = bl::selectedDirectMessage();
        if (selected.value() == std::optional<QString>(channelId)) selected.setValue(std::nullopt);
      },
      Qt::QueuedConnection);
}

// One set for the whole process. The flows look a port up at the moment they need it, so replacing
// one takes effect from the next step on, even in a flow already started.
GroupQuitPorts& groupQuitPorts() {
  static GroupQuitPorts ports;
  return ports;
}

// The one way from here to the store's request. It throws on a missing container instead of
// returning, so that callers which act on success, such as the picker's confirm, do not take a
// request that was never made for a finished one.
QCoro::Task<> quitOrDisbandGroupChatInStore(std::string channelId, bool isDisband, std::optional<std::string> owner) {
  auto* root = provider::Container::root();
  if (!root) throw std::runtime_error("quitOrDisbandGroupChat: no provider container");
  auto request = root->notifier(bl::dmsProvider).quitOrDisbandGroupChat(std::move(channelId), false, isDisband,
                                                                         std::move(owner));
  co_await std::move(request);
}

// Takes one of three paths. A member who is not the owner confirms and quits; an owner who quits
// must first pick a successor; an owner who disbands confirms, after an extra warning if the group
// is the current room. A group that is not in the store ends the flow silently.
QCoro::Task<> quitOrDisbandGroupChat(std::string channelId, bool isDisband) {
  const auto group = groupOf(channelId);
  if (!group) co_return;
  const auto& tr = l10n::tr();
  // Ownership is tested before isDisband, so a member who is not the owner gets the plain quit
  // even when isDisband is true.
  if (!bl::dm_ext::isOwner(*group)) {
    auto asked = confirmWith(tr.dmMenuExitGroup(), tr.groupExitSubtitle(), std::nullopt);
    const auto confirmed = co_await std::move(asked);
    if (confirmed != std::optional<bool>(true)) co_return;
    startDetached(channelId, false);
    // The way home is taken at once, without waiting for the request started above; if that fails,
    // the user is already off the page.
    backHome();
    co_return;
  }
  if (!isDisband) {
    auto picking = pickOwner(channelId);
    co_await std::move(picking);
    co_return;
  }
  // For an owner in room "7", disbanding group "7" asks twice and disbanding "8" asks once. With
  // no current room the optional is empty and never equals the id. Refusing the warning ends the
  // flow before the main question.
  if (currentRoom() == std::optional<std::string>(channelId)) {
    auto warned = confirmWith(QString(), tr.groupForceEndCall(), tr.ok());
    const auto endCall = co_await std::move(warned);
    if (endCall != std::optional<bool>(true)) co_return;
  }
  auto asked = confirmWith(tr.dmMenuDisbandGroup(), tr.groupDisbandSubtitle(), std::nullopt);
  const auto confirmed = co_await std::move(asked);
  if (confirmed != std::optional<bool>(true)) co_return;
  startDetached(channelId, true);
  backHome();
}

// ---- the options sheet and the blocked-members dialog ----

bool optionsSheetHasHeader(const std::optional<QString>& title, const std::optional<QString>& subTitle,
                           bool hasSubTitleView) {
  // A title or subtitle that is present but empty counts as absent, so the header is not shown for
  // blank text alone.
  return (title && !title->isEmpty()) || (subTitle && !subTitle->isEmpty()) || hasSubTitleView;
}

// Shows the options and returns the chosen one's value, or nothing when no choice was made. A port
// answers with an index into the options, which is turned into the value here, while the real
// sheet's route result is passed on as it is.
QCoro::Task<std::optional<QVariant>> showOptionsSheet(std::vector<OptionItem> options, std::optional<QString> title,
                                                      std::optional<QString> subTitle,
                                                      std::vector<TextRun> subTitleRuns) {
  QVariantList runs;
  QString runsText;
  for (const auto& r : subTitleRuns) {
    runs.push_back(QVariantMap{{QStringLiteral("text"), r.text}, {QStringLiteral("color"), r.colorToken}});
    runsText += r.text;
  }
  if (const auto& f = groupQuitPorts().options) {
    QStringList labels;
    for (const auto& o : options) labels << o.label;
    auto asked = f(title.value_or(QString()), runsText, labels);
    const auto index = co_await std::move(asked);
    // The sign is tested before the cast, since -1 as a size_t would be a huge number. With three
    // options, indexes 0 to 2 yield a value, and 3 or no index yields nothing.
    if (!index || *index < 0 || std::size_t(*index) >= options.size()) co_return std::nullopt;
    co_return options[std::size_t(*index)].value;
  }
  QVariantList items;
  for (const auto& o : options)
    items.push_back(QVariantMap{{QStringLiteral("label"), o.label}, {QStringLiteral("value"), o.value}});
  components::DialogRouteOptions route;
  route.dialog = QVariantMap{
      {QStringLiteral("childSource"),
       QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Chat/Group/OptionsSheet.qml"))},
      {QStringLiteral("childProperties"),
       QVariantMap{{QStringLiteral("options"), items},
                   {QStringLiteral("title"), title.value_or(QString())},
                   {QStringLiteral("subTitle"), subTitle.value_or(QString())},
                   {QStringLiteral("subTitleRuns"), runs},
                   {QStringLiteral("showHeader"), optionsSheetHasHeader(title, subTitle, !runs.isEmpty())}}},
      {QStringLiteral("width"), components::dialogWidth(components::DialogWidthType::small)},
      {QStringLiteral("padding"), QVariantMap{{QStringLiteral("left"), 0}, {QStringLiteral("top"), 0},
                                              {QStringLiteral("right"), 0}, {QStringLiteral("bottom"), 0}}},
      {QStringLiteral("showDialogClose"), false}};
  auto pending = components::showDialogRoute(std::move(route));
  co_return co_await std::move(pending);
}

// Splits the sentence into three runs so that only the name in the middle gets the accent colour.
// The translated parts stand directly against the name, so any space between them must be in the
// translations.
std::vector<TextRun> handOverSubTitle(const QString& displayName) {
  const auto& tr = l10n::tr();
  return {{tr.groupTransferToBefore(), QStringLiteral("text03")},
          {displayName, QStringLiteral("primary03")},
          {tr.groupTransferToAfter(), QStringLiteral("text03")}};
}

// Fetches the group's blocked users and, if there are some, asks whether to leave. False comes
// back both for an empty list and for any answer other than yes; a failed request leaves as an
// exception, which the caller has to handle.
QCoro::Task<bool> showBlockUsersDialog(std::string channelId) {
  const api::DmApi api(dal::dio());
  auto request = bl::toastError(api.getGroupBlocks(channelId));
  const api::GroupBlocksResult blocks = co_await std::move(request);
  if (blocks.users.empty()) co_return false;
  const auto& tr = l10n::tr();
  QString text = tr.blockedUsersText(qint64(blocks.users.size()));
  std::optional<bool> answer;
  if (const auto& f = groupQuitPorts().confirm) {
    auto asked = f(tr.blockedUsersTitle(), text, tr.blockedUsersLeave());
    answer = co_await std::move(asked);
  } else {
    QStringList names;
    // The dialog's body lists one bulleted name per line, then a blank line and the text: for Ann
    // and Bob it has two name lines above the sentence. A port receives the sentence alone.
    for (const auto& u : blocks.users) names << QStringLiteral("\u25CF ") + QString::fromStdString(u.nickname);
    components::ConfirmationOptions options;
    options.dangerous = true;
    options.barrierDismissible = false;
    options.okText = tr.blockedUsersLeave();
    options.cancelText = tr.blockedUsersStay();
    auto asked = components::showConfirmationDialog(utils::rootRouter(), {}, names.join(QLatin1Char('\n')) +
                                                    QStringLiteral("\n\n") + text, tr.blockedUsersTitle(), options);
    answer = co_await std::move(asked);
  }
  co_return answer == std::optional<bool>(true);
}

// ---- the group facts ----

struct GroupChatFactsLink {
  provider::Subscription dm;
};

GroupChatFacts::GroupChatFacts(QObject* parent) : QObject(parent), link_(std::make_unique<GroupChatFactsLink>()) {}

// Defined here, where GroupChatFactsLink is a complete type, because destroying the link needs its
// definition. Its subscription goes with it.
GroupChatFacts::~GroupChatFacts() = default;

void GroupChatFacts::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit channelIdChanged();
  // The old subscription is dropped before anything is applied, so a late change of the former
  // group cannot overwrite the new one's facts. Clearing isGroup_ matters too: otherwise a new id
  // missing from the store would look like a group that has just gone and be deselected.
  link_->dm = {};
  isGroup_ = false;
  auto apply = [this](const std::optional<models::DmChannelStruct>& dm) {
    // A group that leaves the store (left, disbanded) stays a group, and is no longer the selected conversation:
    // the desktop pane would otherwise show the plain conversation of a channel that is gone.
    if (!dm && isGroup_) deselectConversation(channelId_);
    exists_ = dm.has_value();
    // Updated only while there is a record. The test above relies on that: isGroup_ still holds
    // the last known kind when the record disappears.
    if (dm) isGroup_ = dm->type == models::ChannelType::groupChat;
    isOwner_ = dm && bl::dm_ext::isOwner(*dm);
    isBanned_ = dm && bl::dm_ext::isBanned(*dm);
    emit changed();
  };
  auto* root = provider::Container::root();
  if (!root || id.isEmpty()) return apply(std::nullopt);
  // The present record is applied by hand so that the facts are right on return; the listener
  // serves the changes that follow.
  apply(root->read(bl::dmProvider(id.toStdString())));
  link_->dm = root->listen(bl::dmProvider(id.toStdString()),
                           [apply](const std::optional<models::DmChannelStruct>*,
                                   const std::optional<models::DmChannelStruct>& next) { apply(next); });
}

void GroupChatFacts::quitOrDisband(bool isDisband) {
  // The id is copied into the coroutine, which uses nothing of this object, so the flow can go on
  // after the page and its facts are destroyed.
  [](std::string id, bool disband) -> QCoro::Task<> {
    try {
      auto flow = quitOrDisbandGroupChat(std::move(id), disband);
      co_await std::move(flow);
    } catch (const std::exception&) {
    }
  }(channelId_.toStdString(), isDisband);
}

// ---- the owner picker ----

int& GroupOwnerPicker::debounceMs() {
  // Returned by reference, so the delay can be changed for the whole process; onSearch reads it
  // anew for each keystroke.
  static int ms = 50;
  return ms;
}

GroupOwnerPicker::GroupOwnerPicker(QObject* parent) : QAbstractListModel(parent) {}

GroupOwnerPicker::~GroupOwnerPicker() {
  *alive_ = false;
  // A search still waiting holds a raw this, so it is cancelled here; its weak pointer check
  // covers the same case.
  app::utils::KeyedDebouncer::cancel(QStringLiteral("localSearchMember"));
}

int GroupOwnerPicker::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant GroupOwnerPicker::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  return userRowData(members_[std::size_t(index.row())], role);
}

QHash<int, QByteArray> GroupOwnerPicker::roleNames() const {
  return userRowRoleNames();
}

void GroupOwnerPicker::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit channelIdChanged();
  if (!id.isEmpty()) loadData(true);
}

void GroupOwnerPicker::setSelected(const QString& id) {
  if (id == selected_) return;
  selected_ = id;
  emit selectedChanged();
}

// Waits for a pause in typing before it searches. Text that is blank after trimming ends the
// search and loads the plain member list from its first page.
void GroupOwnerPicker::onSearch(const QString& text) {
  std::weak_ptr<bool> alive = alive_;
  app::utils::KeyedDebouncer::debounce(QStringLiteral("localSearchMember"),
                                       std::chrono::milliseconds(debounceMs()), [this, alive, text] {
                                         if (alive.expired()) return;
                                         // The rows are about to be replaced, so the choice is
                                         // cleared; otherwise confirm could hand the group to
                                         // someone no longer in the list.
                                         setSelected({});
                                         const QString trimmed = text.trimmed();
                                         searching_ = !trimmed.isEmpty();
                                         emit stateChanged();
                                         loadData(true, trimmed.toStdString());
                                       });
}

void GroupOwnerPicker::loadMore() {
  if (noMore_ || loading_) return;
  loadData(false);
}

// Fetches one page and appends it, or starts over from page 1 when isInit is set. False means that
// the call was dropped, that the picker was destroyed meanwhile, or that the request failed; only
// the last sets failed_.
QCoro::Task<bool> GroupOwnerPicker::loadData(bool isInit, std::optional<std::string> keyword) {
  if (loading_) co_return false;  // one fetch at a time: this one is dropped
  loading_ = true;
  if (isInit) page_ = 1;
  emit stateChanged();
  std::weak_ptr<bool> alive = alive_;
  const std::string channelId = channelId_.toStdString();
  bool ok = true;
  try {
    const api::DmApi api(dal::dio());
    api::SearchGroupMembersArgs args;
    args.limit = 50;
    args.after = std::to_string(page_);
    auto request = api.searchGroupMembers(channelId, keyword.value_or(std::string()), args);
    auto result = co_await std::move(request);
    // The picker may have been destroyed during the wait, so no member may be touched before this
    // test. The catch below repeats it for a request that throws.
    if (alive.expired()) co_return false;
    // A reply that arrives but reports failure is turned into an exception, so it takes the same
    // path as a broken connection.
    if (!result.status) throw dal::HttpBusinessError(result.message, result.code);
    const auto& users = result.data ? result.data->list : std::vector<models::UserStruct>{};
    // Advanced only after a good reply, so after a failure the next loadMore asks for the same
    // page again.
    ++page_;
    beginResetModel();  // a page replaces or extends the rows; lists here hold 50 a page
    if (isInit) members_.clear();
    // The size is the server's count before the filter below: 50 users of whom one is skipped show
    // 49 rows and still allow another page, while 49 received end the list. A search ends after
    // one page, because loadMore passes no keyword and would append unfiltered members.
    noMore_ = searching_ || users.size() < 50;
    const std::string me = bl::loggedInUserId();
    auto* root = provider::Container::root();
    for (const auto& u : users) {
      // Done before the filter, so the user store also learns of the people who get no row, namely
      // the signed-in user and deleted accounts.
      if (root) (void)root->notifier(bl::userProvider(u.userId)).setUserPartial(u);
      if (u.userId == me || u.accountDeleted) continue;
      members_.push_back(u);
    }
    endResetModel();
  } catch (const std::exception& e) {
    if (alive.expired()) co_return false;
    log::error(std::string("searchGroupMembers error: ") + e.what());
    ok = false;
  }
  failed_ = !ok;
  loading_ = false;
  firstLoad_ = false;
  emit stateChanged();
  co_return ok;
}

// Hands the group to the selected user and quits. confirming_ blocks a second press while the
// request runs and is cleared on failure, so the user can try again.
void GroupOwnerPicker::confirm() {
  if (selected_.isEmpty() || confirming_) return;
  confirming_ = true;
  emit stateChanged();
  std::weak_ptr<bool> alive = alive_;
  [](GroupOwnerPicker* self, std::weak_ptr<bool> alive, std::string channelId,
     std::string owner) -> QCoro::Task<> {
    bool ok = true;
    try {
      auto request = quitOrDisbandGroupChatInStore(channelId, false, owner);
      co_await std::move(request);
    } catch (const std::exception&) {
      ok = false;  // toasted; the dialog stays open
    }
    // From here self is used, and it is a plain pointer: it is valid only if the picker still
    // exists.
    if (alive.expired()) co_return;
    self->confirming_ = false;
    emit self->stateChanged();
    if (!ok) co_return;
    emit self->done();
    backHome();
  }(this, alive, channelId_.toStdString(), selected_.toStdString());
}

// Like confirm, but asks once more in an options sheet that names the new owner. The name is read
// before the coroutine starts and stays empty if the user is not in the store.
void GroupOwnerPicker::confirmMobile() {
  if (selected_.isEmpty() || confirming_) return;
  auto* root = provider::Container::root();
  QString name;
  if (root)
    if (const auto user = root->read(bl::userProvider(selected_.toStdString()))) name = bl::displayName(*user);
  confirming_ = true;
  emit stateChanged();
  std::weak_ptr<bool> alive = alive_;
  [](GroupOwnerPicker* self, std::weak_ptr<bool> alive, std::string channelId, std::string owner,
     QString name) -> QCoro::Task<> {
    const auto& tr = l10n::tr();
    auto asked = showOptionsSheet({{tr.groupTransferConfirm(), true}}, tr.dmMenuExitGroup(), std::nullopt,
                                  handOverSubTitle(name));
    const auto chosen = co_await std::move(asked);
    bool ok = false;
    // The only option carries the value true, so a closed sheet, which gives no value, leaves ok
    // false and the picker open with its selection.
    if (chosen && chosen->toBool()) {
      try {
        auto request = quitOrDisbandGroupChatInStore(channelId, false, owner);
        co_await std::move(request);
        ok = true;
      } catch (const std::exception& e) {
        log::error(std::string("quitOrDisbandGroupChat error: ") + e.what());
      }
    }
    // The picker can be destroyed while the sheet or the request is pending. If the quit went
    // through, the user is still taken home, which needs nothing of the picker.
    if (alive.expired()) {
      if (ok) backHome();
      co_return;
    }
    self->confirming_ = false;
    emit self->stateChanged();
    if (!ok) co_return;
    emit self->done();
    backHome();
  }(this, alive, channelId_.toStdString(), selected_.toStdString(), name);
}

}  // namespace korvella::chat
