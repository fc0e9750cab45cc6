/*
 * Builds the panel's tab list from three provider feeds and does the arithmetic for moving between
 * tabs. ReactionPanelModel keeps the latest value of each feed in sources_; a new value runs
 * rebuild(), which turns the whole of sources_ into tabs through reactionPanelTabs() and signals
 * QML only when the result differs. A change of community drops the subscriptions and starts again
 * from empty sources. The timing, scroll and warp helpers are free functions without state, so
 * they can be called without a model.
 */
#include "app/components/im/message_menu/reaction_panel_tabs.h"

#include <algorithm>
#include <cstdlib>

#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/my_stickers.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/storage/file_uploader.h"
#include "business_layer/src/utils/text_utils.h"

namespace korvella::im {

namespace {

// The design font's smiley, favourite and settings glyphs.
constexpr int kEmojiGlyph = 0xF233, kMineGlyph = 0xF116, kManageGlyph = 0xF108;
constexpr double kTabExtent = 40;

// Stickers without an image are left out, so the result can be shorter than the input, or empty.
QStringList stickerImages(const std::vector<models::CommunitySticker>& stickers) {
  QStringList out;
  for (const auto& s : stickers)
    if (!s.image.empty()) out << QString::fromStdString(s.image);
  return out;
}

QString kindName(ReactionPanelTab::Kind k) {
  switch (k) {
    case ReactionPanelTab::Kind::emoji:
      return QStringLiteral("emoji");
    case ReactionPanelTab::Kind::stickers:
      return QStringLiteral("stickers");
    case ReactionPanelTab::Kind::manage:
      break;
  }
  return QStringLiteral("manage");
}

}  // namespace

bool isShownOwnSticker(const QString& image) {
  return bl::isUrl(image) || image.startsWith(QLatin1String("attachments"));
}

std::vector<ReactionPanelTab> reactionPanelTabs(const ReactionPanelSources& sources, bool communityGiven) {
  using Kind = ReactionPanelTab::Kind;
  std::vector<ReactionPanelTab> tabs;
  tabs.push_back({Kind::emoji, QStringLiteral("emoji"), {}, kEmojiGlyph, {}});
  ReactionPanelTab mine{
      Kind::stickers, QStringLiteral("myStickers"), l10n::tr().reactionPanelMyEmojis(), kMineGlyph, {}};
  for (const auto& s : sources.mine) {
    const QString image = QString::fromStdString(s.image);
    if (isShownOwnSticker(image)) mine.images << image;
  }
  // Added even when it holds no images, unlike the community's tabs below.
  tabs.push_back(std::move(mine));
  // Without a community id, stickers still present in the sources are ignored.
  if (communityGiven && sources.community) {
    for (const auto& group : sources.community->groups) {
      QStringList images = stickerImages(group.stickers);
      if (images.isEmpty()) continue;
      const QString name = QString::fromStdString(group.name);
      // The prefix keeps a group named "ungrouped" or "emoji" from sharing a key with a fixed tab.
      tabs.push_back({Kind::stickers, QStringLiteral("group:") + name, name, 0, std::move(images)});
    }
    if (QStringList images = stickerImages(sources.community->ungrouped); !images.isEmpty())
      tabs.push_back({Kind::stickers, QStringLiteral("ungrouped"), l10n::tr().ungroupedEmojis(), 0, std::move(images)});
  }
  if (communityGiven && sources.canManage)
    tabs.push_back({Kind::manage, QStringLiteral("manage"), {}, kManageGlyph, {}});
  // Filled in one pass at the end, so that urls[i] belongs to images[i] in each tab.
  for (auto& t : tabs)
    for (const auto& image : t.images) t.urls << bl::FileUploader::serviceImageUrl(image);
  return tabs;
}

// With the base of 300, distances 1, 2 and 3 give 300, 450 and 500 (600 capped). The outer max
// also covers distance 0, where the formula yields 150, and a base above 500.
int reactionTabSwitchMs(int distance, int baseMs) {
  if (baseMs <= 0) return 0;
  const int d = std::abs(distance);
  return std::max(baseMs, std::min(500, 150 * d + baseMs - 150));
}

// For a 200 px viewport over 600 px of tabs, index 10 wants 400 - 80 = 320 and gets it, index 0
// wants -80 and gets 0, index 14 wants 480 and gets 400. The inner max keeps the upper bound at 0
// or more when the tabs fit, as std::clamp needs.
double reactionTabScrollOffset(int index, double viewportHeight, double contentHeight) {
  const double wanted = index * kTabExtent - (viewportHeight - kTabExtent) / 2;
  return std::clamp(wanted, 0.0, std::max(0.0, contentHeight - viewportHeight));
}

// From 0 to 5 gives 4, from 5 to 0 gives 1.
int reactionWarpNeighbour(int from, int to) {
  if (std::abs(to - from) <= 1) return -1;
  return from < to ? to - 1 : to + 1;
}

ReactionPanelModel::ReactionPanelModel(QObject* parent) : QObject(parent) { watch(); }

void ReactionPanelModel::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  // Emitted before watch(), so a handler still reads the previous community's tabs.
  emit communityIdChanged();
  watch();
}

void ReactionPanelModel::watch() {
  // The old listeners go first, so that none of them writes the previous community's values into
  // the emptied sources.
  subscriptions_.clear();
  sources_ = {};
  auto* root = provider::Container::root();
  if (root) {
    // A list still loading, or one that failed, offers nothing.
    subscriptions_.push_back(root->listen(
        bl::myStickersProvider,
        [this](const auto*, const auto& next) {
          sources_.mine = next.hasValue() && !next.hasError() ? *next.valueOrNull() : std::vector<models::MySticker>{};
          rebuild();
        },
        true));
    if (!communityId_.isEmpty()) {
      const std::string community = communityId_.toStdString();
      subscriptions_.push_back(root->listen(
          bl::communityStickersProvider(community),
          [this](const auto*, const auto& next) {
            sources_.community =
                next.hasValue() && !next.hasError() ? std::optional(*next.valueOrNull()) : std::nullopt;
            rebuild();
          },
          true));
      subscriptions_.push_back(root->listen(
          bl::permissionProvider(bl::PermissionKey{std::nullopt, community}),
          [this](const auto*, const uint64_t& bits) {
            sources_.canManage = (bits & bl::PermissionX::manageEmojis) != 0;
            rebuild();
          },
          true));
    }
  }
  // Gives the panel its fixed tabs even without a root container.
  rebuild();
}

void ReactionPanelModel::rebuild() {
  auto next = reactionPanelTabs(sources_, !communityId_.isEmpty());
  // Several feeds can report the same state in a row; an equal list must not make QML build its
  // pages again.
  if (next == tabs_) return;
  tabs_ = std::move(next);
  emit tabsChanged();
}

QVariantList ReactionPanelModel::tabs() const {
  QVariantList out;
  for (const auto& t : tabs_) {
    const QStringList& urls = t.urls;
    // value(0) yields an empty string for a tab without images, so "icon" is present in each
    // entry.
    out.push_back(QVariantMap{{QStringLiteral("key"), t.key},
                              {QStringLiteral("kind"), kindName(t.kind)},
                              {QStringLiteral("title"), t.title},
                              {QStringLiteral("glyph"), t.glyph},
                              {QStringLiteral("images"), t.images},
                              {QStringLiteral("urls"), urls},
                              {QStringLiteral("icon"), urls.value(0)}});
  }
  return out;
}

}  // namespace korvella::im
