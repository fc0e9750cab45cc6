// The "Invite a friend" sheet of a community: which channel it invites into, and the community guide's
// invite step, reported once when the sheet goes however it was closed.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <optional>

#include "provider/src/provider.h"

namespace korvella::components {

class InviteSheetModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY changed FINAL)
  // The channel the caller asked for; unset, the current selection is tried first.
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY changed FINAL)
  Q_PROPERTY(bool found READ found NOTIFY changed FINAL)
  // "" when the community has no channel to invite into.
  Q_PROPERTY(QString inviteChannelId READ inviteChannelId NOTIFY changed FINAL)
 public:
  using QObject::QObject;
  ~InviteSheetModel() override;

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString channelId() const { return channelId_.value_or(QString()); }
  void setChannelId(const QString& id);
  bool found() const { return found_; }
  QString inviteChannelId() const { return inviteChannelId_; }

 signals:
  void changed();

 private:
  void rebuild();
  QString communityId_;
  std::optional<QString> channelId_;
  bool found_ = false;
  QString inviteChannelId_;
  provider::Subscription communityWatch_;
  provider::Subscription channelsWatch_;
};

}  // namespace korvella::components
