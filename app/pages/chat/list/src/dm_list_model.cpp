/*
 * Turns an ordered list of conversation ids into rows for a view. A provider gathers one
 * conversation's state into a DmRowInput, dmRow reduces that to a DmRow, and the model caches the
 * row on first read, then refreshes it when the provider reports a change. The list controller
 * feeds the model the id order and the selection; open() writes the shared selection, and the
 * change comes back through followSelection. The pane controller listens to that same selection,
 * where "fl" means the friends list. Time text is formatted on each read, so a clock tick only
 * announces that it changed.
 */
#include "app/pages/chat/list/src/dm_list_model.h"

#include <algorithm>
#include <unordered_set>

#include "app/pages/chat/group_chat/src/group_create.h"
#include "app/pages/notification/src/notice_decisions.h"
#include "app/routes/generated/app_routes.h"
#include "app/routes/src/navigation_helpers.h"
#include "app/utils/sign_in_ports.h"
#include "router/src/page_kind.h"
#include "router/src/router.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/providers/badges/badges.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/im/dm_order.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/draft.h"
#include "business_layer/src/providers/im/last_message.h"
#include "business_layer/src/providers/message_text/message_text.h"
#include "business_layer/src/providers/user/friend_requests.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/users_store.h"
#include "data_access_layer/src/models/message.h"
#include "kvl_design/src/components/button/button_style.h"

    namespace korvella::chat {

  namespace {

  // A draft provider without a value, whatever the cause, counts as no draft, so the row falls
  // back to its last message.
  std::optional<db::Draft> draftOf(provider::Ref& ref, const std::string& key) {
    const auto& v = ref.watch(bl::draftProvider(key));
    if (!v.hasValue()) return std::nullopt;
    return v.value();
  }

  // These strings are what a view sees as DmRowView::kind, so renaming one changes what views have
  // to compare with.
  QString kindName(DmRowKind k) {
    switch (k) {
      case DmRowKind::empty:
        return QStringLiteral("empty");
      case DmRowKind::direct:
        return QStringLiteral("direct");
      case DmRowKind::crypto:
        return QStringLiteral("crypto");
      case DmRowKind::group:
        return QStringLiteral("group");
      case DmRowKind::systemMessage:
        return QStringLiteral("systemMessage");
      case DmRowKind::communityNotice:
        return QStringLiteral("communityNotice");
      case DmRowKind::circleNotice:
        return QStringLiteral("circleNotice");
      case DmRowKind::circle:
        return QStringLiteral("circle");
    }
    return {};
  }

  }  // namespace

  // Each watch makes the row depend on that provider, so a change in one of them builds a new
  // input. Some watches are conditional: call state is followed for group chats alone, and the
  // block state only when the last message names an author.
  const provider::ProviderFamily<DmRowInput, std::string> dmRowInputProvider{
      QStringLiteral("dmRowInputProvider"), [](provider::Ref& ref, const std::string& channelId) {
        DmRowInput in;
        in.dm = ref.watch(bl::dmProvider(channelId));
        // With no conversation nothing else is watched, and dmRow turns this input into a default
        // row.
        if (!in.dm) return in;
        if (!in.dm->recipient.empty()) in.partner = ref.watch(bl::userProvider(in.dm->recipient));
        in.last = ref.watch(bl::lastMessageProvider(channelId));
        in.draft = draftOf(ref, channelId);
        in.richDraft = draftOf(ref, bl::Draft::richTextKey(channelId));
        const auto& times = ref.watch(bl::dmDraftTimesProvider);
        if (auto it = times.find(channelId); it != times.end()) in.draftTime = it->second;
        const auto badge = ref.watch(bl::channelBadgeStateProvider(channelId));
        in.unread = badge.count;
        in.badgeFlag = badge.enable;
        if (in.dm->type == models::ChannelType::groupChat)
          in.inCall = ref.watch(bl::offlineCallStateProvider(channelId)).active;
        if (in.last && !in.last->authorId.empty())
          in.authorBlocked = ref.watch(bl::isBlockedProvider(in.last->authorId));
        // Names are looked up for just the users the preview text mentions. For "@{@12}: hi
        // @{!34}" the ids are 12 and 34, and an id whose user is not there gets no entry, which
        // resolvePreviewUsers later treats as unknown.
        if (in.last) {
          for (const auto& id : previewUserIds(QString::fromStdString(in.last->text))) {
            // The partner was already watched above, so that value is reused when the text
            // mentions them.
            const auto user = id == in.dm->recipient && in.partner ? in.partner : ref.watch(bl::userProvider(id));
            if (user) in.userNames[id] = bl::displayName(*user);
          }
        }
        return in;
      }};

  // ---- the shared clock ----

  DmListClock::DmListClock() {
    timer_.setInterval(10000);
    connect(&timer_, &QTimer::timeout, this, &DmListClock::ticked);
  }

  DmListClock& DmListClock::shared() {
    // Allocated once and never deleted, so a model destroyed late in shutdown can still call
    // release() on it.
    static auto* clock = new DmListClock;
    return *clock;
  }

  QDateTime DmListClock::now() const { return now_ ? now_() : QDateTime::currentDateTime(); }

  // The tick makes shown times follow the new source at once instead of up to ten seconds later.
  void DmListClock::setNowSource(std::function<QDateTime()> source) {
    now_ = std::move(source);
    emit ticked();
  }

  // Counts users so that the timer runs only while at least one is retained: the first retain
  // starts it, and the release that brings the count to zero stops it. Every retain needs exactly
  // one release.
  void DmListClock::retain() {
    if (users_++ == 0) timer_.start();
  }

  void DmListClock::release() {
    // The first test keeps a surplus release from taking the count below zero, after which the
    // next retain would not start the timer.
    if (users_ > 0 && --users_ == 0) timer_.stop();
  }

  // ---- the model ----

  struct DmListModel::Cached {
    DmRowInput input;
    DmRow row;
    // Owned by the cache entry, so dropping a row from rows_ also drops its subscription.
    provider::Subscription subscription;
  };

  // Each model holds one use of the shared clock for its whole life; the destructor gives it back.
  DmListModel::DmListModel(QObject * parent) : QAbstractListModel(parent) {
    DmListClock::shared().retain();
    connect(&DmListClock::shared(), &DmListClock::ticked, this, [this] {
      // The cached rows hold no time text, so nothing is recomputed here: data() formats the time
      // again when the view reads it. ConversationRole is included because it carries the time
      // text too. An empty list is skipped, as it has no last row to name.
      if (!ids_.empty()) emit dataChanged(index(0), index(count() - 1), {TimeTextRole, ConversationRole});
    });
  }

  DmListModel::~DmListModel() { DmListClock::shared().release(); }

  // May still be null when no container was set and there is no root; cached() then builds the row
  // from an empty input.
  provider::Container* DmListModel::container() const { return container_ ? container_ : provider::Container::root(); }

  int DmListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

  int DmListModel::indexOf(const std::string& id) const {
    auto it = std::find(ids_.begin(), ids_.end(), id);
    return it == ids_.end() ? -1 : int(it - ids_.begin());
  }

  // Builds the row on first read, so a conversation that was never shown costs no subscription. It
  // is const because data() is, which is why rows_ is mutable and the listener needs the
  // const_cast. The index must be in range; row() and data() check it first.
  DmListModel::Cached& DmListModel::cached(int i) const {
    const std::string& id = ids_[std::size_t(i)];
    auto& slot = rows_[id];
    if (slot) return *slot;
    slot = std::make_unique<Cached>();
    if (auto* c = container()) {
      auto* self = const_cast<DmListModel*>(this);
      // The container is used at this moment only, so a later setContainer() affects rows not yet
      // cached and leaves the others on the old one.
      slot->subscription = c->listen(
          dmRowInputProvider(id),
          [self, id](const DmRowInput*, const DmRowInput& next) {
            // Looks the entry up by id rather than keeping a pointer to it, since setIds may have
            // erased it.
            auto it = self->rows_.find(id);
            if (it == self->rows_.end()) return;
            it->second->input = next;
            self->refresh(id);
          },
          false);
      // The listener handles later changes; this read supplies the first value.
      slot->input = c->read(dmRowInputProvider(id));
    }
    const bool selected = !selected_.isEmpty() && selected_.toStdString() == id;
    slot->row = dmRow(slot->input, selected, richPreview_);
    return *slot;
  }

  // Recomputes a cached row from its stored input and the current selection. Rows that were never
  // read are ignored, since they will be built fresh.
  void DmListModel::refresh(const std::string& id) {
    auto it = rows_.find(id);
    if (it == rows_.end()) return;
    const bool selected = !selected_.isEmpty() && selected_.toStdString() == id;
    DmRow next = dmRow(it->second->input, selected, richPreview_);
    // Many input changes leave the visible row the same, and stopping here spares the view a
    // needless update.
    if (next == it->second->row) return;
    it->second->row = std::move(next);
    // The position is searched for now because moves change it; the cache is keyed by id for the
    // same reason.
    const int at = indexOf(id);
    if (at >= 0) emit dataChanged(index(at), index(at));
  }

  DmRow DmListModel::row(int i) const {
    if (i < 0 || i >= count()) return {};
    return cached(i).row;
  }

  QVariant DmListModel::data(const QModelIndex& idx, int role) const {
    if (!idx.isValid() || idx.row() >= count()) return {};
    // The id and the selected state are answered before cached() is called, so asking for them
    // does not subscribe to the conversation.
    if (role == ChannelIdRole) return QString::fromStdString(ids_[std::size_t(idx.row())]);
    if (role == SelectedRole) return !selected_.isEmpty() && selected_.toStdString() == ids_[std::size_t(idx.row())];
    const DmRow& r = cached(idx.row()).row;
    // Derived texts go back through data() with their own role, so each has one formatting rule
    // whether it is read alone or as part of the whole row.
    if (role == ConversationRole) {
      DmRowView v;
      v.channelId = QString::fromStdString(ids_[std::size_t(idx.row())]);
      v.selected = !selected_.isEmpty() && selected_ == v.channelId;
      v.kind = kindName(r.kind);
      v.title = r.title;
      v.avatar = r.avatar;
      v.userId = r.userId;
      v.anonymous = r.anonymous;
      v.favorited = r.favorited;
      v.hasPreview = r.hasPreview;
      v.isDraft = r.isDraft;
      v.preview = r.preview;
      v.status = data(idx, StatusRole).toString();
      v.timeText = data(idx, TimeTextRole).toString();
      v.badgeCount = r.badgeCount;
      v.badgeDot = r.badgeDot;
      v.badgeText = data(idx, BadgeTextRole).toString();
      v.menu = data(idx, MenuRole).toString();
      v.phone = r.phone;
      return QVariant::fromValue(v);
    }
    switch (role) {
      case KindRole:
        return kindName(r.kind);
      case TitleRole:
        return r.title;
      case AvatarRole:
        return r.avatar;
      case UserIdRole:
        return r.userId;
      case AnonymousRole:
        return r.anonymous;
      case FavoritedRole:
        return r.favorited;
      case HasPreviewRole:
        return r.hasPreview;
      case IsDraftRole:
        return r.isDraft;
      case PreviewRole:
        return r.preview;
      case StatusRole:
        return r.status == DmRowStatus::failed    ? QStringLiteral("failed")
               : r.status == DmRowStatus::sending ? QStringLiteral("sending")
                                                  : QString();
      case TimeTextRole:
        // The time is measured against the shared clock, so rows read between ticks use the same
        // source of now, including one set by setNowSource.
        return r.time ? humanFriendlyRelatively(*r.time, DmListClock::shared().now(), false) : QString();
      case BadgeCountRole:
        return r.badgeCount;
      case BadgeDotRole:
        return r.badgeDot;
      case BadgeTextRole:
        return r.badgeCount > 0 ? design::max99(r.badgeCount) : QString();
      case PhoneRole:
        return r.phone;
      case MenuRole:
        return r.menu == DmRowMenu::group    ? QStringLiteral("group")
               : r.menu == DmRowMenu::direct ? QStringLiteral("direct")
                                             : QString();
      default:
        return {};
    }
  }

  // Views read a row whole: a delegate is handed every named role as it is made, each looked up by name and read.
  QHash<int, QByteArray> DmListModel::roleNames() const { return {{ConversationRole, "conversation"}}; }

  // Works in two passes: ids missing from the new order are removed, then the list is walked from
  // the top, inserting or moving until each position matches. Each change to ids_ sits between its
  // begin and end call, as Qt requires for views to keep their indexes right.
  void DmListModel::setIds(const std::vector<std::string>& next) {
    const int before = count();
    // The first fill (the list opening) is one insertion with nothing to match against.
    if (ids_.empty()) {
      if (next.empty()) return;
      beginInsertRows({}, 0, int(next.size()) - 1);
      ids_ = next;
      endInsertRows();
      emit countChanged();
      return;
    }
    // Gone ids leave first, from the back, so the indexes ahead stay valid.
    std::unordered_map<std::string, int> wanted;
    wanted.reserve(next.size());
    for (std::size_t i = 0; i < next.size(); ++i) wanted.emplace(next[i], int(i));
    // Neighbouring removals are joined into one. With rows A, X, Y, B and wanted A, B, the loop
    // keeps B, finds Y at 2, widens back to X at 1 and removes rows 1 to 2 together.
    for (int i = count() - 1; i >= 0; --i) {
      if (wanted.contains(ids_[std::size_t(i)])) continue;
      int first = i;
      while (first > 0 && !wanted.contains(ids_[std::size_t(first - 1)])) --first;
      beginRemoveRows({}, first, i);
      // Must come before the ids are erased, as they are the keys. An id that returns later is
      // built and subscribed again.
      for (int k = first; k <= i; ++k) rows_.erase(ids_[std::size_t(k)]);
      ids_.erase(ids_.begin() + first, ids_.begin() + i + 1);
      endRemoveRows();
      i = first;
    }
    // New ids go in by runs, one insertion each: a first fill of a thousand conversations is one insertion,
    // not a thousand searches and insertions.
    std::unordered_set<std::string> present(ids_.begin(), ids_.end());
    // On reaching position i, the rows before it already match the new order, so only the rest is
    // examined.
    for (int i = 0; i < int(next.size()); ++i) {
      if (i < count() && ids_[std::size_t(i)] == next[std::size_t(i)]) continue;
      if (!present.contains(next[std::size_t(i)])) {
        int end = i + 1;
        while (end < int(next.size()) && !present.contains(next[std::size_t(end)])) ++end;
        beginInsertRows({}, i, end - 1);
        ids_.insert(ids_.begin() + i, next.begin() + i, next.begin() + end);
        present.insert(next.begin() + i, next.begin() + end);
        endInsertRows();
        i = end - 1;
        continue;
      }
      const int from = indexOf(next[std::size_t(i)]);
      // The row here moved down when the rows after it are the next wanted ones: move it, not them.
      if (from == i + 1) {
        int k = i + 1;
        while (k < count() && k - 1 < int(next.size()) && ids_[std::size_t(k)] == next[std::size_t(k - 1)]) ++k;
        // Qt counts the destination in positions before the move, while the insert below works
        // after the erase, hence k here and k - 1 there. Going from A, B, C, D to B, C, D, A, i is
        // 0 and k stops at 4: A moves before position 4 and is inserted at 3, one move instead of
        // three.
        beginMoveRows({}, i, i, {}, k);
        const std::string moved = ids_[std::size_t(i)];
        ids_.erase(ids_.begin() + i);
        ids_.insert(ids_.begin() + (k - 1), moved);
        endMoveRows();
        --i;  // look at this position again
        continue;
      }
      // The wanted row lies further down and is lifted to this position. Going from A, B, C to C,
      // A, B takes this single move from 2 to 0.
      beginMoveRows({}, from, from, {}, i);
      const std::string moved = ids_[std::size_t(from)];
      ids_.erase(ids_.begin() + from);
      ids_.insert(ids_.begin() + i, moved);
      endMoveRows();
    }
    // Sent once, after the rows are settled. One removal with one insertion leaves the count as it
    // was and sends nothing.
    if (count() != before) emit countChanged();
  }

  void DmListModel::setSelected(const QString& id) {
    if (id == selected_) return;
    const std::string old = selected_.toStdString();
    // Set before the loop because refresh() reads selected_ to decide whether each row may show
    // its draft.
    selected_ = id;
    // Both the row losing the selection and the one gaining it are updated. Either may be empty or
    // have no row in the list, and is then skipped.
    for (const std::string& key : {old, id.toStdString()}) {
      if (key.empty()) continue;
      const int at = indexOf(key);
      if (at < 0) continue;
      if (rows_.contains(key)) refresh(key);
      // Needed even after refresh(), which stays silent when the DmRow is equal; the selected flag
      // is not part of that comparison.
      emit dataChanged(index(at), index(at), {SelectedRole, ConversationRole});
    }
  }

  // ---- the controller ----

  namespace {

  // An empty string stands for no selection here and in the model.
  QString selectedConversation() {
    if (const auto& dm = bl::selectedDirectMessage().value()) return *dm;
    return {};
  }

  // Wraps the draft's content in a temporary rich text message so that it goes through
  // message2text. Without a root container the result is empty, which dmDraftText treats as no
  // draft.
  QString richTextPreviewOf(const models::RichTextContent& content) {
    auto* root = provider::Container::root();
    if (!root) return {};
    models::MessageStruct m;
    m.type = models::MessageType::richText;
    m.richTextContent = content;
    return bl::message2text(*root, &m);
  }

  }  // namespace

  DirectMessageListController::DirectMessageListController(QObject * parent) : QObject(parent) {
    // Set before any row can be read, since setRichPreview does not recompute rows already cached.
    model_.setRichPreview(richTextPreviewOf);
    connect(&model_, &DmListModel::countChanged, this, &DirectMessageListController::countChanged);
    model_.setSelected(selectedConversation());
    selectionListener_ = bl::selectedDirectMessage().addListener([this] { followSelection(); });
    if (auto* root = provider::Container::root()) {
      // Fills the list before listening, so opening it does not emit scrollRequested; later order
      // changes do.
      model_.setIds(root->read(bl::sortedDmChannelIdsProvider));
      ids_ = root->listen(bl::sortedDmChannelIdsProvider,
                          [this](const std::vector<std::string>*, const std::vector<std::string>& next) {
                            model_.setIds(next);
                            emit scrollRequested();
                          });
    }
  }

  DirectMessageListController::~DirectMessageListController() {
    // The listener captures this, so it must be gone before the controller is.
    bl::selectedDirectMessage().removeListener(selectionListener_);
  }

  void DirectMessageListController::followSelection() {
    const QString next = selectedConversation();
    if (next == model_.selected()) return;
    // The model is updated before the signals because selectedId and scrollTarget both read the
    // selection from it.
    model_.setSelected(next);
    emit selectedIdChanged();
    emit scrollRequested();
  }

  void DirectMessageListController::open(const QString& channelId) {
    if (channelId.isEmpty()) return;
    // The model is not touched directly: the selection listener brings the change to it, as it
    // does for changes made elsewhere.
    bl::selectedDirectMessage().setValue(channelId);
    // In a mobile browser a notice channel's centre covers the list as its own route, so that its back control
    // returns to the list; the shell draws it from the selection.
    auto* root = provider::Container::root();
    auto* router = utils::rootRouter();
    if (!router::platform().mobileBrowser || !root || !router) return;
    const auto dm = root->read(bl::dmProvider(channelId.toStdString()));
    if (!dm || !notification::isNoticeChannel(dm->type)) return;
    // Once the route is gone (its back control, the browser's back), the selection returns to the list, or the
    // shell would go on drawing the centre from it.
    [](router::Router& r, routes::NotificationMessageRoute route) -> QCoro::Task<> {
      // The route is a by-value parameter, so it lives in the coroutine's frame during the wait. A
      // capture would belong to the temporary lambda, which is gone by then.
      co_await routes::open(r, route);
      auto& selected = bl::selectedDirectMessage();
      // Clears the selection only if it is still this channel, so a conversation chosen in the
      // meantime stays selected.
      if (selected.value() == std::optional<QString>(route.channelId)) selected.setValue(std::nullopt);
    }(*router, routes::NotificationMessageRoute{channelId, dm->type});
  }

  void DirectMessageListController::openSearch() const {
    if (auto* router = utils::rootRouter()) router->pushLocation(routes::DmSearchPageRoute{}.location());
  }

  void DirectMessageListController::openFriends() const {
    if (auto* router = utils::rootRouter()) router->pushLocation(routes::FriendRoute{}.location());
  }

  QVariant DirectMessageListController::scrollTarget(double firstRowOffset, double itemHeight, double separatorHeight,
                                                     double contentY, double viewportHeight, double minY, double maxY)
      const {
    // A selection without a row, such as none at all, gives -1, for which dmScrollTarget returns
    // no target and the view gets undefined.
    const int index = model_.indexOf(model_.selected().toStdString());
    const auto target =
        dmScrollTarget({itemHeight, separatorHeight, firstRowOffset}, index, contentY, viewportHeight, minY, maxY);
    return target ? QVariant(*target) : QVariant();
  }

  // ---- the pane ----

  DmPaneController::DmPaneController(QObject * parent) : QObject(parent) {
    selectionListener_ = bl::selectedDirectMessage().addListener([this] { emit friendsSelectedChanged(); });
    if (auto* root = provider::Container::root()) {
      using Counts = provider::AsyncValue<models::NumFriendRequestStruct>;
      // A count that has no value is shown as 0, and the signal is sent only when the number
      // really changes.
      auto apply = [this](const Counts& next) {
        const int n = next.hasValue() ? int(next.value().numReceived) : 0;
        if (n == friendRequests_) return;
        friendRequests_ = n;
        emit friendRequestsChanged();
      };
      applies_ = root->listen(
          bl::numFriendRequestProvider, [apply](const Counts*, const Counts& next) { apply(next); }, true);
    }
  }

  DmPaneController::~DmPaneController() { bl::selectedDirectMessage().removeListener(selectionListener_); }

  bool DmPaneController::friendsSelected() const {
    return bl::selectedDirectMessage().value() == std::optional<QString>(QStringLiteral("fl"));
  }

  // Writes the same selection the conversation list uses, so choosing friends replaces the
  // selected conversation.
  void DmPaneController::openFriends() { bl::selectedDirectMessage().setValue(QStringLiteral("fl")); }

  void DmPaneController::createGroupChat() {
    // The lambda captures nothing, so the wait for the dialog does not depend on this controller
    // staying alive.
    []() -> QCoro::Task<> {
      auto shown = showCreateGroupChatDialog();
      co_await std::move(shown);
    }();
  }

}  // namespace korvella::chat
