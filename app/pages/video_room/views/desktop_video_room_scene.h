// The desktop call scene's live state and the rules behind its controls: the voice channel page before joining
// (who is in the call, the join), the scene itself (half-screen, the controls following the pointer unless a menu
// pins them, F2 as push-to-talk, the lifecycle coordinator while shown) and its control bar (microphone, camera,
// the more menu's invite and video-only entries).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtQuick/QQuickItem>

#include "app/routes/src/route_behaviours.h"
#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/dm_channel.h"
#include "provider/src/provider.h"

namespace korvella::call {

class VideoRoomLifecycleCoordinator;

// The preview box: 905 wide when it holds more than four of the first five cards, else 620.
int channelPreviewWidth(int attendees);
inline constexpr int kChannelPreviewCards = 5;

enum class PushToTalkPress { ignore, refuse, start };
// F2 (or the push-to-talk button) pressed: nothing outside push-to-talk mode or while already held; the
// permission warning without the speak permission or under a host's mute; a start only when the session's
// push-to-talk is not active already.
PushToTalkPress pushToTalkPress(bool pushToTalkMode, bool held, bool canSpeak, bool hostMuted, bool sessionActive);
// Released: push-to-talk stops only when it was held and may speak.
bool pushToTalkReleaseStops(bool pushToTalkMode, bool held, bool canSpeak, bool hostMuted);
// Through the call's command service, not awaited; a failure is logged.
void startPushToTalk(provider::Container& c);
void stopPushToTalk(provider::Container& c);
// The speak permission in the call's channel.
bool canSpeakIn(provider::Container& c, const QString& channelId);

// Turning a device off is always allowed (a permission revoked mid-call must not trap it on); turning it on needs
// the permission and no host mute.
bool deviceSwitchAllowed(bool turningOn, bool permitted, bool hostMuted);
int microphoneIcon(bool hostMuted, bool microphoneOn, bool pushToTalkMode);
// Channel scenes: the channel's user limit (10 without one); group scenes 16.
int callInviteLimit(routes::VideoRoomSceneKind kind, const models::ChannelStruct* channel);
bool callInviteEnabled(int distinctAttendees, int pendingCalls, int limit);
// Where a tap on the call's title leads: a community channel's member list, a direct message's other person (the
// call's details); empty for an unknown conversation.
QString callTitleDetailsLocation(const QString& channelId, const models::ChannelStruct* channel,
                                 const std::optional<std::string>& dmRecipient);
// The app bar's "Invite Friends" of a conversation's call: a group's invitation page, or a new group holding the
// other person of a one-to-one conversation; empty for a channel.
QString callInviteFriendsLocation(const QString& channelId, const std::optional<models::DmChannelStruct>& dm);
// The app bar's member-panel toggle: group calls in half-screen, none while the window is full screen.
bool memberPanelToggleShown(routes::VideoRoomSceneKind kind, bool halfScreen, bool windowFullScreen);
// Bit value 1 of the media flags: only participants with video are shown.
inline constexpr std::int64_t kOnlyVideoMembersFlag = 1;

// A voice channel's page: the channel, who is in its call and whether the user is.
class DesktopChannelVideoRoomPageModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged FINAL)
  Q_PROPERTY(bool isVoice READ isVoice NOTIFY changed FINAL)
  Q_PROPERTY(QString channelName READ channelName NOTIFY changed FINAL)
  Q_PROPERTY(QString communityId READ communityId NOTIFY changed FINAL)
  Q_PROPERTY(bool inCall READ inCall NOTIFY changed FINAL)
  // The first five: [{userId, microphoneOn}].
  Q_PROPERTY(QVariantList cards READ cards NOTIFY changed FINAL)
  Q_PROPERTY(int attendeeCount READ attendeeCount NOTIFY changed FINAL)
  Q_PROPERTY(int contentWidth READ contentWidth NOTIFY changed FINAL)
 public:
  explicit DesktopChannelVideoRoomPageModel(QObject* parent = nullptr);
  ~DesktopChannelVideoRoomPageModel() override;

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool isVoice() const;
  QString channelName() const;
  QString communityId() const;
  bool inCall() const { return !channelId_.isEmpty() && roomId_ == channelId_.toStdString(); }
  QVariantList cards() const;
  int attendeeCount() const { return static_cast<int>(users_.size()); }
  int contentWidth() const { return channelPreviewWidth(attendeeCount()); }

  // Opens the call below the channel's user limit, else says the room is full.
  Q_INVOKABLE void join() const;

 signals:
  void channelIdChanged();
  void changed();

 private:
  void watch();

  provider::Container* container_ = nullptr;
  QString channelId_;
  models::ChannelPtr channel_;
  std::vector<std::pair<std::string, bool>> users_;
  std::optional<std::string> roomId_;
  provider::Subscription channelWatch_, attendeesWatch_, roomWatch_;
};

