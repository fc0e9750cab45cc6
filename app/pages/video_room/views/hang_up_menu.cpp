/*
 * Turns the scene profile of a channel into a list of hang-up options, and a chosen index back
 * into a leaving reason. `bind` subscribes to the participant count and the call's info, both of
 * which end in `refresh`, where the scene kind is resolved and the options are asked for anew.
 * `hangUp` reads the same list, so an index refers to the options last published.
 */
#include "app/pages/video_room/views/hang_up_menu.h"

#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/call/current_call.h"
#include "extensions/src/logger.h"

namespace korvella::call {

HangUpMenu::HangUpMenu(QObject* parent) : QObject(parent) {}

provider::Container& HangUpMenu::container() const {
  return container_ ? *container_ : *provider::Container::root();
}

void HangUpMenu::setContainer(provider::Container* container) {
  container_ = container;
  bind();
}

void HangUpMenu::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit channelIdChanged();
  bind();
}

// Dropping the old subscriptions first keeps a former channel or container from refreshing this
// menu.
void HangUpMenu::bind() {
  countWatch_ = {};
  infoWatch_ = {};
  if (channelId_.isEmpty() || (!container_ && !provider::Container::root())) return;
  auto& c = container();
  countWatch_ = c.listen(bl::currentCallParticipantCountProvider, [this](const int*, const int&) { refresh(); });
  infoWatch_ = c.listen(bl::callInfoProvider(channelId_.toStdString()), [this](const auto*, const auto&) { refresh(); });
  refresh();
}

void HangUpMenu::refresh() {
  auto& c = container();
  const VideoRoomSceneKind kind = resolveVideoRoomSceneKind(c, channelId_.toStdString());
  const VideoRoomSceneProfile& profile = videoRoomSceneProfileOf(kind);
  const VideoRoomSceneContext context = profile.buildContext(c, VideoRoomSceneRequest{.channelId = channelId_});
  std::vector<HangUpOption> next = profile.useHangUpOptions(c, context).value_or(std::vector<HangUpOption>{});
  // An equal list is not announced, so QML does not rebuild the menu for each participant change.
  if (next == options_) return;
  options_ = std::move(next);
  emit optionsChanged();
}

QVariantList HangUpMenu::options() const {
  QVariantList out;
  for (const HangUpOption& o : options_)
    out.push_back(QVariantMap{{"label", o.label}, {"dangerous", o.value == LeavingReason::endCall}});
  return out;
}

// An index outside the list, such as -1, leaves the reason unset.
void HangUpMenu::hangUp(int option) {
  std::optional<LeavingReason> reason;
  if (option >= 0 && option < static_cast<int>(options_.size())) reason = options_[static_cast<std::size_t>(option)].value;
  // Everything is passed as an argument, because a coroutine keeps copies of its parameters while
  // a lambda's captures would die with this statement.
  [](provider::Container* c, std::string id, std::optional<LeavingReason> r) -> QCoro::Task<> {
    try {
      (void)co_await HangupCoordinator::userHangUp(*c, std::move(id), r);
    } catch (const std::exception& e) {
      log::warning(std::string("Hang-up failed: ") + e.what());
    }
  }(&container(), channelId_.toStdString(), reason);
}

}  // namespace korvella::call
