/*
 * Holds the state of the mention dialog: which users and roles are ticked, which rows are shown,
 * and what is inserted and remembered at the end. reset() must run after the channel id is set, as
 * it clears the old state and starts the first search. Typing restarts a timer whose expiry calls
 * load(), and its answer goes through rebuild() into the pure function dialogRows(). Ticks live in
 * selection_, apart from the rows, so a new search does not lose them. done() turns them into
 * insertions and stores the recent targets.
 */
#include "app/components/im/input/src/mention_selection.h"

#include <QtCore/QPointer>

#include <algorithm>

#include "app/components/im/input/src/mention_search.h"
#include "app/components/im/input/src/mention_text.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/badges/recent_mention_targets.h"
#include "business_layer/src/providers/user/users_store.h"
#include "extensions/src/logger.h"

namespace korvella::im::mention {

bool Selection::hasUser(const QString& id) const {
  return std::any_of(users.begin(), users.end(), [&](const PickedUser& u) { return u.id == id; });
}

bool Selection::hasRole(const QString& id) const { return std::find(roleIds.begin(), roleIds.end(), id) != roleIds.end(); }

// The ticks and the recent targets change together: unticking a user also takes back the recent
// entry this dialog added, so only users still ticked at the end are saved.
void Selection::toggleUser(const PickedUser& user) {
  const auto it = std::find_if(users.begin(), users.end(), [&](const PickedUser& u) { return u.id == user.id; });
  if (it != users.end()) {
    users.erase(it);
    removeRecentTarget(false, user.id);
  } else {
    users.push_back(user);
    addRecentTarget(Target{false, user.id});
  }
}

// saveRecent must be the same for both taps on a role, or its recent entry would stay behind after
// unticking. The "everyone" entry passes false and so stays out of the recent targets.
void Selection::toggleRole(const QString& id, bool saveRecent) {
  if (const auto it = std::find(roleIds.begin(), roleIds.end(), id); it != roleIds.end()) {
    roleIds.erase(it);
    if (saveRecent) removeRecentTarget(true, id);
  } else {
    roleIds.push_back(id);
    if (saveRecent) addRecentTarget(Target{true, id});
  }
}

// Erasing first keeps each target once and moves it to the end: adding a to a, b gives b, a. The
// newest is therefore last.
void Selection::addRecentTarget(const Target& target) {
  std::erase(recentTargets, target);
  recentTargets.push_back(target);
}

void Selection::removeRecentTarget(bool role, const QString& id) { std::erase(recentTargets, Target{role, id}); }

// Reverses the list, since it is kept oldest first but stored newest first: b, a is saved as a, b.
// Direct messages keep no recent targets.
std::vector<Target> targetsToSave(const Selection& selection, Place place) {
  if (place == Place::direct || place == Place::none) return {};
  return {selection.recentTargets.rbegin(), selection.recentTargets.rend()};
}

// Users come before roles, each group in the order ticked. A role whose name cannot be found is
// left out, as there would be no text to show for it.
std::vector<Insertion> insertions(const Selection& selection,
                                  const std::function<std::optional<QString>(const QString&)>& roleName) {
  std::vector<Insertion> out;
  for (const auto& u : selection.users) out.push_back(Insertion{QLatin1Char('@') + u.name, userMarkup(u.id)});
  for (const auto& id : selection.roleIds)
    if (const auto name = roleName ? roleName(id) : std::nullopt)
      out.push_back(Insertion{QLatin1Char('@') + *name, roleMarkup(id)});
  return out;
}

// A group chat has no "everyone" role, so the channel's own id stands in for it, and only owners
// and admins get it. In a community the first role flagged as everyone is used, whatever
// ownerOrAdmin says. No value means the dialog has no such entry.
std::optional<QString> everyoneEntry(Place place, bool ownerOrAdmin, const std::vector<RoleHit>& roles,
                                     const QString& channelId) {
  if (place == Place::group) return ownerOrAdmin && !channelId.isEmpty() ? std::optional<QString>(channelId) : std::nullopt;
  if (place != Place::community) return std::nullopt;
  for (const auto& r : roles)
    if (r.everyone) return r.id;
  return std::nullopt;
}

std::vector<DialogRow> dialogRows(const DialogInput& in) {
  // No members means no rows at all, not even roles or recent targets, so the list stays empty
  // until the first answer.
  if (in.members.empty()) return {};
  std::vector<RoleHit> candidates;
  for (const auto& r : in.roles)
    if (!r.everyone && r.mentionable) candidates.push_back(r);
  const auto chipOf = [](const RoleHit& r, bool selected) { return Chip{r.id, r.name, r.color, selected}; };

  std::vector<DialogRow> rows;
  // Recent targets show only while nothing is searched.
  if (in.search.isEmpty()) {
    std::vector<Chip> recentRoles;
    std::vector<MemberHit> recentUsers;
    for (const auto& t : in.recent) {
      if (t.role) {
        const auto it =
            std::find_if(candidates.begin(), candidates.end(), [&](const RoleHit& r) { return r.id == t.id; });
        // A recent role that is gone or no longer mentionable is skipped.
        if (it != candidates.end()) recentRoles.push_back(chipOf(*it, in.selection && in.selection->hasRole(t.id)));
      } else if (in.loadedUser) {
        if (const auto user = in.loadedUser(t.id)) recentUsers.push_back(*user);
      }
    }
    if (!recentRoles.empty() || !recentUsers.empty()) {
      rows.push_back(DialogRow{DialogRowType::title, l10n::tr().mentionRecentTitle(), {}, {}});
      // All recent roles share one row of chips ahead of the users, so the order between roles and
      // users is lost while the order within each kind stays.
      if (!recentRoles.empty()) {
        DialogRow chips{DialogRowType::roles, {}, std::move(recentRoles), {}};
        // Marks the chips whose tick data() looks up in the selection on each read instead of
        // taking the copied flag.
        chips.recentChips = true;
        rows.push_back(std::move(chips));
      }
      for (auto& u : recentUsers) rows.push_back(DialogRow{DialogRowType::user, {}, {}, std::move(u)});
    }
  }
  if (in.place == Place::community) {
    std::vector<Chip> group;
    // These chips take their state from the highlighted set, not from the selection, so the two
    // chip rows can show the same role differently.
    for (const auto& r : candidates)
      if (in.search.isEmpty() || r.name.contains(in.search, Qt::CaseInsensitive))
        group.push_back(chipOf(r, in.highlighted.contains(r.id)));
    if (!group.empty()) {
      rows.push_back(DialogRow{DialogRowType::title, l10n::tr().mentionDialogByRole(), {}, {}});
      rows.push_back(DialogRow{DialogRowType::roles, {}, std::move(group), {}});
    }
  }
  rows.push_back(DialogRow{DialogRowType::title, l10n::tr().mentionDialogByMember(), {}, {}});
  // A recent user found by the search is listed a second time here; both rows show the same tick
  // because it is looked up by id.
  for (const auto& u : in.members) rows.push_back(DialogRow{DialogRowType::user, {}, {}, u});
  return rows;
}

// Keeps 24 pixels free within the space given by bottomInWindow: 400 gives 376, 1000 is capped at
// 470 for members or 486 for channels, and 10 gives 0 rather than a negative height. A position
// that is not finite, such as before layout, gives the full maximum.
double mentionListMaxHeight(bool channels, bool caretMenu, double bottomInWindow) {
  if (caretMenu) return kCaretMenuMax;
  const double most = channels ? kChannelListMax : kMemberListMax;
  if (!std::isfinite(bottomInWindow)) return most;
  return std::clamp(bottomInWindow - 24, 0.0, most);
}

}  // namespace korvella::im::mention

