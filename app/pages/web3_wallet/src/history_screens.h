// Looking back: the paged transfer history of the selected wallet per network and transfer type, and one
// transfer's details. Paging and the row texts are decided here; the pages only show them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QAbstractListModel>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqml.h>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/wallet_records.h"
#include "web3_wallet/src/models/transfer_records.h"
#include "web3_wallet/src/models/wallet_models.h"

namespace korvella::wallet_screens {

using models::BlockchainNetwork;
using models::TransferInfo;
using models::TransferType;

inline constexpr size_t kHistoryPageSize = 25;

// One fetched page: the transfers as the source gave them and the cursor of the next page (none: keep it).
struct HistoryPage {
  std::vector<TransferInfo> transfers;
  std::optional<std::string> cursor;
};
// The page source by network; nullopt when the source answered nothing. Tests replace it.
using HistorySource =
    std::function<QCoro::Task<std::optional<HistoryPage>>(std::string address, BlockchainNetwork, std::optional<std::string> cursor)>;
HistorySource& historySource();

// The wallet's address for a network: the first item whose type the network's code contains.
std::string historyAddress(const web3::WalletInfo& wallet, BlockchainNetwork network);
// The page's transfers of one type, newest first (equal times in the page's order), moved out of `page`.
std::vector<TransferInfo> keepNewestFirst(std::vector<TransferInfo>&& page, TransferType type);
QString transferResultText(const TransferInfo& t);
// Failed and still-sending sends are drawn in red.
bool transferIsAlert(const TransferInfo& t);
// "yMMMMd Hms" in the locale; empty for a Bitcoin transfer still sending.
QString transferTimeText(const TransferInfo& t, BlockchainNetwork network);

class WalletTransactionHistory : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString network READ network WRITE setNetwork NOTIFY networkChanged FINAL)
  // "token" or "nft".
  Q_PROPERTY(QString transactionType READ transactionType WRITE setTransactionType NOTIFY networkChanged FINAL)
  Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool hasError READ hasError NOTIFY stateChanged FINAL)
  Q_PROPERTY(int count READ rowCount NOTIFY stateChanged FINAL)
 public:
  enum Role { ResultText = Qt::UserRole + 1, ToAddress, TimeText, Sent, Alert };
  explicit WalletTransactionHistory(QObject* parent = nullptr);
  ~WalletTransactionHistory() override;

  QString network() const;
  void setNetwork(const QString& code);
  QString transactionType() const { return type_ == TransferType::nft ? QStringLiteral("nft") : QStringLiteral("token"); }
  void setTransactionType(const QString& type);
  bool isLoading() const { return loading_; }
  bool hasMore() const { return hasMore_; }
  bool hasError() const { return hasError_; }
  const std::vector<TransferInfo>& transfers() const { return rows_; }
  const std::string& cursor() const { return cursor_; }

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // Empties the list and loads the first page; a page of the old cursor still in flight is dropped.
  Q_INVOKABLE void refresh() { (void)refreshTask(); }
  Q_INVOKABLE void loadMore() { (void)loadMoreTask(); }
  // The details of a row.
  Q_INVOKABLE void open(int row) const;
  QCoro::Task<> refreshTask();
  QCoro::Task<> loadMoreTask();

 signals:
  void networkChanged();
  void stateChanged();

 private:
  BlockchainNetwork network_ = BlockchainNetwork::ethereum;
  TransferType type_ = TransferType::token;
  std::vector<TransferInfo> rows_;
  std::string cursor_;
  bool loading_ = false, hasMore_ = true, hasError_ = false;
  int generation_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The history page's first network: the wallet state's, ethereum for all.
class WalletHistoryPage : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString initialNetwork READ initialNetwork CONSTANT FINAL)
 public:
  using QObject::QObject;
  QString initialNetwork() const;
};

// One transfer's details, from the route.
class WalletTransactionDetails : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool sent READ sent CONSTANT FINAL)
  Q_PROPERTY(bool isNft READ isNft CONSTANT FINAL)
  // "success", "failed" or "sending".
  Q_PROPERTY(QString state READ state CONSTANT FINAL)
  Q_PROPERTY(QString outcomeText READ outcomeText CONSTANT FINAL)
  Q_PROPERTY(QString timeText READ timeText CONSTANT FINAL)
  Q_PROPERTY(QString amountText READ amountText NOTIFY changed FINAL)
  Q_PROPERTY(QString tokenThumbnail READ tokenThumbnail NOTIFY changed FINAL)
  Q_PROPERTY(QString nftImage READ nftImage NOTIFY changed FINAL)
  Q_PROPERTY(QString nftName READ nftName NOTIFY changed FINAL)
  Q_PROPERTY(QString nftDescription READ nftDescription NOTIFY changed FINAL)
  // Empty: no fee block.
  Q_PROPERTY(QString feeText READ feeText CONSTANT FINAL)
  Q_PROPERTY(QString networkIcon READ networkIcon CONSTANT FINAL)
  Q_PROPERTY(QString fromAddress READ fromAddress CONSTANT FINAL)
  Q_PROPERTY(QString toAddress READ toAddress CONSTANT FINAL)
 public:
  explicit WalletTransactionDetails(QObject* parent = nullptr);
  ~WalletTransactionDetails() override;
  void open(const TransferInfo& t, TransferType type, models::TransferDirection direction, BlockchainNetwork network);
  QCoro::Task<> lookUp();

  bool sent() const { return direction_ == models::TransferDirection::sent; }
  bool isNft() const { return type_ == TransferType::nft; }
  QString state() const;
  QString outcomeText() const;
  QString timeText() const { return transferTimeText(t_, network_); }
  QString amountText() const;
  QString tokenThumbnail() const;
  QString nftImage() const { return q(meta_.image); }
  QString nftName() const { return q(meta_.name); }
  QString nftDescription() const { return q(meta_.description); }
  QString feeText() const;
  QString networkIcon() const;
  QString fromAddress() const { return q(t_.fromAddress); }
  QString toAddress() const { return q(t_.toAddress); }

 signals:
  void changed();

 private:
  static QString q(const std::optional<std::string>& s) { return s ? QString::fromStdString(*s) : QString(); }
  TransferInfo t_;
  TransferType type_ = TransferType::token;
  models::TransferDirection direction_ = models::TransferDirection::received;
  BlockchainNetwork network_ = BlockchainNetwork::ethereum;
  web3::NFTMetaData meta_;
  std::optional<models::TokenInfo> token_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::wallet_screens
