/*
 * Keeps the preview of one channel's call in step with shared state. `watch` replaces the
 * listeners and people of the previous channel and listens to the attendees, the current room, the
 * conversation and the controls flag. The first three lead into `refresh`, which decides whether
 * the preview shows and then has `relayout` hand the tiles to the model; a change of area goes
 * straight to `relayout`. Joining and opening the full screen use the channel set at that moment.
 */
#include "app/pages/video_room/views/call_preview.h"

#include <algorithm>

#include <qcoro/qcorotask.h>

#include "app/pages/video_room/components/video_room_grid_layout.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/call/video_room.h"
#include "app/utils/call/video_room_opener.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/call/current_call.h"
#include "business_layer/src/providers/call/video_room_state.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "extensions/src/logger.h"
#include "router/src/router.h"

namespace korvella::call {

bool callPreviewShown(bool groupChat, const std::vector<std::optional<std::string>>& attendees, const std::string& ownId,
                      const std::optional<std::string>& currentRoomId, const std::string& channelId) {
  // An unset room never equals the channel, so a user in no call passes this test.
  if (attendees.empty() || currentRoomId == channelId) return false;
  if (!groupChat) return true;
  return std::any_of(attendees.begin(), attendees.end(), [&](const auto& id) { return id && *id == ownId; });
}

// An empty id counts as none: the third person without one gets "preview-2" when they stand at
// index 2.
QString previewTileKey(const std::optional<std::string>& userId, int index) {
  if (userId && !userId->empty()) return QString::fromStdString(*userId);
  return QStringLiteral("preview-%1").arg(index);
}

CallPreview::CallPreview(QObject* parent) : QObject(parent), container_(provider::Container::root()) {}

CallPreview::~CallPreview() = default;

void CallPreview::setContainer(provider::Container* container) {
  container_ = container;
  watch();
}

void CallPreview::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit channelIdChanged();
  watch();
}

void CallPreview::setAreaWidth(double w) {
  if (w == areaWidth_) return;
  areaWidth_ = w;
  emit areaChanged();
  relayout();
}

void CallPreview::setAreaHeight(double h) {
  if (h == areaHeight_) return;
  areaHeight_ = h;
  emit areaChanged();
  relayout();
}

void CallPreview::watch() {
  // Done before the early return, so clearing the channel leaves no listener or person of the old
  // one behind.
  for (auto* w : {&attendeesWatch_, &roomWatch_, &dmWatch_, &hudWatch_}) *w = {};
  members_.clear();
  attendeeIds_.clear();
  if (!container_ || channelId_.isEmpty()) {
    refresh();
    return;
  }
  const std::string id = channelId_.toStdString();
  attendeesWatch_ = container_->listen(
      bl::callAttendeesProvider(id),
      [this](const bl::CallAttendeesState*, const bl::CallAttendeesState& next) {
        members_.clear();
        attendeeIds_.clear();
        for (const auto& u : next.users) {
          attendeeIds_.push_back(u.userId);
          // Every id is kept for the group test but only five people become tiles: with eight
          // attendees and the user in seventh place, the group's preview still shows. A missing
          // audio state counts as microphone off.
          if (members_.size() < kCallPreviewMembers) members_.push_back({u.userId, u.audioActive.value_or(0) == 1});
        }
        refresh();
      },
      true);
  roomWatch_ = container_->listen(
      bl::currentRoomIdProvider,
      [this](const auto*, const std::optional<std::string>& room) {
        roomId_ = room;
        refresh();
      },
      true);
  // The values are ignored because `refresh` reads the conversation itself to learn whether it is
  // a group.
  dmWatch_ = container_->listen(bl::dmProvider(id), [this](const auto*, const auto&) { refresh(); }, false);
  hudWatch_ = container_->listen(
      bl::videoRoomProvider,
      [this](const bl::VideoRoomState*, const bl::VideoRoomState& s) {
        if (s.hudVisible == hud_) return;
        hud_ = s.hudVisible;
        emit changed();
      },
      true);
}

void CallPreview::refresh() {
  bool shown = false;
  if (container_ && !channelId_.isEmpty()) {
    const std::string id = channelId_.toStdString();
    const auto dm = container_->read(bl::dmProvider(id));
    // A conversation that is not loaded counts as one-to-one, so the attendee list is not searched
    // for the user.
    const bool group = dm && dm->type == models::ChannelType::groupChat;
    shown = callPreviewShown(group, attendeeIds_, bl::loggedInUserId(), roomId_, id);
  }
  if (shown != shown_) {
    shown_ = shown;
    expanded_ = false;
  }
  relayout();
  // Told even when `shown_` stays the same, because the number of people may have changed.
  emit changed();
}

void CallPreview::relayout() {
  // A negative width or height is laid out as zero.
  const QSizeF area(std::max(0.0, areaWidth_), std::max(0.0, areaHeight_));
  const int n = static_cast<int>(members_.size());
  std::vector<AnimatedDynamicGridModel::Item> items;
  items.reserve(members_.size());
  for (int i = 0; i < n; ++i) {
    const Member& m = members_[static_cast<std::size_t>(i)];
    items.push_back({previewTileKey(m.userId, i), DesktopVideoRoomGridLayout::cardLayout(area, n, i),
                     QVariantMap{{QStringLiteral("userId"), QString::fromStdString(m.userId.value_or(""))},
                                 {QStringLiteral("microphoneOn"), m.microphoneOn}}});
  }
  model_.setItems(items);
}

void CallPreview::pointerInside(bool inside) {
  if (container_) container_->notifier(bl::videoRoomProvider).toggleHud(inside);
}

void CallPreview::toggleExpanded() {
  expanded_ = !expanded_;
  emit changed();
}

void CallPreview::join() const {
  if (!container_ || channelId_.isEmpty()) return;
  const std::string id = channelId_.toStdString();
  const auto dm = container_->read(bl::dmProvider(id));
  const bool group = dm && dm->type == models::ChannelType::groupChat;
  // The id and the flag are parameters, not captures: a coroutine copies its parameters into its
  // frame, while captures would die with this temporary lambda at the first suspension. Errors are
  // caught inside because nothing awaits the task.
  [](std::string id, bool group) -> QCoro::Task<> {
    try {
      auto& opener = VideoRoomOpener::instance();
      if (group)
        (void)co_await opener.openGroupVideoRoom(std::move(id));
      else
        (void)co_await opener.openDirectMessageVideoRoom(false, std::move(id), true);
    } catch (const std::exception& e) {
      log::warning(std::string("[callPreview] join: ") + e.what());
    }
  }(id, group);
}

void CallPreview::openFullScreen() const {
  const VideoRoomPorts p = videoRoomSeams();
  // Both the port and the router it returns may be empty, and then nothing opens.
  router::Router* router = p.router ? p.router() : nullptr;
  if (!router || channelId_.isEmpty()) return;
  routes::DesktopVideoRoomFullScreenPageRoute route;
  route.channelId = channelId_;
  route.preview = true;
  router->pushLocation(route.location());
}

}  // namespace korvella::call
