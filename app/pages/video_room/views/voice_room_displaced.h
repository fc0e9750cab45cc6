// The phone's prompt after the same account joined voice on another device and this call ended: "Connect" joins
// again with the call's own camera and microphone, "Cancel" closes it, and it closes by itself as soon as any call
// is current again. The desktop has its tips strip instead.
#pragma once

#include <functional>

#include <QtCore/QObject>
#include <QtQml/qqml.h>

#include "provider/src/provider.h"

namespace korvella::call {

class VoiceRoomDisplacedState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool callCurrent READ callCurrent NOTIFY callCurrentChanged FINAL)
 public:
  explicit VoiceRoomDisplacedState(QObject* parent = nullptr);
  void setContainer(provider::Container* container);
  bool callCurrent() const { return callCurrent_; }
  // What "Connect" runs: it does nothing while the displaced room is current again.
  void setConnect(std::function<void()> connect) { connect_ = std::move(connect); }
  Q_INVOKABLE void connectAgain() const;

 signals:
  void callCurrentChanged();

 private:
  provider::Container* container_ = nullptr;
  bool callCurrent_ = false;
  std::function<void()> connect_;
  provider::Subscription roomWatch_;
};

// Puts the prompt on the top layer; nothing without a window.
void showVoiceRoomDisplacedDialog(std::function<void()> connect);

}  // namespace korvella::call
