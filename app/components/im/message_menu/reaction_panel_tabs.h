// The tabs of the desktop emoji and sticker panel, and how it moves between them. The panel is one vertical pager
// driven only by its tabs; a jump over several tabs is shown as a single one-page slide, however far apart.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include <optional>
#include <vector>

#include "business_layer/src/providers/community/community_stickers.h"
#include "data_access_layer/src/models/my_sticker.h"
#include "provider/src/provider.h"

namespace korvella::im {

struct ReactionPanelTab {
  enum class Kind { emoji, stickers, manage };
  Kind kind = Kind::emoji;
  QString key;         // "emoji", "myStickers", "group:<name>", "ungrouped", "manage"
  QString title;       // a sticker page's title
  int glyph = 0;       // the tab's icon glyph, 0 when its icon is its first sticker
  QStringList images;  // a sticker page's stored image paths
  QStringList urls;    // their addresses to load; empty (the broken tile) for any but the file service's own
  bool operator==(const ReactionPanelTab&) const = default;
};

struct ReactionPanelSources {
  // The user's own stickers; none while loading or failed.
  std::vector<models::MySticker> mine;
  // The community's stickers; none without a community, or while loading or failed.
  std::optional<bl::CommunityStickersState> community;
  bool canManage = false;  // the user may manage the community's stickers
};

// Emoji, "My Emojis", one tab per non-empty group, "Ungrouped Emojis" when there are any, and the manage tab last
// when a community is given and the user may manage its stickers. "My Emojis" keeps only stickers whose image is a
// web address or an uploaded "attachments" path.
std::vector<ReactionPanelTab> reactionPanelTabs(const ReactionPanelSources& sources, bool communityGiven);
bool isShownOwnSticker(const QString& image);

// The time of a switch over `distance` tabs: base for one, 150 ms more per further tab, at most 500 ms (base
// itself when longer); none when the tabs do not animate.
int reactionTabSwitchMs(int distance, int baseMs = 300);
// The tab column's offset that centres the selected tab (40 px each), within the column's scroll range.
double reactionTabScrollOffset(int index, double viewportHeight, double contentHeight);
// The page that stands in for the current one while a far switch slides in: the target's neighbour on the side
// it is entered from. -1 when the switch is to a neighbour (a plain slide) or to the same page.
int reactionWarpNeighbour(int from, int to);

// The panel's tabs for QML, following the user's stickers, the community's and the permission.
class ReactionPanelModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY communityIdChanged FINAL)
  // [{key, kind ("emoji", "stickers", "manage"), title, glyph, images, urls, icon}]
  Q_PROPERTY(QVariantList tabs READ tabs NOTIFY tabsChanged FINAL)
  Q_PROPERTY(bool hasManage READ hasManage NOTIFY tabsChanged FINAL)

 public:
  explicit ReactionPanelModel(QObject* parent = nullptr);

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QVariantList tabs() const;
  bool hasManage() const { return !tabs_.empty() && tabs_.back().kind == ReactionPanelTab::Kind::manage; }

  Q_INVOKABLE int switchMs(int distance) const { return reactionTabSwitchMs(distance); }
  Q_INVOKABLE double scrollOffset(int index, double viewportHeight, double contentHeight) const {
    return reactionTabScrollOffset(index, viewportHeight, contentHeight);
  }
  Q_INVOKABLE int warpNeighbour(int from, int to) const { return reactionWarpNeighbour(from, to); }

 signals:
  void communityIdChanged();
  void tabsChanged();

 private:
  void watch();
  void rebuild();

  QString communityId_;
  ReactionPanelSources sources_;
  std::vector<ReactionPanelTab> tabs_;
  std::vector<provider::Subscription> subscriptions_;
};

}  // namespace korvella::im
