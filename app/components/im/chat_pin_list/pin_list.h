// The pinned messages of one conversation, newest pin first, with which of them lie before the conversation's
// cleared history. Follows the channel's pin store, so pins and unpins from anywhere (the socket included)
// show at once.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QAbstractListModel>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/message.h"
#include "business_layer/src/global_events/global_events.h"
#include "kvl_design/src/components/button/pending.h"
#include "provider/src/provider.h"

namespace korvella::im {

// Sorted by pin-list id, descending; a missing one counts as 0.
std::vector<models::MessagePtr> sortedPins(std::vector<models::MessagePtr> pins);
// Sent before the user cleared the conversation's history.
bool isStalePin(const models::MessageStruct& m, std::optional<int64_t> clearHistoryMessageId);

class PinListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged FINAL)
  Q_PROPERTY(bool loaded READ loaded NOTIFY changed FINAL)
  Q_PROPERTY(int count READ count NOTIFY changed FINAL)
 public:
  enum Role { MessageRole = Qt::UserRole + 1, MessageIdRole, StaleRole };
  explicit PinListModel(QObject* parent = nullptr);
  ~PinListModel() override;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool loaded() const { return loaded_; }
  int count() const { return int(rows_.size()); }
  // Fetches the channel's pins anew (a failed first load keeps the spinner until then).
  Q_INVOKABLE void reload();
  // Awaits the unpin: true once the service agreed (then "Message Unpinned"); a refusal keeps the pin.
  Q_INVOKABLE korvella::design::Pending* unpin(const QString& messageId);

 signals:
  void channelIdChanged();
  void changed();

 private:
  void watch();
  void apply(const std::vector<models::MessagePtr>& pins);
  QString channelId_;
  provider::Subscription watch_;
  bool loaded_ = false;
  std::optional<int64_t> clearHistoryMessageId_;
  std::vector<models::MessagePtr> rows_;
};

// Requests from elsewhere that every mounted pin button opens its pop-up.
class PinPopRequests : public QObject {
  Q_OBJECT
  QML_ELEMENT
 public:
  explicit PinPopRequests(QObject* parent = nullptr);
 signals:
  void openRequested();

 private:
  GlobalEventSubscription sub_;
};

}  // namespace korvella::im
