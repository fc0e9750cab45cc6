/*
 * Gathers what one community's channel list shows, turns it into rows of fixed height, and answers
 * the pane's questions and actions. The provider watches channels, preferences, calls, read states
 * and badges and yields one ChannelListPaneData. The pane subscribes to it by community id, and
 * each new value goes through apply() to rebuildRows(), which refreshes the list model, the unread
 * entries and the edge index together. Selection and collapse changes also reach rebuildRows()
 * directly. Actions look their channel up in the current data, then start work without waiting, so
 * whatever must outlive a change of data is copied first.
 */
#include "app/pages/home/components/src/channel_list_pane.h"

#include <QtCore/QLocale>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtQml/QJSValue>

#include <cmath>
#include <limits>
#include <unordered_set>

#include "app/pages/home/components/src/channel_menu.h"
#include "app/utils/sign_in_ports.h"
#include "boxes/src/boxes.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/extensions/content_extension.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "app/mixins/community_mixins.h"
#include "business_layer/src/providers/im/event_calendar_exposed.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/badges/badges.h"
#include "business_layer/src/providers/badges/channel_lists.h"
#include "business_layer/src/providers/badges/channels_show_control_util.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community.h"
#include "app/routes/generated/app_routes.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/im/read_state.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/preferences/user_channel_prefs.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/utils/api_future.h"
#include "business_layer/src/utils/small_utils.h"
#include "data_access_layer/src/api/channel_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "router/src/page_kind.h"
#include "router/src/router.h"
#include "data_access_layer/src/models/system_time.h"
#include "kvl_design/src/components/toast/toast.h"

