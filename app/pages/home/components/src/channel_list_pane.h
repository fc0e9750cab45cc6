// The desktop home's channel list pane: one row per section of the selected community's list (circle, event,
// favourites, categories and channels), with the extents the unread edge indicators add up, and the actions
// of its rows and menus.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtQml/qqml.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/pages/home/components/src/channel_unread_layout.h"
#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/community.h"
#include "data_access_layer/src/models/content/activity.h"
#include "provider/src/provider.h"

namespace korvella::home {

// What the pane reads for one community, gathered by one watching provider.
struct ChannelListPaneData {
  struct Badge {
    bool enable = false;
    int atCount = 0;
    bool operator==(const Badge&) const = default;
  };
  std::optional<models::CommunityStruct> community;
  models::ChannelPtr circle;
  models::ChannelPtr event;
  std::vector<models::ChannelPtr> favorites;
  std::vector<models::ChannelPtr> rows;  // categories and channels, as the home list orders them
  // Only the channels that have something: a large community is mostly read, unflagged and untranslated, and
  // the pane copies these maps at each change.
  std::unordered_map<std::string, Badge> badges;
  std::unordered_map<std::string, int64_t> flags;  // the user's channel flags (favourite, hidden), nonzero
  std::unordered_map<std::string, bool> autoTranslate;  // true only
  // The voice channels that show a running call.
  struct Call {
    int attendees = 0;
    int64_t userLimit = 10;
    bool operator==(const Call&) const = default;
  };
  std::unordered_map<std::string, Call> calls;
  // The event channel's exposed events once loaded (none while loading or after a failure).
  std::optional<models::ActivityExposedModel> exposedEvents;
  bool canCreateEvents = false;  // in the event channel
  bool operator==(const ChannelListPaneData&) const = default;
};

extern const provider::ProviderFamily<ChannelListPaneData, std::string> channelListPaneProvider;

// The event row as its exposed events make it.
struct EventRowInfo {
  enum FirstState { none, waiting, ongoing };
  bool shown = false;     // the user may create events, or some are exposed
  bool expanded = false;  // the exposed list is not empty: the taller row
  int64_t count = 0;
  FirstState first = none;  // the first exposed activity, unless it has ended
  QString firstTitle;
  bool operator==(const EventRowInfo&) const = default;
};
EventRowInfo eventRowInfo(bool canCreateEvents, const std::optional<models::ActivityExposedModel>& exposed);

// One row of the pane, given to its delegate whole.
struct PaneRow {
  Q_GADGET
  QML_VALUE_TYPE(paneRow)
  Q_PROPERTY(QString kind READ kindName FINAL)
  Q_PROPERTY(QString channelId READ channelIdText FINAL)
  Q_PROPERTY(QString name READ nameText FINAL)
  Q_PROPERTY(int channelType MEMBER type FINAL)
  Q_PROPERTY(double extent MEMBER extent FINAL)
  Q_PROPERTY(double gapAfter MEMBER gapAfter FINAL)
  Q_PROPERTY(bool selected MEMBER selected FINAL)
  Q_PROPERTY(bool hasUnread MEMBER hasUnread FINAL)
  Q_PROPERTY(int atCount MEMBER atCount FINAL)
  Q_PROPERTY(bool collapsed MEMBER collapsed FINAL)
  Q_PROPERTY(double eventCount READ eventCountValue FINAL)
  Q_PROPERTY(int eventState MEMBER eventState FINAL)
  Q_PROPERTY(QString eventTitle MEMBER eventTitle FINAL)
  Q_PROPERTY(bool inCall MEMBER inCall FINAL)
  // "<attendees>/<user limit>", "" without attendees.
  Q_PROPERTY(QString callCount READ callCount FINAL)
 public:
  enum Kind { circle, event, divider, favoritesTitle, channel };
  Kind kind = channel;
  // The row's channel (none for a divider or the favourites title). Its id and name become text only for the
  // rows a delegate shows, not for every row of a large community at each rebuild.
  models::ChannelPtr channelRecord;
  int type = 0;
  double extent = 0;
  double gapAfter = 0;
  bool selected = false;
  bool hasUnread = false;
  int atCount = 0;
  bool collapsed = false;
  int64_t eventCount = 0;
  int eventState = EventRowInfo::none;
  QString eventTitle;
  bool inCall = false;
  int attendees = 0;
  int64_t userLimit = 10;
  // The same record, or one with the same id and name.
  bool operator==(const PaneRow& o) const;