namespace korvella::im {

using namespace mention;

namespace {
QString selectionQs(const std::string& s) { return QString::fromStdString(s); }

std::optional<std::string> selectionCommunityOf(const Context& c) {
  return c.communityId.empty() ? std::nullopt : std::optional<std::string>(c.communityId);
}
}  // namespace

MentionSelectionModel::MentionSelectionModel(QObject* parent) : QAbstractListModel(parent) {
  // Single shot plus a restart on every change means one search 300 ms after typing pauses, not
  // one per key.
  debounce_.setSingleShot(true);
  debounce_.setInterval(300);
  connect(&debounce_, &QTimer::timeout, this, &MentionSelectionModel::fire);
}

// Tells a search still waiting for its answer that the model is going away; load() checks this
// flag before touching any member.
MentionSelectionModel::~MentionSelectionModel() { *alive_ = false; }

int MentionSelectionModel::rowCount(const QModelIndex& parent) const {
  // The list is flat, so a valid parent, which would be one of its rows, has no children.
  return parent.isValid() ? 0 : int(rows_.size());
}

QVariant MentionSelectionModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const DialogRow& r = rows_[size_t(index.row())];
  switch (role) {
    case TypeRole: {
      // Indexed by the enum's value, so the order here must follow DialogRowType.
      static const char* names[] = {"title", "roles", "user"};
      return QString::fromLatin1(names[int(r.type)]);
    }
    case TextRole:
      return r.text;
    case ChipsRole: {
      QVariantList chips;
      for (const auto& c : r.chips)
        chips << QVariantMap{{QStringLiteral("id"), c.id},
                             {QStringLiteral("name"), c.name},
                             {QStringLiteral("color"), c.color},
                             {QStringLiteral("selected"), r.recentChips ? selection_.hasRole(c.id) : c.selected}};
      return chips;
    }
    case IdRole:
      return r.user.id;
    case NameRole:
      return r.user.nickname.isEmpty() ? r.user.username : r.user.nickname;
    case SecondRole:
      return secondLabel(r.user);
    case TickedRole:
      return r.type == DialogRowType::user && selection_.hasUser(r.user.id);
    default:
      return {};
  }
}

