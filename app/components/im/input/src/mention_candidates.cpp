/*
 * Fills the open "@" or "#" list and turns a key or a chosen row into the shown text and markup
 * for the field. The free functions lay out rows and decide keys from plain values; the model
 * keeps the state and feeds them. For "#" the rows are rebuilt at once from the community's stored
 * channels, for "@" by an asynchronous member search, delayed while the user types. A sequence
 * number raised by each trigger change and search lets late answers be dropped; the last accepted
 * input is kept to redraw when the recent mentions change.
 */
#include "app/components/im/input/src/mention_candidates.h"

#include <QtCore/QPointer>

#include "app/components/im/input/src/mention_search.h"
#include "app/components/im/input/src/mention_text.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/badges/channel_lists.h"
#include "business_layer/src/providers/badges/recent_mention_targets.h"
#include "business_layer/src/providers/community/community_privacy.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/users_store.h"
#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/api/dm_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"

namespace korvella::im::mention {

// A bot with nickname Helper and username helper01 reads "Helper#helper01"; without a nickname the
// username stands on both sides. hideSecond comes first, so it blanks bots too.
QString secondLabel(const MemberHit& u) {
  if (u.hideSecond) return {};
  if (u.bot) return (u.nickname.isEmpty() ? u.username : u.nickname) + QLatin1Char('#') + u.username;
  return u.username;
}

namespace {

Row userRow(const MemberHit& u) {
  return Row{RowType::user, u.id, u.nickname.isEmpty() ? u.username : u.nickname, secondLabel(u), u.avatar, {}};
}

Row titleRow(const QString& text) { return Row{RowType::title, {}, text, {}, {}, {}}; }

}  // namespace

// Order is fixed: the everyone row, recent mentions, roles, members. A group's title is added only
// when the group has rows, so an empty result has no titles at all.
std::vector<Row> memberRows(const RowsInput& in) {
  // In a group chat the right depends on being owner or admin; in a community the loop below
  // decides by the presence of an everyone role. An empty search is contained in any word, so it
  // offers the row.
  bool everyone = in.place == Place::group && in.ownerOrAdmin && in.everyoneWord.contains(in.search);
  std::vector<RoleHit> kept;
  for (const auto& role : in.roles) {
    if (role.everyone) {
      if (in.place == Place::community) everyone = in.everyoneWord.contains(in.search, Qt::CaseInsensitive);
      // Skipped in every place, so the everyone role is not listed a second time among the roles.
      continue;
    }
    if (role.mentionable && role.name.contains(in.search, Qt::CaseInsensitive)) kept.push_back(role);
  }
  std::vector<Row> recent;
  if (in.search.isEmpty()) {
    for (const auto& target : in.recent) {
      if (target.role) {
        // Looked up among the kept roles, so a remembered role that was deleted or can no longer
        // be mentioned drops out and a renamed one shows its present name.
        const auto it = std::find_if(kept.begin(), kept.end(), [&](const RoleHit& r) { return r.id == target.id; });
        if (it != kept.end()) recent.push_back(Row{RowType::role, it->id, it->name, {}, {}, it->color});
      } else if (in.loadedUser) {
        if (const auto user = in.loadedUser(target.id)) recent.push_back(userRow(*user));
      }
    }
  }
  std::vector<Row> rows;
  if (everyone) rows.push_back(Row{RowType::everyone, {}, in.everyoneWord, {}, {}, {}});
  if (!recent.empty()) {
    rows.push_back(titleRow(l10n::tr().mentionRecentTitle()));
    rows.insert(rows.end(), recent.begin(), recent.end());
  }
  if (!kept.empty()) {
    rows.push_back(titleRow(l10n::tr().mentionAllRoles()));
    for (const auto& r : kept) rows.push_back(Row{RowType::role, r.id, r.name, {}, {}, r.color});
  }
  if (!in.members.empty()) {
    rows.push_back(titleRow(l10n::tr().mentionAllMembers()));
    for (const auto& u : in.members) rows.push_back(userRow(u));
  }
  return rows;
}

// For a title followed by a user this gives 1. With no rows, or titles alone, it gives 0, so the
// caller must still check what row 0 is.
int firstSelectable(const std::vector<Row>& rows) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].type != RowType::title) return int(i);
  return 0;
}