namespace korvella::home {

using models::ChannelType;
using models::UserChannelFlags;
using bl::PermissionX;

namespace {

// Masks tested against the integer flags of a channel's preferences; a channel with no flags
// counts as neither favourite nor hidden.
constexpr int64_t kFavorited = models::userChannelFlagsValue(UserChannelFlags::favorited);
constexpr int64_t kHidden = models::userChannelFlagsValue(UserChannelFlags::hideFromChannelList);
constexpr double kCollapsedBanner = 44;

// Starts a task nobody awaits and reports its end through `done`, if one is given. The caller goes
// on at once, so `done` may run after the caller's object is gone and has to guard its own
// captures.
template <class T>
void detached(QCoro::Task<T> task, std::function<void(bool ok)> done = {}) {
  // Task and callback come in as parameters because parameters live in the coroutine frame. Lambda
  // captures would live in the temporary lambda, which is gone at the end of this statement while
  // the coroutine may still be suspended.
  [](QCoro::Task<T> t, std::function<void(bool)> then) -> QCoro::Task<> {
    bool ok = true;
    try {
      co_await std::move(t);
    } catch (const std::exception&) {
      ok = false;  // the operation has shown its own toast
    }
    // Runs after failure as well as success, so a callback has to look at `ok` before it acts.
    if (then) then(ok);
  }(std::move(task), std::move(done));
}

// Circle and event channels have rows of their own at the top of the pane, so they are kept out of
// the favourites.
bool isHome(const models::ChannelStruct& c) { return c.type != ChannelType::circle && c.type != ChannelType::event; }

std::string key(const QString& s) { return s.toStdString(); }

}  // namespace

// An override for the time the invite pause is compared with. It starts empty, and then paneNow()
// uses the system time.
std::function<QDateTime()>& channelPaneClock() {
  static std::function<QDateTime()> clock;
  return clock;
}

namespace {

// True when at least one bit of `bit` is granted; a mask of several bits is not checked for all of
// them.
bool channelRight(const std::string& channelId, uint64_t bit) {
  return (bl::PermissionCalculator::computeChannelPermission(channelId) & bit) != 0;
}
bool communityRight(const std::string& communityId, uint64_t bit) {
  return (bl::PermissionCalculator::computeCommunityPermission(communityId) & bit) != 0;
}
QDateTime paneNow() {
  if (const auto& f = channelPaneClock()) return f();
  return models::SystemTime::instance().now();
}

// A pane is made afresh at each show, and gathering a large community's list is most of its cost: the data of
// the last community built stays (one community at a time) and is built again only when what it read changes.
// Besides what it watches, the build reads the collapsed categories, the selected channel (a collapsed category
// keeps it) and the visitor selection, none of them providers: a change of any of them rebuilds it.
void keepForTheNextPane(provider::Ref& ref) {
  // One link for all communities: closing it before taking the next lets go of the previous
  // community's data, which keeps the cache at a single community.
  static provider::KeepAliveLink kept;
  kept.close();
  kept = ref.keepAlive();
  // The listeners hold a bare pointer to the Ref, so they may not outlive it; the onDispose below
  // takes them off.
  provider::Ref* self = &ref;
  const auto rebuild = [self] { self->invalidateSelf(); };
  const auto selection = bl::selectedCommunityAndChannel().addListener(rebuild);
  const auto visitor = bl::visitorCommunityAndChannel().addListener(rebuild);
  // Stays unset when the boxes are not open; disconnecting an unset connection does nothing, so
  // the disposal needs no test.
  QMetaObject::Connection collapse;
  if (boxes::Boxes::opened && boxes::Boxes::channelCategoryCollapse)
    collapse = QObject::connect(boxes::Boxes::channelCategoryCollapse.shared().get(), &boxes::Box::changed, rebuild);
  // Every build adds its listeners anew, so each one added above must be removed here, or a
  // rebuild would leave old ones behind that call invalidateSelf() as well.
  ref.onDispose([selection, visitor, collapse] {
    bl::selectedCommunityAndChannel().removeListener(selection);
    bl::visitorCommunityAndChannel().removeListener(visitor);
    QObject::disconnect(collapse);
  });
}

}  // namespace

// The data behind one community's pane. Whatever is read through `ref.watch` rebuilds it on
// change; values read in another way need a watch or a listener beside them, as the permissions
// and the collapsed categories have.
const provider::ProviderFamily<ChannelListPaneData, std::string> channelListPaneProvider{
    QStringLiteral("channelListPaneProvider"), [](provider::Ref& ref, const std::string& communityId) {
      ChannelListPaneData d;
      // Returns before keepForTheNextPane(), so a pane with no community does not push out the
      // data kept for the last one.
      if (communityId.empty()) return d;
      keepForTheNextPane(ref);
      d.community = ref.watch(bl::communityProvider(bl::CommunityKey{communityId}));
      // The community is already watched here, so the data is built again once its record appears.
      if (!d.community) return d;
      // The value is dropped on purpose. channelRight() below computes permissions without the
      // Ref, so this watch is what ties the build to permission changes.
      ref.watch(bl::permissionProvider(bl::PermissionKey{std::nullopt, communityId}));
      const auto all = ref.watch(bl::communityChannelsProvider(bl::CommunityChannelsKey{communityId, true, true}));
      std::vector<std::string> favoriteIds;
      for (const auto& c : all) {
        const auto& prefs = ref.watch(bl::userChannelPrefsProvider(c->channelId));
        // Zero flags are not stored; menuEntries() reads a missing entry as 0.
        if (prefs.flags) d.flags.emplace(c->channelId, prefs.flags);
        if (prefs.translate.autoTranslate) d.autoTranslate.emplace(c->channelId, true);
        // The first circle and the first event channel win; later ones of the same type do not
        // replace them.
        if (c->type == ChannelType::circle && !d.circle) d.circle = c;
        if (c->type == ChannelType::event && !d.event) d.event = c;
        if (c->type == ChannelType::voice) {
          // Selects the number of users only, so one person replacing another, 3 before and 3
          // after, does not rebuild the list.
          const int attendees = int(ref.watch(provider::select(
              bl::callAttendeesProvider(c->channelId), [](const bl::CallAttendeesState& s) { return s.users.size(); })));
          // An entry in `calls` is what makes a voice row count as in a call, for its height as
          // well as its text. Without media properties the user limit is taken as 10.
          if (bl::callShown(c.get(), attendees > 0, false))
            d.calls.emplace(c->channelId, ChannelListPaneData::Call{
                                              attendees, c->mediaProperties ? c->mediaProperties->userLimit : 10});
        }
        // A channel that is both favourite and hidden is left out: hiding wins. The ids collected
        // beside the records go to the reordering below.
        if (isHome(*c) && c->type != ChannelType::category && (prefs.flags & kFavorited) && !(prefs.flags & kHidden)) {
          d.favorites.push_back(c);
          favoriteIds.push_back(c->channelId);
        }
      }
      bl::ChannelsShowControlUtil util;
      bl::DealReorderOptions options;
      options.favoriteChannels = favoriteIds;
      options.isForHomeExpandCollapseFunction = true;
      d.rows = util.dealReorderOriginalData(all, ref, options);
      // A community channel's badge never shows more than its read state holds (it only applies mute rules), so
      // badges are watched only where something is unread: a large community mostly is read.
      const auto badge = [&](const models::ChannelPtr& c) {
        // The circle and event may be null, and a category has no badge of its own; menuEntries()
        // works out a category's unread state from its children.
        if (!c || c->type == ChannelType::category) return;
        // Reduced to a yes or no, so a count going from 4 to 5 does not rebuild through this
        // watch; only the change between read and unread does.
        const bool pending = ref.watch(provider::select(
            bl::readStateProvider(c->channelId),
            [](const models::ReadStateStruct& rs) { return rs.count > 0 || !rs.atMessageIds.empty(); }));
        if (!pending) return;
        const auto b = ref.watch(bl::channelBadgeStateProvider(c->channelId));
        // Stored only when there is something to show, so a missing entry means no unread mark and
        // no mentions.
        if (b.enable || b.atCount) d.badges[c->channelId] = {b.enable, b.atCount};
      };
      if (d.event) {
        d.canCreateEvents = channelRight(d.event->channelId, PermissionX::createEvents);
        const auto& exposed = ref.watch(bl::eventCalendarExposedProvider(d.event->channelId));
        // While loading or after an error `exposedEvents` stays empty, which eventRowInfo() counts
        // as no activities.
        if (exposed.kind() == provider::AsyncValue<std::optional<models::ActivityExposedModel>>::Kind::data)
          d.exposedEvents = exposed.value();
      }
      // Runs after rows and favourites are complete. A favourite that is also among the rows is
      // visited twice and writes the same entry again.
      badge(d.circle);
      badge(d.event);
      for (const auto& c : d.favorites) badge(c);
      for (const auto& c : d.rows) badge(c);
      return d;
    }};

// Decides whether the event row is shown, how tall it is and what it announces. With 3 activities,
// an empty list and no right to create, the row is shown but not expanded. With no activities it
// is shown only to those who can create them.
EventRowInfo eventRowInfo(bool canCreateEvents, const std::optional<models::ActivityExposedModel>& exposed) {
  EventRowInfo info;
  info.count = exposed ? exposed->activityCount : 0;
  info.shown = canCreateEvents || info.count > 0;
  info.expanded = exposed && !exposed->list.empty();
  // An ended first activity still leaves the row expanded but gives it no state and no title;
  // later activities in the list are not looked at.
  if (info.expanded && exposed->list.front().status != models::ActivityStatus::ended) {
    const auto& first = exposed->list.front();
    info.first = first.status == models::ActivityStatus::ongoing ? EventRowInfo::ongoing : EventRowInfo::waiting;
    info.firstTitle = QString::fromStdString(first.title);
  }
  return info;
}

// The one source of a channel row's height, for the rows and for the unread entries alike. If the
// two used different heights, unread targets would point beside the rows. Only a voice channel's
// height depends on its call, and without an entry in `calls` it is measured as not in a call with
// 0 attendees.
double paneChannelExtent(const ChannelListPaneData& data, const models::ChannelStruct& c) {
  if (c.type != ChannelType::voice) return channelItemExtent({c.type, false, 0, true});
  const auto it = data.calls.find(c.channelId);
  const bool inCall = it != data.calls.end();
  return channelItemExtent({c.type, inCall, inCall ? it->second.attendees : 0, true});
}

// Lays the pane out from top to bottom: circle, event, divider, favourites with their title and
// closing divider, then the channels. rowStart() adds up the extents and gaps set here, so they
// have to match what is drawn.
std::vector<PaneRow> channelListPaneRows(const ChannelListPaneData& data, const std::optional<QString>& selected,
                                         const std::function<bool(const std::string&)>& isCollapsed) {
  const auto& l = kDesktopChannelUnreadLayout;
  std::vector<PaneRow> out;
  // The 5 covers the rows that are not from the two lists: circle, event, two dividers and the
  // favourites title.
  out.reserve(data.rows.size() + data.favorites.size() + 5);
  const std::optional<std::string> selectedId = selected ? std::optional(selected->toStdString()) : std::nullopt;
  // Appends one row and fills in whatever the data knows of the channel. A null channel, for
  // dividers and the title, leaves those fields at their defaults.
  const auto row = [&](PaneRow::Kind kind, const models::ChannelPtr& c, double extent, double gap) {
    PaneRow r;
    r.kind = kind;
    r.extent = extent;
    r.gapAfter = gap;
    if (c) {
      r.channelRecord = c;
      r.type = int(c->type);
      r.selected = selectedId && *selectedId == c->channelId;
      if (auto it = data.badges.find(c->channelId); it != data.badges.end()) {
        r.hasUnread = it->second.enable;
        r.atCount = it->second.atCount;
      }
      if (c->type == ChannelType::category) r.collapsed = isCollapsed && isCollapsed(c->channelId);
      if (auto it = data.calls.find(c->channelId); it != data.calls.end()) {
        r.inCall = true;
        r.attendees = it->second.attendees;
        r.userLimit = it->second.userLimit;
      }
    }
    out.push_back(std::move(r));
  };
  const auto extentOf = [&](const models::ChannelStruct& c) { return paneChannelExtent(data, c); };
  if (data.circle) row(PaneRow::circle, data.circle, l.headerExtent, 0);
  // The info is computed even without an event channel, but the row needs both the channel and
  // `shown`.
  if (const auto ev = eventRowInfo(data.canCreateEvents, data.exposedEvents); data.event && ev.shown) {
    row(PaneRow::event, data.event, ev.expanded ? l.expandedEventHeaderExtent : l.headerExtent, 0);
    // These write to the row just appended, so nothing may be appended between it and them.
    out.back().eventCount = ev.count;
    out.back().eventState = ev.first;
    out.back().eventTitle = ev.firstTitle;
  }
  // Added unconditionally, so the result has at least one row even when the community has no
  // channels.
  row(PaneRow::divider, nullptr, l.extraLeadingExtent, 0);
  if (!data.favorites.empty()) {
    row(PaneRow::favoritesTitle, nullptr, l.favoritesHeaderExtent, 0);
    // Gaps stand between favourites and not after the last: three of them get favoriteGap,
    // favoriteGap and 0. The channels below follow the same rule with channelGap.
    for (std::size_t i = 0; i < data.favorites.size(); ++i)
      row(PaneRow::channel, data.favorites[i], extentOf(*data.favorites[i]),
          i + 1 < data.favorites.size() ? l.favoriteGap : 0);
    // The closing divider separates favourites from channels, so it is left out when no channels
    // follow.
    if (!data.rows.empty()) row(PaneRow::divider, nullptr, l.favoritesBottomExtent, 0);
  }
  for (std::size_t i = 0; i < data.rows.size(); ++i)
    row(PaneRow::channel, data.rows[i], extentOf(*data.rows[i]), i + 1 < data.rows.size() ? l.channelGap : 0);
  // Favourite rows are never shown as selected here; their ids may repeat below.
  for (std::size_t i = 0, fav = data.favorites.empty() ? 0 : data.favorites.size(); i < out.size(); ++i) {
    // The favourites follow their title directly. With circle, event and divider before it the
    // title is row 3, and two favourites are rows 4 and 5, which lose their selection here.
    if (out[i].kind == PaneRow::favoritesTitle) {
      for (std::size_t j = i + 1; j <= i + fav && j < out.size(); ++j) out[j].selected = false;
      break;
    }
  }
  return out;
}

// ---- rows model ----

QString PaneRow::kindName() const {
  // Indexed by the value of `kind`, so the order of these names must follow the enum; a new kind
  // needs its name at the matching place.
  static const QString kinds[] = {QStringLiteral("circle"), QStringLiteral("event"), QStringLiteral("divider"),
                                  QStringLiteral("favoritesTitle"), QStringLiteral("channel")};
  return kinds[kind];
}

// Tells setRows() whether a row has to be announced as changed. Two different records count as the
// same when id and name agree, so a change in another field of the record does not make the row
// differ.
bool PaneRow::operator==(const PaneRow& o) const {
  const bool sameChannel = channelRecord == o.channelRecord ||
                           (channelRecord && o.channelRecord && channelRecord->channelId == o.channelRecord->channelId &&
                            channelRecord->name == o.channelRecord->name);
  return sameChannel && kind == o.kind && type == o.type && extent == o.extent && gapAfter == o.gapAfter &&
         selected == o.selected && hasUnread == o.hasUnread && atCount == o.atCount && collapsed == o.collapsed &&
         eventCount == o.eventCount && eventState == o.eventState && eventTitle == o.eventTitle && inCall == o.inCall &&
         attendees == o.attendees && userLimit == o.userLimit;
}

const std::string& PaneRow::channelId() const {
  // A static empty string, so that the returned reference stays valid for rows without a channel.
  static const std::string none;
  return channelRecord ? channelRecord->channelId : none;
}

QString PaneRow::nameText() const { return channelRecord ? QString::fromStdString(channelRecord->name) : QString(); }

// Attendees over limit, such as 3/10; empty when nobody is in the call.
QString PaneRow::callCount() const {
  return attendees > 0 ? QString::number(attendees) + QLatin1Char('/') + QString::number(userLimit) : QString();
}

// The list is flat: a valid parent is a row, and rows have no children.
int ChannelRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant ChannelRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  if (role != PaneRowRole) return {};
  // Hands the view the whole row as one value, so a change in any field is announced for this
  // single role.
  return QVariant::fromValue((*rows_)[std::size_t(index.row())]);
}

