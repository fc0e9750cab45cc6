// Collectibles of the user's wallets: the paged grid (the assets home's "NFT" tab and another user's
// collection), one collectible's detail, its picture in the three forms the service gives, and the
// "Asset Card" state (display, shown wallets, the four-entry card, the avatar). The paging and card rules are
// plain functions here; the objects only carry them to the screens.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QtCore/QAbstractListModel>
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickPaintedItem>
#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/user.h"
#include "kvl_design/src/components/button/pending.h"
#include "data_access_layer/src/models/wallet_records.h"
#include "web3_wallet/src/models/wallet_models.h"


namespace korvella::wallet_screens {

using models::BlockchainNetwork;

// ---- pictures -------------------------------------------------------------------------------------------

enum class NftImageForm { none, svgData, svgFile, raster };
// Data addresses first: one that also holds ".svg" is still a data address. The test is case-sensitive.
NftImageForm nftImageForm(const QString& address);
// The bytes after the last "," of a data address, Base64-decoded; none when they do not decode or exceed
// the size an inline picture may have.
std::optional<QByteArray> svgDataBytes(const QString& address);
inline constexpr qsizetype kMaxSvgBytes = 4 * 1024 * 1024;
// The SVG with every reference outside the document removed (href to anything but "#..." or "data:"):
// a picture from outside must not make this program read a file or the network.
QByteArray selfContainedSvg(QByteArray svg);
// The picture drawn at `size` pixels, covering it; a null image when it cannot be drawn.
QImage renderSvg(const QByteArray& svg, QSize size);

// An SVG collectible (inline or a file), drawn off the GUI thread; `ready` false while it is prepared and
// after a failure, so the caller shows its placeholder.
class NftSvgPicture : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged FINAL)
  Q_PROPERTY(bool ready READ ready NOTIFY readyChanged FINAL)
  Q_PROPERTY(qreal radius MEMBER radius_ NOTIFY radiusChanged FINAL)
 public:
  explicit NftSvgPicture(QQuickItem* parent = nullptr);
  ~NftSvgPicture() override;
  QString source() const { return source_; }
  void setSource(const QString& source);
  bool ready() const { return !image_.isNull(); }
  void paint(QPainter* painter) override;

 signals:
  void sourceChanged();
  void readyChanged();
  void radiusChanged();

 protected:
  void geometryChange(const QRectF& now, const QRectF& old) override;

 private:
  void start();
  void draw(QByteArray svg);
  QString source_;
  QByteArray bytes_;
  QImage image_;
  qreal radius_ = 0;
  int generation_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// ---- the grid ---------------------------------------------------------------------------------------------

inline constexpr int kNftPageSize = 50;
using ChainTokens = std::map<std::string, std::optional<std::string>>;

// Whether the next page asks the service: always on the first (empty table); later only while a chain has
// a token, and for one network only when that network's chain has one.
bool nftGridAsks(const ChainTokens& tokens, BlockchainNetwork network);
// The address records of one page of a local wallet's grid. A later page of "all" asks only the chains that
// still have a token, each with its own; one network asks its single entry (an empty address when it has
// none or several) with that network's token.
std::vector<models::AddressInfo> walletNftRecords(const web3::WalletInfo& wallet, BlockchainNetwork network,
                                                  const ChainTokens& tokens);
// Another user's shown addresses of the network; on later pages each with its chain's token, and chains
// without one left out.
std::vector<models::AddressInfo> userNftRecords(const std::vector<models::AddressInfo>& shown,
                                                BlockchainNetwork network, const ChainTokens& tokens);
// Records each answer's next token under its chain; the page is the answers' collectibles in order.
std::vector<models::Nft> takeNftPage(const std::vector<models::NFTData>& answers, ChainTokens& tokens);

QVariantMap nftToMap(const models::Nft& nft);
models::Nft nftFromMap(const QVariantMap& map);