// The outcome holds whether the key is consumed, the row to select and the row to pick, -1 for
// none. With no rows the key is consumed only on request: handleKey asks for it in a "#" list, so
// Return there does not send, while in an empty "@" list it does.
KeyOutcome onKey(const std::vector<Row>& rows, int selected, int key, bool consumeWhenEmpty) {
  const bool ours = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Return;
  if (rows.empty()) return KeyOutcome{consumeWhenEmpty && ours, 0, -1};
  if (!ours) return KeyOutcome{false, selected, -1};
  int at = std::clamp(selected, 0, int(rows.size()) - 1);
  if (rows[at].type == RowType::title) at = firstSelectable(rows);
  const auto selectable = [&](int i) { return rows[i].type != RowType::title; };
  // Titles are jumped over: in title, user, title, user, Down from row 1 lands on row 3. At either
  // end the selection stays and the key is still consumed, so the cursor in the field does not
  // move.
  if (key == Qt::Key_Down) {
    for (int i = at + 1; i < int(rows.size()); ++i)
      if (selectable(i)) return KeyOutcome{true, i, -1};
    return KeyOutcome{true, at, -1};
  }
  if (key == Qt::Key_Up) {
    for (int i = at - 1; i >= 0; --i)
      if (selectable(i)) return KeyOutcome{true, i, -1};
    return KeyOutcome{true, at, -1};
  }
  // The row can still be a title when there is nothing else; Return is then consumed without a
  // pick.
  return KeyOutcome{true, at, selectable(at) ? at : -1};
}

}  // namespace korvella::im::mention

namespace korvella::im {

using namespace mention;

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

std::vector<RecentHit> recentHits(const bl::RecentMentionTargetList& targets) {
  std::vector<RecentHit> out;
  for (const auto& t : targets) out.push_back(RecentHit{t.type == bl::RecentMentionTargetType::role, qs(t.id)});
  return out;
}

}  // namespace

MentionCandidates::MentionCandidates(QObject* parent) : QAbstractListModel(parent) {
  debounce_.setSingleShot(true);
  // In an "@" list each new search text restarts the timer, so typing three letters quickly leads
  // to one search, 300 ms after the last.
  debounce_.setInterval(300);
  connect(&debounce_, &QTimer::timeout, this, &MentionCandidates::startSearch);
}

// Searches still waiting hold a weak pointer to this flag and stop when they see it.
MentionCandidates::~MentionCandidates() { *alive_ = false; }

int MentionCandidates::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant MentionCandidates::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const Row& r = rows_[size_t(index.row())];
  switch (role) {
    case TypeRole: {
      // Indexed by the enumerator's value, so a new or moved RowType needs the same change here.
      static const char* names[] = {"everyone", "title", "role", "user", "channel"};
      return QString::fromLatin1(names[int(r.type)]);
    }
    case IdRole:
      return r.id;
    case NameRole:
      return r.name;
    case SecondRole:
      return r.second;
    case AvatarRole:
      return r.avatar;
    case ColorRole:
      return r.color;
    case SelectableRole:
      return r.type != RowType::title;
    default:
      return {};
  }
}

QHash<int, QByteArray> MentionCandidates::roleNames() const {
  return {{TypeRole, "rowType"},         {IdRole, "rowId"},      {NameRole, "name"},
          {SecondRole, "second"},        {AvatarRole, "avatar"}, {ColorRole, "roleColor"},
          {SelectableRole, "selectable"}};
}

void MentionCandidates::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit channelIdChanged();
}

