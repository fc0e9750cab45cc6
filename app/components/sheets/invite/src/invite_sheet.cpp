#include "app/components/sheets/invite/src/invite_sheet.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

#include "app/components/sheets/invite/src/invite_channel.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/quest/community_guide_quests.h"
#include "extensions/src/logger.h"

namespace korvella::components {

InviteSheetModel::~InviteSheetModel() {
  if (communityId_.isEmpty()) return;
  // After the frame that removes the sheet, so the guide redraws on its own turn.
  const std::string id = communityId_.toStdString();
  QTimer::singleShot(0, QCoreApplication::instance(),
                     [id] { bl::reportCommunityGuideStep(id, bl::CommunityGuideQuest::inviteFriend); });
}

void InviteSheetModel::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  communityWatch_ = {};
  channelsWatch_ = {};
  if (auto* root = provider::Container::root(); root && !id.isEmpty()) {
    communityWatch_ = root->listen(bl::communityProvider(bl::CommunityKey{id.toStdString()}),
                                   [this](const auto*, const auto&) { rebuild(); });
    channelsWatch_ = root->listen(bl::channelsProvider, [this](const auto*, const auto&) { rebuild(); });
  }
  rebuild();
}

void InviteSheetModel::setChannelId(const QString& id) {
  const std::optional<QString> next = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
  if (next == channelId_) return;
  channelId_ = next;
  rebuild();
}

void InviteSheetModel::rebuild() {
  bool found = false;
  QString chosen;
  auto* root = provider::Container::root();
  if (root && !communityId_.isEmpty()) {
    const std::string id = communityId_.toStdString();
    if (const auto& community = root->read(bl::communityProvider(bl::CommunityKey{id}))) {
      found = true;
      std::vector<VisibleChannel> visible;
      for (const auto& [channelId, channel] : root->read(bl::channelsProvider))
        if (channel && channel->communityId == id)
          visible.push_back({QString::fromStdString(channelId), channel->type});
      const auto& selection = bl::selectedCommunityAndChannel().value();
      const QString selected = selection.channelId.value_or(QString());
      chosen = inviteChannelFor(channelId_, selected, QString::fromStdString(community->welcomeChannel.value_or("")),
                                visible)
                   .value_or(QString());
    } else {
      log::error("Failed to show invite sheet: community not found " + id);
    }
  }
  if (found == found_ && chosen == inviteChannelId_) return;
  found_ = found;
  inviteChannelId_ = chosen;
  emit changed();
}

}  // namespace korvella::components