// The scene around a running call. It holds the lifecycle coordinator while shown (not in the full-screen page,
// whose page underneath keeps its own) and stops the call sounds when it goes.
class DesktopVideoRoomScene : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged FINAL)
  Q_PROPERTY(bool inFullScreenPage MEMBER inFullScreenPage_ NOTIFY channelIdChanged FINAL)
  // A call route's request as the route carries it (microphoneOn, cameraOn, source, entryMode, traceId); without
  // one the scene follows the running call.
  Q_PROPERTY(QVariantMap request MEMBER routeRequest_ NOTIFY channelIdChanged FINAL)
  // 0 direct message, 1 group, 2 channel.
  Q_PROPERTY(int sceneKind READ sceneKind NOTIFY channelIdChanged FINAL)
  Q_PROPERTY(bool halfScreen READ halfScreen NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool hudVisible READ hudVisible NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool windowFullScreen READ windowFullScreen NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString fullscreenId READ fullscreenId NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString fullscreenUserId READ fullscreenUserId NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool showMembers READ showMembers NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool pushToTalkMode READ pushToTalkMode NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool stripShows READ stripShows NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool memberButtonShown READ memberButtonShown NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool controlsPinned READ controlsPinned WRITE setControlsPinned NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString localUserId READ localUserId NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString localParticipantId READ localParticipantId NOTIFY stateChanged FINAL)
  // The call's cards in their order, [{id, userId, paused}], without those lacking video when the user asked so.
  Q_PROPERTY(QVariantList cards READ cards NOTIFY cardsChanged FINAL)
 public:
  explicit DesktopVideoRoomScene(QQuickItem* parent = nullptr);
  ~DesktopVideoRoomScene() override;
  // For tests that own a container; QML uses the root one.
  void setContainer(provider::Container* container);

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  int sceneKind() const { return static_cast<int>(kind_); }
  bool halfScreen() const;
  bool hudVisible() const { return hud_; }
  bool windowFullScreen() const { return windowFullScreen_; }
  QString fullscreenId() const { return fullscreenId_; }
  QString fullscreenUserId() const { return fullscreenUserId_; }
  bool showMembers() const { return showMembers_; }
  bool pushToTalkMode() const { return pushToTalkMode_; }
  bool stripShows() const;
  bool memberButtonShown() const;
  bool controlsPinned() const { return pinned_; }
  void setControlsPinned(bool pinned);
  QString localUserId() const { return localUserId_; }
  QString localParticipantId() const { return localParticipantId_; }
  bool f2Held() const { return f2Held_; }

  // The pointer entered (true) or left the call area: the controls follow unless a menu pins them.
  Q_INVOKABLE void pointerInside(bool inside);
  Q_INVOKABLE void handleF2KeyDown();
  Q_INVOKABLE void handleF2KeyUp();
  QVariantList cards() const { return cards_; }

 signals:
  void channelIdChanged();
  void stateChanged();
  void cardsChanged();

 protected:
  void componentComplete() override;

 private:
  void watch();
  void startCoordinator();
  void followCards();
  bool canSpeak() const;
  bool hostMuted() const;

  provider::Container* container_ = nullptr;
  QString channelId_;
  bool inFullScreenPage_ = false;
  QVariantMap routeRequest_;
  routes::VideoRoomSceneKind kind_ = routes::VideoRoomSceneKind::channel;
  std::optional<bool> halfScreen_;
  bool hud_ = true;
  bool windowFullScreen_ = false;
  bool showMembers_ = true;
  QString fullscreenId_, fullscreenUserId_;
  bool pushToTalkMode_ = false;
  bool videoOnly_ = false;
  bool pinned_ = false;
  bool f2Held_ = false;
  QString localUserId_, localParticipantId_;
  QVariantList cards_;
  VideoRoomLifecycleCoordinator* coordinator_ = nullptr;
  provider::Subscription stateWatch_, prefsWatch_, localWatch_, cardsWatch_;
};

// What the call route on top of the stack carried when the page it opens was made: channelId, microphoneOn,
// cameraOn, source ("incomingCall" or empty), entryMode ("join" or "restore") and traceId; for the full-screen page
// channelId and preview. Empty under any other route.
class CallRouteArguments : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantMap values READ values CONSTANT FINAL)
 public:
  explicit CallRouteArguments(QObject* parent = nullptr);
  QVariantMap values() const { return values_; }

 private:
  QVariantMap values_;
};