void MentionCandidates::setTrigger(const QString& trigger) {
  if (trigger == trigger_) return;
  trigger_ = trigger;
  debounce_.stop();
  // Recent-mention changes for the old trigger must not redraw the new list, so both the watch and
  // the kept input go.
  recentWatch_ = {};
  answered_.reset();
  ++sequence_;  // an answer for the old trigger is not this list's
  emit triggerChanged();
  apply({});
  if (trigger_ == QLatin1String("#")) {
    rebuildChannels();
  } else if (trigger_ == QLatin1String("@")) {
    const Context c = contextOf(channelId_);
    if (auto* root = provider::Container::root(); root && c.place != Place::direct && c.place != Place::none) {
      const std::optional<std::string> community =
          c.communityId.empty() ? std::nullopt : std::optional<std::string>(c.communityId);
      // The stored list can finish loading after the first answer: the rows follow it.
      recentWatch_ =
          root->listen(bl::channelRecentMentionProvider(bl::ChannelMentionKey{channelId_.toStdString(), community}),
                       [this](const auto* before, const auto& now) {
                         // An equal list is skipped: apply would reset the model and put the
                         // selection back to the first row.
                         if (before && *before == now) return;
                         // Redrawn from the members already answered; without an answer yet, the search reads them.
                         QTimer::singleShot(0, this, [this, now] {
                           if (trigger_ != QLatin1String("@") || !answered_) return;
                           answered_->recent = recentHits(now);
                           apply(memberRows(*answered_));
                         });
                       });
    }
    // The first search right after the frame that opened the list.
    QTimer::singleShot(0, this, [this, seq = sequence_] {
      // The number differs when the trigger changed or a search already started, and this one is
      // then not needed.
      if (seq == sequence_ && trigger_ == QLatin1String("@")) startSearch();
    });
  }
}

void MentionCandidates::setSearch(const QString& search) {
  if (search == search_) return;
  search_ = search;
  emit searchChanged();
  if (trigger_ == QLatin1String("#"))
    rebuildChannels();
  else if (trigger_ == QLatin1String("@"))
    debounce_.start();
}

void MentionCandidates::setSelectedIndex(int index) {
  if (index == selected_) return;
  selected_ = index;
  emit selectedIndexChanged();
}

void MentionCandidates::apply(std::vector<Row> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
  selected_ = firstSelectable(rows_);
  // Signalled even when the index is unchanged, because a different row may now stand there.
  emit selectedIndexChanged();
  emit countChanged();
}

void MentionCandidates::rebuildChannels() {
  const Context c = contextOf(channelId_);
  auto* root = provider::Container::root();
  // Returning without apply leaves the list as setTrigger emptied it, so "#" offers nothing
  // outside a community.
  if (c.place != Place::community || !root) return;
  std::vector<Row> rows;
  for (const auto& ch : root->read(bl::communityChannelsProvider(bl::CommunityChannelsKey{c.communityId}))) {
    if (!ch || ch->type == models::ChannelType::category || ch->type == models::ChannelType::event) continue;
    const QString name = qs(ch->name);
    if (!search_.isEmpty() && !name.contains(search_, Qt::CaseInsensitive)) continue;
    rows.push_back(Row{RowType::channel, qs(ch->channelId), name, {}, {}, {}});
  }
  apply(std::move(rows));
}

