#include "business_layer/src/providers/community/community_stickers.h"

#include <algorithm>
#include <stdexcept>

#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>

#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/periphery_support.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/http/http_setup.h"

namespace korvella::bl {

const provider::AsyncNotifierFamily<CommunityStickers, std::string> communityStickersProvider{
    "communityStickersProvider"};

size_t CommunityStickersState::stickerCount() const {
  size_t n = ungrouped.size();
  for (const auto& g : groups) n += g.stickers.size();
  return n;
}

void sortCommunityStickers(std::vector<models::CommunitySticker>& stickers) {
  std::stable_sort(stickers.begin(), stickers.end(),
                   [](const models::CommunitySticker& a, const models::CommunitySticker& b) {
                     if (a.position != b.position) return a.position > b.position;
                     return a.name < b.name;
                   });
}

CommunityStickersState communityStickersFromGroups(const std::vector<models::CommunityStickerGroup>& groups) {
  CommunityStickersState out;
  for (const auto& group : groups) {
    models::CommunityStickerGroup copy = group;
    sortCommunityStickers(copy.stickers);
    if (copy.groupId == kUngroupedStickerGroupId) {
      out.ungrouped.insert(out.ungrouped.end(), copy.stickers.begin(), copy.stickers.end());
    } else {
      out.groups.push_back(std::move(copy));
    }
  }
  return out;
}

namespace {

std::optional<int64_t> numericGroupId(const std::optional<std::string>& groupId) {
  if (!groupId || !models::communityStickerGroupIdToJson(*groupId)) return std::nullopt;
  try {
    return std::stoll(*groupId);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The service and the loader order stickers highest position first, as additions number them: the first
// shown gets n - 1, so a saved list comes back in the order it was saved.
void numberHighestFirst(std::vector<models::CommunitySticker>& stickers) {
  const auto n = static_cast<int64_t>(stickers.size());
  for (int64_t i = 0; i < n; ++i) stickers[size_t(i)].position = n - 1 - i;
}

}  // namespace

bool isValidStickerGroupName(const QString& name) {
  static const QRegularExpression rule(QStringLiteral("^[a-zA-Z0-9_]{2,}$"));
  return rule.match(name).hasMatch();
}

QCoro::Task<CommunityStickersState> CommunityStickers::build(provider::Ref& ref) {
  keepForPeriphery(ref);
  const api::CommunityApi api(dal::dio());
  const models::GetCommunityStickersResult library = co_await dal::maybeError(api.getStickers(communityId_));
  co_return communityStickersFromGroups(library.groups);
}

QCoro::Task<CommunityStickersState> CommunityStickers::current() {
  return [](provider::Container& c, std::string id) -> QCoro::Task<CommunityStickersState> {
    co_return co_await provider::futureOf(c, communityStickersProvider(id));
  }(ref().container(), communityId_);
}

QString CommunityStickers::buildDefaultName() const {
  const auto& value = state();
  if (value.kind() != provider::AsyncValue<CommunityStickersState>::Kind::data)
    throw std::logic_error("the sticker library is not loaded");
  return l10n::tr().emoji().toLower() + QLatin1Char('_') + QString::number(value.value().stickerCount() + 1);
}

QCoro::Task<> CommunityStickers::addSticker(std::string image, std::optional<std::string> groupId,
                                            std::optional<std::string> groupName, std::optional<std::string> name) {
  const provider::MountedToken token = ref().mounted();
  const std::string communityId = communityId_;
  auto lock = changes_;
  auto guard = co_await lock->acquire();
  if (!token) co_return;
  const CommunityStickersState from = co_await current();
  if (!token) co_return;
  const std::string defaultName = buildDefaultName().toStdString();
  int64_t position = 0;
  if (!groupId) {
    position = static_cast<int64_t>(from.ungrouped.size());
  } else {
    for (const auto& g : from.groups)
      if (g.groupId == *groupId) position = static_cast<int64_t>(g.stickers.size());
  }
  const api::CommunityApi api(dal::dio());
  const models::CommunityStickerGroup answered = co_await toastError(
      api.createSticker(communityId, image, position, name.value_or(defaultName), numericGroupId(groupId), groupName));
  if (!token || answered.stickers.empty()) co_return;
  const models::CommunitySticker& added = answered.stickers.front();
  CommunityStickersState next = from;
  if (answered.groupId == kUngroupedStickerGroupId) {
    next.ungrouped.insert(next.ungrouped.begin(), added);
  } else {
    auto held = std::find_if(next.groups.begin(), next.groups.end(),
                             [&](const models::CommunityStickerGroup& g) { return g.groupId == answered.groupId; });
    if (held != next.groups.end()) {
      held->stickers.insert(held->stickers.begin(), added);
    } else {
      models::CommunityStickerGroup group = answered;
      group.stickers.erase(group.stickers.begin());
      group.stickers.insert(group.stickers.begin(), added);
      next.groups.push_back(std::move(group));
    }
  }
  setData(std::move(next));
}

QCoro::Task<> CommunityStickers::updateStickers(std::vector<models::CommunityStickerGroup> groups,
                                                std::vector<models::CommunitySticker> ungrouped) {
  const provider::MountedToken token = ref().mounted();
  const std::string communityId = communityId_;
  auto lock = changes_;
  auto guard = co_await lock->acquire();
  if (!token) co_return;
  models::GetCommunityStickersResult library;
  models::CommunityStickerGroup loose;
  loose.groupId = kUngroupedStickerGroupId;
  loose.communityId = communityId;
  loose.name = l10n::tr().ungroupedEmojis().toStdString();
  loose.position = 0;
  loose.stickers = std::move(ungrouped);
  numberHighestFirst(loose.stickers);
  library.groups.push_back(std::move(loose));
  for (size_t g = 0; g < groups.size(); ++g) {
    groups[g].position = static_cast<int64_t>(g);
    numberHighestFirst(groups[g].stickers);
    library.groups.push_back(std::move(groups[g]));
  }
  const api::CommunityApi api(dal::dio());
  const models::GetCommunityStickersResult saved = co_await toastError(api.updateStickers(communityId, library));
  CommunityStickersState next;
  bool sawUngrouped = false;
  for (const auto& group : saved.groups) {
    if (!sawUngrouped && group.groupId == kUngroupedStickerGroupId) {
      next.ungrouped = group.stickers;
      sawUngrouped = true;
    } else {
      next.groups.push_back(group);
    }
  }
  if (!sawUngrouped) throw std::runtime_error("the saved sticker library has no ungrouped stickers");
  if (!token) co_return;
  setData(std::move(next));
}

QCoro::Task<models::CommunityStickerGroup> CommunityStickers::createGroup(std::string name) {
  const std::string communityId = communityId_;
  const CommunityStickersState from = co_await current();
  models::CommunityStickerGroup group;
  group.groupId = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
  group.communityId = communityId;
  group.name = std::move(name);
  group.position = static_cast<int64_t>(from.groups.size());
  co_return group;
}

}  // namespace korvella::bl