  const std::string& channelId() const;
  QString channelIdText() const { return QString::fromStdString(channelId()); }
  QString nameText() const;
  QString kindName() const;
  double eventCountValue() const { return double(eventCount); }
  QString callCount() const;
};

// The height of a channel's row in the pane: a voice channel with people on its call is taller.
double paneChannelExtent(const ChannelListPaneData& data, const models::ChannelStruct& channel);

// The rows of the desktop pane in order; each row's extent plus its gap is what the unread layout assumes.
std::vector<PaneRow> channelListPaneRows(const ChannelListPaneData& data, const std::optional<QString>& selected,
                                         const std::function<bool(const std::string& categoryId)>& isCollapsed);

class ChannelRowsModel : public QAbstractListModel {
  Q_OBJECT
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
 public:
  // The one role: the delegate takes its row whole, and every further named role costs each delegate a
  // property look-up as it is made.
  enum Role { PaneRowRole = Qt::UserRole + 1 };
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  int count() const { return int(rows_->size()); }
  // Keeps the rows that stay: only the changed run is removed and inserted, changed rows are updated. The rows
  // given are shared, not copied: a pane made afresh over the rows last made takes them as they are.
  void setRows(std::shared_ptr<const std::vector<PaneRow>> rows);
  void setRows(std::vector<PaneRow> rows) { setRows(std::make_shared<const std::vector<PaneRow>>(std::move(rows))); }
  const std::vector<PaneRow>& rows() const { return *rows_; }

 signals:
  void countChanged();