QHash<int, QByteArray> ChannelRowsModel::roleNames() const { return {{PaneRowRole, "paneRow"}}; }

// Brings the model to the given rows with as few steps as one cut allows: the equal start and end
// stay, the middle is removed and inserted. From A B C D to A C B D the prefix is 1 and the suffix
// 1, so rows 1 to 2 are removed and two inserted. Views keep their items for the untouched rows.
// `given` must not be null.
void ChannelRowsModel::setRows(std::shared_ptr<const std::vector<PaneRow>> given) {
  // The same vector again, as when a rebuild finds its kept rows still valid, costs nothing and
  // emits nothing.
  if (given == rows_) return;
  const std::vector<PaneRow>& next = *given;
  // A fresh pane takes its rows whole: nothing to keep, compare or copy.
  if (rows_->empty()) {
    // With no rows before and none after there is no signal, since an insert range of 0 to -1
    // would be invalid.
    const bool any = !next.empty();
    if (any) beginInsertRows({}, 0, int(next.size()) - 1);
    rows_ = std::move(given);
    if (any) {
      endInsertRows();
      emit countChanged();
    }
    return;
  }
  // The views see each step, so the steps are made on a copy the model shows meanwhile; the end state is the
  // rows given, which are then shared.
  auto work = std::make_shared<std::vector<PaneRow>>(*rows_);
  // The old vector is const and may be shared with the kept rows, so it is never edited. The model
  // must show the copy from now on, because views ask for rowCount() and data() between the steps.
  rows_ = work;
  std::vector<PaneRow>& rows = *work;
  // Compares which row it is, not what it shows; changed badges or heights are picked up by the
  // last loop. Dividers have empty ids, so they match one another by kind.
  const auto sameRow = [](const PaneRow& a, const PaneRow& b) { return a.kind == b.kind && a.channelId() == b.channelId(); };
  const std::size_t oldN = rows.size(), newN = next.size();
  std::size_t prefix = 0;
  while (prefix < oldN && prefix < newN && sameRow(rows[prefix], next[prefix])) ++prefix;
  std::size_t suffix = 0;
  // The bounds keep the suffix from overlapping the prefix. From A A to A the prefix takes the one
  // new row, the suffix must stay 0, and row 1 is removed.
  while (suffix < oldN - prefix && suffix < newN - prefix && sameRow(rows[oldN - 1 - suffix], next[newN - 1 - suffix]))
    ++suffix;
  // The begin calls need a range with at least one row, so an empty middle is skipped; the same
  // holds for the insertion below.
  if (oldN - prefix - suffix > 0) {
    beginRemoveRows({}, int(prefix), int(oldN - suffix - 1));
    rows.erase(rows.begin() + std::ptrdiff_t(prefix), rows.begin() + std::ptrdiff_t(oldN - suffix));
    endRemoveRows();
  }
  if (newN - prefix - suffix > 0) {
    // The removed rows are gone by now, so the new middle starts at `prefix` in the old and the
    // new numbering alike.
    beginInsertRows({}, int(prefix), int(newN - suffix - 1));
    rows.insert(rows.begin() + std::ptrdiff_t(prefix), next.begin() + std::ptrdiff_t(prefix),
                next.begin() + std::ptrdiff_t(newN - suffix));
    endInsertRows();
  }
  // Both lists now have the same length and the same row at each place. Rows just inserted are
  // equal already, so what is announced here is kept rows whose contents differ.
  for (std::size_t i = 0; i < newN; ++i) {
    if (rows[i] == next[i]) continue;
    rows[i] = next[i];
    emit dataChanged(index(int(i)), index(int(i)));
  }
  // Drops the copy for the shared vector, so the next call with the same one returns at the top.
  // It also brings in records whose changes the comparison does not see.
  rows_ = std::move(given);
  if (oldN != newN) emit countChanged();
}

