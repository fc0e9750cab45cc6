// One member of a community seen by a moderator: the header, the community nickname, the roles, and kick, ban,
// mute or unmute and hand-over. What the user may do is worked out once when the page opens (see
// memberPageFlags); a disallowed action is shown faded and does nothing. Every request toasts a refusal and
// then changes nothing: the page, its form and any confirmation stay as they were.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtGui/QColor>
#include <QtQml/QJSValue>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/pages/community/members/moderation_rules.h"
#include "app/routes/src/admin_wallet_extras.h"
#include "provider/src/provider.h"

namespace korvella::app::community_members {

class MemberPageModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId NOTIFY changed FINAL)
  Q_PROPERTY(QString userId READ userId NOTIFY changed FINAL)
  Q_PROPERTY(bool voiceChannel READ voiceChannel NOTIFY changed FINAL)
  Q_PROPERTY(bool loaded READ loaded NOTIFY changed FINAL)
  Q_PROPERTY(QString name READ name NOTIFY changed FINAL)
  Q_PROPERTY(QString secondLine READ secondLine NOTIFY changed FINAL)
  Q_PROPERTY(QString avatar READ avatar NOTIFY changed FINAL)
  Q_PROPERTY(bool bot READ bot NOTIFY changed FINAL)
  Q_PROPERTY(QString nickname READ nickname NOTIFY changed FINAL)
  // [{name, color}] in the member's order.
  Q_PROPERTY(QVariantList roles READ roles NOTIFY changed FINAL)
  Q_PROPERTY(bool muted READ muted NOTIFY changed FINAL)
  Q_PROPERTY(bool canEditNickname READ canEditNickname NOTIFY changed FINAL)
  Q_PROPERTY(bool canEditRoles READ canEditRoles NOTIFY changed FINAL)
  Q_PROPERTY(bool canKick READ canKick NOTIFY changed FINAL)
  Q_PROPERTY(bool canBan READ canBan NOTIFY changed FINAL)
  Q_PROPERTY(bool canMute READ canMute NOTIFY changed FINAL)
  Q_PROPERTY(bool canTransfer READ canTransfer NOTIFY changed FINAL)

 public:
  explicit MemberPageModel(QObject* parent = nullptr);
  ~MemberPageModel() override;

  QString communityId() const { return communityId_; }
  QString userId() const { return userId_; }
  bool voiceChannel() const { return voice_; }
  bool loaded() const { return loaded_; }
  QString name() const { return name_; }
  QString secondLine() const { return secondLine_; }
  QString avatar() const { return avatar_; }
  bool bot() const { return bot_; }
  QString nickname() const { return nickname_; }
  QVariantList roles() const { return roles_; }
  bool muted() const;
  bool canEditNickname() const { return flags_.nickname; }
  bool canEditRoles() const { return flags_.editRoles; }
  bool canKick() const { return flags_.kick; }
  bool canBan() const { return flags_.ban; }
  bool canMute() const { return flags_.mute; }
  bool canTransfer() const { return flags_.transfer; }

  // Opens the page for the member: from the route on top when called with empty ids.
  Q_INVOKABLE void open(const QString& communityId = {}, const QString& userId = {}, bool voiceChannel = false);
  // Saves the nickname when it differs from the one last saved (or the one the page opened with).
  Q_INVOKABLE void saveNickname(const QString& text);
  // The role sheet's choices [{title, value}] (empty: the warning is toasted) and the member's current ids.
  Q_INVOKABLE QVariantList roleChoices() const;
  Q_INVOKABLE QStringList memberRoleIds() const;
  Q_INVOKABLE void saveRoles(const QStringList& chosen);
  Q_INVOKABLE void kick();
  Q_INVOKABLE void ban();
  // While muted: the unmute confirmation; otherwise false, and the page opens the mute form.
  Q_INVOKABLE bool unmuteIfMuted();
  // The mute form's controller side.
  Q_INVOKABLE QVariantList muteOptions() const;
  Q_INVOKABLE int muteReasonMaxLength() const;
  Q_INVOKABLE void saveMute(const QString& userId, int seconds, const QString& reason, const QJSValue& done);
  Q_INVOKABLE void transfer();

 signals:
  void changed();

 private:
  void watch();
  void rebuild();
  void leave();
  int64_t viewerHighestPosition() const;
  QString communityId_, userId_;
  bool voice_ = false;
  bool loaded_ = false, bot_ = false, ownerViewing_ = false;
  QString name_, secondLine_, avatar_, nickname_;
  std::optional<std::string> savedNickname_;
  QVariantList roles_;
  std::vector<std::string> roleIds_;
  std::optional<QDateTime> muteEnd_;
  MemberPageFlags flags_;
  routes::CommunityMembersUserCallbacks callbacks_;
  provider::Subscription userWatch_, memberWatch_, rolesWatch_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::app::community_members