// The desktop control bar's values and actions for one call.
class DesktopVideoRoomControls : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY changed FINAL)
  Q_PROPERTY(int sceneKind MEMBER sceneKind_ NOTIFY changed FINAL)
  Q_PROPERTY(bool pushToTalkMode MEMBER pushToTalkMode_ NOTIFY changed FINAL)
  Q_PROPERTY(bool cameraOn READ cameraOn NOTIFY changed FINAL)
  Q_PROPERTY(bool microphoneOn READ microphoneOn NOTIFY changed FINAL)
  Q_PROPERTY(bool pushToTalkActive READ pushToTalkActive NOTIFY changed FINAL)
  Q_PROPERTY(bool hostMuted READ hostMuted NOTIFY changed FINAL)
  Q_PROPERTY(bool canSpeak READ canSpeak NOTIFY changed FINAL)
  Q_PROPERTY(bool canStream READ canStream NOTIFY changed FINAL)
  Q_PROPERTY(int microphoneIcon READ microphoneIconCode NOTIFY changed FINAL)
  Q_PROPERTY(bool inviteShown READ inviteShown NOTIFY changed FINAL)
  Q_PROPERTY(bool inviteEnabled READ inviteEnabled NOTIFY changed FINAL)
  Q_PROPERTY(bool onlyVideoMembers READ onlyVideoMembers NOTIFY changed FINAL)
  Q_PROPERTY(bool screenSharing READ screenSharing NOTIFY changed FINAL)
  // The call's conversation as the app bar names it.
  Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
  // The group call's member panel beside the scene.
  Q_PROPERTY(bool memberPanelExpanded MEMBER memberPanelExpanded_ NOTIFY changed FINAL)
  // A direct-message or group call: the app bar's invite and pinned messages.
  Q_PROPERTY(bool conversationCall READ conversationCall NOTIFY changed FINAL)
  // The other person of a one-to-one call; empty otherwise.
  Q_PROPERTY(QString recipientId READ recipientId NOTIFY changed FINAL)
  // A group call: the group's picture, and the members its mosaic shows when it has none.
  Q_PROPERTY(bool groupCall READ groupCall NOTIFY changed FINAL)
  Q_PROPERTY(QString groupIcon READ groupIcon NOTIFY changed FINAL)
  Q_PROPERTY(QStringList groupAvatarMembers READ groupAvatarMembers NOTIFY changed FINAL)
 public:
  explicit DesktopVideoRoomControls(QObject* parent = nullptr);
  ~DesktopVideoRoomControls() override;
  void setContainer(provider::Container* container);

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool cameraOn() const { return cameraOn_; }
  bool microphoneOn() const { return microphoneOn_; }
  bool pushToTalkActive() const { return pushToTalkActive_; }
  bool hostMuted() const { return hostMuted_; }
  bool canSpeak() const;
  bool canStream() const;
  int microphoneIconCode() const { return microphoneIcon(hostMuted_, microphoneOn_, pushToTalkMode_); }
  bool inviteShown() const { return sceneKind_ != static_cast<int>(routes::VideoRoomSceneKind::directMessage); }
  bool inviteEnabled() const;
  bool onlyVideoMembers() const { return (mediaFlags_ & kOnlyVideoMembersFlag) != 0; }
  bool screenSharing() const { return screenSharing_; }
  QString title() const;
  bool conversationCall() const;
  QString recipientId() const;
  bool groupCall() const { return dm_ && dm_->type == models::ChannelType::groupChat; }
  QString groupIcon() const;
  QStringList groupAvatarMembers() const;

  Q_INVOKABLE void switchMicrophone();
  Q_INVOKABLE void switchCamera();
  Q_INVOKABLE void pushToTalkDown();
  Q_INVOKABLE void pushToTalkUp();
  Q_INVOKABLE void toggleOnlyVideoMembers();
  Q_INVOKABLE void toggleHalfScreen(bool halfScreen);
  Q_INVOKABLE void invite();
  // The app bar's "Invite Friends": a group's invitation, or a new group that starts with the other person.
  Q_INVOKABLE void inviteFriends();
  Q_INVOKABLE void openVoiceSettings();
  Q_INVOKABLE void openTitleDetails();
  Q_INVOKABLE bool memberPanelToggleShown(bool halfScreen, bool windowFullScreen) const {
    return call::memberPanelToggleShown(static_cast<routes::VideoRoomSceneKind>(sceneKind_), halfScreen, windowFullScreen);
  }
  Q_INVOKABLE void toggleMemberPanel();
  // Leaves the call's page; the call goes on minimised.
  Q_INVOKABLE void leavePage();
  // While the window is full screen: leaves the full-screen page; else opens it for the call.
  Q_INVOKABLE void toggleFullScreenPage(bool windowFullScreen);

 signals:
  void changed();

 private:
  void watch();

  provider::Container* container_ = nullptr;
  QString channelId_;
  int sceneKind_ = static_cast<int>(routes::VideoRoomSceneKind::channel);
  bool pushToTalkMode_ = false;
  bool cameraOn_ = false;
  bool microphoneOn_ = false;
  bool pushToTalkActive_ = false;
  bool hostMuted_ = false;
  bool screenSharing_ = false;
  bool memberPanelExpanded_ = false;
  std::optional<models::DmChannelStruct> dm_;
  std::uint64_t permissions_ = 0;
  std::int64_t mediaFlags_ = 14;
  int distinctAttendees_ = 0;
  int pendingCalls_ = 0;
  provider::Subscription sessionWatch_, cameraWatch_, attendeesWatch_, permissionWatch_, prefsWatch_,
      channelAttendeesWatch_, pendingWatch_, expandedWatch_, dmWatch_;
};

}  // namespace korvella::call