// ---- the pane ----

struct ChannelListPane::Links {
  // Holds the current community's data subscription; its callback captures the pane, and it ends
  // with this struct or when subscribe() replaces it.
  provider::Subscription data;
  std::uint64_t selection = 0;
  QMetaObject::Connection collapse;
  // Shared with callbacks of tasks that may finish after the pane is gone. They keep the flag
  // alive and read it before touching anything that belongs to the pane.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// Connects the pane to what it follows besides its data. No community is set yet, so nothing is
// subscribed until setCommunityId().
ChannelListPane::ChannelListPane(QObject* parent) : QObject(parent), links_(std::make_unique<Links>()) {
  // The home list follows the user's own channel preferences (and rebuilds when they change).
  if (!bl::ChannelsShowControlUtil::displayInChannelList) {
    // A hook shared by all panes, set by the first one and kept. It watches through the caller's
    // Ref, so the build that asks is the one that depends on the preference.
    bl::ChannelsShowControlUtil::displayInChannelList = [](provider::Ref& ref, const std::string& channelId) {
      return ref.watch(bl::userChannelPrefsProvider(channelId)).displayInChannelList();
    };
  }
  // The running calls of the selected community's voice channels are asked for once the home is up.
  if (auto* root = provider::Container::root()) root->read(bl::voiceChannelCallFetcherProvider);
  // The rows show the selection and the collapsed categories; the data follows both itself.
  links_->selection = bl::selectedCommunityAndChannel().addListener([this] {
    const QString next = bl::selectedCommunityAndChannel().value().channelId.value_or(QString());
    // The selection also carries the community, so it can change while the channel stays the same;
    // then the rows are left as they are.
    if (next == channelId_) return;
    channelId_ = next;
    emit channelIdChanged();
    rebuildRows();
  });
  // Takes the current selection over, as the listener reports only later changes.
  channelId_ = bl::selectedCommunityAndChannel().value().channelId.value_or(QString());
  if (boxes::Boxes::opened && boxes::Boxes::channelCategoryCollapse) {
    links_->collapse = QObject::connect(boxes::Boxes::channelCategoryCollapse.shared().get(), &boxes::Box::changed,
                                        this, [this] { rebuildRows(); });
  }
}

ChannelListPane::~ChannelListPane() {
  *links_->alive = false;
  // This listener captures the pane and is not tied to its lifetime as a QObject, so leaving it
  // registered would call into a destroyed pane.
  bl::selectedCommunityAndChannel().removeListener(links_->selection);
  QObject::disconnect(links_->collapse);
}

// communityIdChanged goes out before the new data is asked for, so a handler of that signal still
// sees the previous community's rows and name.
void ChannelListPane::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  emit communityIdChanged();
  subscribe();
}

void ChannelListPane::subscribe() {
  // Ends the old subscription first, so the previous community can no longer deliver data once the
  // id has changed.
  links_->data = {};
  auto* root = provider::Container::root();
  if (!root || communityId_.isEmpty()) {
    // Empty data has no community, so view() becomes "empty" and the rows are cleared.
    apply({});
    return;
  }
  links_->data = root->listen(
      channelListPaneProvider(key(communityId_)),
      [this](const ChannelListPaneData*, const ChannelListPaneData& next) { apply(next); }, true);
}

namespace {
// The rows last made, for a pane made afresh over the same kept data with the same selection and collapsed
// categories (one community at a time, as its data): making 500 rows costs more than comparing their data.
struct MadeRows {
  // The data, selection and collapsed states the rows below were made from. Holding the pointer
  // keeps that data alive, so comparing addresses in rebuildRows() is reliable.
  std::shared_ptr<const ChannelListPaneData> data;
  std::optional<QString> selected;
  std::vector<bool> collapsed;  // of data.rows' categories, in order
  std::shared_ptr<const std::vector<PaneRow>> rows;
  std::shared_ptr<const std::vector<ChannelUnreadEntry>> entries;
  std::vector<std::string> mentionedIds;
};
// One set for all panes, living as long as the program; the last pane that had to make rows
// decides what is kept.
MadeRows& madeRows() {
  static MadeRows made;
  return made;
}
}  // namespace

void ChannelListPane::apply(const ChannelListPaneData& data) {
  byId_.clear();  // its keys point into the channels data_ holds
  byIdBuilt_ = false;
  const auto& made = madeRows().data;
  // When the new data equals the data the kept rows were made from, the pane takes that very
  // pointer. rebuildRows() compares pointers, so without this step a fresh pane would make its
  // rows again from equal data.
  data_ = made && *made == data ? made : std::make_shared<const ChannelListPaneData>(data);
  // Rows and index are renewed before the signal, so its handlers see them in step with the data.
  rebuildRows();
  emit dataChanged();
}