QHash<int, QByteArray> MentionSelectionModel::roleNames() const {
  return {{TypeRole, "rowType"}, {TextRole, "text"},     {ChipsRole, "chips"},    {IdRole, "userId"},
          {NameRole, "name"},    {SecondRole, "second"}, {TickedRole, "ticked"}};
}

// Only stores the id; roles, members and the recent targets follow when reset() runs.
void MentionSelectionModel::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit channelIdChanged();
}

void MentionSelectionModel::setSearch(const QString& text) {
  if (text == search_) return;
  // Kept as typed, so the bound field is not altered under the user; trimming happens in fire().
  search_ = text;
  emit searchChanged();
  debounce_.start();
}

void MentionSelectionModel::reset() {
  // A timer left running from the previous use would start a needless second search.
  debounce_.stop();
  selection_ = {};
  highlighted_.clear();
  // Cleared directly because setSearch() would start the timer, while the search for the empty
  // text already starts below.
  search_.clear();
  applied_.clear();
  members_.clear();
  answered_ = false;
  emit searchChanged();
  emit selectionChanged();
  // The old subscription is dropped even when no new one follows, so a direct message does not go
  // on reacting to the previous channel's recent targets.
  recentWatch_ = {};
  const Context c = contextOf(channelId_);
  if (auto* root = provider::Container::root(); root && c.place != Place::direct && c.place != Place::none) {
    recentWatch_ = root->listen(
        bl::channelRecentMentionProvider(bl::ChannelMentionKey{channelId_.toStdString(), selectionCommunityOf(c)}),
        [this](const auto*, const auto&) { rebuild(); });
  }
  // The roles must be read before the rows are built from them. With the members just cleared,
  // rebuild() empties the list at once, so the old channel's rows do not linger during the search.
  readRoles();
  rebuild();
  load();
}

void MentionSelectionModel::fire() {
  // The applied text changes only here and in reset(), so a redraw caused by new recent targets
  // while the user types still matches the last search started.
  applied_ = search_.trimmed();
  highlighted_.clear();  // the role group starts unhighlighted after every search
  load();
}