void MentionCandidates::startSearch() {
  const Context c = contextOf(channelId_);
  if (c.place == Place::none) return;
  const int seq = ++sequence_;
  emit countChanged();
  [](QPointer<MentionCandidates> self, std::weak_ptr<bool> alive, Context c, QString channelId, QString search,
     int seq) -> QCoro::Task<> {
    const std::string ch = channelId.toStdString();
    const std::optional<std::string> community =
        c.communityId.empty() ? std::nullopt : std::optional<std::string>(c.communityId);
    auto* root = provider::Container::root();
    const bool privateHere = membersPrivate(c, channelId);
    RowsInput in;
    in.place = c.place;
    in.search = search;
    in.everyoneWord = l10n::tr().everyone();
    in.ownerOrAdmin = c.place == Place::group && c.dm && bl::dm_ext::isOwnerOrAdmin(*c.dm);
    try {
      in.members = co_await searchMembers(c, channelId, search, false);
    } catch (const std::exception& e) {
      log::info(std::string("mention search failed: ") + e.what());
      co_return;  // the rows shown stay
    }
    // QPointer is cleared late in destruction, so the flag covers the time before; the number then
    // rejects an answer that a newer search or trigger has overtaken.
    if (!self || alive.expired() || !*alive.lock() || seq != self->sequence_) co_return;
    if (root && c.place != Place::direct) {
      const bl::ChannelMentionKey key{ch, community};
      for (const auto& role : root->read(bl::channelMentionableRolesProvider(key))) {
        if (!role) continue;
        in.roles.push_back(RoleHit{qs(role->roleId), qs(role->name), colourOf(role->color),
                                   role->type == models::CommunityRoleType::everyone, role->mentionable});
      }
      in.recent = recentHits(root->read(bl::channelRecentMentionProvider(key)));
      // Kept in answered_ and called again when the recents change, so it captures by value and
      // holds no reference to this coroutine's locals.
      in.loadedUser = [root, privateHere](const QString& id) -> std::optional<MemberHit> {
        const auto& user = root->read(bl::userProvider(id.toStdString()));
        if (!user) return std::nullopt;
        return hitOf(*user, privateHere);
      };
    }
    self->apply(memberRows(in));
    self->answered_ = std::move(in);
  }(this, alive_, c, channelId_, search_, seq);
}

bool MentionCandidates::handleKey(int key) {
  const KeyOutcome out = onKey(rows_, selected_, key, trigger_ == QLatin1String("#"));
  if (!out.consumed) return false;
  // Selected before choosing, since a pick may close the menu that holds this list.
  setSelectedIndex(out.selected);
  if (out.pick >= 0) choose(out.pick);
  return true;
}

void MentionCandidates::remember(bool role, const QString& id) {
  const Context c = contextOf(channelId_);
  if (c.place == Place::direct || id.isEmpty()) return;
  // A community's channels share one list under its id; a group chat has its own under the channel
  // id.
  const std::string key = !c.communityId.empty() ? c.communityId : channelId_.toStdString();
  auto* root = provider::Container::root();
  if (key.empty() || !root) return;
  // Owns the write task, so the pick does not wait for it and a failure costs no more than a log
  // line.
  [](QCoro::Task<> write) -> QCoro::Task<> {
    try {
      co_await std::move(write);
    } catch (const std::exception& e) {
      log::info(std::string("recent mention not kept: ") + e.what());
    }
  }(root->notifier(bl::recentMentionTargetsProvider(key))
                              .setTarget(role ? bl::RecentMentionTargetType::role : bl::RecentMentionTargetType::user,
                                         id.toStdString()));
}

void MentionCandidates::pick(const QString& shown, const QString& markup, bool focus) {
  // Copied first: the field's handler may close the menu that holds this list.
  const std::string channel = channelId_.toStdString();
  emit picked(shown, markup, focus);
  // The composer of this channel takes the keyboard back; a role pick leaves it where it is.
  if (focus && !channel.empty()) GlobalEvents::instance().fire(GlobalEventIMFocus{.channelId = channel});
}

void MentionCandidates::choose(int index) {
  if (index < 0 || index >= int(rows_.size())) return;
  // Copied, because handlers run during the pick may replace rows_.
  const Row row = rows_[size_t(index)];
  switch (row.type) {
    case RowType::title:
      return;
    case RowType::user:
      // Remembered first: after pick this object may be gone.
      remember(false, row.id);
      pick(QLatin1Char('@') + row.name, userMarkup(row.id), true);
      return;
    case RowType::role:
      remember(true, row.id);
      pick(QLatin1Char('@') + row.name, roleMarkup(row.id), false);
      return;
    case RowType::everyone: {
      // A group chat's everyone role carries the chat's id, a community's the community's.
      const Context c = contextOf(channelId_);
      const QString id = c.place == Place::community ? qs(c.communityId) : channelId_;
      if (id.isEmpty()) return;
      pick(QLatin1Char('@') + row.name, roleMarkup(id), true);
      return;
    }
    case RowType::channel:
      pick(QLatin1Char('#') + row.name, channelMarkup(row.id), true);
      return;
  }
}

}  // namespace korvella::im
