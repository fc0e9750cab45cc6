// One object per tile id with the values a frame draws, each with its own change signal: the participant's
// name, camera, microphone, host mute, deafen and device; whether it speaks; the user's pause of a shared screen;
// and whether the share is one's own. A change of one participant's talking flag reaches only that tile's frame;
// no signal re-evaluates every tile. `VideoTiles` hands out the objects by id and keeps them while asked for.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QtCore/QObject>
#include <QtQml/qqml.h>

#include "business_layer/src/providers/call/current_call.h"
#include "provider/src/provider.h"

namespace korvella::call {

class VideoTile : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by VideoTiles")
  Q_PROPERTY(QString tileId READ tileId CONSTANT FINAL)
  Q_PROPERTY(bool hasAttendee READ hasAttendee NOTIFY participantChanged FINAL)
  Q_PROPERTY(QString userName READ userName NOTIFY participantChanged FINAL)
  Q_PROPERTY(bool microphoneOn READ microphoneOn NOTIFY participantChanged FINAL)
  Q_PROPERTY(bool mute READ mute NOTIFY participantChanged FINAL)
  Q_PROPERTY(bool deafen READ deafen NOTIFY participantChanged FINAL)
  Q_PROPERTY(QString clientType READ clientType NOTIFY participantChanged FINAL)
  Q_PROPERTY(bool cameraOn READ cameraOn NOTIFY cameraOnChanged FINAL)
  Q_PROPERTY(bool speaking READ speaking NOTIFY speakingChanged FINAL)
  Q_PROPERTY(bool paused READ paused NOTIFY pausedChanged FINAL)
  Q_PROPERTY(bool ownShare READ ownShare NOTIFY ownShareChanged FINAL)
  // The meeting service's picture of this tile: its tile id (-1 without one), stream size, whether it is the
  // local camera, and the camera's rotation.
  Q_PROPERTY(int meetingTileId READ meetingTileId NOTIFY participantChanged FINAL)
  Q_PROPERTY(int streamWidth READ streamWidth NOTIFY participantChanged FINAL)
  Q_PROPERTY(int streamHeight READ streamHeight NOTIFY participantChanged FINAL)
  Q_PROPERTY(bool localTile READ localTile NOTIFY participantChanged FINAL)
  Q_PROPERTY(int rotationDegrees READ rotationDegrees NOTIFY participantChanged FINAL)
 public:
  VideoTile(provider::Container& container, std::string id, QObject* parent = nullptr);

  QString tileId() const { return QString::fromStdString(id_); }
  bool hasAttendee() const { return participant_.has_value(); }
  QString userName() const { return participant_ ? QString::fromStdString(participant_->name) : QString(); }
  bool microphoneOn() const { return participant_ && participant_->media.microphone.value_or(false); }
  bool mute() const { return participant_ && participant_->mute; }
  bool deafen() const { return participant_ && participant_->deafen; }
  QString clientType() const;
  bool cameraOn() const { return cameraOn_; }
  bool speaking() const { return speaking_; }
  bool paused() const { return paused_; }
  bool ownShare() const { return ownShare_; }
  int meetingTileId() const;
  int streamWidth() const;
  int streamHeight() const;
  bool localTile() const;
  int rotationDegrees() const { return participant_ ? participant_->rotation : 0; }

 signals:
  void participantChanged();
  void cameraOnChanged();
  void speakingChanged();
  void pausedChanged();
  void ownShareChanged();

 private:
  const chime::VideoTileModel* meetingTile() const;

  std::string id_;
  std::optional<bl::CallParticipant> participant_;
  bool cameraOn_ = false;
  bool speaking_ = false;
  bool paused_ = false;
  bool ownShare_ = false;
  provider::Subscription participantWatch_, cameraWatch_, speakingWatch_, pausedWatch_, ownShareWatch_;
};

class VideoTiles : public QObject {
  Q_OBJECT
  QML_ELEMENT
 public:
  explicit VideoTiles(QObject* parent = nullptr);
  // For tests and hosts that own a container; QML uses the root one.
  void setContainer(provider::Container* container) { container_ = container; }
  Q_INVOKABLE korvella::call::VideoTile* tile(const QString& id);
  // Drops the tiles of ids no longer shown.
  Q_INVOKABLE void retain(const QStringList& ids);

 private:
  provider::Container* container_ = nullptr;
  std::map<QString, std::unique_ptr<VideoTile>> tiles_;
};

}  // namespace korvella::call
