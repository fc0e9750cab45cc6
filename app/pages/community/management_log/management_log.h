// A community's management log: the operation and operator filters, and the entries page by page
// (pages keyed by the service's cursor, ids seen once), with their details opened one by one.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QDateTime>
#include <QtCore/QPointer>
#include <QtQml/qqml.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/operation_log.h"

namespace korvella::app::management_log {

// The filter choices in their display order; `all` restricts nothing.
enum class OperationFilter : uint8_t {
  all, createCommunity, updateCommunitySettings, createCategory, updateCategorySettings, createChannel,
  updateChannelSettings, updateChannelPermissions, createRoleGroup, updateRoleGroup, muteUser, kickUser,
  banMember, unbanMember, updateMemberRole, inviteSettings, createInviteLink, updateInviteLinkSettings,
  updateMomentChannelSettings, updateMomentChannelPermissions, updateDynamicSettings, appManagement,
  communityEmojiManagement,
};
constexpr int kOperationFilterCount = 23;
constexpr int kLogPageLength = 20;

QString operationFilterLabel(OperationFilter f);
int operationFilterGlyph(OperationFilter f);
// The operation the service is asked for; none for `all`.
std::optional<models::OperationLogOperate> operationFilterOperate(OperationFilter f);

struct OperationFilterGroup {
  QString title;
  std::vector<OperationFilter> filters;
};
std::vector<OperationFilterGroup> operationFilterGroups(bool includeAll = true);

struct MemberFilter {
  std::string userId, nickname, username, avatar;
};
struct MemberGroup {
  QString name;
  std::vector<MemberFilter> members;
};
std::vector<MemberGroup> memberGroupsOf(const models::OperationLogOperatorGroups& groups);

// The glyph of an entry by the service's icon type; both spellings of renamed operations are taken.
int iconFromType(const std::string& iconType);

struct ManagementLogEntry {
  std::string id, nickname, avatar, title;
  QString date;
  int icon = 0;
  QStringList details;
};
ManagementLogEntry entryOf(const models::OperationLog& log);

// One row of a filter sheet: the "all" row, a group's title or one of its items. `folded` is what a search
// matches (the text, lower-cased once); `divider` is set by the search, under each item of a group keeping more
// than one.
struct SheetRow {
  enum Kind : uint8_t { all, title, item };
  Kind kind = item;
  QString text, subtitle, avatar, folded;
  int icon = 0;
  // A member's row shows their avatar instead of a glyph.
  bool member = false;
  QVariant value;
  bool selected = false, divider = false;
};
// Every row of the sheet before any search, in display order.
std::vector<SheetRow> operationSheetSource(OperationFilter current);
std::vector<SheetRow> memberSheetSource(const std::vector<MemberGroup>& groups, const std::string& currentUserId);
// The rows a search keeps: it drops the "all" row and keeps the matching items of each group under its title.
// The desktop drop-downs match fuzzily instead (`isFuzzyMatch`). What a sheet does on each keystroke.
std::vector<SheetRow> filterSheetRows(const std::vector<SheetRow>& source, const QString& search, bool fuzzy);
std::vector<SheetRow> operationSheetRows(OperationFilter current, const QString& search, bool fuzzy = false);
std::vector<SheetRow> memberSheetRows(const std::vector<MemberGroup>& groups, const std::string& currentUserId,
                                      const QString& search, bool fuzzy = false);

// Whether the query's characters all occur in the target in order (a substring among them); an empty query
// matches. Exact code units: the callers fold case first. No scoring: lists keep their order.
bool isFuzzyMatch(const QString& query, const QString& target);

// Whether the icon font draws a code point: the log's glyphs show a dot for those it lacks.
class ManagementLogIcons : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE bool drawn(int codePoint) const { return drawnGlyph(codePoint); }
  static bool drawnGlyph(int codePoint);
};

class ManagementLogModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY filtersChanged FINAL)
  Q_PROPERTY(int operationFilter READ operationFilter WRITE setOperationFilter NOTIFY filtersChanged FINAL)
  Q_PROPERTY(QString operationLabel READ operationLabel NOTIFY filtersChanged FINAL)
  Q_PROPERTY(QString memberId READ memberId NOTIFY filtersChanged FINAL)
  Q_PROPERTY(QString memberLabel READ memberLabel NOTIFY filtersChanged FINAL)
  // "firstLoading", "moreLoading", "hasMore", "noMore", "empty", "firstError" or "moreError".
  Q_PROPERTY(QString status READ status NOTIFY statusChanged FINAL)
  Q_PROPERTY(QString emptyText READ emptyText NOTIFY filtersChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
  Q_PROPERTY(int memberGroupCount READ memberGroupCount NOTIFY memberGroupsChanged FINAL)
 public:
  enum Role { IdRole = Qt::UserRole + 1, NicknameRole, AvatarRole, DateRole, TitleRole, IconRole, DetailsRole,
              ExpandedRole };
  explicit ManagementLogModel(QObject* parent = nullptr);
  ~ManagementLogModel() override;

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  int operationFilter() const { return int(filter_); }
  void setOperationFilter(int filter);
  QString operationLabel() const { return operationFilterLabel(filter_); }
  QString memberId() const { return member_ ? QString::fromStdString(member_->userId) : QString(); }
  QString memberLabel() const;
  QString status() const { return status_; }
  QString emptyText() const;
  int count() const { return int(rows_.size()); }
  int memberGroupCount() const { return int(groups_.size()); }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // The member filter: an empty id stands for all members.
  Q_INVOKABLE void chooseMember(const QString& userId);
  // Asks for the next page unless one is on its way or the list has ended.
  Q_INVOKABLE void loadMore();
  // Asks again for the page that failed.
  Q_INVOKABLE void retry();
  // The list from its first page; a reload already under way is the one refresh.
  Q_INVOKABLE void refresh();
  Q_INVOKABLE void toggle(const QString& entryId);
  // Reads the community from the location, else from the root router's current one.
  Q_INVOKABLE void openLocation(const QString& location);

 signals:
  void filtersChanged();
  void statusChanged();
  void countChanged();
  void memberGroupsChanged();

 private:
  friend class ManagementLogFilterRows;
  void reload();
  void fetch(std::string key);
  QCoro::Task<> fetchPage(std::string key, unsigned generation);
  QCoro::Task<> fetchOperators(std::string communityId);
  void setStatus(const QString& s);

  QString communityId_, status_ = QStringLiteral("firstLoading");
  OperationFilter filter_ = OperationFilter::all;
  std::optional<MemberFilter> member_;
  std::vector<ManagementLogEntry> rows_;
  std::vector<MemberGroup> groups_;
  std::set<std::string> seen_, expanded_;
  std::optional<std::string> cursor_;
  std::string failedKey_;
  int lastPageLength_ = 0;
  bool busy_ = false;
  // Answers of an earlier selection are dropped.
  unsigned generation_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A filter sheet's rows over a log: its operations, or (with `members`) its operators, with the current choice
// ticked; a keystroke only filters the rows built when the log's filters or operators changed.
class ManagementLogFilterRows : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(ManagementLogModel* log READ log WRITE setLog NOTIFY configChanged FINAL)
  Q_PROPERTY(bool members READ members WRITE setMembers NOTIFY configChanged FINAL)
  Q_PROPERTY(bool fuzzy READ fuzzy WRITE setFuzzy NOTIFY configChanged FINAL)
  Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
 public:
  enum Role { KindRole = Qt::UserRole + 1, TextRole, SubtitleRole, AvatarRole, IconRole, MemberRole, ValueRole,
              SelectedRole, DividerRole };
  using QAbstractListModel::QAbstractListModel;

  ManagementLogModel* log() const { return log_; }
  void setLog(ManagementLogModel* log);
  bool members() const { return members_; }
  void setMembers(bool members);
  bool fuzzy() const { return fuzzy_; }
  void setFuzzy(bool fuzzy);
  QString search() const { return search_; }
  void setSearch(const QString& search);
  int count() const { return int(rows_.size()); }
  const std::vector<SheetRow>& rows() const { return rows_; }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void configChanged();
  void searchChanged();
  void countChanged();

 private:
  void rebuild();
  void refilter();

  QPointer<ManagementLogModel> log_;
  bool members_ = false, fuzzy_ = false;
  QString search_;
  std::vector<SheetRow> source_, rows_;
};

}  // namespace korvella::app::management_log