// Refills roles_ and then derives everyone_ from it, so the two stay in step. A direct message
// ends with no roles and no "everyone" entry.
void MentionSelectionModel::readRoles() {
  roles_.clear();
  const Context c = contextOf(channelId_);
  auto* root = provider::Container::root();
  if (root && (c.place == Place::community || c.place == Place::group)) {
    for (const auto& role :
         root->read(bl::channelMentionableRolesProvider(bl::ChannelMentionKey{channelId_.toStdString(), selectionCommunityOf(c)}))) {
      if (!role) continue;
      roles_.push_back(RoleHit{selectionQs(role->roleId), selectionQs(role->name), colourOf(role->color),
                               role->type == models::CommunityRoleType::everyone, role->mentionable});
    }
  }
  const bool ownerOrAdmin = c.place == Place::group && c.dm && bl::dm_ext::isOwnerOrAdmin(*c.dm);
  everyone_ = everyoneEntry(c.place, ownerOrAdmin, roles_, channelId_);
}

void MentionSelectionModel::load() {
  const Context c = contextOf(channelId_);
  if (c.place == Place::none) return;
  // The number marks the newest search and is not set back by reset(), as reusing a number could
  // make an old answer look current.
  const int seq = ++sequence_;
  loading_ = !answered_;  // the first page shows a loading indicator; later ones keep the rows
  emit stateChanged();
  // The lambda captures nothing and gets everything as arguments: those are copied into the
  // coroutine's frame, while captures would vanish with the temporary lambda at its first
  // suspension.
  [](QPointer<MentionSelectionModel> self, std::weak_ptr<bool> alive, Context c, QString channelId, QString search,
     int seq) -> QCoro::Task<> {
    std::vector<MemberHit> members;
    bool failed = false;
    try {
      // The last argument leaves bots out of the dialog.
      members = co_await searchMembers(c, channelId, search, true);
    } catch (const std::exception& e) {
      log::info(std::string("mention dialog search failed: ") + e.what());
      failed = true;
    }
    // The life checks must precede the read of sequence_, which would otherwise touch a destroyed
    // model. If search 4 starts while 3 is waiting, the answer to 3 is dropped here and loading_
    // is left to 4.
    if (!self || alive.expired() || !*alive.lock() || seq != self->sequence_) co_return;
    self->loading_ = false;
    ++self->answers_;
    // After a failure the former members stay, and answered_ is not set, so if no search has
    // succeeded yet the next one shows the loading indicator again.
    if (!failed) {
      self->members_ = std::move(members);
      self->answered_ = true;
    }
    // Roles may have changed during the wait, so they are read again before the rows are built.
    self->readRoles();
    self->rebuild();
  }(this, alive_, c, channelId_, applied_, seq);
}

// Gathers the current state into one input and replaces all rows. It sends no request itself,
// which lets the recent targets' listener call it freely.
void MentionSelectionModel::rebuild() {
  const Context c = contextOf(channelId_);
  auto* root = provider::Container::root();
  DialogInput in;
  in.place = c.place;
  in.search = applied_;
  in.roles = roles_;
  in.members = members_;
  // A pointer to the live selection, used only while dialogRows() runs below.
  in.selection = &selection_;
  in.highlighted = highlighted_;
  if (root && c.place != Place::direct && c.place != Place::none) {
    for (const auto& t :
         root->read(bl::channelRecentMentionProvider(bl::ChannelMentionKey{channelId_.toStdString(), selectionCommunityOf(c)})))
      in.recent.push_back(RecentHit{t.type == bl::RecentMentionTargetType::role, selectionQs(t.id)});
    const bool privateHere = membersPrivate(c, channelId_);
    // A recent user not held yet may be among the members found.
    in.loadedUser = [this, root, privateHere](const QString& id) -> std::optional<MemberHit> {
      // The store is asked first and the last search's members second; a user in neither is left
      // out of the recent rows.
      if (const auto& user = root->read(bl::userProvider(id.toStdString()))) return hitOf(*user, privateHere);
      for (const auto& m : members_)
        if (m.id == id) return m;
      return std::nullopt;
    };
  }
  // rows_ may change only between these two calls, as views must drop their indexes when the whole
  // list is replaced.
  beginResetModel();
  rows_ = dialogRows(in);
  endResetModel();
  emit stateChanged();
}

