/*
 * Tracks whether any call is current and shows the prompt that offers to reconnect. The state
 * object listens to the current room id, while the free function creates the dialog from QML and
 * hands the reconnect callback to the state object the dialog exposes.
 */
#include "app/pages/video_room/views/voice_room_displaced.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include "business_layer/src/providers/call/current_call.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/host/ui_host.h"

namespace korvella::call {

VoiceRoomDisplacedState::VoiceRoomDisplacedState(QObject* parent) : QObject(parent) {
  setContainer(provider::Container::root());
}

void VoiceRoomDisplacedState::setContainer(provider::Container* container) {
  container_ = container;
  roomWatch_ = {};
  if (!container_) return;
  roomWatch_ = container_->listen(
      bl::currentRoomIdProvider,
      [this](const auto*, const std::optional<std::string>& room) {
        // Only the change between some room and none is signalled; moving from one room straight
        // to another is not.
        if (room.has_value() == callCurrent_) return;
        callCurrent_ = room.has_value();
        emit callCurrentChanged();
      },
      true);
}

void VoiceRoomDisplacedState::connectAgain() const {
  if (connect_) connect_();
}

void showVoiceRoomDisplacedDialog(std::function<void()> connect) {
  QQuickItem* layer = design::UiHost::instance()->layer();
  QQmlEngine* engine = layer ? qmlEngine(layer) : nullptr;
  if (!engine) return;
  QQmlComponent component(engine,
                          QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/VideoRoom/VoiceRoomDisplacedDialog.qml")));
  QObject* shown = component.createWithInitialProperties({{QStringLiteral("parent"), QVariant::fromValue(layer)}});
  if (!shown) {
    log::error("[voiceRoomDisplaced] " + component.errorString().toStdString());
    return;
  }
  // The initial property set only the visual parent; this gives the layer ownership, so the dialog
  // is deleted with it at the latest.
  shown->setParent(layer);
  if (auto* state = shown->property("displaced").value<VoiceRoomDisplacedState*>()) state->setConnect(std::move(connect));
}

}  // namespace korvella::call
