// The call left without hanging up: a small floating window above every page while the mini state is
// `minimizing`. `MiniOverlayController` puts the window in the top layer and takes it away again; `MiniCall` is
// what the window shows: the participant in view, the call's room and its name, and whether a call route is open
// (the window then fades out, so the call is never shown twice).
#pragma once

#include <optional>
#include <string>

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqml.h>

#include "data_access_layer/src/models/dm_channel.h"
#include "provider/src/provider.h"

namespace korvella::call {

// The room's name on the window's title bar: the other person of a direct message, a group chat's name, a
// community channel's name, else "Voice call".
QString miniCallRoomName(const std::optional<models::DmChannelStruct>& dm, const std::optional<QString>& channelName,
                         const QString& recipientName);
// Whether the window shows: never over a call route; on the desktop only for a camera or a shared screen.
bool miniCallShown(bool callRouteOpen, bool desktop, bool cameraOn, bool contentShare);
// The phone window's push-to-talk button: hold-to-talk set, allowed to speak in the room, not muted by the host.
bool miniCallPushToTalkShown(bool desktop, bool holdMode, bool canSpeak, bool muted);

class MiniCall : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString attendeeId READ attendeeId NOTIFY changed FINAL)
  Q_PROPERTY(QString userId READ userId NOTIFY changed FINAL)
  Q_PROPERTY(bool contentShare READ contentShare NOTIFY changed FINAL)
  Q_PROPERTY(QString roomId READ roomId NOTIFY changed FINAL)
  Q_PROPERTY(QString roomName READ roomName NOTIFY changed FINAL)
  Q_PROPERTY(bool callRouteOpen READ callRouteOpen NOTIFY changed FINAL)
  Q_PROPERTY(bool desktop READ desktop CONSTANT FINAL)
  Q_PROPERTY(bool pushToTalkShown READ pushToTalkShown NOTIFY changed FINAL)
  // Where the window was left, for the rest of the process (negative: not placed yet).
  Q_PROPERTY(qreal dockX READ dockX WRITE setDockX NOTIFY dockChanged FINAL)
  Q_PROPERTY(qreal dockY READ dockY WRITE setDockY NOTIFY dockChanged FINAL)
 public:
  explicit MiniCall(QObject* parent = nullptr);
  void setContainer(provider::Container* container);

  QString attendeeId() const { return attendeeId_; }
  QString userId() const { return userId_; }
  bool contentShare() const { return attendeeId_.endsWith(QStringLiteral("#content")); }
  QString roomId() const { return roomId_; }
  QString roomName() const;
  bool callRouteOpen() const { return callRouteOpen_; }
  bool desktop() const;
  qreal dockX() const;
  qreal dockY() const;
  void setDockX(qreal x);
  void setDockY(qreal y);

  bool pushToTalkShown() const;

  Q_INVOKABLE bool shows(bool cameraOn) const;
  // The push-to-talk button held (true) or let go; not awaited, the button's look follows the finger.
  Q_INVOKABLE void pushToTalk(bool down) const;
  // Opens the call's channel, direct message or group chat, where its desktop screen lives.
  Q_INVOKABLE void openRoom() const;
  // The phone form: reopens the call screen, on the shared screen when one is in view.
  Q_INVOKABLE void restore() const;

 signals:
  void changed();
  void dockChanged();

 private:
  void watch();
  void checkRoutes();
  void watchPermission();

  provider::Container* container_ = nullptr;
  QString attendeeId_, userId_, roomId_;
  bool callRouteOpen_ = false;
  bool holdMode_ = false;
  bool localMuted_ = false;
  provider::Subscription attendeeWatch_, roomWatch_, prefsWatch_, localWatch_, permissionWatch_;
  QMetaObject::Connection routerWatch_;
};

class MiniOverlayController {
 public:
  // Binds to the container and follows its mini state; binding again to the same container changes nothing.
  void init(provider::Container& container);
  void dispose();
  bool shown() const { return entry_ != nullptr; }

 private:
  void show();
  void hide();

  provider::Container* container_ = nullptr;
  provider::Subscription state_;
  QPointer<QObject> entry_;
};
MiniOverlayController& miniOverlayController();

}  // namespace korvella::call