void MentionSelectionModel::toggleUser(int row) {
  if (row < 0 || row >= int(rows_.size()) || rows_[size_t(row)].type != DialogRowType::user) return;
  const MemberHit& u = rows_[size_t(row)].user;
  // The name is kept with the tick, so done() can still insert it when a later search no longer
  // lists this user.
  selection_.toggleUser(PickedUser{u.id, u.nickname.isEmpty() ? u.username : u.nickname});
  // Every row is refreshed, since the same user can stand under both the recent and the member
  // titles.
  emit dataChanged(index(0), index(int(rows_.size()) - 1), {TickedRole, ChipsRole});
  emit selectionChanged();
}

void MentionSelectionModel::toggleChip(int row, int chip) {
  if (row < 0 || row >= int(rows_.size())) return;
  DialogRow& r = rows_[size_t(row)];
  // The row type is tested before the chip index, as other rows carry no chips.
  if (r.type != DialogRowType::roles || chip < 0 || chip >= int(r.chips.size())) return;
  Chip& c = r.chips[size_t(chip)];
  selection_.toggleRole(c.id, true);
  // Recent chips need no flag flipped, because data() asks the selection. The role group keeps its
  // own flag, mirrored in highlighted_ so that a rebuild can restore it.
  if (!r.recentChips) {
    c.selected = !c.selected;
    if (c.selected)
      highlighted_.insert(c.id);
    else
      highlighted_.remove(c.id);
  }
  emit dataChanged(index(0), index(int(rows_.size()) - 1), {TickedRole, ChipsRole});
  emit selectionChanged();
}

void MentionSelectionModel::toggleEveryone() {
  if (!everyone_) return;
  // False keeps "everyone" out of the recent targets.
  selection_.toggleRole(*everyone_, false);
  emit dataChanged(index(0), index(int(rows_.size()) - 1), {ChipsRole});
  emit selectionChanged();
}

// Returns the texts and markup to insert and starts saving the recent targets without waiting for
// it. The selection is left as it is.
QVariantList MentionSelectionModel::done() {
  const Context c = contextOf(channelId_);
  const QString everyoneWord = l10n::tr().everyone();
  const auto list = insertions(selection_, [&](const QString& id) -> std::optional<QString> {
    // Tested before the roles because a group chat's entry is the channel id, which need not be
    // among them. Either way the localised word is shown rather than a role's name.
    if (everyone_ && id == *everyone_) return everyoneWord;
    for (const auto& r : roles_)
      if (r.id == id) return r.everyone ? everyoneWord : r.name;
    return std::nullopt;
  });
  // Channels of one community share their recent targets under its id; a group chat uses its own
  // channel id.
  const std::string key = !c.communityId.empty() ? c.communityId : channelId_.toStdString();
  const auto targets = targetsToSave(selection_, c.place);
  auto* root = provider::Container::root();
  // With only "everyone" ticked there are no targets, so the stored list is not overwritten with
  // an empty one.
  if (!key.empty() && !targets.empty() && root) {
    bl::RecentMentionTargetList stored;
    for (const auto& t : targets)
      stored.push_back(
          bl::RecentMentionTarget{t.role ? bl::RecentMentionTargetType::role : bl::RecentMentionTargetType::user,
                                  t.id.toStdString()});
    // Nobody awaits this wrapper, so it must catch the failure itself. A failed write is only
    // logged and does not affect the insertions returned below.
    [](QCoro::Task<> write) -> QCoro::Task<> {
      try {
        co_await std::move(write);
      } catch (const std::exception& e) {
        log::info(std::string("recent mentions not kept: ") + e.what());
      }
    }(root->notifier(bl::recentMentionTargetsProvider(key)).setTargets(std::move(stored)));
  }
  QVariantList out;
  for (const auto& i : list)
    out << QVariantMap{{QStringLiteral("shown"), i.shown}, {QStringLiteral("markup"), i.markup}};
  return out;
}

}  // namespace korvella::im
