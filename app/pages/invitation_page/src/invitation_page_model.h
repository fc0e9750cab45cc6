// The landing card of an invitation code: what the code invites to (a user, a community or a group chat), the
// lines and buttons of its card, and the one action its main button runs. The information comes from the route
// (or is given), else from a community id of a "widget" link, else from the code's lookup; a refused lookup
// becomes the error card's text.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtQml/QQmlParserStatus>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/api/invite_api.h"
#include "provider/src/async.h"
#include "provider/src/provider.h"

namespace korvella::router {
class Router;
}

namespace korvella::pages {

// The actions of the card, for any opener that has a code's information. `mounted` tells whether the page that
// asked is still shown; `closePage` closes it when it may be closed.
struct InviteContext {
  std::function<bool()> mounted;
  std::function<void()> closePage;
  // Replaces the page with another location (the apply-to-join page).
  std::function<void(const QString& location, std::any extra)> replacePage;
};

// A group chat joins through its channel, a user invitation opens the friend request, anything else joins the
// community by the code and opens the invited channel.
QCoro::Task<> inviteFunc(QString code, api::CodeInfoResult info, InviteContext context);
QCoro::Task<> inviteCommunity(std::string channelId, QString code, InviteContext context);
QCoro::Task<> inviteGroupChat(std::string groupChannelId, QString code, InviteContext context);

// The wait between closing the page and opening a joined group chat; tests shorten it.
int& groupOpenDelayMs();

class InvitationPageModel : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  // The route page that shows the card: code, community id and information are read from its route.
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY changed FINAL)
  Q_PROPERTY(QString code READ code WRITE setCode NOTIFY changed FINAL)
  Q_PROPERTY(QString widgetCommunityId READ widgetCommunityId WRITE setWidgetCommunityId NOTIFY changed FINAL)
  // 0 while loading, 1 for the error card, 2 for a card of `kind`.
  Q_PROPERTY(int state READ state NOTIFY changed FINAL)
  // "user", "community" or "group".
  Q_PROPERTY(QString kind READ kind NOTIFY changed FINAL)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed FINAL)
  Q_PROPERTY(QString inviterId READ inviterId NOTIFY changed FINAL)
  Q_PROPERTY(QString inviterName READ inviterName NOTIFY changed FINAL)
  Q_PROPERTY(QString inviterUserName READ inviterUserName NOTIFY changed FINAL)
  Q_PROPERTY(QString inviterAvatar READ inviterAvatar NOTIFY changed FINAL)
  Q_PROPERTY(bool inviterIsSelf READ inviterIsSelf NOTIFY changed FINAL)
  Q_PROPERTY(QString communityName READ communityName NOTIFY changed FINAL)
  Q_PROPERTY(QString communityIcon READ communityIcon NOTIFY changed FINAL)
  Q_PROPERTY(QString memberCountText READ memberCountText NOTIFY changed FINAL)
  Q_PROPERTY(QString groupName READ groupName NOTIFY changed FINAL)
  Q_PROPERTY(QString groupIcon READ groupIcon NOTIFY changed FINAL)
  Q_PROPERTY(QStringList groupAvatarMembers READ groupAvatarMembers NOTIFY changed FINAL)
  // The user card's main button: "" (none), "sendMessage", "requestSent" or "addFriend".
  Q_PROPERTY(QString userButton READ userButton NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)
 public:
  explicit InvitationPageModel(QObject* parent = nullptr);
  ~InvitationPageModel() override;
  void classBegin() override {}
  void componentComplete() override;

  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  QString code() const { return code_; }
  void setCode(const QString& code);
  QString widgetCommunityId() const { return widgetCommunityId_; }
  void setWidgetCommunityId(const QString& id);
  // Information the opener already read: shown at once, without a request.
  void setInfo(api::CodeInfoResult info);

  int state() const { return state_; }
  QString kind() const;
  QString errorText() const { return errorText_; }
  QString inviterId() const;
  QString inviterName() const { return inviterName_; }
  QString inviterUserName() const;
  QString inviterAvatar() const;
  bool inviterIsSelf() const;
  QString communityName() const;
  QString communityIcon() const;
  QString memberCountText() const;
  QString groupName() const;
  QString groupIcon() const;
  QStringList groupAvatarMembers() const;
  QString userButton() const;
  bool busy() const { return busy_; }

  // "Accept Invitation", "Add Friend" and "Send Message": ignored while one runs.
  Q_INVOKABLE void accept();
  Q_INVOKABLE void mainAction();
  // "Close", "Think Again", "I Got It".
  Q_INVOKABLE void close();

 signals:
  void changed();
  void busyChanged();
  // A card shown outside the router (a test, another opener's frame) closes itself on this.
  void closeRequested();

 private:
  void start();
  void show(const provider::AsyncValue<api::CodeInfoResult>& value);
  void watchRelation();
  void run(std::function<QCoro::Task<>(InviteContext)> action);
  InviteContext context();
  bool shown() const;

  QString pageKey_, code_, widgetCommunityId_, errorText_, inviterName_;
  bool complete_ = false, started_ = false, busy_ = false;
  int state_ = 0;
  int relation_ = 0;
  std::optional<api::CodeInfoResult> info_;
  provider::Subscription lookup_, relationWatch_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::pages
