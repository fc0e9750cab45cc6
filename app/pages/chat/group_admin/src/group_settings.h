// The group-chat settings page's state: the role taken when the page opens, the name and picture form with its
// validation, the save (picture upload, then the change request), the invite mode, favourite, leaving and
// disbanding.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtQml/qqml.h>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "app/pages/chat/group_admin/src/group_admin_rules.h"

namespace korvella::chat {

struct GroupChatSettingsLink;

class GroupChatSettings : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged FINAL)
  Q_PROPERTY(bool present READ present NOTIFY groupChanged FINAL)
  Q_PROPERTY(bool isOwner READ isOwner NOTIFY groupChanged FINAL)
  Q_PROPERTY(bool editable READ editable NOTIFY groupChanged FINAL)
  Q_PROPERTY(bool manage READ manage NOTIFY groupChanged FINAL)
  Q_PROPERTY(bool showDisband READ showDisband NOTIFY groupChanged FINAL)
  Q_PROPERTY(bool showExit READ showExit NOTIFY groupChanged FINAL)
  Q_PROPERTY(bool showExitTip READ showExitTip NOTIFY groupChanged FINAL)
  Q_PROPERTY(QString groupName READ groupName NOTIFY groupChanged FINAL)
  Q_PROPERTY(QString groupIcon READ groupIcon NOTIFY groupChanged FINAL)
  Q_PROPERTY(QStringList avatarMembers READ avatarMembers NOTIFY groupChanged FINAL)
  Q_PROPERTY(bool favorited READ favorited NOTIFY groupChanged FINAL)
  Q_PROPERTY(QString inviteModeText READ inviteModeText NOTIFY groupChanged FINAL)
  Q_PROPERTY(QString applyBadge READ applyBadge NOTIFY groupChanged FINAL)
  // The form.
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY formChanged FINAL)
  Q_PROPERTY(QString pickedFile READ pickedFile WRITE setPickedFile NOTIFY formChanged FINAL)
  Q_PROPERTY(QString nameError READ nameError NOTIFY formChanged FINAL)
  Q_PROPERTY(bool canSave READ canSave NOTIFY formChanged FINAL)
  Q_PROPERTY(bool saving READ saving NOTIFY formChanged FINAL)
  // The form differs from what the group holds.
  Q_PROPERTY(bool dirty READ dirty NOTIFY formChanged FINAL)
  // The stored invite mode's wire value, and whether a change of it is on its way.
  Q_PROPERTY(int inviteMode READ inviteMode NOTIFY groupChanged FINAL)
  Q_PROPERTY(bool inviteBusy READ inviteBusy NOTIFY inviteBusyChanged FINAL)
 public:
  explicit GroupChatSettings(QObject* parent = nullptr);
  ~GroupChatSettings() override;

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool present() const;
  bool isOwner() const { return isOwner_; }
  bool editable() const { return rows().editable; }
  bool manage() const { return rows().manage; }
  bool showDisband() const { return rows().disband; }
  bool showExit() const { return rows().exit; }
  bool showExitTip() const { return rows().exitTip; }
  QString groupName() const;
  QString groupIcon() const;
  QStringList avatarMembers() const;
  bool favorited() const;
  QString inviteModeText() const;
  QString applyBadge() const;

  QString name() const { return name_; }
  void setName(const QString& name);
  QString pickedFile() const { return pickedFile_; }
  void setPickedFile(const QString& file);
  QString nameError() const { return nameError_; }
  bool canSave() const;
  bool saving() const { return saving_; }
  bool dirty() const { return name_ != initialName_ || !pickedFile_.isEmpty(); }
  int inviteMode() const;
  bool inviteBusy() const { return inviteBusy_; }

  // The message under the name field for `text`, empty when it may be saved.
  Q_INVOKABLE QString validateName(const QString& text) const { return groupNameError(text); }
  Q_INVOKABLE void pickAvatar();
  Q_INVOKABLE void save();
  Q_INVOKABLE void chooseInviteMode();
  // Back to the group's name and picture.
  Q_INVOKABLE void reset();
  // One update at a time; choosing the stored mode sends nothing. The selection shown is always the stored mode,
  // so a refusal leaves it where it was.
  Q_INVOKABLE void updateInviteMode(int wireValue);
  Q_INVOKABLE void toggleFavorite();
  Q_INVOKABLE void quitOrDisband(bool isDisband);
  Q_INVOKABLE void report() const;
  Q_INVOKABLE void openInviteManagement() const;
  Q_INVOKABLE void openPins() const;
  Q_INVOKABLE void openAdmins() const;
  Q_INVOKABLE void openApplications() const;

  // true when the service took the change; a refusal has been toasted, an upload failure only logged.
  QCoro::Task<bool> onSave();
  QCoro::Task<bool> setInviteMode(models::InviteMode mode);

 signals:
  void channelIdChanged();
  void groupChanged();
  void formChanged();
  void inviteBusyChanged();
  // The save went through: the page closes.
  void saved();

 private:
  GroupSettingsRows rows() const;
  void validate();
  QString channelId_;
  bool isOwner_ = false, isOwnerOrAdmin_ = false;
  QString initialName_, name_, pickedFile_, nameError_;
  bool saving_ = false, busy_ = false, inviteBusy_ = false;
  std::unique_ptr<GroupChatSettingsLink> link_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::chat
