// The community rail of the home screen: the joined communities in the user's order, the selected one, and
// what a tap opens.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvella::models {
struct CommunityStruct;
struct ChannelStruct;
}  // namespace korvella::models
namespace korvella::bl {
struct BadgeStruct;
}
namespace korvella::routes {
struct ModalSheetRoute;
}

namespace korvella::home {

class HomeSession;

// Where a screen the channel list pane asks for leads: "notificationSettings", "categorySettings",
// "createChannel" (the channel is the category), "channelSettings", "invite" (the community's invite page, with
// the channel or none) and "appeal" (the banned community's feedback form); "" for anything else.
QString channelScreenLocation(const QString& what, const QString& communityId, const QString& channelId);
// "circleManagement": the circle's "Circle Management" sheet. Its content belongs to the circle pages; until
// they hold it the router's placeholder names it and the circle.
routes::ModalSheetRoute circleManagementSheet(const QString& communityId, const QString& circleId);

// The ids the "dm" item and the explore button stand for in the selection.
inline constexpr const char* kDmItemId = "dm";
inline constexpr const char* kExploreItemId = "explore";

struct RailRow {
  QString communityId;
  QString name;
  QString icon;
  bool selected = false;
  bool banned = false;  // dimmed under the ban glyph
  bool badgeShown = false;
  int badgeNumber = 0;  // 0 draws a dot
  bool inCall = false;
  bool operator==(const RailRow&) const = default;
};

// A rail entry's count badge: shown while the unread flag is set or anything is unread; the number is the
// conversation count for "dm" and the mention count for a community.
struct RailBadge {
  bool shown = false;
  int number = 0;
  bool operator==(const RailBadge&) const = default;
};
RailBadge railBadge(const bl::BadgeStruct& badge, bool dmItem);

// The community order after dropping the row at `from` on `to` (counted after removal); none when nothing
// moves.
std::optional<std::vector<std::string>> movedCommunityOrder(std::vector<std::string> ids, int from, int to);

// Rows of the rail's community list are this tall (icon and the gap under it).
inline constexpr int kRailRowExtent = 58;
// Where the rail scrolls so that the community at `index` shows: its top when it lies above the view or below
// its lower edge (24 kept clear), capped at the largest offset; none when it already shows or nothing scrolls.
std::optional<double> railJumpOffset(int index, double offset, double viewportHeight, double bottomInset,
                                     double maxOffset);
// Dragging a row within this distance of the rail's top or bottom edge scrolls the rail, faster the closer the
// pointer comes; at the edge or past it, by the largest step each tick.
inline constexpr double kRailAutoScrollBand = 40;
inline constexpr double kRailAutoScrollMaxStep = 10;
// The rail's scroll offset one auto-scroll tick later, with the dragged row's pointer at `pointerY` in the
// viewport (0 at its top); `offset` itself away from both edges. Kept within 0 and the largest offset.
double railAutoScrollOffset(double pointerY, double viewportHeight, double offset, double maxOffset);
// The rows the rail's "NEW" indicators point at: communities with unread mentions.
std::vector<int> railMentionRows(const std::vector<RailRow>& rows);

// One row per community, in the given order; the selected community's row is marked.
std::vector<RailRow> railRows(const std::vector<models::CommunityStruct>& communities,
                              const std::optional<QString>& selectedCommunityId);
// Where a tap on a rail item leads: "dm" to the friend list, "explore" to the explore page, a community to
// its page.
QString railLocation(const QString& itemId);

// Whether a change of the joined communities took away the open one (left, removed or dissolved): it was in the
// previous list and is not in the next. With no previous list nothing was taken away.
bool selectedCommunityLeft(const std::vector<models::CommunityStruct>* previous,
                           const std::vector<models::CommunityStruct>& next, const QString& selectedId);

// What a tap on a rail entry does: on the selected entry, its selected channel opens again (the friend list and
// exploring have none); on another entry, its page opens.
struct RailTap {
  enum Kind { nothing, reopenChannel, openPage } kind = nothing;
  QString target;  // the channel id or the location
  bool operator==(const RailTap&) const = default;
};
RailTap railTap(const QString& itemId, const QString& selectedId, const std::optional<QString>& selectedChannel);

// Where a signed-in start reopens the home screen: the stored last channels-home location ("/channels/<community>"
// or "/channels/<community>/<channel>", query allowed) when the community is still joined and the channel, if
// named, still in it; otherwise empty. The redirect fills in a community's remembered channel.
QString lastChannelLocation(const QString& stored, const std::function<bool(const std::string& communityId)>& joined,
                            const std::function<std::optional<std::string>(const std::string& channelId)>& communityOf);

class CommunityRailModel : public QAbstractListModel {
  Q_OBJECT
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
 public:
  enum Role {
    CommunityIdRole = Qt::UserRole + 1,
    NameRole,
    IconRole,
    SelectedRole,
    BannedRole,
    BadgeShownRole,
    BadgeNumberRole,
    InCallRole
  };
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  int count() const { return int(rows_.size()); }
  void setRows(std::vector<RailRow> rows);

 signals:
  void countChanged();

