// A named handler the page calls through the web channel: "QvRichTextBridge" carries envelopes, "QvPointerGate"
// reports a pointer-down while the gate is on. Only non-empty texts reach the bridge.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

namespace korvella::quill {

class WebChannelHandler final : public QObject {
  Q_OBJECT
 public:
  explicit WebChannelHandler(std::function<void(const QString&)> onMessage, QObject* parent = nullptr)
      : QObject(parent), onMessage_(std::move(onMessage)) {}

  Q_INVOKABLE void postMessage(const QString& message) {
    if (onMessage_) onMessage_(message);
  }

 private:
  std::function<void(const QString&)> onMessage_;
};

}  // namespace korvella::quill
