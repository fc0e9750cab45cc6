// What the call tiles ask of the running call, for their QML: the shared-screen menu's stop, change and pause,
// and the big view's enter and leave. Errors of the engine's share commands are dropped: the engine reports a
// refused share itself. Without a running session each call changes nothing.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtQml/qqml.h>

namespace korvella::call {

class VideoRoomCommands : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE void stopSharing() const;
  Q_INVOKABLE void changeScreen() const;
  Q_INVOKABLE void setContentSharePaused(const QString& attendeeId, bool paused) const;
  // Resumes a paused share first, so that it shows big with its picture.
  Q_INVOKABLE void watchContentShare(const QString& attendeeId, const QString& userId, bool paused) const;
  Q_INVOKABLE void enterFullscreen(const QString& tileId, const QString& userId) const;
  Q_INVOKABLE void exitFullscreen() const;
  Q_INVOKABLE void toggleShowMembers() const;
  Q_INVOKABLE void toggleHud() const;
  // Clears the preference that hides participants without video.
  Q_INVOKABLE void showAllAttendees() const;

  // The shared-screen tile's menu: [{kind, label, dangerous}] with kind "stopSharing", "changeScreen",
  // "viewShare" or "stopWatching".
  Q_INVOKABLE QVariantList contentShareMenu(bool ownShare, bool paused) const;
};

}  // namespace korvella::call