// The grid: a local wallet's collectibles of one network (walletId set) or those another user shows.
class NftCollectionModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString walletId READ walletId WRITE setWalletId NOTIFY keysChanged FINAL)
  Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY keysChanged FINAL)
  Q_PROPERTY(QString network READ network WRITE setNetwork NOTIFY keysChanged FINAL)
  Q_PROPERTY(bool showSendButton MEMBER showSendButton_ NOTIFY keysChanged FINAL)
  // The indicator stands until the first page arrives; `empty` once it arrived with nothing.
  Q_PROPERTY(bool firstLoad READ firstLoad NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY stateChanged FINAL)
 public:
  enum Role { NameRole = Qt::UserRole + 1, SubtitleRole, ImageRole, IdentifierRole };
  explicit NftCollectionModel(QObject* parent = nullptr);
  ~NftCollectionModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString walletId() const { return walletId_; }
  void setWalletId(const QString& id);
  QString userId() const { return userId_; }
  void setUserId(const QString& id);
  QString network() const;
  void setNetwork(const QString& code);
  bool firstLoad() const { return firstLoad_; }
  bool loading() const { return loading_; }
  bool hasMore() const { return hasMore_; }
  int count() const { return int(items_.size()); }

  Q_INVOKABLE void refresh();
  Q_INVOKABLE void loadMore();
  Q_INVOKABLE QVariantMap item(int row) const;
  // Opens the detail of the row (a dialog on the desktop).
  Q_INVOKABLE void open(int row) const;
  // Tests: awaits the running load.
  QCoro::Task<> load(bool fresh);

 signals:
  void keysChanged();
  void stateChanged();

 private:
  void restartSoon();
  QCoro::Task<std::vector<models::Nft>> fetch();
  QString walletId_, userId_;
  BlockchainNetwork network_ = BlockchainNetwork::all;
  bool showSendButton_ = false, firstLoad_ = true, loading_ = false, hasMore_ = true, restartQueued_ = false;
  int generation_ = 0;
  ChainTokens tokens_;
  std::vector<models::Nft> items_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The collection page's route: whose collection and the starting network.
class NftCollectionPageArgs : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(NftCollectionPage)
  Q_PROPERTY(QString userId READ userId CONSTANT FINAL)
  Q_PROPERTY(QString network READ network CONSTANT FINAL)
 public:
  explicit NftCollectionPageArgs(QObject* parent = nullptr);
  QString userId() const { return userId_; }
  QString network() const { return network_; }

 private:
  QString userId_, network_ = QStringLiteral("ethereum");
};

// ---- the detail -----------------------------------------------------------------------------------------

// "abcdef...wxyz": texts of 20 characters or fewer stay whole.
QString shortNftAddress(const QString& text);

class NftDetail : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantMap nft READ nftMap NOTIFY changed FINAL)
  Q_PROPERTY(bool hasNft READ hasNft NOTIFY changed FINAL)
  Q_PROPERTY(bool showSendButton READ showSendButton NOTIFY changed FINAL)
  Q_PROPERTY(QString identifier READ identifier NOTIFY changed FINAL)
  // [{title, value, copy}] and "divider" entries, in the card's order.
  Q_PROPERTY(QVariantList rows READ rows NOTIFY changed FINAL)
  Q_PROPERTY(bool desktop READ desktop CONSTANT FINAL)
 public:
  explicit NftDetail(QObject* parent = nullptr);
  void setNft(std::optional<models::Nft> nft, bool showSendButton, const QString& identifier);
  QVariantMap nftMap() const { return nft_ ? nftToMap(*nft_) : QVariantMap(); }
  bool hasNft() const { return nft_.has_value(); }
  bool showSendButton() const { return showSend_; }
  QString identifier() const { return identifier_; }
  QVariantList rows() const;
  bool desktop() const;
  // The dialog's opener gives the record as its JSON text.
  Q_INVOKABLE void takeRecord(const QString& json, bool showSendButton, const QString& identifier);
  // Copies a non-empty text and toasts "Copied".
  Q_INVOKABLE bool copy(const QString& text) const;
  Q_INVOKABLE void share() const;
  Q_INVOKABLE void send() const;

 signals:
  void changed();

 private:
  std::optional<models::Nft> nft_;
  bool showSend_ = false;
  QString identifier_;
};

// ---- the asset card ---------------------------------------------------------------------------------------

enum class NftCardsFilter { all, image };

struct NftAssetManagementState {
  std::vector<models::Nft> nftList;
  std::vector<models::NftCardInfo> nftCardList, originalNftCardList;
  std::vector<std::string> enabledWalletIds;
  NftCardsFilter filter = NftCardsFilter::all;
  bool editable = false, isLoading = false, hasMore = true, hasError = false;
  bool operator==(const NftAssetManagementState&) const = default;

  std::vector<models::Nft> filteredNftList() const;
  bool isCardsDirty() const { return nftCardList != originalNftCardList; }
};

inline constexpr size_t kMaxNftCards = 4;
models::NftCardInfo cardEntryOf(const models::Nft& nft);
// The card with the collectible appended; unchanged when it already holds four.
std::vector<models::NftCardInfo> withCard(std::vector<models::NftCardInfo> cards, const models::Nft& nft);
// The shown addresses of the chosen wallets, in the chosen order; Bitcoin addresses are never shown.
std::vector<models::WalletAddress> shownWalletAddresses(const std::vector<std::string>& ids,
                                                        const std::vector<web3::WalletInfo>& wallets);
