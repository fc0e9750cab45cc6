// What the chat pane of a community channel shows under its messages: the composer, the mute notice with its
// countdown, the join bar for a visitor, and the full-width notice of a member who may not send.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "provider/src/provider.h"

namespace korvella::home {

// The bar directly under the message list.
enum class ChatPaneBar { none, input, muted, join, multiSelect };
// The notice across the whole width under that bar.
enum class ChatPaneNotice { none, noPermission, subscribe };

struct ChatPaneGateInput {
  bool member = false;
  std::optional<QDateTime> muteEnd;  // the end of the user's own speaking ban in the community
  QDateTime now;
  bool canSend = false;
  bool noticeChannel = false;
  // Selecting messages: the selection's actions take the bar, whoever the user is.
  bool multiSelect = false;
  // Whether the community's membership (joined or previewed) and the channel have arrived: until then nobody is
  // taken for a visitor or for a member who may not send, so a member at start-up never sees those bars flash.
  bool membershipKnown = true;
  bool channelKnown = true;
};

struct ChatPaneGates {
  ChatPaneBar bar = ChatPaneBar::none;
  ChatPaneNotice notice = ChatPaneNotice::none;
  std::chrono::seconds muteLeft{0};
  bool operator==(const ChatPaneGates&) const = default;
};

// Whole seconds of the ban still to run; zero without a ban or once less than a second is left.
std::chrono::seconds muteRemaining(const std::optional<QDateTime>& end, const QDateTime& now);
ChatPaneGates chatPaneGates(const ChatPaneGateInput& in);

// What the gate reads for one (community id, channel id).
struct ChatPaneGateData {
  bool joined = false;
  std::optional<QDateTime> muteEnd;
  uint64_t permissions = 0;
  bool channelKnown = false;
  bool noticeChannel = false;
  bool operator==(const ChatPaneGateData&) const = default;
};
extern const provider::ProviderFamily<ChatPaneGateData, std::pair<std::string, std::string>> chatPaneGateProvider;

class ChatPaneGate : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY idsChanged FINAL)
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY idsChanged FINAL)
  // "none", "input", "muted", "join" or "multiSelect".
  Q_PROPERTY(QString bar READ bar NOTIFY changed FINAL)
  Q_PROPERTY(bool multiSelect READ multiSelect WRITE setMultiSelect NOTIFY changed FINAL)
  // "", "noPermission" or "subscribe".
  Q_PROPERTY(QString notice READ notice NOTIFY changed FINAL)
  Q_PROPERTY(bool member READ member NOTIFY changed FINAL)
  // The ban still to run, "hh:mm:ss" (days in front from one day on).
  Q_PROPERTY(QString countdown READ countdown NOTIFY changed FINAL)
 public:
  explicit ChatPaneGate(QObject* parent = nullptr);
  ~ChatPaneGate() override;

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QString bar() const;
  bool multiSelect() const { return multiSelect_; }
  void setMultiSelect(bool on);
  QString notice() const;
  bool member() const { return data_.joined && gates_.bar != ChatPaneBar::join; }
  QString countdown() const;

  // "Subscribe Messages": the sheet that subscribes one of the user's channels to this one.
  Q_INVOKABLE void subscribe();

 signals:
  void idsChanged();
  void changed();
  // The subscribe sheet of the channel is wanted.
  void subscribeRequested(const QString& channelId);

 private:
  void subscribeData();
  void recompute();

  QString communityId_;
  QString channelId_;
  bool multiSelect_ = false;
  ChatPaneGateData data_;
  void holdTick(bool on);

  ChatPaneGates gates_;
  QMetaObject::Connection tickLink_;
  struct Links;
  std::unique_ptr<Links> links_;
};

}  // namespace korvella::home