 private:
  std::shared_ptr<const std::vector<PaneRow>> rows_ = std::make_shared<const std::vector<PaneRow>>();
};

// The clock the invite pause is measured against; unset, the server-aligned clock.
std::function<QDateTime()>& channelPaneClock();

class ChannelListPane : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(ChannelListController)
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY communityIdChanged FINAL)
  Q_PROPERTY(QString channelId READ channelId NOTIFY channelIdChanged FINAL)
  Q_PROPERTY(double paneWidth READ paneWidth WRITE setPaneWidth NOTIFY layoutChanged FINAL)
  Q_PROPERTY(double guideHeight READ guideHeight WRITE setGuideHeight NOTIFY layoutChanged FINAL)
  // "empty" (no community), "banned" or "list".
  Q_PROPERTY(QString view READ view NOTIFY dataChanged FINAL)
  Q_PROPERTY(QString communityName READ communityName NOTIFY dataChanged FINAL)
  Q_PROPERTY(QString bannerImage READ bannerImage NOTIFY dataChanged FINAL)
  Q_PROPERTY(bool isOwner READ isOwner NOTIFY dataChanged FINAL)
  Q_PROPERTY(QString bannedText READ bannedText NOTIFY dataChanged FINAL)
  Q_PROPERTY(bool canManageChannels READ canManageChannels NOTIFY dataChanged FINAL)
  Q_PROPERTY(bool canManageCommunity READ canManageCommunity NOTIFY dataChanged FINAL)
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT FINAL)
  Q_PROPERTY(int mentionCount READ mentionCount NOTIFY dataChanged FINAL)
 public:
  explicit ChannelListPane(QObject* parent = nullptr);
  ~ChannelListPane() override;

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString channelId() const { return channelId_; }
  double paneWidth() const { return paneWidth_; }
  void setPaneWidth(double w);
  double guideHeight() const { return guideHeight_; }
  // Changes of 0.5 or less are ignored.
  void setGuideHeight(double h);
  QString view() const;
  QString communityName() const;
  QString bannerImage() const;
  bool isOwner() const;
  QString bannedText() const;
  bool canManageChannels() const;
  bool canManageCommunity() const;
  // The banner's edit corner: the community's banner settings.
  Q_INVOKABLE void openBannerSettings() const;
  QAbstractItemModel* rows() { return &rows_; }
  int mentionCount() const { return int(mentionedIds_.size()); }

  // The height above the first row: the expanded banner, the gap under it and the guide block.
  Q_INVOKABLE double leadingExtent() const;
  // The channel id the "@NEW" indicator above (or below) points at, "" for none; the collapsed banner covers the
  // top 44. A string apiece rather than a map, so the bindings that read them are compiled.
  Q_INVOKABLE QString edgeTarget(double contentY, double viewportHeight, bool above) const;

  // The distance from the top of the list content to the top of row `index` (rows keep their extents, so this
  // holds for rows the view has not built).
  Q_INVOKABLE double rowStart(int index) const;
  // The first row of the channel; -1 when it is not listed.
  Q_INVOKABLE int rowIndexOf(const QString& channelId) const;

  Q_INVOKABLE void openChannel(const QString& channelId);
  Q_INVOKABLE void toggleCategory(const QString& categoryId);
  // The event row: clears its read state, then opens it.
  Q_INVOKABLE void openEvent();
  // Hover buttons of a channel row.
  Q_INVOKABLE bool canInviteIn(const QString& channelId) const;
  Q_INVOKABLE bool canManage(const QString& channelId) const;
  // The right-click menu: {label, icon, enabled, isDivider, action, checked} per entry.
  Q_INVOKABLE QVariantList menuEntries(const QString& channelId) const;
  Q_INVOKABLE void runMenuAction(const QString& channelId, int action);
  // The "Invite" button: the invite sheet, or the refusal when not permitted or paused.
  Q_INVOKABLE void invite();
  // After the user confirmed.
  Q_INVOKABLE void deleteChannel(const QString& channelId);
  Q_INVOKABLE void copyChannel(const QString& sourceChannelId, const QString& name);
  Q_INVOKABLE QString channelName(const QString& channelId) const;
  // The channel's type, -1 for one the pane does not hold.
  Q_INVOKABLE int channelType(const QString& channelId) const;
  // The banned view's confirmation: disband for the owner, leave otherwise; then `done` or `failed` runs.
  Q_INVOKABLE void leaveOrDisband(const QJSValue& done, const QJSValue& failed);

 signals:
  void communityIdChanged();
  void channelIdChanged();
  void layoutChanged();
  void dataChanged();
  void inviteSheetRequested(const QString& channelId);
  void invitationRefused(const QString& message);
  void copyChannelRequested(const QString& channelId, const QString& name);
  void deleteChannelRequested(const QString& channelId, const QString& name);
  // A settings, creation or management screen that this pane does not hold.
  void screenRequested(const QString& what, const QString& channelId);

 private:
  void subscribe();
  void apply(const ChannelListPaneData& data);
  void rebuildRows();
  const models::ChannelStruct* find(const std::string& id) const;
  std::vector<std::string> childIds(const std::string& categoryId) const;

  QString communityId_;
  QString channelId_;
  double paneWidth_ = 254;
  double guideHeight_ = 0;
  // Shared with the rows last made when it is the same data: a 500-channel copy touches every channel's count.
  std::shared_ptr<const ChannelListPaneData> data_ = std::make_shared<const ChannelListPaneData>();
  mutable std::unordered_map<std::string_view, const models::ChannelStruct*> byId_;  // ids and channels of data_
  mutable bool byIdBuilt_ = false;
  ChannelRowsModel rows_;
  // Shared with the rows last made: a pane made afresh copies none of a large community's entries.
  std::shared_ptr<const std::vector<ChannelUnreadEntry>> entries_ =
      std::make_shared<const std::vector<ChannelUnreadEntry>>();
  std::vector<std::string> mentionedIds_;
  UnreadEdgeIndex edgeIndex_;  // the mentioned rows, at the current leading extent
  struct Links;
  std::unique_ptr<Links> links_;
};

}  // namespace korvella::home
