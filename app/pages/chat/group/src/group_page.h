// The rules of a shown group conversation: it marks itself as the open conversation while it shows, and goes
// back home when the signed-in user quits or disbands the group (from anywhere), with the event's notice.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqml.h>

#include <memory>

namespace korvella::chat {

struct GroupChatPageLink;

class GroupChatPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged FINAL)
  // Whether the page shows the conversation (not empty, not banned): the effects run only then.
  Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged FINAL)
 public:
  explicit GroupChatPageState(QObject* parent = nullptr);
  ~GroupChatPageState() override;
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool active() const { return active_; }
  void setActive(bool on);

 signals:
  void channelIdChanged();
  void activeChanged();
  // The user left the group: the page goes back (home, closing open sheets).
  void closeRequested();

 private:
  void start();
  void stop();
  QString channelId_;
  bool active_ = false;
  bool running_ = false;
  std::unique_ptr<GroupChatPageLink> link_;
};

}  // namespace korvella::chat
