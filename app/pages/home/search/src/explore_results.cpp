/*
 * Searches public communities page by page and shows the answers as list rows. A new search clears
 * the rows and fetches page 1; loadMore() appends the page after the last one that succeeded. Each
 * fetch remembers the generation it started in, and clear() raises it, so a late answer to an
 * older search changes nothing. Opening and joining both end in a router location, with joining
 * first waiting for the service.
 */
#include "app/pages/home/search/src/explore_results.h"

#include <QtCore/QPointer>

#include "app/components/identity/src/identity_rules.h"
#include "app/pages/home/search/src/explore_search.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/image/app_image.h"
#include "router/src/router.h"

namespace korvella::home::search {

// For the id "42" this gives "/channels/42" when joined and "/channels/42?visitor=true" otherwise.
QString exploreOpenLocation(const QString& communityId, bool joined) {
  const QString location = QStringLiteral("/channels/") + communityId;
  return joined ? location : location + QStringLiteral("?visitor=true");
}

QString exploreBanner(const ExploreRow& row) {
  return components::identity::bannerAddress(row.flags, row.banner, design::AppImage::kCDNUrl());
}

CommunityExploreResults::CommunityExploreResults(QObject* parent) : QAbstractListModel(parent) {}

int CommunityExploreResults::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant CommunityExploreResults::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const ExploreRow& r = rows_[size_t(index.row())];
  switch (role) {
    case CommunityIdRole:
      return r.communityId;
    case NameRole:
      return r.name;
    case DescriptionRole:
      return r.description;
    case RichNameRole:
      return highlightedRichText(r.taggedName, highlightColor_);
    case RichDescriptionRole:
      return highlightedRichText(r.taggedDescription, highlightColor_);
    case IconRole:
      return r.icon;
    case BannerRole:
      return exploreBanner(r);
    case MembersRole:
      return l10n::tr().numMembers(r.memberCount);
    case JoinedRole:
      return r.joined;
    default:
      return {};
  }
}

QHash<int, QByteArray> CommunityExploreResults::roleNames() const {
  return {{CommunityIdRole, "communityId"},
          {NameRole, "name"},
          {DescriptionRole, "description"},
          {RichNameRole, "richName"},
          {RichDescriptionRole, "richDescription"},
          {IconRole, "icon"},
          {BannerRole, "banner"},
          {MembersRole, "members"},
          {JoinedRole, "joined"}};
}

void CommunityExploreResults::clear() {
  // Makes any fetch still in flight stale. Such a fetch returns without touching loading_, which
  // is why loading_ is reset here.
  ++generation_;
  if (!rows_.empty()) {
    beginRemoveRows({}, 0, count() - 1);
    rows_.clear();
    endRemoveRows();
    emit countChanged();
  }
  page_ = 0;
  loading_ = false;
  hasMore_ = true;
  hasError_ = false;
  emit stateChanged();
}

void CommunityExploreResults::search(const QString& keyword) {
  const QString trimmed = keyword.trimmed();
  if (trimmed != keyword_) {
    keyword_ = trimmed;
    emit keywordChanged();
  }
  // Runs for an unchanged keyword too, so searching again starts over from page 1.
  clear();
  if (!keyword_.isEmpty()) fetch(1);
}

void CommunityExploreResults::searchSelected() {
  // The selection's channel id carries the keyword here; without one the search is blank and only
  // clears.
  search(bl::selectedCommunityAndChannel().value().channelId.value_or(QString()));
}

void CommunityExploreResults::loadMore() {
  // One page at a time, otherwise two calls could ask for the same page. After a failure page_ has
  // not moved, so the next call asks for the failed page again.
  if (loading_ || !hasMore_ || keyword_.isEmpty()) return;
  fetch(page_ + 1);
}

