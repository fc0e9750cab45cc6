// The desktop hang-up button's choices for a call: the scene's ways out (a group call's owner with others in
// and a call message may leave or end it for everyone), or none for the plain hang-up. The choices follow the
// call's owner, message and participant count; a choice, or the plain button, runs the user's hang-up.
#pragma once

#include <optional>
#include <vector>

#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtQml/qqml.h>

#include "app/utils/call/video_room.h"
#include "provider/src/provider.h"

namespace korvella::call {

class HangUpMenu : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged FINAL)
  // [{label, dangerous}]; empty: the plain hang-up.
  Q_PROPERTY(QVariantList options READ options NOTIFY optionsChanged FINAL)
 public:
  explicit HangUpMenu(QObject* parent = nullptr);
  // For tests and hosts that own a container; QML uses the root one.
  void setContainer(provider::Container* container);

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QVariantList options() const;
  // -1: the plain hang-up, the scene choosing the reason; else the option at that place.
  Q_INVOKABLE void hangUp(int option = -1);

 signals:
  void channelIdChanged();
  void optionsChanged();

 private:
  provider::Container& container() const;
  void bind();
  void refresh();

  provider::Container* container_ = nullptr;
  QString channelId_;
  std::vector<HangUpOption> options_;
  provider::Subscription countWatch_;
  provider::Subscription infoWatch_;
};

}  // namespace korvella::call