// The wallets owning one of the shown addresses, in wallet order.
std::vector<std::string> enabledWalletIdsOf(const std::vector<web3::WalletInfo>& wallets,
                                            const std::vector<models::AddressInfo>& shown);
// A collectible is the avatar when the avatar value holds its identifier, in any case.
bool isAvatarNft(const std::optional<std::string>& avatarNft, const std::string& identifier);
// What a row may do: SVG and picture-less collectibles, and every row while display is off, are disabled.
bool nftRowDisabled(const models::Nft& nft, bool cardShow);
// The avatar value: image, identifier and name joined by ",".
QString avatarNftValue(const QString& image, const models::Nft& nft);

class NftAssetManagement : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantList nftList READ nftListRows NOTIFY changed FINAL)
  Q_PROPERTY(bool listEmpty READ listEmpty NOTIFY changed FINAL)
  Q_PROPERTY(QVariantList cards READ cards NOTIFY changed FINAL)
  Q_PROPERTY(int cardCount READ cardCount NOTIFY changed FINAL)
  Q_PROPERTY(bool editable READ editable NOTIFY changed FINAL)
  Q_PROPERTY(bool dirty READ dirty NOTIFY changed FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY changed FINAL)
  Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed FINAL)
  Q_PROPERTY(QString filter READ filterName NOTIFY changed FINAL)
  Q_PROPERTY(bool cardShow READ cardShow NOTIFY userChanged FINAL)
  Q_PROPERTY(bool userLoaded READ userLoaded NOTIFY userChanged FINAL)
 public:
  explicit NftAssetManagement(QObject* parent = nullptr);
  ~NftAssetManagement() override;

  const NftAssetManagementState& state() const { return state_; }
  QVariantList nftListRows() const;
  bool listEmpty() const { return state_.nftList.empty(); }
  QVariantList cards() const;
  int cardCount() const { return int(state_.nftCardList.size()); }
  bool editable() const { return state_.editable; }
  bool dirty() const { return state_.isCardsDirty(); }
  bool loading() const { return state_.isLoading; }
  bool hasMore() const { return state_.hasMore; }
  QString filterName() const { return state_.filter == NftCardsFilter::image ? "image" : "all"; }
  bool cardShow() const;
  bool userLoaded() const;

  QCoro::Task<> loadInitialData();
  QCoro::Task<> loadNftCards();
  QCoro::Task<> refreshTask();
  QCoro::Task<> loadMoreTask();
  QCoro::Task<> saveSelectedWallets(std::vector<std::string> ids, std::vector<web3::WalletInfo> wallets);
  QCoro::Task<> onSaveShowSetting(bool show);
  QCoro::Task<> saveCardEdits();
  QCoro::Task<> setAsAvatar(QString value);
  void toggleEditable();
  void removeCardAt(int index);
  void addNftToCard(const models::Nft& nft);
  void setFilter(NftCardsFilter filter);

  // The screen's entries; the busy ones answer a Pending the button shows.
  Q_INVOKABLE void start();
  Q_INVOKABLE void refresh();
  Q_INVOKABLE void loadMore();
  Q_INVOKABLE void toggleEdit() { toggleEditable(); }
  Q_INVOKABLE void removeCard(int index) { removeCardAt(index); }
  // "Add" on a row: false (and the warning toast) when the card is full.
  Q_INVOKABLE bool addCard(int row);
  Q_INVOKABLE void chooseFilter(const QString& name);
  Q_INVOKABLE korvella::design::Pending* save();
  Q_INVOKABLE korvella::design::Pending* saveShowSetting(bool show);
  Q_INVOKABLE korvella::design::Pending* unsetAvatar();
  Q_INVOKABLE korvella::design::Pending* setAvatar(int row);
  // The wallet sheet's options: [{title, subtitle, value}]; the selected ids.
  Q_INVOKABLE QVariantList walletOptions() const;
  Q_INVOKABLE QStringList enabledWalletIds() const;
  Q_INVOKABLE korvella::design::Pending* chooseWallets(const QStringList& ids);

 signals:
  void changed();
  void userChanged();

 private:
  void setState(NftAssetManagementState s);
  QCoro::Task<std::vector<models::Nft>> fetchNftPage();
  QCoro::Task<> avatarFlow(models::Nft nft);
  std::optional<models::UserStruct> me() const;
  NftAssetManagementState state_;
  std::optional<std::vector<models::AddressInfo>> shown_;
  ChainTokens tokens_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::shared_ptr<void> watching_;
};

}  // namespace korvella::wallet_screens
