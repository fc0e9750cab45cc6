// Who is in the call of a group chat or a community voice channel, for the phone's bottom sheet, and joining it
// with the microphone on or off. A group chat has no channel record; its room holds 10 like a channel without a
// limit.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtQml/qqml.h>

#include "data_access_layer/src/models/channel.h"
#include "provider/src/provider.h"

namespace korvella::call {

// The rounded corners of a member row, by its index among `count`: bits 1 top, 2 bottom.
int memberRowCorners(int index, int count);

class VoiceMemberListSheetState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY changed FINAL)
  Q_PROPERTY(bool group READ group NOTIFY changed FINAL)
  Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
  // Empty while the channel has no call.
  Q_PROPERTY(QString caption READ caption NOTIFY changed FINAL)
  // {userId, video, audio} per member, in the call's order.
  Q_PROPERTY(QVariantList members READ members NOTIFY changed FINAL)
  Q_PROPERTY(bool microphoneOn MEMBER microphoneOn_ NOTIFY changed FINAL)
  // A voice channel's header has the invite button.
  Q_PROPERTY(bool inviteShown READ inviteShown NOTIFY changed FINAL)
 public:
  explicit VoiceMemberListSheetState(QObject* parent = nullptr);
  void setContainer(provider::Container* container);
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool group() const { return !channel_; }
  QString title() const;
  QString caption() const;
  QVariantList members() const { return members_; }
  bool inviteShown() const { return channel_ != nullptr; }
  // Where the title leads: a group's call details of the signed-in user, a voice channel's member list.
  Q_INVOKABLE QString titleLocation() const;

  Q_INVOKABLE int corners(int index) const { return memberRowCorners(index, int(members_.size())); }
  // Joins the call; a full room gets the "Prompt" notice instead and false.
  Q_INVOKABLE bool join();
  // The title tapped (the sheet has closed): the message input gives up focus and the title's page opens.
  Q_INVOKABLE void openTitle() const;
  // The voice channel's community invitation, with the channel.
  Q_INVOKABLE void invite() const;

 signals:
  void changed();

 private:
  void watch();
  provider::Container* container_ = nullptr;
  QString channelId_;
  models::ChannelPtr channel_;
  QVariantList members_;
  bool inCall_ = false;
  bool microphoneOn_ = true;
  provider::Subscription attendeesWatch_;
};

}  // namespace korvella::call
