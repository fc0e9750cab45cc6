/*
 * Keeps one live object per participant id and feeds it from the call's providers. Each tile
 * subscribes by its id on construction, and its callbacks copy the new value into a member before
 * emitting the matching signal, so a handler reads current state. The meeting values are not
 * stored separately: they are read on demand from the latest participant. The collection creates
 * tiles on first request and drops those whose ids are no longer listed.
 */
#include "app/pages/video_room/views/video_tiles.h"

#include <QtQml/QQmlExtensionPlugin>

// The meeting's tile views, which the frames draw their pictures with.
Q_IMPORT_QML_PLUGIN(Korvella_ChimeViewsPlugin)

#include <QtCore/QSet>
#include <QtQml/QQmlEngine>

#include "app/pages/video_room/providers/video_room_session_selectors.h"

namespace korvella::call {

VideoTile::VideoTile(provider::Container& container, std::string id, QObject* parent)
    : QObject(parent), id_(std::move(id)) {
  participantWatch_ = container.listen(
      bl::currentCallParticipantProvider(id_),
      [this](const std::optional<bl::CallParticipant>*, const std::optional<bl::CallParticipant>& next) {
        participant_ = next;
        emit participantChanged();
      },
      true);
  cameraWatch_ = container.listen(
      bl::currentParticipantCameraOnProvider(id_),
      [this](const bool*, const bool& next) {
        cameraOn_ = next;
        emit cameraOnChanged();
      },
      true);
  speakingWatch_ = container.listen(
      bl::currentParticipantSpeakingProvider(id_),
      [this](const bool*, const bool& next) {
        speaking_ = next;
        emit speakingChanged();
      },
      true);
  // The pause map changes for any share; only a change of this tile's entry is told.
  pausedWatch_ = container.listen(
      bl::contentSharePausedProvider,
      [this](const std::map<std::string, bool>*, const std::map<std::string, bool>& next) {
        // An id without an entry counts as not paused, so removing a paused share's entry also
        // emits the change.
        const auto it = next.find(id_);
        const bool paused = it != next.end() && it->second;
        if (paused == paused_) return;
        paused_ = paused;
        emit pausedChanged();
      },
      true);
  ownShareWatch_ = container.listen(
      isOwnContentShareProvider(id_),
      [this](const bool*, const bool& next) {
        ownShare_ = next;
        emit ownShareChanged();
      },
      true);
}

QString VideoTile::clientType() const {
  if (!participant_ || !participant_->clientType) return {};
  return QString::fromLatin1(video_room::clientType(*participant_->clientType));
}

VideoTiles::VideoTiles(QObject* parent) : QObject(parent) {}

VideoTile* VideoTiles::tile(const QString& id) {
  // Indexing inserts an empty slot for a new id, filled below; later calls with that id return the
  // same tile.
  auto& slot = tiles_[id];
  if (!slot) {
    provider::Container& c = container_ ? *container_ : *provider::Container::root();
    slot = std::make_unique<VideoTile>(c, id.toStdString());
    // The tile has no QObject parent, so without this the QML engine could take ownership and
    // delete an object the map still holds.
    QQmlEngine::setObjectOwnership(slot.get(), QQmlEngine::CppOwnership);
  }
  return slot.get();
}

void VideoTiles::retain(const QStringList& ids) {
  const QSet<QString> keep(ids.begin(), ids.end());
  for (auto it = tiles_.begin(); it != tiles_.end();) {
    // Erasing destroys the tile, so pointers handed out for that id end here; erase also yields
    // the next valid iterator.
    if (keep.contains(it->first)) ++it;
    else it = tiles_.erase(it);
  }
}

// The result points into the participant's data; use it at once, not after another update.
const chime::VideoTileModel* VideoTile::meetingTile() const {
  if (!participant_ || !participant_->attendee || !participant_->attendee->videoTile) return nullptr;
  return &*participant_->attendee->videoTile;
}

int VideoTile::meetingTileId() const {
  const auto* tile = meetingTile();
  // Id 0 is a valid tile; -1 means none.
  return tile && tile->tileId >= 0 ? static_cast<int>(tile->tileId) : -1;
}

int VideoTile::streamWidth() const {
  const auto* tile = meetingTile();
  return tile ? static_cast<int>(tile->videoStreamContentWidth) : 0;
}

int VideoTile::streamHeight() const {
  const auto* tile = meetingTile();
  return tile ? static_cast<int>(tile->videoStreamContentHeight) : 0;
}

bool VideoTile::localTile() const {
  const auto* tile = meetingTile();
  return tile && tile->isLocalTile;
}

}  // namespace korvella::call