// Derives the rows, unread entries, mentioned ids and edge index from the data, the selection and
// the collapsed categories. Any change to one of these has to end here, or the four drift apart.
void ChannelListPane::rebuildRows() {
  if (view() != QLatin1String("list")) {
    // Without a list to show all four are cleared together. The kept rows are left alone, so a
    // pane that shows that community again can still use them.
    rows_.setRows(std::vector<PaneRow>{});
    entries_ = std::make_shared<const std::vector<ChannelUnreadEntry>>();
    mentionedIds_.clear();
    edgeIndex_ = {};
    return;
  }
  const std::optional<QString> selected = channelId_.isEmpty() ? std::nullopt : std::optional(channelId_);
  // The extension takes a record, so one is made with nothing but its id filled in.
  const auto isCollapsed = [](const std::string& id) {
    models::ChannelStruct c;
    c.channelId = id;
    return bl::channel_ext::isCollapsed(c);
  };
  // One flag per category, in row order. Categories collapsed as yes, no, yes give {1, 0, 1}, and
  // a toggle of any of them makes the kept rows stale.
  std::vector<bool> collapsed;
  for (const auto& c : data_->rows)
    if (c->type == ChannelType::category) collapsed.push_back(isCollapsed(c->channelId));
  MadeRows& made = madeRows();
  if (!(made.selected == selected && made.collapsed == collapsed && made.data == data_)) {
    // Clears everything, the mentioned ids included, as those are appended to below. The data
    // pointer is null until the end, so if making the rows throws, the half-made set matches no
    // later call.
    made = {};
    made.rows = std::make_shared<const std::vector<PaneRow>>(channelListPaneRows(*data_, selected, isCollapsed));
    const auto extentOf = [this](const models::ChannelStruct& c) { return paneChannelExtent(*data_, c); };
    const EventRowInfo ev = eventRowInfo(data_->canCreateEvents, data_->exposedEvents);
    // Has to list the same sections as the rows: the event is passed only when its row is shown,
    // and the heights come from the same function.
    made.entries = std::make_shared<const std::vector<ChannelUnreadEntry>>(
        buildChannelUnreadEntries(data_->rows, data_->circle, ev.shown ? data_->event : nullptr, ev.expanded,
                                  data_->favorites, extentOf, kDesktopChannelUnreadLayout));
    std::unordered_set<std::string> seen;
    // A favourite is listed twice; only the mentioned few need telling apart.
    const auto consider = [&](const models::ChannelPtr& c) {
      if (!c) return;
      auto it = data_->badges.find(c->channelId);
      // The insert comes last in the condition, so the set holds just the mentioned channels and
      // not the whole list.
      if (it != data_->badges.end() && it->second.atCount > 0 && seen.insert(c->channelId).second)
        made.mentionedIds.push_back(c->channelId);
    };
    // Follows the order in which the pane lists them, so the mentioned ids run from top to bottom.
    consider(data_->circle);
    if (ev.shown) consider(data_->event);
    for (const auto& c : data_->favorites) consider(c);
    for (const auto& c : data_->rows) consider(c);
    made.data = data_;
    made.selected = selected;
    made.collapsed = std::move(collapsed);
  }
  // If the kept rows were still valid and the model has them already, this returns at once; the
  // index below is built again either way.
  rows_.setRows(made.rows);
  entries_ = made.entries;
  mentionedIds_ = made.mentionedIds;
  // Positions in the index start below the banner, so it depends on the leading extent too;
  // setPaneWidth() and setGuideHeight() build it again for that reason.
  edgeIndex_ = UnreadEdgeIndex(*entries_, mentionedIds_, leadingExtent());
}

void ChannelListPane::setPaneWidth(double w) {
  if (w == paneWidth_) return;
  paneWidth_ = w;
  edgeIndex_ = UnreadEdgeIndex(*entries_, mentionedIds_, leadingExtent());
  emit layoutChanged();
}

void ChannelListPane::setGuideHeight(double h) {
  // Differences up to half a unit are ignored, but measured from the last height taken. From 100,
  // a report of 100.4 is dropped and 100.8 is accepted, so slow growth is not lost.
  if (std::abs(h - guideHeight_) <= 0.5) return;
  guideHeight_ = h;
  edgeIndex_ = UnreadEdgeIndex(*entries_, mentionedIds_, leadingExtent());
  emit layoutChanged();
}

// Chooses between the pane's three faces. rebuildRows() compares with the string "list", so the
// names must change together.
QString ChannelListPane::view() const {
  if (!data_->community) return QStringLiteral("empty");
  if (bl::community_ext::isBanned(*data_->community)) return QStringLiteral("banned");
  return QStringLiteral("list");
}

QString ChannelListPane::communityName() const {
  return data_->community ? QString::fromStdString(data_->community->name) : QString();
}
QString ChannelListPane::bannerImage() const {
  return data_->community && data_->community->bannerImage ? QString::fromStdString(*data_->community->bannerImage)
                                                         : QString();
}
bool ChannelListPane::isOwner() const {
  // The test for an empty owner id keeps a record without an owner from matching an empty user id.
  return data_->community && !data_->community->ownerId.empty() && data_->community->ownerId == bl::loggedInUserId();
}

QString ChannelListPane::bannedText() const {
  if (!data_->community || !data_->community->banExpiryTime) return {};
  const QDateTime& end = *data_->community->banExpiryTime;
  const auto& t = l10n::tr();
  if (bl::ExpirationUtils::isPermanent(end)) return t.communityBannedForever();
  const QLocale locale(t.localeName());
  // The expiry is shown in the user's time zone: the date in the language of the texts, the time
  // on a 24-hour clock.
  const QDateTime local = end.toLocalTime();
  return t.communityBannedUntil(locale.toString(local.date(), QStringLiteral("MMMM d, yyyy")) + QLatin1Char(' ') +
                                local.time().toString(QStringLiteral("HH:mm")));
}

bool ChannelListPane::canManageChannels() const {
  return data_->community && mixins::CommunityExtension::hasManageChannelsPermission(*data_->community);
}

bool ChannelListPane::canManageCommunity() const {
  return data_->community && communityRight(data_->community->communityId, bl::PermissionX::manageCommunity);
}

void ChannelListPane::openBannerSettings() const {
  if (!data_->community) return;
  if (auto* router = utils::rootRouter())
    router->pushLocation(routes::CommunityBannerSettingsPageRoute{QString::fromStdString(data_->community->communityId)}.location());
}

