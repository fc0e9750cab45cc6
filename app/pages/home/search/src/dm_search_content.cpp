/*
 * Feeds a list view with conversations to pick from. Candidates are gathered once at construction,
 * and each change of the search text rebuilds the rows from them. A row holds only a position,
 * which is looked up in both the index and the avatar list. Opening or deleting a row computes a
 * new history from the stored one and writes it through a coroutine that may outlive the model.
 */
#include "app/pages/home/search/src/dm_search_content.h"

#include <QtCore/QPointer>

#include "boxes/src/boxes.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/im/dm_order.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/user/users_store.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"

namespace korvella::home::search {

namespace {
constexpr size_t kRecommended = 3;
}

DmSearchContent::DmSearchContent(QObject* parent) : QAbstractListModel(parent) {
  // The order matters: rebuild() dereferences index_, which gather() creates.
  gather();
  rebuild();
}

DmSearchContent::~DmSearchContent() = default;

// Once, when the search opens: conversations arriving later are not found until it opens again.
void DmSearchContent::gather() {
  std::vector<DmCandidate> candidates;
  auto* c = provider::Container::root();
  if (c) {
    const std::vector<std::string> ids = c->read(bl::sortedDmChannelIdsProvider);
    for (const auto& id : ids) {
      const auto dm = c->read(bl::dmProvider(id));
      // Skipped before anything is pushed, so candidates and avatars stay in step.
      if (!dm) continue;
      DmCandidate cand;
      cand.channelId = id;
      cand.type = dm->type;
      cand.groupName = QString::fromStdString(dm->name.value_or(""));
      QString avatar;
      if (dm->type != models::ChannelType::groupChat && !dm->recipient.empty()) {
        const auto user = c->read(bl::userProvider(dm->recipient));
        if (user) {
          cand.recipientLoaded = true;
          cand.nickname = QString::fromStdString(user->nickname);
          cand.username = QString::fromStdString(user->username);
          bl::UserDisplayNameKey key;
          key.userId = dm->recipient;
          const auto shown = c->read(bl::userDisplayNameProvider(key));
          // Falls back from the provided display name to the nickname, then the username: with no
          // display name, an empty nickname and the username "mia", the row shows "mia".
          cand.displayName = shown && !shown->isEmpty() ? *shown
                             : cand.nickname.isEmpty()  ? cand.username
                                                        : cand.nickname;
          avatar = QString::fromStdString(user->avatar);
        }
      }
      candidates.push_back(std::move(cand));
      // Pushed for each candidate, even when empty, since data() reads avatars_ by candidate
      // position.
      avatars_.push_back(avatar);
    }
  }
  // Created even without a container, so the other methods can use index_ unchecked; it is then
  // empty.
  index_ = std::make_unique<DmSearchIndex>(std::move(candidates));
}

bool DmSearchContent::listed(const std::string& id) const {
  for (size_t i = 0; i < index_->size(); ++i)
    if (index_->at(i).channelId == id) return true;
  return false;
}

void DmSearchContent::rebuild() {
  std::vector<Row> rows;
  // Tests the untrimmed text: a text of spaces only goes to search(), which returns every
  // conversation, without a section.
  if (searchText_.isEmpty()) {
    // The history is the outer loop, so rows follow its order and ids that were not gathered give
    // no row. A conversation can appear both here and among the recommendations.
    for (const auto& id : readDmHistory())
      for (size_t i = 0; i < index_->size(); ++i)
        if (index_->at(i).channelId == id) rows.push_back({i, QStringLiteral("history")});
    for (size_t i = 0; i < std::min(kRecommended, index_->size()); ++i)
      rows.push_back({i, QStringLiteral("recommend")});
  } else {
    for (size_t i : index_->search(searchText_)) rows.push_back({i, QString()});
  }
  // An empty model has no valid row range to announce (0 to -1), so both steps are guarded.
  if (!rows_.empty()) {
    beginRemoveRows({}, 0, count() - 1);
    rows_.clear();
    endRemoveRows();
  }
  if (!rows.empty()) {
    beginInsertRows({}, 0, int(rows.size()) - 1);
    rows_ = std::move(rows);
    endInsertRows();
  }
  // Emitted even when the count is unchanged, because noRecords and noResults share this signal
  // and also depend on the search text.
  emit countChanged();
}

void DmSearchContent::setSearchText(const QString& text) {
  if (text == searchText_) return;
  searchText_ = text;
  emit searchTextChanged();
  rebuild();
}

int DmSearchContent::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant DmSearchContent::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const Row& r = rows_[size_t(index.row())];
  const DmCandidate& c = index_->at(r.candidate);
  switch (role) {
    case ChannelIdRole:
      return QString::fromStdString(c.channelId);
    case NameRole:
      if (isSystemConversation(c.type)) return systemChannelName(c.type);
      if (c.type == models::ChannelType::groupChat) return c.groupName;
      return c.displayName;
    case AvatarRole:
      return avatars_[r.candidate];
    case GroupRole:
      return c.type == models::ChannelType::groupChat;
    case SectionRole:
      return r.section;
    case DeletableRole:
      return r.section == QLatin1String("history");
    default:
      return {};
  }
}

QHash<int, QByteArray> DmSearchContent::roleNames() const {
  return {{ChannelIdRole, "channelId"}, {NameRole, "name"},       {AvatarRole, "avatar"},
          {GroupRole, "group"},         {SectionRole, "section"}, {DeletableRole, "deletable"}};
}

// Takes `ids` by value so that the list lives in the coroutine while it is suspended.
QCoro::Task<> DmSearchContent::storeHistory(std::vector<std::string> ids, bool reread) {
  // The model can be destroyed while the write is pending; `self` then turns null and the rebuild
  // is skipped.
  const QPointer<DmSearchContent> self(this);
  try {
    if (boxes::Boxes::opened && boxes::Boxes::searchKeys) {
      models::SearchKeyModel model;
      model.keys = std::move(ids);
      co_await boxes::Boxes::searchKeys.put(kDmHistoryKey, model);
    }
  } catch (const std::exception& e) {
    log::error(std::string("Failed to store the conversation search history: ") + e.what());
  }
  // Runs after the write has ended, so rebuild() reads the new history. After a failed write it
  // shows what the box still holds.
  if (reread && self) rebuild();
}

void DmSearchContent::open(int row) {
  if (row < 0 || row >= count()) return;
  const std::string id = index_->at(rows_[size_t(row)].candidate).channelId;
  auto* c = provider::Container::root();
  if (!c) return;
  bl::web_dm_navigator::openByChannelId(*c, id);
  // Only an id with a conversation behind it is recorded, but `opened` is emitted either way.
  if (c->read(bl::dmProvider(id))) {
    const auto isListed = [this](const std::string& s) { return listed(s); };
    // The new list is computed before the coroutine starts, so the lambda holding `this` is not
    // used after a suspension. The rows on display are left as they are.
    storeHistory(dmHistoryAfterOpen(readDmHistory(), id, isListed), false);
  }
  emit opened(QString::fromStdString(id));
}

void DmSearchContent::deleteHistory(int row) {
  if (row < 0 || row >= count()) return;
  const std::string id = index_->at(rows_[size_t(row)].candidate).channelId;
  const auto isListed = [this](const std::string& s) { return listed(s); };
  storeHistory(dmHistoryAfterDelete(readDmHistory(), id, isListed), true);
}

}  // namespace korvella::home::search
