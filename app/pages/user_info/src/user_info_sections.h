// The sections of the profile card's mobile-browser form below the contact buttons: the member's moderation
// block, the group call block, the apps' data cards with their management, the latest posts, the shown
// collectibles and the bot's buttons. It watches what each section shows and runs the sections' actions;
// an action that removes the member asks the host to close the card with the card's index as its result,
// only once the confirmation has closed itself, so no route under the card is ever closed.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <memory>

#include "kvl_design/src/components/button/pending.h"

namespace korvella::user_info {

class UserInfoSectionsController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(UserInfoSectionsController)
  Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY keysChanged FINAL)
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY keysChanged FINAL)
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY keysChanged FINAL)
  // The opening list's row, handed back when the member was removed.
  Q_PROPERTY(int index MEMBER index_ NOTIFY keysChanged FINAL)
  // "manageUser", "mute", "unmute", "ban", "kickOut"; empty: no block.
  Q_PROPERTY(QStringList moderationRows READ moderationRows NOTIFY changed FINAL)
  // "leave", "endCall", "muteSwitch", "kickOut"; empty: no block.
  Q_PROPERTY(QStringList groupRows READ groupRows NOTIFY changed FINAL)
  Q_PROPERTY(bool attendeeMuted READ attendeeMuted NOTIFY changed FINAL)
  // [{appId, updated, upper, lower, image, cells [{label, value, placeholder}]}], the service's order.
  Q_PROPERTY(QVariantList dataCards READ dataCards NOTIFY changed FINAL)
  Q_PROPERTY(bool manageCards READ manageCards NOTIFY changed FINAL)
  // Up to four [{cover, video, title}] and the user's post count in the circle; none shown: empty.
  Q_PROPERTY(QVariantList posts READ posts NOTIFY changed FINAL)
  Q_PROPERTY(int postsTotal READ postsTotal NOTIFY changed FINAL)
  Q_PROPERTY(bool nftsShown READ nftsShown NOTIFY changed FINAL)
  // Four cells [{image, chain, empty}].
  Q_PROPERTY(QVariantList nfts READ nfts NOTIFY changed FINAL)
  Q_PROPERTY(int nftCount READ nftCount NOTIFY changed FINAL)
  // A bot's buttons: "" (nothing yet), "terminated", "restricted" or "buttons"; and whether it is installed.
  Q_PROPERTY(QString botState READ botState NOTIFY changed FINAL)
  Q_PROPERTY(bool botInstalled READ botInstalled NOTIFY changed FINAL)
 public:
  explicit UserInfoSectionsController(QObject* parent = nullptr);
  ~UserInfoSectionsController() override;

  QString userId() const { return userId_; }
  void setUserId(const QString& id);
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QStringList moderationRows() const { return moderationRows_; }
  QStringList groupRows() const { return groupRows_; }
  bool attendeeMuted() const { return attendeeMuted_; }
  QVariantList dataCards() const { return dataCards_; }
  bool manageCards() const { return manageCards_; }
  QVariantList posts() const { return posts_; }
  int postsTotal() const { return postsTotal_; }
  bool nftsShown() const { return nftsShown_; }
  QVariantList nfts() const { return nfts_; }
  int nftCount() const { return nftCount_; }
  QString botState() const { return botState_; }
  bool botInstalled() const { return botInstalled_; }

  // Moderation rows.
  Q_INVOKABLE void manageUser();
  // Unmute asks and lifts; mute asks the host for the mute form (muteFormRequested); once the member is
  // muted, a member in the current call is removed from it.
  Q_INVOKABLE void mute();
  // The mute form closed, muted or not: a later mute from elsewhere leaves the call alone.
  Q_INVOKABLE void muteFormClosed() { awaitingMute_ = false; }
  Q_INVOKABLE void ban();
  Q_INVOKABLE void kickOut();
  // Group call rows.
  Q_INVOKABLE void leaveCall();
  Q_INVOKABLE void endCall();
  Q_INVOKABLE void toggleCallMute();
  Q_INVOKABLE void kickFromCall();
  // Content.
  Q_INVOKABLE void openPosts();
  Q_INVOKABLE void openNft(int cell);
  // Data cards: asks, removes at once on the service (cardRemoved), a refusal toasted.
  Q_INVOKABLE void removeDataCard(const QString& appId);
  // Sends the order shown, ranked 1..n; done once saved (orderSaved) or refused (toasted, the order kept).
  Q_INVOKABLE korvella::design::Pending* saveDataCardOrder(const QStringList& appIdsShown);

 signals:
  void keysChanged();
  void changed();
  void closeRequested(const QVariant& result);
  void muteFormRequested(const QString& userId, const QString& communityId);
  void cardRemoved(const QString& appId);
  void orderSaved();

 private:
  struct Links;
  void subscribe();
  void recompute();
  void hangUp(bool end, bool closeCard);
  void removeMember(bool kick);
  QString userId_, communityId_, channelId_;
  int index_ = -1;
  QStringList moderationRows_, groupRows_;
  bool attendeeMuted_ = false;
  QVariantList dataCards_, posts_, nfts_;
  bool manageCards_ = false, nftsShown_ = false, botInstalled_ = false;
  int postsTotal_ = 0, nftCount_ = 0;
  QString botState_;
  QString circleId_;
  bool awaitingMute_ = false;
  bool voiceChannel_ = false;
  std::unique_ptr<Links> links_;
};

}  // namespace korvella::user_info
