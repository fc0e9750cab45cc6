// The overview and the settings of one direct conversation: which rows each shows for the conversation, its peer
// and the relation, and what the rows do.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/dm_channel.h"
#include "data_access_layer/src/models/relation_type.h"
#include "provider/src/provider.h"

namespace korvella::dm_page {

struct DmOverviewFacts {
  std::optional<models::DmChannelStruct> dm;
  bool peerIsBot = false;
  bool mobileBrowser = false;
  models::RelationType relation = models::RelationType::stranger;
  bool isFriend = false;
};

struct DmOverviewRows {
  bool present = false;
  bool muteAction = false, pinAction = false;  // "Search" and "Settings" are always there
  bool createGroupChat = false, createPrivate = false;
  bool operator==(const DmOverviewRows&) const = default;
};
DmOverviewRows dmOverviewRows(const DmOverviewFacts& facts);

// "Silent conversation", the translation switch and "Delete Conversation" are always there.
struct DmSettingsRows {
  bool favorite = false, pinned = false, burnDuration = false, invisible = false, voiceForwarding = false;
  bool operator==(const DmSettingsRows&) const = default;
};
DmSettingsRows dmSettingsRows(const std::optional<models::DmChannelStruct>& dm);

// The confirmation before the mute changes: {title, subtitle}.
struct MuteQuestion {
  QString title, subtitle;
};
MuteQuestion muteQuestion(bool muted, const QString& peerName);

// One conversation's overview or settings page. The overview keeps the record it first read; the settings page
// (`follow`) redraws with every change of the record.
class DmConversationSettings : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY changed FINAL)
  Q_PROPERTY(bool follow READ follow WRITE setFollow NOTIFY changed FINAL)
  // Opened through its route: the conversation comes from the route's entry.
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY changed FINAL)
  Q_PROPERTY(bool present READ present NOTIFY changed FINAL)
  Q_PROPERTY(bool isPrivate READ isPrivate NOTIFY changed FINAL)
  Q_PROPERTY(QString peerId READ peerId NOTIFY changed FINAL)
  Q_PROPERTY(QString myId READ myId NOTIFY changed FINAL)
  Q_PROPERTY(QString peerUsername READ peerUsername NOTIFY changed FINAL)
  Q_PROPERTY(bool muted READ muted NOTIFY changed FINAL)
  Q_PROPERTY(bool favorited READ favorited NOTIFY changed FINAL)
  Q_PROPERTY(bool voiceForwarding READ voiceForwarding NOTIFY changed FINAL)
  Q_PROPERTY(bool showMute READ showMute NOTIFY changed FINAL)
  Q_PROPERTY(bool showPin READ showPin NOTIFY changed FINAL)
  Q_PROPERTY(bool showCreateGroupChat READ showCreateGroupChat NOTIFY changed FINAL)
  Q_PROPERTY(bool showCreatePrivate READ showCreatePrivate NOTIFY changed FINAL)
  Q_PROPERTY(bool showFavorite READ showFavorite NOTIFY changed FINAL)
  Q_PROPERTY(bool showPinned READ showPinned NOTIFY changed FINAL)
  Q_PROPERTY(bool showBurnDuration READ showBurnDuration NOTIFY changed FINAL)
  Q_PROPERTY(bool showInvisible READ showInvisible NOTIFY changed FINAL)
  Q_PROPERTY(bool showVoiceForwarding READ showVoiceForwarding NOTIFY changed FINAL)

 public:
  explicit DmConversationSettings(QObject* parent = nullptr);
  ~DmConversationSettings() override;

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  bool follow() const { return follow_; }
  void setFollow(bool on);
  bool present() const { return dm_.has_value(); }
  bool isPrivate() const;
  QString peerId() const;
  QString myId() const;
  QString peerUsername() const;
  bool muted() const;
  bool favorited() const;
  bool voiceForwarding() const;
  bool showMute() const { return overview().muteAction; }
  bool showPin() const { return overview().pinAction; }
  bool showCreateGroupChat() const { return overview().createGroupChat; }
  bool showCreatePrivate() const { return overview().createPrivate; }
  bool showFavorite() const { return settings().favorite; }
  bool showPinned() const { return settings().pinned; }
  bool showBurnDuration() const { return settings().burnDuration; }
  bool showInvisible() const { return settings().invisible; }
  bool showVoiceForwarding() const { return settings().voiceForwarding; }

  Q_INVOKABLE void openSearch() const;
  Q_INVOKABLE void openSettings() const;
  Q_INVOKABLE void openPins() const;
  Q_INVOKABLE void openMember(const QString& userId) const;
  Q_INVOKABLE void createGroupChat() const;
  Q_INVOKABLE void createPrivateConversation() const;
  Q_INVOKABLE void toggleMute();
  Q_INVOKABLE void toggleFavorite();
  Q_INVOKABLE void setVoiceForwarding(bool allow);
  // Hides the conversation; home only once the service agreed, else the page stays with the error toasted.
  Q_INVOKABLE void hide();
  Q_INVOKABLE void deleteConversation();

 signals:
  void changed();

 private:
  DmOverviewRows overview() const;
  DmSettingsRows settings() const;
  void read();
  void watchPeer();
  QCoro::Task<> runMute();
  QCoro::Task<> runHide();
  QCoro::Task<> runDelete();
  QString channelId_, pageKey_;
  bool follow_ = false;
  std::optional<models::DmChannelStruct> dm_;
  std::string watchedPeer_;
  std::vector<provider::Subscription> subs_, peerSubs_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::dm_page
