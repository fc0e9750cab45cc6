// The composer's hold-to-talk control: a press starts a recording of the shared voice recorder, moving the
// pointer away from the control turns the release into a cancel, and the release stops and sends. Also which
// input panel the channel's composer shows.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include "provider/src/provider.h"

namespace korvella::im {

// Slack around the control before a held press turns into a cancel.
inline constexpr double kVoiceCancelMargin = 24;
// "0:07", "1:00".
QString voiceRecordTime(double seconds);
// Fills the recorder's ports: the microphone permission, the playing voice message, the warning toast.
void installVoiceRecordPorts();

class VoiceRecorder : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged)
  Q_PROPERTY(bool recording READ recording NOTIFY stateChanged)
  // Held outside the control: the release discards the recording.
  Q_PROPERTY(bool cancelling READ cancelling NOTIFY stateChanged)
  Q_PROPERTY(double seconds READ seconds NOTIFY secondsChanged)
  Q_PROPERTY(QString timeText READ timeText NOTIFY secondsChanged)

 public:
  explicit VoiceRecorder(QObject* parent = nullptr);
  ~VoiceRecorder() override;

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool recording() const { return recording_; }
  bool cancelling() const { return cancelling_; }
  double seconds() const { return seconds_; }
  QString timeText() const { return voiceRecordTime(seconds_); }

  // The pointer came over the control: the shared recorder opens now, ahead of a press.
  Q_INVOKABLE void prepare();
  Q_INVOKABLE void press(double x, double y);
  // The pointer at (x, y) over a control of that size.
  Q_INVOKABLE void move(double x, double y, double width, double height);
  Q_INVOKABLE void release();
  // The press was taken away (the window lost it): nothing is sent.
  Q_INVOKABLE void abort();

 signals:
  void channelIdChanged();
  void stateChanged();
  void secondsChanged();

 private:
  void sync();
  void watch();
  // Every composer's recorder follows the shared one once it is open.
  static void watchAll();
  QString channelId_;
  bool recording_ = false;
  bool cancelling_ = false;
  double seconds_ = 0;
  QTimer tick_;
  std::optional<provider::Subscription> watch_;
};

// The channel's input panel: 0 none, 1 text, 2 image, 3 audio.
class ImInputPanelState : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(ImInputState)
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged)
  Q_PROPERTY(int inputType READ inputType WRITE setInputType NOTIFY inputTypeChanged)

 public:
  explicit ImInputPanelState(QObject* parent = nullptr) : QObject(parent) {}
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  int inputType() const;
  void setInputType(int type);

 signals:
  void channelIdChanged();
  void inputTypeChanged();

 private:
  QString channelId_;
  std::optional<provider::Subscription> watch_;
};

}  // namespace korvella::im
