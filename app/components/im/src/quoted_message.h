// The quoted message of a reply as the reference store finds it: in the channel's window, the database or the
// service. Rows make one only for the replies they show.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QString>

#include "app/components/im/src/im_rows.h"
#include "provider/src/provider.h"

namespace korvella::im {

class QuotedMessage : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString messageId READ messageId WRITE setMessageId NOTIFY keyChanged FINAL)
  // Invalid until found, and for good when no copy is found anywhere.
  Q_PROPERTY(korvella::im::ImMessage message READ message NOTIFY messageChanged FINAL)
 public:
  using QObject::QObject;
  QString channelId() const { return channelId_; }
  QString messageId() const { return messageId_; }
  void setChannelId(const QString& id);
  void setMessageId(const QString& id);
  ImMessage message() const { return message_; }

 signals:
  void keyChanged();
  void messageChanged();

 private:
  void watch();
  void show(models::MessagePtr m);
  QString channelId_;
  QString messageId_;
  ImMessage message_;
  provider::Subscription sub_;
};

}  // namespace korvella::im
