// The ringing prompt of a call into a direct-message or group chat: one entry above every page, a centred card
// on the desktop and a banner elsewhere, ringing for 60 seconds, with reject and accept.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "app/routes/src/route_behaviours.h"
#include "business_layer/src/providers/call/leaving_reason.h"
#include "provider/src/provider.h"
#include "video_room/src/domain/call_clock.h"

namespace korvella::call {

struct IncomingCallOverlay {
  std::string channelId;
  std::string callerId;
  bool cameraOn = false;
  std::function<void()> accept;
};

// What one prompt shows, read by its QML. The channel record is watched until it is known.
class IncomingCallPrompt : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString channelId READ channelId CONSTANT FINAL)
  Q_PROPERTY(QString callerId READ callerId CONSTANT FINAL)
  Q_PROPERTY(bool cameraOn READ cameraOn CONSTANT FINAL)
  Q_PROPERTY(bool desktop READ desktop CONSTANT FINAL)
  Q_PROPERTY(bool known READ known NOTIFY changed FINAL)
  Q_PROPERTY(bool group READ group NOTIFY changed FINAL)
  Q_PROPERTY(QString groupName READ groupName NOTIFY changed FINAL)
  Q_PROPERTY(QString groupIcon READ groupIcon NOTIFY changed FINAL)
  Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed FINAL)
  Q_PROPERTY(int rejectGlyph READ rejectGlyph NOTIFY changed FINAL)
  Q_PROPERTY(QString rejectTip READ rejectTip NOTIFY changed FINAL)
  Q_PROPERTY(bool dismissing READ dismissing NOTIFY dismissingChanged FINAL)
 public:
  IncomingCallPrompt(IncomingCallOverlay overlay, bool desktop, QObject* parent = nullptr);
  ~IncomingCallPrompt() override;

  QString channelId() const { return QString::fromStdString(overlay_.channelId); }
  QString callerId() const { return QString::fromStdString(overlay_.callerId); }
  bool cameraOn() const { return overlay_.cameraOn; }
  bool desktop() const { return desktop_; }
  bool known() const { return known_; }
  bool group() const { return group_; }
  QString groupName() const { return groupName_; }
  QString groupIcon() const { return groupIcon_; }
  QString subtitle() const;
  int rejectGlyph() const { return group_ ? 0xF118 : 0xF197; }
  QString rejectTip() const;
  bool dismissing() const { return dismissing_; }

  Q_INVOKABLE void accept();
  Q_INVOKABLE void reject();
  // The banner's vertical drag ended with this velocity (negative is upwards).
  Q_INVOKABLE void dragEnded(double velocityY);

  void setDismissing();
  // The desktop dialog's time-out only.
  void cancelTimeout() {
    if (desktop_) countdown_.reset();
  }
  // Gone from the screen: no timer of it fires any more and its record is not watched.
  void stop() {
    countdown_.reset();
    record_ = {};
  }

 signals:
  void changed();
  void dismissingChanged();

 private:
  void readRecord(provider::Container& container);

  IncomingCallOverlay overlay_;
  bool desktop_ = false;
  bool known_ = false;
  bool group_ = false;
  bool dismissing_ = false;
  QString groupName_, groupIcon_, callerName_;
  provider::Subscription record_;
  std::unique_ptr<video_room::CallTimer> countdown_;
};

// The subtitle under the title: who invites to what.
QString incomingCallSubtitle(bool desktop, bool group, bool cameraOn, const QString& callerName);

// The reason a reject leaves with: the one-to-one call ends for both, a group or channel call is only left.
LeavingReason rejectReasonOf(routes::VideoRoomSceneKind kind);

struct IncomingCallPorts {
  // Builds the prompt's entry above every page; none when no window can show it. The entry is deleted to remove it.
  std::function<QObject*(IncomingCallPrompt* prompt)> present;
  std::function<void()> startRingtone;
  std::function<void()> stopRingtone;
  std::function<bool()> desktopLayout;
  std::shared_ptr<video_room::CallClock> clock;
};
IncomingCallPorts& incomingCallPorts();

// Replaces any prompt at once with one for `overlay`.
void showIncomingCallOverlay(IncomingCallOverlay overlay);
// Stops the ringing; removes the prompt at once, or after the banner's 200 ms slide. Harmless with none shown.
void dismissIncomingCallOverlay();
// Stops the ringing and removes the prompt now shown, if any.
void removeOverlayEntry();
// Leaves the call of `channelId` as its scene's reject asks.
QCoro::Task<> rejectIncomingCall(provider::Container& container, std::string channelId);
void cancelDesktopCallTime();
// The prompt now shown, if any.
IncomingCallPrompt* incomingCallPrompt();

}  // namespace korvella::call
