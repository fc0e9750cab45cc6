/*
 * Loads a community's operation log page by page into a list model and builds the rows of the
 * sheets that filter it by operation or by member. A new community or filter goes through
 * reload(), which empties the list and raises the generation; fetch() then starts the fetchPage()
 * coroutine, which appends its entries or records the failed key for retry(). Replies from an
 * older generation are dropped. The sheet model listens to the log's signals, rebuilds its source
 * rows from the log's filter state, and narrows them by the search text, so typing never rebuilds
 * the source.
 */
#include "app/pages/community/management_log/management_log.h"

#include <QtGui/QFont>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetrics>

#include <unordered_map>

#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

#include <algorithm>
#include <exception>

#include "app/utils/format/date_time_formatter.h"
#include "app/utils/sign_in_ports.h"
#include "router/src/router.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "data_access_layer/src/api/community_extras_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"

namespace korvella::app::management_log {

namespace {
using models::OperationLogOperate;
using L = l10n::AppLocalizations;

// One operation filter as the sheet shows it and the request sends it.
struct FilterRow {
  // A pointer to the member function, not its text, so the label is asked of l10n::tr() at each
  // use instead of being fixed when the table is built.
  QString (L::*label)() const;
  int glyph;
  // Empty for the "all" row, so the request then names no operation.
  std::optional<OperationLogOperate> operate;
};

// Indexed by OperationFilter. The filter names are older than the service's operation names.
const FilterRow kFilters[kOperationFilterCount] = {
    {&L::mlAll, 0xF17F, std::nullopt},
    {&L::mlCreateCommunity, 0xF1B2, OperationLogOperate::createCommunity},
    {&L::mlUpdateCommunitySettings, 0xF1ED, OperationLogOperate::updateCommunitySettings},
    {&L::mlCreateCategory, 0xF183, OperationLogOperate::createCategory},
    {&L::mlUpdateCategorySettings, 0xF1BF, OperationLogOperate::updateCategorySettings},
    {&L::mlCreateChannel, 0xF264, OperationLogOperate::createChannel},
    {&L::mlUpdateChannelSettings, 0xF2A9, OperationLogOperate::updateChannelSettings},
    {&L::mlUpdateChannelPermissions, 0xF1C2, OperationLogOperate::updateChannelPermissions},
    {&L::mlCreateRole, 0xF21C, OperationLogOperate::createRole},
    {&L::mlUpdateRoleSettings, 0xF252, OperationLogOperate::updateRoleSettings},
    {&L::mlMuteUser, 0xF12A, OperationLogOperate::muteUser},
    {&L::mlKickUser, 0xF2B1, OperationLogOperate::kickUser},
    {&L::mlBanMember, 0xF138, OperationLogOperate::banUser},
    {&L::mlUnbanMember, 0xF1D7, OperationLogOperate::unbanUser},
    {&L::mlUpdateMemberRole, 0xF270, OperationLogOperate::updateMemberRoles},
    {&L::mlInviteSettings, 0xF2DF, OperationLogOperate::updateInviteSettings},
    {&L::mlCreateInviteLink, 0xF208, OperationLogOperate::createInviteLink},
    {&L::mlUpdateInviteLinkSettings, 0xF1A4, OperationLogOperate::updateInviteLink},
    {&L::mlUpdateCircleChannelSettings, 0xF271, OperationLogOperate::updateCircleChannelSettings},
    {&L::mlUpdateCircleChannelPermissions, 0xF1E8, OperationLogOperate::updateCircleChannelPermissions},
    {&L::mlUpdateDynamicSettings, 0xF2B8, OperationLogOperate::updatePostSettings},
    {&L::mlAppManagement, 0xF29F, OperationLogOperate::manageApp},
    {&L::mlCommunityEmojiManagement, 0xF248, OperationLogOperate::manageEmoji},
};

// A value past the end reads the last row instead of running off the table. The table's order must
// follow the enum, since the number is the index.
const FilterRow& rowOf(OperationFilter f) { return kFilters[std::min(int(f), kOperationFilterCount - 1)]; }
QString text(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// Case counts here, so callers fold both sides first. An empty query matches everything.
bool isFuzzyMatch(const QString& query, const QString& target) {
  // Each character of the query found after the previous one; a plain substring is one such case. Qt's own search
  // per character: this runs for every operator on every keystroke.
  qsizetype from = 0;
  for (const QChar c : query) {
    // "ace" in "abcde" is found at 0, 2 and 4. "aa" in "a" fails: the second search starts at 1,
    // past the only match.
    from = target.indexOf(c, from);
    if (from < 0) return false;
    ++from;
  }
  return true;
}

// Tells whether the icon font has a glyph for the code point.
bool ManagementLogIcons::drawnGlyph(int codePoint) {
  if (codePoint <= 0) return false;
  // Asked for every row a list shows or reuses: each code point is looked up once the font is there.
  static std::unordered_map<int, bool> known;
  if (auto it = known.find(codePoint); it != known.end()) return it->second;
  const QString family = QStringLiteral("icons");
  // Returned without being remembered: an answer cached before the font is registered would hide
  // the icon for the rest of the run.
  if (!QFontDatabase::hasFamily(family)) return false;
  const bool in = QFontMetrics(QFont(family)).inFontUcs4(uint(codePoint));
  known.emplace(codePoint, in);
  return in;
}

QString operationFilterLabel(OperationFilter f) { return (l10n::tr().*rowOf(f).label)(); }
int operationFilterGlyph(OperationFilter f) { return rowOf(f).glyph; }
std::optional<models::OperationLogOperate> operationFilterOperate(OperationFilter f) { return rowOf(f).operate; }

// The groups and their filters come in the order the sheet lists them. A filter left out here has
// no row in the operation sheet, even with an entry in kFilters.
std::vector<OperationFilterGroup> operationFilterGroups(bool includeAll) {
  using F = OperationFilter;
  const auto& t = l10n::tr();
  std::vector<OperationFilterGroup> out;
  if (includeAll) out.push_back({t.mlAll(), {F::all}});
  out.push_back({t.mlGroupCommunity(), {F::createCommunity, F::updateCommunitySettings}});
  out.push_back({t.mlGroupChannel(),
                 {F::createCategory, F::updateCategorySettings, F::createChannel, F::updateChannelSettings,
                  F::updateChannelPermissions}});
  out.push_back({t.mlGroupRoles(), {F::createRoleGroup, F::updateRoleGroup}});
  out.push_back({t.mlGroupMembers(), {F::muteUser, F::kickUser, F::banMember, F::unbanMember, F::updateMemberRole}});
  out.push_back({t.mlGroupInvitations(), {F::inviteSettings, F::createInviteLink, F::updateInviteLinkSettings}});
  out.push_back({t.mlGroupCircle(),
                 {F::updateMomentChannelSettings, F::updateMomentChannelPermissions, F::updateDynamicSettings}});
  out.push_back({t.mlGroupOther(), {F::appManagement, F::communityEmojiManagement}});
  return out;
}

// Keeps the order of the groups and of their members. A group with no members is kept too; its
// title goes later, in filterSheetRows().
std::vector<MemberGroup> memberGroupsOf(const models::OperationLogOperatorGroups& groups) {
  std::vector<MemberGroup> out;
  for (const auto& g : groups.groups) {
    // A missing name and an empty one get the same fallback title.
    MemberGroup group{g.name && !g.name->empty() ? text(*g.name) : l10n::tr().mlUnknownRoleGroup(), {}};
    for (const auto& m : g.members) group.members.push_back({m.userId, m.nickname, m.username, m.avatar});
    out.push_back(std::move(group));
  }
  return out;
}

// Several operations go by two names, such as "BanMember" and "BanUser", and both lead to one
// glyph. The code points repeat those in kFilters, so a changed icon has to be changed in both
// tables for the sheet and the log to agree.
int iconFromType(const std::string& iconType) {
  static const std::pair<const char*, int> kIcons[] = {
      {"CreateCommunity", 0xF1B2},
      {"UpdateCommunitySettings", 0xF1ED},
      {"CreateCategory", 0xF183},
      {"UpdateCategorySettings", 0xF1BF},
      {"CreateChannel", 0xF264},
      {"UpdateChannelSettings", 0xF2A9},
      {"UpdateChannelPermissions", 0xF1C2},
      {"CreateRole", 0xF21C},
      {"UpdateRoleSettings", 0xF252},
      {"MuteUser", 0xF12A},
      {"KickUser", 0xF2B1},
      {"BanMember", 0xF138},
      {"BanUser", 0xF138},
      {"UnbanMember", 0xF1D7},
      {"UnbanUser", 0xF1D7},
      {"UpdateMemberRole", 0xF270},
      {"UpdateMemberRoles", 0xF270},
      {"InviteSettings", 0xF2DF},
      {"UpdateInviteSettings", 0xF2DF},
      {"CreateInviteLink", 0xF208},
      {"UpdateInviteLink", 0xF1A4},
      {"UpdateInviteLinkSettings", 0xF1A4},
      {"UpdateMomentChannelSettings", 0xF271},
      {"UpdateCircleChannelSettings", 0xF271},
      {"UpdateMomentChannelPermissions", 0xF1E8},
      {"UpdateCircleChannelPermissions", 0xF1E8},
      {"UpdateDynamicSettings", 0xF2B8},
      {"UpdatePostSettings", 0xF2B8},
      {"AppManagement", 0xF29F},
      {"ManageApp", 0xF29F},
      {"CommunityEmojiManagement", 0xF248},
      {"ManageEmoji", 0xF248},
  };
  for (const auto& [type, glyph] : kIcons)
    if (iconType == type) return glyph;
  // The glyph for a type the table does not know; the comparison is exact, so another letter case
  // ends here too.
  return 0xF156;
}

// The initializer follows the field order of the entry: the first empty pair of braces is the date
// and the last the details, both filled in below.
ManagementLogEntry entryOf(const models::OperationLog& log) {
  ManagementLogEntry e{log.id, log.nickname, log.avatar, log.title, {}, iconFromType(log.iconType), {}};
  // A log with no valid time keeps an empty date.
  if (log.createdAt && log.createdAt->isValid()) e.date = utils::DateTimeFormatter::bySkeleton(*log.createdAt, "Md");
  for (const auto& item : log.items) e.details.push_back(text(item.text));
  return e;
}

// Goes over the source once, copying the rows that match, and settles each group when the next
// title or the end is reached. The source is left as it was, so a shorter search can bring rows
// back. Rows must arrive with their folded text in lower case, since only the needle is folded
// here.
std::vector<SheetRow> filterSheetRows(const std::vector<SheetRow>& source, const QString& search, bool fuzzy) {
  const QString needle = search.trimmed().toLower();
  std::vector<SheetRow> out;
  out.reserve(source.size());
  // Where the open group's title stands; none before the first title.
  size_t title = SIZE_MAX;
  // Either drops the open group's title or sets the dividers of its items, which can only be
  // decided once the group's last item is known.
  auto closeGroup = [&] {
    if (title == SIZE_MAX) return;
    if (out.size() == title + 1) {
      out.pop_back();  // a title with no item left
      return;
    }
    // Dividers need at least two items. With the title at 3 and items at 4 and 5, the size is 6
    // and 6 - 3 - 1 = 2, so they are on; with one item the result is 1 and they are off.
    const bool divider = out.size() - title - 1 > 1;
    for (size_t i = title + 1; i < out.size(); ++i) out[i].divider = divider;
  };
  for (const SheetRow& row : source) {
    // The "all" row is a choice, not a search result, so it goes as soon as anything is typed.
    if (row.kind == SheetRow::all) {
      if (needle.isEmpty()) out.push_back(row);
    } else if (row.kind == SheetRow::title) {
      // Has to come before the new title's position is taken: closing may remove the previous
      // title, which moves the end of the list.
      closeGroup();
      title = out.size();
      out.push_back(row);
    } else if (needle.isEmpty() || (fuzzy ? isFuzzyMatch(needle, row.folded) : row.folded.contains(needle))) {
      out.push_back(row);
    }
  }
  // No title follows the last group, so it is closed here.
  closeGroup();
  return out;
}

// Builds the full, unsearched list for the operation sheet, with the folded text made once per row
// for the searches that follow.
std::vector<SheetRow> operationSheetSource(OperationFilter current) {
  std::vector<SheetRow> rows;
  auto item = [&](OperationFilter f) {
    SheetRow r;
    r.text = operationFilterLabel(f);
    r.folded = r.text.toLower();
    r.icon = operationFilterGlyph(f);
    r.value = int(f);
    r.selected = f == current;
    return r;
  };
  SheetRow all = item(OperationFilter::all);
  all.kind = SheetRow::all;
  rows.push_back(std::move(all));
  // Asked without the "all" group, since the row for it was just added without a title.
  for (const auto& group : operationFilterGroups(false)) {
    rows.push_back(SheetRow{SheetRow::title, group.title});
    for (auto f : group.filters) rows.push_back(item(f));
  }
  return rows;
}

// Builds the full, unsearched list for the member sheet. A user who belongs to several groups has
// a row in each, and all of those rows are marked when that user is chosen.
std::vector<SheetRow> memberSheetSource(const std::vector<MemberGroup>& groups, const std::string& currentUserId) {
  std::vector<SheetRow> rows;
  SheetRow all{SheetRow::all, l10n::tr().mlAllMembers()};
  // An empty value stands for no member filter, as the empty currentUserId does in the next line.
  all.value = QString();
  all.selected = currentUserId.empty();
  rows.push_back(std::move(all));
  for (const auto& group : groups) {
    rows.push_back(SheetRow{SheetRow::title, group.name});
    for (const auto& m : group.members) {
      SheetRow r{SheetRow::item, text(m.nickname)};
      // Only nicknames are searched: user names are not what the list shows first.
      r.folded = r.text.toLower();
      r.subtitle = text(m.username);
      r.avatar = text(m.avatar);
      r.member = true;
      r.value = text(m.userId);
      r.selected = m.userId == currentUserId;
      rows.push_back(std::move(r));
    }
  }
  return rows;
}

std::vector<SheetRow> operationSheetRows(OperationFilter current, const QString& search, bool fuzzy) {
  return filterSheetRows(operationSheetSource(current), search, fuzzy);
}

std::vector<SheetRow> memberSheetRows(const std::vector<MemberGroup>& groups, const std::string& currentUserId,
                                      const QString& search, bool fuzzy) {
  return filterSheetRows(memberSheetSource(groups, currentUserId), search, fuzzy);
}

// ---- the sheet rows' model

void ManagementLogFilterRows::setLog(ManagementLogModel* log) {
  if (log == log_) return;
  // Without this the previous log would go on triggering rebuilds of a sheet that now shows
  // another one.
  if (log_) disconnect(log_, nullptr, this, nullptr);
  log_ = log;
  if (log_) {
    // The marks depend on the chosen filters and the member rows on the groups, so either change
    // calls for new source rows.
    connect(log_, &ManagementLogModel::filtersChanged, this, &ManagementLogFilterRows::rebuild);
    connect(log_, &ManagementLogModel::memberGroupsChanged, this, &ManagementLogFilterRows::rebuild);
    connect(log_, &QObject::destroyed, this, [this] { setLog(nullptr); });
  }
  emit configChanged();
  rebuild();
}

void ManagementLogFilterRows::setMembers(bool members) {
  if (members == members_) return;
  members_ = members;
  emit configChanged();
  // The other sheet has different source rows, so filtering the present ones again would not be
  // enough.
  rebuild();
}

void ManagementLogFilterRows::setFuzzy(bool fuzzy) {
  if (fuzzy == fuzzy_) return;
  fuzzy_ = fuzzy;
  emit configChanged();
  // The source rows do not depend on the matching mode, so only the filtering runs again.
  refilter();
}

void ManagementLogFilterRows::setSearch(const QString& search) {
  if (search == search_) return;
  search_ = search;
  emit searchChanged();
  refilter();
}

// Reads the log's state directly and keeps the search text, so a filter chosen while searching
// leaves the search in force. With no log the list becomes empty.
void ManagementLogFilterRows::rebuild() {
  if (!log_) source_.clear();
  else if (members_) source_ = memberSheetSource(log_->groups_, log_->member_ ? log_->member_->userId : std::string());
  else source_ = operationSheetSource(log_->filter_);
  refilter();
}

// Replaces all rows in a model reset, since one more letter can remove rows, titles and dividers
// anywhere in the list.
void ManagementLogFilterRows::refilter() {
  // Taken before the rows are replaced, so countChanged is told only for a real difference.
  const int before = count();
  beginResetModel();
  rows_ = filterSheetRows(source_, search_, fuzzy_);
  endResetModel();
  if (count() != before) emit countChanged();
}

QVariant ManagementLogFilterRows::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const SheetRow& r = rows_[size_t(index.row())];
  switch (role) {
    case KindRole:
      return r.kind == SheetRow::all     ? QStringLiteral("all")
             : r.kind == SheetRow::title ? QStringLiteral("title")
                                         : QStringLiteral("item");
    case TextRole: return r.text;
    case SubtitleRole: return r.subtitle;
    case AvatarRole: return r.avatar;
    case IconRole: return r.icon;
    case MemberRole: return r.member;
    case ValueRole: return r.value;
    case SelectedRole: return r.selected;
    case DividerRole: return r.divider;
    default: return {};
  }
}

QHash<int, QByteArray> ManagementLogFilterRows::roleNames() const {
  return {{KindRole, "kind"},     {TextRole, "text"},   {SubtitleRole, "subtitle"}, {AvatarRole, "avatar"},
          {IconRole, "icon"},     {MemberRole, "member"}, {ValueRole, "value"},     {SelectedRole, "selected"},
          {DividerRole, "divider"}};
}

// ---- the model

ManagementLogModel::ManagementLogModel(QObject* parent) : QAbstractListModel(parent) {}
// The coroutines hold their own copy of this flag and test it after each wait, before they touch
// the model's members.
ManagementLogModel::~ManagementLogModel() { *alive_ = false; }

// An empty location falls back to the root router's current one. A location without a community-id
// leaves the community as it is.
void ManagementLogModel::openLocation(const QString& location) {
  router::Router* router = utils::rootRouter();
  const QUrl url(location.isEmpty() && router ? router->currentLocation() : location);
  const QString id = QUrlQuery(url).queryItemValue(QStringLiteral("community-id"), QUrl::FullyDecoded);
  if (!id.isEmpty()) setCommunityId(id);
}

void ManagementLogModel::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  // Set before the requests start: the page request reads it, and the operators' reply is compared
  // with it.
  communityId_ = id;
  // The chosen member came from the previous community's operators, so that filter is dropped; the
  // operation filter stays.
  member_.reset();
  groups_.clear();
  emit memberGroupsChanged();
  emit filtersChanged();
  if (id.isEmpty()) return;
  fetchOperators(id.toStdString());
  reload();
}

void ManagementLogModel::setOperationFilter(int filter) {
  // The range check keeps the cast below within the enum's filters. Choosing the current filter
  // again asks for nothing.
  if (filter < 0 || filter >= kOperationFilterCount || filter == int(filter_)) return;
  filter_ = OperationFilter(filter);
  emit filtersChanged();
  reload();
}

// Looks the id up among the loaded operators. An id that is not there, such as the empty one of
// the "all" row, clears the filter.
void ManagementLogModel::chooseMember(const QString& userId) {
  std::optional<MemberFilter> chosen;
  for (const auto& g : groups_)
    for (const auto& m : g.members)
      if (text(m.userId) == userId) chosen = m;
  // Nothing changes when no member was or is chosen, or when it is the same one, so the loaded
  // pages are kept.
  if ((!chosen && !member_) || (chosen && member_ && chosen->userId == member_->userId)) return;
  member_ = chosen;
  emit filtersChanged();
  reload();
}

QString ManagementLogModel::memberLabel() const {
  return member_ ? text(member_->nickname) : l10n::tr().mlAllMembers();
}

QString ManagementLogModel::emptyText() const {
  // Only the operation filter picks the wording; a chosen member does not.
  return filter_ == OperationFilter::all ? l10n::tr().mlNoLogData() : l10n::tr().mlNoRelevantLogData();
}

void ManagementLogModel::setStatus(const QString& s) {
  if (s == status_) return;
  status_ = s;
  emit statusChanged();
}

// Starts over from the first page. The expanded ids are not cleared, so an entry that was open is
// open again when it comes back.
void ManagementLogModel::reload() {
  // Makes any reply still on its way stale. Such a reply returns without touching busy_, which is
  // why the flag is cleared here.
  ++generation_;
  busy_ = false;
  // The removed range is inclusive, so an empty list would give 0 to -1, which is not a valid
  // range.
  if (!rows_.empty()) {
    beginRemoveRows({}, 0, count() - 1);
    rows_.clear();
    endRemoveRows();
    emit countChanged();
  }
  fetch({});
}

void ManagementLogModel::refresh() {
  // A first page on its way already answers this gesture.
  if (communityId_.isEmpty() || (busy_ && status_ == QLatin1String("firstLoading"))) return;
  reload();
}

void ManagementLogModel::loadMore() {
  // Only "hasMore" lets a page through: after a failed one the status is "moreError" and the way
  // on is retry(), not another scroll to the end.
  if (busy_ || status_ != QLatin1String("hasMore") || lastPageLength_ < kLogPageLength || rows_.empty()) return;
  // The service's cursor is used when it gave one, else the id of the last row.
  fetch(cursor_ ? *cursor_ : rows_.back().id);
}

// Asks again for the page that failed. After "firstError" the key is empty, so this is a first
// page once more.
void ManagementLogModel::retry() {
  if (busy_ || !status_.endsWith(QLatin1String("Error"))) return;
  fetch(failedKey_);
}

// An empty key means the first page, any other the page after that key.
void ManagementLogModel::fetch(std::string key) {
  if (communityId_.isEmpty()) return;
  // Raised before the status is told, so a handler that calls loadMore() or retry() at once is
  // turned away.
  busy_ = true;
  if (key.empty()) {
    // The ids belong to one run through the pages; kept over a reload, they would make every entry
    // already shown before look like a duplicate.
    seen_.clear();
    cursor_.reset();
  }
  setStatus(key.empty() ? QStringLiteral("firstLoading") : QStringLiteral("moreLoading"));
  fetchPage(std::move(key), generation_);
}

// The key and generation are taken by value because the coroutine outlives the call that started
// it. The generation is the one current at the request, to be compared with the model's after the
// wait.
QCoro::Task<> ManagementLogModel::fetchPage(std::string key, unsigned generation) {
  auto alive = alive_;
  const api::CommunityExtrasApi api(dal::dio());
  const std::optional<std::string> userId = member_ ? std::optional(member_->userId) : std::nullopt;
  std::optional<std::string> after;
  if (!key.empty()) after = key;
  try {
    auto page = co_await dal::maybeError(
        api.getOperationLogs(communityId_.toStdString(), operationFilterOperate(filter_), userId, after));
    // The flag is tested first: generation_ belongs to the model and may not be read once the
    // model is gone.
    if (!*alive || generation != generation_) co_return;
    cursor_ = page.after;
    std::vector<ManagementLogEntry> kept;
    // An entry whose id is already in the list is skipped, so ids stay unique among the rows.
    for (const auto& log : page.list)
      if (seen_.insert(log.id).second) kept.push_back(entryOf(log));
    lastPageLength_ = int(kept.size());
    if (!kept.empty()) {
      // The range is inclusive and is announced before the rows are added: 30 rows and 20 new ones
      // give 30 to 49.
      beginInsertRows({}, count(), count() + int(kept.size()) - 1);
      for (auto& e : kept) rows_.push_back(std::move(e));
      endInsertRows();
      emit countChanged();
    }
    // Lowered before the status is told, so a handler that sees "hasMore" can call loadMore()
    // straight away.
    busy_ = false;
    // When the log ends exactly on a full page the status is still "hasMore"; the next request
    // then brings nothing, the length becomes 0 and the status "noMore".
    if (rows_.empty()) setStatus(QStringLiteral("empty"));
    else setStatus(lastPageLength_ < kLogPageLength ? QStringLiteral("noMore") : QStringLiteral("hasMore"));
  } catch (const std::exception& e) {
    // A failure of a superseded request is dropped as well, without a log line, so it cannot put
    // an error over the newer list.
    if (!*alive || generation != generation_) co_return;
    log::warning(std::string("management log error: ") + e.what());
    busy_ = false;
    // Kept for retry(); the rows already loaded stay.
    failedKey_ = key;
    setStatus(key.empty() ? QStringLiteral("firstError") : QStringLiteral("moreError"));
  }
}

QCoro::Task<> ManagementLogModel::fetchOperators(std::string communityId) {
  auto alive = alive_;
  const api::CommunityExtrasApi api(dal::dio());
  try {
    auto groups = co_await dal::maybeError(api.getOperationLogOperators(communityId));
    // Compared by community, not by generation: a filter change raises the generation, but the
    // operators of the same community are still right.
    if (!*alive || communityId_.toStdString() != communityId) co_return;
    groups_ = memberGroupsOf(groups);
    emit memberGroupsChanged();
  } catch (const std::exception& e) {
    // The member filter then offers all members only.
    if (*alive) log::warning(std::string("management log operators error: ") + e.what());
  }
}

// Expansion is kept by id, not by row, so it does not shift when rows are added or the list is
// loaded again.
void ManagementLogModel::toggle(const QString& entryId) {
  const std::string id = entryId.toStdString();
  // erase() returns 0 when the id was not there, which is the case for opening it.
  if (!expanded_.erase(id)) expanded_.insert(id);
  // Only the expanded role is announced, so views need not read the entry's other values again.
  for (int i = 0; i < count(); ++i)
    if (rows_[size_t(i)].id == id) emit dataChanged(index(i), index(i), {ExpandedRole});
}

QVariant ManagementLogModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const auto& e = rows_[size_t(index.row())];
  switch (role) {
    case IdRole: return text(e.id);
    case NicknameRole: return text(e.nickname);
    case AvatarRole: return text(e.avatar);
    case DateRole: return e.date;
    case TitleRole: return text(e.title);
    case IconRole: return e.icon;
    case DetailsRole: return e.details;
    case ExpandedRole: return expanded_.count(e.id) > 0;
    default: return {};
  }
}

// Delegates bind to these names, so renaming one here means renaming it in the QML that reads it.
QHash<int, QByteArray> ManagementLogModel::roleNames() const {
  return {{IdRole, "entryId"}, {NicknameRole, "nickname"}, {AvatarRole, "avatar"}, {DateRole, "date"},
          {TitleRole, "title"}, {IconRole, "icon"},         {DetailsRole, "details"}, {ExpandedRole, "expanded"}};
}

}  // namespace korvella::app::management_log
