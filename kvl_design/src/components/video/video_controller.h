// The video controller of the players: a media player with its audio output, read through one observable
// value, the QML face of the video decisions, and the display wake lock of full screen.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtCore/QVariantList>

#include <functional>
#include <memory>

class QMediaPlayer;
class QAudioOutput;

namespace korvella::design {

// Times are milliseconds. The value is re-read on every `valueChanged`.
class KvlVideoController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(VideoController)
  Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged FINAL)
  // A VideoOutput (or any sink the media player takes) showing the frames.
  Q_PROPERTY(QObject* videoOutput READ videoOutput WRITE setVideoOutput NOTIFY videoOutputChanged FINAL)
  Q_PROPERTY(double duration READ duration NOTIFY valueChanged FINAL)
  Q_PROPERTY(double position READ position NOTIFY valueChanged FINAL)
  Q_PROPERTY(bool playing READ playing NOTIFY valueChanged FINAL)
  Q_PROPERTY(bool buffering READ buffering NOTIFY valueChanged FINAL)
  Q_PROPERTY(bool initialized READ initialized NOTIFY valueChanged FINAL)
  Q_PROPERTY(bool endOfMedia READ endOfMedia NOTIFY valueChanged FINAL)
  Q_PROPERTY(double volume READ volume NOTIFY valueChanged FINAL)
  Q_PROPERTY(int videoWidth READ videoWidth NOTIFY valueChanged FINAL)
  Q_PROPERTY(int videoHeight READ videoHeight NOTIFY valueChanged FINAL)
  Q_PROPERTY(bool networkSource READ networkSource NOTIFY sourceChanged FINAL)
  Q_PROPERTY(QString errorText READ errorText NOTIFY valueChanged FINAL)
 public:
  explicit KvlVideoController(QObject* parent = nullptr);
  ~KvlVideoController() override;

  QUrl source() const { return source_; }
  void setSource(const QUrl& source);
  QObject* videoOutput() const { return output_; }
  void setVideoOutput(QObject* output);

  double duration() const;
  double position() const;
  bool playing() const;
  bool buffering() const;
  bool initialized() const;
  bool endOfMedia() const;
  double volume() const;
  int videoWidth() const;
  int videoHeight() const;
  bool networkSource() const;
  QString errorText() const { return error_; }

  // Loads the source; `initializedChanged` tells when its duration and size are known.
  Q_INVOKABLE void initialize();
  // Before initialisation, play initialises first and plays once loaded.
  Q_INVOKABLE void play();
  Q_INVOKABLE void pause();
  Q_INVOKABLE void seekTo(double ms);
  Q_INVOKABLE void setVolume(double volume);

 signals:
  void sourceChanged();
  void videoOutputChanged();
  void valueChanged();
  void initializedChanged();

 private:
  void onStatus();
  QMediaPlayer* player_;
  QAudioOutput* audio_;
  QPointer<QObject> output_;
  QUrl source_;
  QString error_;
  bool loading_ = false;
  bool playWhenLoaded_ = false;
  bool wasInitialized_ = false;
};

// The decisions of the controls and the player, in milliseconds.
class VideoRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  // fallbackMs < 0: none.
  Q_INVOKABLE QString positionText(double positionMs, double durationMs, bool initialized, double fallbackMs) const;
  Q_INVOKABLE QString formatMmSs(double ms) const;
  Q_INVOKABLE double seekTarget(double positionMs, double durationMs, double offsetMs) const;
  // {volume, remembered}; remembered < 0: none.
  Q_INVOKABLE QVariantMap toggleMute(double currentVolume, double remembered) const;
  Q_INVOKABLE bool hasEnded(double positionMs, double durationMs) const;
  // dragMs < 0: no drag.
  Q_INVOKABLE double playedFraction(double positionMs, double durationMs, bool initialized, double dragMs) const;
  Q_INVOKABLE double relativePosition(double durationMs, double x, double width) const;
  // "portraitUp", "landscapeLeft", "portraitDown", "landscapeRight".
  Q_INVOKABLE QStringList fullScreenOrientations(int width, int height) const;
};

// Keeps the display on while `held`. The program installs the lock at start-up; without one nothing happens.
class VideoWakeLock : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool held READ held NOTIFY heldChanged FINAL)
 public:
  using QObject::QObject;
  ~VideoWakeLock() override;
  // Makes an object that holds the lock for as long as it lives.
  using Factory = std::function<std::unique_ptr<QObject>()>;
  static void setFactory(Factory factory);
  bool held() const { return held_; }
  Q_INVOKABLE void enable();
  Q_INVOKABLE void disable();

 signals:
  void heldChanged();

 private:
  std::unique_ptr<QObject> lock_;
  bool held_ = false;
};

}  // namespace korvella::design