double ChannelListPane::leadingExtent() const {
  // The banner is half as high as the pane is wide; the desktop padding is the gap under it.
  return kDesktopChannelUnreadLayout.calculateLeadingExtent(guideHeight_, paneWidth_);
}

QString ChannelListPane::edgeTarget(double contentY, double viewportHeight, bool above) const {
  // Both directions are worked out together and the policy chooses between them, so asking for
  // above and then below at the same position gives answers that fit each other. An empty string
  // means there is no target.
  const auto t = applyUnreadEdgeDisplayPolicy(edgeIndex_.targets(contentY, viewportHeight, kCollapsedBanner, 0),
                                              UnreadEdgeDisplayPolicy::preferAbove);
  return QString::fromStdString((above ? t.above : t.below).value_or(""));
}

// The offset at which a row begins. With a leading extent of 200, a row of 40 with a gap of 4 and
// one of 40 without, row 1 starts at 244 and index 2 gives the end, 284. An index past the end
// also gives the end, a negative one the leading extent.
double ChannelListPane::rowStart(int index) const {
  double y = leadingExtent();
  const auto& rows = rows_.rows();
  for (int i = 0; i < index && i < int(rows.size()); ++i) y += rows[std::size_t(i)].extent + rows[std::size_t(i)].gapAfter;
  return y;
}

// Gives the first listing, which for a favourite is its row in the favourites section. Dividers
// and the title are skipped because their empty id would match an empty argument; -1 means not
// listed.
int ChannelListPane::rowIndexOf(const QString& channelId) const {
  const auto& rows = rows_.rows();
  const std::string id = key(channelId);
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].kind != PaneRow::divider && rows[i].kind != PaneRow::favoritesTitle && rows[i].channelId() == id)
      return int(i);
  return -1;
}

