// Channel subscriptions: the ones delivering into a target channel, listed page by page and cancelled one
// by one; and the picker that makes a new one for a source channel.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtQml/qqml.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/api/channel_api.h"
#include "data_access_layer/src/models/channel.h"
#include "provider/src/provider.h"

namespace korvella::app::community_notification {

// The channels a source channel may be sent to, in display order: text and announcement channels, not the
// source, not already receiving it, and only where the user may manage channels.
std::vector<models::ChannelPtr> subscriptionCandidates(const std::vector<models::ChannelPtr>& channels,
                                                       const std::string& sourceChannelId,
                                                       const std::set<std::string>& subscribedTargets,
                                                       const std::function<bool(const std::string&)>& canManage);

// Opens the picker for `sourceChannelId` as a dialog on the root router.
void showSubscribeDialog(const QString& sourceChannelId);

class SubscribedChannelsModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelChanged FINAL)
  Q_PROPERTY(bool present READ present NOTIFY channelChanged FINAL)
  // "loading", "hasMore", "noMore" or "fail".
  Q_PROPERTY(QString status READ status NOTIFY statusChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
 public:
  enum Role { SourceIdRole = Qt::UserRole + 1, SourceNameRole, CommunityNameRole, CommunityIconRole, TargetNameRole };
  explicit SubscribedChannelsModel(QObject* parent = nullptr);
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool present() const { return present_; }
  QString status() const { return status_; }
  int count() const { return int(rows_.size()); }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  Q_INVOKABLE void openLocation(const QString& location);
  Q_INVOKABLE void loadMore() { load(false); }
  // Asks first; the card goes once the service agreed.
  Q_INVOKABLE void askUnsubscribe(const QString& sourceChannelId);
  // The confirmed cancellation: a refusal toasts, keeps the card and raises.
  QCoro::Task<> unsubscribe(std::string sourceChannelId);
  // The same without asking; the failure ends with its toast.
  Q_INVOKABLE void cancelSubscription(const QString& sourceChannelId);

 signals:
  void channelChanged();
  void statusChanged();
  void countChanged();

 private:
  void load(bool first);
  QCoro::Task<> fetch(bool first);
  void setStatus(const QString& s);
  void followChannel();
  QString channelId_, status_ = QStringLiteral("hasMore");
  bool present_ = false, more_ = true, loading_ = false;
  std::optional<std::string> cursor_;
  std::vector<api::SubscribedChannel> rows_;
  provider::Subscription channelsWatch_;
};

class SubscribeChannelModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString sourceChannelId READ sourceChannelId WRITE setSourceChannelId NOTIFY sourceChanged FINAL)
  Q_PROPERTY(QString sourceName READ sourceName NOTIFY sourceChanged FINAL)
  Q_PROPERTY(QString status READ status NOTIFY statusChanged FINAL)
  Q_PROPERTY(QString communityId READ communityId NOTIFY communityChanged FINAL)
  Q_PROPERTY(QString communityName READ communityName NOTIFY communityChanged FINAL)
  Q_PROPERTY(QString communityIcon READ communityIcon NOTIFY communityChanged FINAL)
  Q_PROPERTY(QString chosen READ chosen WRITE setChosen NOTIFY chosenChanged FINAL)
  Q_PROPERTY(bool saving READ saving NOTIFY savingChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
 public:
  enum Role { ChannelIdRole = Qt::UserRole + 1, NameRole, TypeRole };
  explicit SubscribeChannelModel(QObject* parent = nullptr);
  QString sourceChannelId() const { return sourceId_; }
  void setSourceChannelId(const QString& id);
  QString sourceName() const;
  QString status() const { return status_; }
  QString communityId() const { return communityId_; }
  QString communityName() const { return communityName_; }
  QString communityIcon() const { return communityIcon_; }
  QString chosen() const { return chosen_; }
  void setChosen(const QString& id);
  bool saving() const { return saving_; }
  int count() const { return int(candidates_.size()); }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // [{communityId, name, icon}] of the joined communities, in folder order.
  Q_INVOKABLE QVariantList communities() const;
  // Clears the chosen channel and offers that community's channels.
  Q_INVOKABLE void chooseCommunity(const QString& communityId);
  // One request at a time; saved() on success.
  Q_INVOKABLE void save();

 signals:
  void sourceChanged();
  void statusChanged();
  void communityChanged();
  void chosenChanged();
  void savingChanged();
  void countChanged();
  void saved();

 private:
  QCoro::Task<> fetchTargets();
  QCoro::Task<> send(std::string target);
  QString sourceId_, status_ = QStringLiteral("loading"), communityId_, communityName_, communityIcon_, chosen_;
  bool saving_ = false;
  std::set<std::string> subscribed_;
  std::vector<models::ChannelPtr> candidates_;
};

}  // namespace korvella::app::community_notification