 private:
  std::vector<RailRow> rows_;
};

// What the home screen binds to: it starts the session when built for a signed-in user, fills the rail from
// the joined communities and the selection, and closes the user's stores when it goes at sign-out.
class HomeController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QAbstractItemModel* communities READ communities CONSTANT FINAL)
  Q_PROPERTY(QString selectedId READ selectedId NOTIFY selectedIdChanged FINAL)
  // The conversation chosen in the conversation list ("" for none, "fl" for the friends list).
  Q_PROPERTY(QString selectedDmId READ selectedDmId NOTIFY selectedDmIdChanged FINAL)
  // While exploring: the keyword whose results show ("" for the explore page itself).
  Q_PROPERTY(QString exploreKeyword READ exploreKeyword NOTIFY exploreKeywordChanged FINAL)
  // The "dm" entry's badge: the conversations' count.
  Q_PROPERTY(bool dmBadgeShown READ dmBadgeShown NOTIFY dmBadgeChanged FINAL)
  Q_PROPERTY(int dmBadgeNumber READ dmBadgeNumber NOTIFY dmBadgeChanged FINAL)
  // The rail's "Explore Community" entry, while the service's common settings allow discovery.
  Q_PROPERTY(bool exploreShown READ exploreShown NOTIFY exploreShownChanged FINAL)
  // Changes whenever the set of communities with unread mentions (or their rows) changes.
  Q_PROPERTY(int mentionRevision READ mentionRevision NOTIFY mentionRowsChanged FINAL)
  // True from a signed-in start until the channel the user was in last has opened again (one turn): the
  // conversation list and friends page of the start's route are replaced before they are ever drawn.
  Q_PROPERTY(bool reopeningLastChannel READ reopeningLastChannel NOTIFY reopeningLastChannelChanged FINAL)
 public:
  explicit HomeController(QObject* parent = nullptr);
  ~HomeController() override;

  QAbstractItemModel* communities() { return &rail_; }
  QString selectedId() const { return selectedId_; }
  QString selectedDmId() const { return selectedDmId_; }
  QString exploreKeyword() const { return exploreKeyword_; }
  bool dmBadgeShown() const { return dmBadge_.shown; }
  int dmBadgeNumber() const { return dmBadge_.number; }
  bool exploreShown() const { return exploreShown_; }
  int mentionRevision() const { return mentionRevision_; }
  bool reopeningLastChannel() const { return reopeningLastChannel_; }
  // A row dropped from `from` on `to`: the new order is stored and sent to the service.
  Q_INVOKABLE void moveCommunity(int from, int to);
  // The rail's scroll offset that shows the community, or -1 to stay (see railJumpOffset).
  Q_INVOKABLE double jumpOffset(const QString& communityId, double offset, double viewportHeight,
                                double maxOffset) const;
  // The mentioned rows out of view at the rail's edges: {above, below}, each a row index or -1.
  Q_INVOKABLE QVariantMap edgeTargets(double offset, double viewportHeight) const;
  // Where a press on an edge indicator scrolls: the row's top to the top edge, or its bottom to the bottom edge.
  // While a row is dragged: the rail's offset one auto-scroll tick later (see railAutoScrollOffset).
  Q_INVOKABLE double autoScrollOffset(double pointerY, double viewportHeight, double offset, double maxOffset) const {
    return railAutoScrollOffset(pointerY, viewportHeight, offset, maxOffset);
  }
  Q_INVOKABLE double edgeOffset(int row, bool up, double viewportHeight, double maxOffset) const;
  // A tap on a rail item ("dm" or a community id): selects it and opens its page.
  Q_INVOKABLE void open(const QString& itemId);
  // The account settings, over the home screen.
  Q_INVOKABLE void openAccountSettings();
  // The signed-in user's id ("" when signed out).
  Q_INVOKABLE QString signedInUserId() const;
  // The user's own profile editing page.
  Q_INVOKABLE void openProfileEditing();
  // The confirmed sign-out: the service is told, the stores close and the sign-in page opens.
  Q_INVOKABLE void signOut();
  // The rail's "Download the App": the dialog with the mobile application's QR code.
  Q_INVOKABLE void openAppDownload();
  // The rail's "Add a community": the community creation wizard.
  Q_INVOKABLE void openCommunityCreation();
  // A screen the channel list pane asks for (see channelScreenLocation and circleManagementSheet); nothing for
  // an unknown one.
  Q_INVOKABLE void openChannelScreen(const QString& what, const QString& communityId, const QString& channelId);

 signals:
  void selectedIdChanged();
  void selectedDmIdChanged();
  void exploreKeywordChanged();
  void dmBadgeChanged();
  void exploreShownChanged();
  void mentionRowsChanged();
  void reopeningLastChannelChanged();
  // A jump to a community anywhere in the app: the rail brings it into view.
  void jumped(const QString& communityId);

 private:
  void rebuild();
  // Coalesces the badge and call changes into one rebuild on the next turn.
  void scheduleRebuild();
  void watchRows();

  CommunityRailModel rail_;
  QString selectedId_;
  QString selectedDmId_;
  QString exploreKeyword_;
  RailBadge dmBadge_;
  bool exploreShown_ = false;
  std::vector<int> mentionRows_;
  int mentionRevision_ = 0;
  bool rebuildQueued_ = false;
  bool reopeningLastChannel_ = false;
  struct Links;
  std::unique_ptr<Links> links_;
};

}  // namespace korvella::home
