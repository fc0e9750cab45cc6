// The signed-in user's permission bits in a community or channel, for QML. Every watch of one
// (community, channel) pair shares one subscription of the container, however many gates show it, so
// a role change re-evaluates each gate once.
//
// Without a held community there are no bits (admin controls never show while a community is loading
// or unknown); a conversation channel holds every bit.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <cstdint>
#include <vector>

#include "business_layer/src/permission/permission.h"

namespace korvella::app::permissions {

// Permission values for QML (capitalised, as QML requires), in the order of the enumeration.
namespace PermissionQml {
Q_NAMESPACE
QML_NAMED_ELEMENT(Permission)
enum Value {
  CreateInstantInvite,
  KickMembers,
  BanMembers,
  Administrator,
  ViewChannels,
  ManageChannels,
  ManageChannelsCircle,
  ViewCircleChannel,
  ManageCommunity,
  ManageRoles,
  SendContent,
  AddReactions,
  ManageStickers,
  AttachFiles,
  ManageMessages,
  ModerateMembers,
  ManageBot,
  ReadMessageHistory,
  PostCircle,
  ManageCircle,
  PostComment,
  ChangeNickname,
  ManageNicknames,
  EmbedLinks,
  SendVoiceMessage,
  Connect,
  Speak,
  Stream,
  UseSoundboard,
  UseExternalSounds,
  UseEmbeddedActivities,
  MuteMembers,
  DeafenMembers,
  MoveMembers,
  UseApplicationCommands,
  ManageEvents,
  CreateEvents,
};
Q_ENUM_NS(Value)
}  // namespace PermissionQml

class PermissionWatch : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QVariantList permissions READ permissions WRITE setPermissions NOTIFY permissionsChanged FINAL)
  // Any of `permissions` is held.
  Q_PROPERTY(bool granted READ granted NOTIFY bitsChanged FINAL)

 public:
  explicit PermissionWatch(QObject* parent = nullptr);
  ~PermissionWatch() override;

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QVariantList permissions() const;
  void setPermissions(const QVariantList& list);
  bool granted() const;
  uint64_t bits() const { return bits_; }

  // With a permission: whether its bit is held; without one (or -1): `granted`.
  Q_INVOKABLE bool test(int permission = -1) const;

  // Called by the shared subscription.
  void updateBits(uint64_t bits);

 signals:
  void keyChanged();
  void permissionsChanged();
  void bitsChanged();

 private:
  void rewatch();

  QString communityId_;
  QString channelId_;
  std::vector<bl::Permission> permissions_;
  uint64_t bits_ = 0;
  bool attached_ = false;
};

// How many container subscriptions the watches hold now (one per watched pair).
int activePermissionSubscriptions();

}  // namespace korvella::app::permissions
