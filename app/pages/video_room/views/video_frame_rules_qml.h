// The frame and big-view rules for the call screens' QML.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QSizeF>
#include <QtCore/QVariant>
#include <QtQml/qqml.h>

namespace korvella::call {

// What QML asks about a single video frame. Answers depend on the arguments alone and nothing
// notifies, so a binding is worked out again only when a value it passes changes. `standard` picks
// the standard frame, false the mini one.
class VideoFrameRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE bool showsVideo(bool standard, bool isBig, bool hideVideo, bool renderingHidden,
                              const QString& fullscreenId, const QString& id, bool isContentShare, bool paused,
                              bool cameraOn) const;
  // An empty `fullscreenId` means that no tile is full screen.
  Q_INVOKABLE bool shownFullscreenElsewhere(bool standard, const QString& fullscreenId, const QString& id,
                                            bool isBig) const;
  Q_INVOKABLE bool showsPauseButton(bool standard, bool isBig, bool isContentShare, bool paused) const;
  Q_INVOKABLE int elsewhereIcon(bool isContentShare, bool cameraOn) const;
  Q_INVOKABLE bool showsRinging(bool hasAttendee, bool isSelf, bool everHadAttendee) const;
  Q_INVOKABLE bool containsPicture(bool isContentShare, bool desktop) const;
  // The glyph's code point, by the same rule VideoFrameStrip::apply uses for its status glyph.
  Q_INVOKABLE int statusIcon(bool isContentShare, bool mute, bool microphoneOn) const;
  // The strip adds a condition of its own to this rule: on the desktop the name or the controls
  // must show too.
  Q_INVOKABLE bool showsDeviceIcon(bool hasClientType, bool isBig, bool isContentShare, bool isLocalUser) const;
  // Meant for the desktop: off it, VideoFrameStrip shows the name without asking this rule.
  Q_INVOKABLE bool showsNickname(bool wideEnough, bool alwaysShowNickname, bool hudVisible) const;
};

// The questions of the view with one big tile, its strip of members and its small picture.
class SingleBigViewRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  // Half-screen never set counts by the scene: on unless `channelScene`.
  Q_INVOKABLE bool stripShows(bool showMembers, bool windowFullScreen, const QVariant& halfScreen,
                              bool channelScene) const;
  // An empty `localId` is passed on as no user, while an empty `bigId` stays an empty string.
  Q_INVOKABLE bool pictureInPictureShows(bool stripShows, int count, bool myCameraOn, const QString& localId,
                                         const QString& bigId) const;
  Q_INVOKABLE QSizeF pictureInPictureSize(double viewWidth) const;
  Q_INVOKABLE double scrollTarget(double offset, bool forward, double maxExtent) const;
  // The phone's full-screen card and the full-screen button of its tiles.
  Q_INVOKABLE bool fullscreenTagButtonShown(bool isContentShare, bool cameraOn, int videoSources, bool ownShare) const;
  // Empty for none.
  Q_INVOKABLE QString fullscreenSecondaryId(const QString& fullscreenId, const QString& localId,
                                            const QStringList& cardIds) const;
};

}  // namespace korvella::call
