// The voice clips' player: one clip plays at a time; each message keeps its voice state (remaining seconds,
// position, whether the file is local yet, playing), and an unplayed clip that ends starts the next unplayed
// clip of its conversation.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QUrl>
#include <QtQml/qqml.h>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "app/components/im/src/im_rows.h"

namespace korvella::im {

// What plays the sound: the system's media player, or a stand-in where no audio output exists.
class VoiceOutput : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  virtual void play(const QUrl& source) = 0;
  virtual void stop() = 0;
 signals:
  // The file is ready and sound has started.
  void started();
  void position(double seconds);
  void finished();
  void failed();
};

class ImVoicePlayer : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // Bumped on every change of any clip's state; bindings read state() through it.
  Q_PROPERTY(int version READ version NOTIFY changed FINAL)
 public:
  static ImVoicePlayer* instance();
  static ImVoicePlayer* create(QQmlEngine*, QJSEngine*);
  // Tests put their own output in; none: the system's.
  static void setOutputFactory(std::function<VoiceOutput*(QObject* parent)> factory);

  // Where unplayed clips are remembered; none: the unread-voice box.
  struct UnreadStore {
    std::function<bool(const QString& messageId)> contains;
    std::function<void(const QString& messageId)> remove;
  };
  static UnreadStore& unreadStore();

  int version() const { return version_; }
  // {isPlaying, finishCache, remaining, progress} of a message.
  Q_INVOKABLE QVariantMap state(const QString& messageId) const;
  Q_INVOKABLE bool isUnread(const QString& messageId) const;
  // Plays the clip of attachment `index`, or stops it when it is the one playing. A failed message never plays.
  Q_INVOKABLE void togglePlay(const korvella::im::ImMessage& message, int index, bool unread);
  // Fetches a clip that is only on the service into the conversation's voice cache, so that a tap plays it
  // from the device; playing waits for the same fetch.
  Q_INVOKABLE void preload(const korvella::im::ImMessage& message, int index);
  // Stops the upload of an unsent clip and deletes its message.
  Q_INVOKABLE void cancelUpload(const korvella::im::ImMessage& message, int index);
  Q_INVOKABLE void stop();

 signals:
  void changed();
  // The next unplayed clip after one that ended unplayed.
  void playNext(const QString& messageId);

 private:
  explicit ImVoicePlayer(QObject* parent);
  struct Clip {
    bool isPlaying = false;
    bool finishCache = true;
    double remaining = 0;
    double progress = 0;
    double duration = 0;
  };
  void finish(bool ended);
  QCoro::Task<> fetchAndPlay(QString id, int serial, std::string channelId, bool crypto, std::string address);
  void bump();
  VoiceOutput* output();
  QHash<QString, Clip> clips_;
  QString current_;
  std::string currentChannel_;
  bool currentUnread_ = false;
  VoiceOutput* output_ = nullptr;
  int version_ = 0;
  // Bumped at every start, so a fetch that ends after a newer start plays nothing.
  int serial_ = 0;
};

}  // namespace korvella::im