// The returned pointer belongs to the current data and is good until the next apply(). Callers
// that start work which may change the data copy what they need first.
const models::ChannelStruct* ChannelListPane::find(const std::string& id) const {
  // Menus, buttons and row actions look channels up by id, often many times per frame; the first listing wins.
  // Built at the first look-up, not at each change of data: the first frame needs none.
  if (!byIdBuilt_) {
    byIdBuilt_ = true;
    byId_.reserve(data_->rows.size() + data_->favorites.size() + 2);
    // emplace() keeps an entry that is already there, so the order of these lists decides which
    // record an id leads to. The 2 reserved above is for the circle and the event.
    for (const auto* list : {&data_->rows, &data_->favorites})
      for (const auto& c : *list) byId_.emplace(c->channelId, c.get());
    for (const auto& c : {data_->circle, data_->event})
      if (c) byId_.emplace(c->channelId, c.get());
  }
  const auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

// Direct children among the rows, in row order; a channel that the reordering left out of the rows
// is not found.
std::vector<std::string> ChannelListPane::childIds(const std::string& categoryId) const {
  std::vector<std::string> out;
  for (const auto& c : data_->rows)
    if (c->parentId == categoryId) out.push_back(c->channelId);
  return out;
}

QString ChannelListPane::channelName(const QString& channelId) const {
  const auto* c = find(key(channelId));
  return c ? QString::fromStdString(c->name) : QString();
}

// The type as a number for the view, or -1 when neither the pane nor the channel map knows the id.
int ChannelListPane::channelType(const QString& channelId) const {
  if (const auto* c = find(key(channelId))) return int(c->type);
  // A channel the pane draws as a section entry only (the community's event channel) is still in the map.
  const auto channel = bl::channelOf(key(channelId));
  return channel ? int(channel->type) : -1;
}

void ChannelListPane::openChannel(const QString& channelId) {
  const auto* c = find(key(channelId));
  // Unknown ids, categories and channels the user may not view are refused silently, and the
  // selection stays as it was.
  if (!c || c->type == ChannelType::category) return;
  if (!channelRight(c->channelId, PermissionX::viewChannel)) return;
  bl::selectedCommunityAndChannel().setValue({channelId, communityId_});
  // The channel the community opens on next time, after a restart too; the navigation must not wait for the disk.
  if (boxes::Boxes::opened && boxes::Boxes::lastSelectedChannels)
    [](std::string community, std::string channel) -> QCoro::Task<> {
      // Both ids are copied into the coroutine, so the write can finish after the pane is gone. A
      // failure is logged and goes no further, since the channel is already selected.
      try {
        co_await boxes::Boxes::lastSelectedChannels.put(community, channel);
      } catch (const std::exception& e) {
        qWarning("could not remember the channel: %s", e.what());
      }
    }(communityId_.toStdString(), channelId.toStdString());
}

void ChannelListPane::toggleCategory(const QString& categoryId) {
  if (!boxes::Boxes::opened || !boxes::Boxes::channelCategoryCollapse) return;
  const auto* c = find(key(categoryId));
  if (!c || c->type != ChannelType::category) return;
  // Changes only the stored state. The box then signals its change, and the connection made in the
  // constructor rebuilds the rows, so nothing is redrawn from here.
  detached(boxes::Boxes::channelCategoryCollapse.put(c->channelId, !bl::channel_ext::isCollapsed(*c)));
}

void ChannelListPane::openEvent() {
  if (!data_->event) return;
  // Away from the desktop layout the row opens the channel's activity list on a page of its own.
  const bool listPage = !router::platform().isLandscape();
  // Visitors are stopped only on the way to the activity page; in the landscape layout they go on
  // to openChannel(), which checks the right to view.
  if (listPage && bl::isVisitorMode(communityId_)) {
    if (auto* toast = design::Toast::instance()) toast->info(l10n::tr().joinCommunityFirst());
    return;
  }
  // Starts marking the event channel as read without waiting for it, so opening is not held up.
  if (auto* root = provider::Container::root()) detached(root->notifier(bl::readStateProvider(data_->event->channelId)).clearReadState());
  if (!listPage) {
    openChannel(QString::fromStdString(data_->event->channelId));
    return;
  }
  routes::ActivityListRoute route;
  route.communityId = communityId_;
  route.channelId = QString::fromStdString(data_->event->channelId);
  if (auto* router = utils::rootRouter()) router->pushLocation(route.location());
}

bool ChannelListPane::canInviteIn(const QString& channelId) const {
  const auto* c = find(key(channelId));
  return c && mixins::ChannelStructExtension::hasInvitePermission(*c);
}

bool ChannelListPane::canManage(const QString& channelId) const {
  const auto* c = find(key(channelId));
  return c && mixins::ChannelStructExtension::hasManagePermission(*c);
}

namespace {

QString menuLabel(ChannelMenuAction a) {
  const auto& t = l10n::tr();
  switch (a) {
    case ChannelMenuAction::markAsRead: return t.channelMenuMarkAsRead();
    case ChannelMenuAction::favorite: return t.channelMenuFavorite();
    case ChannelMenuAction::unfavorite: return t.channelMenuRemoveFavorite();
    case ChannelMenuAction::invite: return t.channelMenuInvite();
    case ChannelMenuAction::unfollowCategory: return t.channelMenuUnfollowCategory();
    case ChannelMenuAction::hideFromList: return t.channelMenuDeleteFromList();
    case ChannelMenuAction::showInList: return t.channelMenuDisplayFromList();
    case ChannelMenuAction::copyLink: return t.channelMenuCopyLink();
    case ChannelMenuAction::notificationSettings: return t.channelMenuNotificationSettings();
    case ChannelMenuAction::autoTranslate: return t.channelMenuAutoTranslate();
    case ChannelMenuAction::editCategory: return t.channelMenuEditCategory();
    case ChannelMenuAction::createChannel: return t.channelMenuCreateChannel();
    case ChannelMenuAction::editChannel: return t.channelMenuEditChannel();
    case ChannelMenuAction::copyChannel: return t.channelMenuCopyChannel();
    case ChannelMenuAction::circleManagement: return t.channelMenuCircleManagement();
  }
  // Reached only by a value outside the enum; with no default case the compiler can warn when a
  // new action has no label.
  return {};
}

// Glyphs of the design icon font.
int menuIcon(const ChannelMenuItem& item) {
  switch (item.action) {
    case ChannelMenuAction::markAsRead: return 0xF21F;
    case ChannelMenuAction::invite: return 0xF1C0;
    case ChannelMenuAction::copyLink: return 0xF167;
    case ChannelMenuAction::notificationSettings: return 0xF164;
    case ChannelMenuAction::unfollowCategory:
    case ChannelMenuAction::hideFromList:
    // These three share a pair of glyphs, and the item itself says which one applies.
    case ChannelMenuAction::showInList: return item.displayedIcon ? 0xF26E : 0xF28F;
    case ChannelMenuAction::circleManagement: return 0xF2A6;
    // Every entry has its icon, so the labels of the flattened menu line up.
    case ChannelMenuAction::favorite: return 0xF116;
    case ChannelMenuAction::unfavorite: return 0xF1C1;
    case ChannelMenuAction::autoTranslate: return 0xF2B4;
    case ChannelMenuAction::editCategory:
    case ChannelMenuAction::editChannel: return 0xF2C7;
    case ChannelMenuAction::createChannel: return 0xF1CA;
    case ChannelMenuAction::copyChannel: return 0xF1EC;
  }
  return 0;
}

}  // namespace

// Collects the facts about the channel and lets channelMenuGroups() decide which entries there
// are. The result is a list of maps for QML: either a divider, or a label, icon, enabled state and
// action number that goes back to runMenuAction(). Unknown channels and visitors get an empty
// list.
QVariantList ChannelListPane::menuEntries(const QString& channelId) const {
  const auto* c = find(key(channelId));
  if (!c || bl::isVisitorMode(communityId_)) return {};
  const auto flagsOf = [this](const std::string& id) {
    auto it = data_->flags.find(id);
    return it == data_->flags.end() ? int64_t{0} : it->second;
  };
  ChannelMenuFacts f;
  f.type = c->type;
  const int64_t flags = flagsOf(c->channelId);
  f.favorited = flags & kFavorited;
  f.displayed = !(flags & kHidden);
  // True only for a channel inside a category that is not hidden itself; a channel at top level
  // has no category to unfollow and gives false.
  f.parentDisplayed = c->type != ChannelType::category && !bl::isTopLevelParent(c->parentId) &&
                      !(flagsOf(c->parentId) & kHidden);
  if (c->type == ChannelType::category) {
    // A category counts as unread as soon as one child has an enabled badge; mentions alone do not
    // count here.
    for (const auto& id : childIds(c->channelId)) {
      auto it = data_->badges.find(id);
      if (it != data_->badges.end() && it->second.enable) f.hasUnread = true;
    }
  } else if (auto it = data_->badges.find(c->channelId); it != data_->badges.end()) {
    f.hasUnread = it->second.enable;
  }
  f.canInvite = canInviteIn(channelId);
  f.canManageChannel = mixins::ChannelStructExtension::hasManagePermission(*c);
  f.canManageChannels = canManageChannels();
  f.canManageCircle = channelRight(c->channelId, PermissionX::manageChannelsCircle);
  if (auto it = data_->autoTranslate.find(c->channelId); it != data_->autoTranslate.end()) f.autoTranslate = it->second;

  QVariantList out;
  for (const auto& e : flattenChannelMenu(channelMenuGroups(f))) {
    if (e.isDivider) {
      out.push_back(QVariantMap{{QStringLiteral("isDivider"), true}});
      continue;
    }
    QVariantMap m{{QStringLiteral("label"), menuLabel(e.item.action)},
                  {QStringLiteral("icon"), menuIcon(e.item)},
                  {QStringLiteral("enabled"), e.item.enabled},
                  {QStringLiteral("action"), int(e.item.action)}};
    // Only this entry has a "checked" key, so the view can tell a switch from a plain entry by its
    // presence.
    if (e.item.action == ChannelMenuAction::autoTranslate) m.insert(QStringLiteral("checked"), e.item.checked);
    out.push_back(m);
  }
  return out;
}

void ChannelListPane::runMenuAction(const QString& channelId, int action) {
  const auto* found = find(key(channelId));
  auto* root = provider::Container::root();
  if (!found || !root) return;
  // A copy, because the operations below change preferences and read states, which can replace the
  // data `found` points into.
  const models::ChannelStruct c = *found;
  const auto prefs = [root](const std::string& id) -> bl::UserChannelPrefs& {
    return root->notifier(bl::userChannelPrefsProvider(id));
  };
  switch (ChannelMenuAction(action)) {
    case ChannelMenuAction::markAsRead: {
      // The ids are collected before anything is cleared, as clearing can replace the badge map
      // being read. A category passes on only its unread children, a single channel goes in
      // without a test.
      std::vector<std::string> ids;
      if (c.type == ChannelType::category) {
        for (const auto& id : childIds(c.channelId))
          if (auto it = data_->badges.find(id); it != data_->badges.end() && it->second.enable) ids.push_back(id);
      } else {
        ids.push_back(c.channelId);
      }
      for (const auto& id : ids) detached(root->notifier(bl::readStateProvider(id)).clearReadState());
      return;
    }
    case ChannelMenuAction::favorite:
    case ChannelMenuAction::unfavorite:
      // One call serves both actions: the second argument is true for the one that takes the flag
      // away. Hiding and showing below work the same way.
      detached(prefs(c.channelId).userUpdateFlags(UserChannelFlags::favorited,
                                                  ChannelMenuAction(action) == ChannelMenuAction::unfavorite));
      return;
    case ChannelMenuAction::unfollowCategory:
      // Acts on the parent: chosen in a channel's menu, this hides the category the channel is in.
      detached(prefs(c.parentId).userUpdateFlags(UserChannelFlags::hideFromChannelList));
      return;
    case ChannelMenuAction::hideFromList:
    case ChannelMenuAction::showInList:
      detached(prefs(c.channelId).userUpdateFlags(UserChannelFlags::hideFromChannelList,
                                                  ChannelMenuAction(action) == ChannelMenuAction::showInList));
      return;
    case ChannelMenuAction::copyLink: {
      const QString link = QString::fromStdString(c.link.value_or(""));
      if (auto* clip = QGuiApplication::clipboard()) clip->setText(link);
      design::Toast::instance()->showCopyToast(l10n::tr().channelPaneCopied());
      return;
    }
    case ChannelMenuAction::autoTranslate: {
      // A missing entry means off, so the first use turns translation on.
      const bool on = data_->autoTranslate.count(c.channelId) && data_->autoTranslate.at(c.channelId);
      detached(prefs(c.channelId).userSetAutoTranslate(!on));
      return;
    }
    case ChannelMenuAction::invite:
      // From here on the actions need a sheet or a screen, so the pane only emits a signal with
      // the channel id and leaves the opening to whoever listens.
      emit inviteSheetRequested(channelId);
      return;
    case ChannelMenuAction::copyChannel:
      emit copyChannelRequested(channelId, QString::fromStdString(c.name));
      return;
    case ChannelMenuAction::notificationSettings:
      emit screenRequested(QStringLiteral("notificationSettings"), channelId);
      return;
    case ChannelMenuAction::editCategory:
      emit screenRequested(QStringLiteral("categorySettings"), channelId);
      return;
    case ChannelMenuAction::createChannel:
      emit screenRequested(QStringLiteral("createChannel"), channelId);
      return;
    case ChannelMenuAction::editChannel:
      emit screenRequested(QStringLiteral("channelSettings"), channelId);
      return;
    case ChannelMenuAction::circleManagement:
      emit screenRequested(QStringLiteral("circleManagement"), channelId);
      return;
  }
}

// Asks for the invite sheet or reports a refusal. If the selected channel is listed in this pane,
// its own permission counts and the sheet gets its id; otherwise the community's permission counts
// and the id is empty.
void ChannelListPane::invite() {
  if (!data_->community) return;
  const std::string selected = key(channelId_);
  const bool listed = !selected.empty() && find(selected);
  const bool permitted = listed ? channelRight(selected, PermissionX::createInstantInvite)
                                : communityRight(data_->community->communityId, PermissionX::createInstantInvite);
  // A running pause ends without any other event: the time is compared at each press, against the record as
  // it stands now.
  std::optional<QDateTime> pause = data_->community->invitePause;
  if (auto* root = provider::Container::root()) {
    const bl::CommunityKey key{data_->community->communityId};
    // Replaces the pause even when the current record has none, so one lifted since the last data
    // no longer blocks.
    if (const auto& current = root->read(bl::communityProvider(key))) pause = current->invitePause;
  }
  // A pause ending exactly now is over.
  const bool invitesOpen = !pause || *pause <= paneNow();
  if (permitted && invitesOpen)
    emit inviteSheetRequested(listed ? channelId_ : QString());
  else
    emit invitationRefused(l10n::tr().channelPaneNoInvitePermission());
}

void ChannelListPane::deleteChannel(const QString& channelId) {
  const auto* found = find(key(channelId));
  auto* root = provider::Container::root();
  if (!found || !root) return;
  // Copied out because the record can be gone by the time the deletion has finished.
  const std::string communityId = found->communityId;
  const std::string id = found->channelId;
  auto alive = links_->alive;
  detached(
      mixins::CommunityMixin::deleteChannel(*root, communityId, id),
      [alive, communityId, id](bool ok) {
        if (!ok) return;
        // Only the navigation depends on the pane. The deletion event below is fired even if the
        // pane has been closed meanwhile, since other listeners still need to hear of it.
        if (*alive) {
          if (auto* router = utils::rootRouter()) {
            bool inStack = false;
            // Looks through the whole stack, not just the top page: if the channel manager is open
            // anywhere in it the user returns there, otherwise to the community's channels.
            for (const auto& e : router->configuration())
              if (e.match.state.matchedLocation.startsWith(QLatin1String("/channels-manager-page"))) inStack = true;
            router->go(inStack ? QStringLiteral("/channels-manager-page")
                               : QStringLiteral("/channels/") + QString::fromStdString(communityId));
          }
        }
        GlobalEventDeleteChannel deleted;
        deleted.communityId = communityId;
        deleted.channelId = id;
        deleted.byUser = true;
        GlobalEvents::instance().fire(std::move(deleted));
      });
}

void ChannelListPane::copyChannel(const QString& sourceChannelId, const QString& name) {
  const auto* found = find(key(sourceChannelId));
  auto* root = provider::Container::root();
  if (!found || !root) return;
  bl::Community::Json body{{"name", name.toStdString()}, {"channel_id", found->channelId}};
  // The callback uses nothing of the pane, so unlike deleteChannel() it needs no check that the
  // pane is still there.
  detached(root->notifier(bl::communityProvider(bl::CommunityKey{found->communityId})).copyChannel(std::move(body)),
           [](bool ok) {
             if (ok) design::Toast::instance()->showCopyToast(l10n::tr().channelPaneCopied());
           });
}

// The owner disbands the community, anyone else leaves it. One of the two script callbacks is run
// at the end, `failed` also when there is no community to leave; a value that is not a function is
// skipped.
void ChannelListPane::leaveOrDisband(const QJSValue& done, const QJSValue& failed) {
  auto* root = provider::Container::root();
  QJSValue refuse = failed;
  if (!root || !data_->community) {
    if (refuse.isCallable()) refuse.call();
    return;
  }
  const std::string id = data_->community->communityId;
  auto& communities = root->notifier(bl::communitiesProvider);
  auto alive = links_->alive;
  QJSValue callback = done;
  detached(isOwner() ? communities.disband(id) : communities.userLeave(id),
           [alive, callback, refuse](bool ok) mutable {
             // If the pane went away while the request ran, neither callback is called, as the
             // script side that passed them may be gone too.
             if (!*alive) return;
             QJSValue& then = ok ? callback : refuse;
             if (then.isCallable()) then.call();
           });
}

}  // namespace korvella::home