QCoro::Task<> CommunityExploreResults::fetch(int page) {
  const QPointer<CommunityExploreResults> self(this);
  const int generation = generation_;
  loading_ = true;
  emit stateChanged();
  // Stays empty when the request throws, which tells a failure from a successful answer with no
  // entries.
  std::optional<api::SearchCommunityResult> result;
  try {
    const api::CommunityApi communities(dal::dio());
    result = co_await bl::toastError(communities.searchCommunities(keyword_.toStdString(), page));
  } catch (const std::exception& e) {
    log::info(std::string("Community search failed: ") + e.what());
  }
  // `self` is tested first because generation_ is a member and cannot be read once the object is
  // gone.
  if (!self || generation != generation_) co_return;
  loading_ = false;
  if (!result) {
    hasError_ = true;  // the previous results stay
    emit stateChanged();
    co_return;
  }
  std::vector<ExploreRow> added;
  for (const auto& c : result->list) {
    ExploreRow r;
    r.communityId = QString::fromStdString(c.communityId);
    r.taggedName = QString::fromStdString(c.name);
    r.taggedDescription = QString::fromStdString(c.description);
    // Actions and plain text use the stripped form; the tagged form is kept for the rich text
    // roles.
    r.name = stripHighlightTags(r.taggedName);
    r.description = stripHighlightTags(r.taggedDescription);
    r.icon = QString::fromStdString(c.icon);
    r.banner = QString::fromStdString(c.bannerImage.value_or(""));
    r.flags = c.flags.value_or(0);
    r.memberCount = c.memberCount.value_or(0);
    r.joined = bl::inCommunityList(r.communityId);
    added.push_back(std::move(r));
  }
  page_ = page;
  hasError_ = false;
  // Counted before the new rows are appended, hence the sum. With 20 rows held, 20 added and a
  // total of 45, 40 < 45 means more; 5 further rows reach 45 and end it. An empty page ends it
  // whatever the total says.
  hasMore_ = !added.empty() && int64_t(rows_.size() + added.size()) < result->total;
  if (!added.empty()) {
    // The range is inclusive: with 20 rows held and 20 added it is 20 to 39.
    beginInsertRows({}, count(), count() + int(added.size()) - 1);
    for (auto& r : added) rows_.push_back(std::move(r));
    endInsertRows();
    emit countChanged();
  }
  emit stateChanged();
}

void CommunityExploreResults::open(int row) {
  if (row < 0 || row >= count()) return;
  const ExploreRow& r = rows_[size_t(row)];
  // Asked anew, since the row's own flag dates from when its page arrived or a join from this list
  // succeeded.
  const bool joined = bl::inCommunityList(r.communityId);
  if (auto* router = utils::rootRouter()) router->go(exploreOpenLocation(r.communityId, joined));
}

void CommunityExploreResults::back() {
  if (auto* router = utils::rootRouter()) router->go(QStringLiteral("/community/explore"));
}

double CommunityExploreResults::sidePadding(double screenWidth) const { return exploreSidePadding(screenWidth); }

void CommunityExploreResults::join(int row) {
  if (row < 0 || row >= count()) return;
  if (bl::inCommunityList(rows_[size_t(row)].communityId)) return open(row);
  runJoin(rows_[size_t(row)].communityId);
}

// The id is taken by value because the caller passes it out of rows_, which a new search can clear
// during the wait.
QCoro::Task<> CommunityExploreResults::runJoin(QString communityId) {
  const QPointer<CommunityExploreResults> self(this);
  auto* c = provider::Container::root();
  if (!c) co_return;
  try {
    co_await c->notifier(bl::communitiesProvider).userJoinCommunity(communityId.toStdString());
  } catch (const std::exception& e) {
    log::info(std::string("Joining a community failed: ") + e.what());
    co_return;  // the service's message was toasted; nothing opens
  }
  if (!self) co_return;
  // Finds the row by id, not by its earlier position, as the rows may have been replaced
  // meanwhile. If it is no longer there, the community still opens.
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].communityId == communityId) {
      rows_[i].joined = true;
      emit dataChanged(index(int(i)), index(int(i)), {JoinedRole});
    }
  if (auto* router = utils::rootRouter()) router->go(exploreOpenLocation(communityId, true));
}

}  // namespace korvella::home::search
