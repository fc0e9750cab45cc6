// The wallet back end: prices, token lookup, collectibles, wallet names, the
// wallet address book and transfer history. Callers use the wallet client.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/api/service_frame.h"
#include "data_access_layer/src/models/wallet_records.h"

namespace korvella::api {

// Declares the wallet calls as const methods that return awaitable tasks, with no state beyond
// what ServiceClient holds. Lookups yield typed records or lists, and most changes yield the
// untyped JSON of the reply; addContact is the exception and yields the contact itself. The
// inherited constructors decide which client the requests go through, so an instance must be built
// with the right one.
class WalletApi : public ServiceClient {
 public:
  using ServiceClient::ServiceClient;

  // `ids`: coin ids joined with ",".
  QCoro::Task<HttpResult<models::TokenPriceResult>> getTokenPrice(const std::string& ids) const;
  // Prices by contract address in one batch, where getTokenPrice goes by coin id.
  QCoro::Task<HttpResult<models::TokenPriceResult>> getTokenAddressPriceBatch(const models::PriceBatchBody& body) const;
  QCoro::Task<HttpResult<models::CurrencyData>> getTokenInfoByContract(const std::string& contractAddress,
                                                                       const std::string& blockchain) const;

  QCoro::Task<HttpResult<std::vector<models::NftCardInfo>>> getShowNfts(const std::string& userId) const;
  QCoro::Task<HttpResult<Json>> setShowNfts(const std::vector<models::NftCardInfo>& nfts) const;
  QCoro::Task<HttpResult<Json>> setShowNftWallets(const std::vector<models::WalletAddress>& wallets) const;
  // Takes its whole filter as a record, while getShowNfts needs only a user id.
  QCoro::Task<HttpResult<std::vector<models::NFTData>>> getMyNftList(const models::NFTRequestBody& body) const;
  QCoro::Task<HttpResult<Json>> updateWalletGroupName(const std::string& walletGroupId,
                                                      const std::string& walletName) const;

  QCoro::Task<HttpResult<std::vector<models::RecentlyContactItem>>> getContacts() const;
  QCoro::Task<HttpResult<models::RecentlyContactItem>> addContact(const std::string& name,
                                                                  const std::string& address) const;
  // Pass std::nullopt for a field that is not being changed; `id` is required because it selects
  // the contact.
  QCoro::Task<HttpResult<Json>> updateContact(const std::string& id, std::optional<std::string> name,
                                              std::optional<std::string> address) const;
  // Takes the contact's id, not its wallet address.
  QCoro::Task<HttpResult<Json>> deleteContact(const std::string& id) const;
  // 25 transfers a page; `after` is the last transfer's hash of the previous page.
  QCoro::Task<HttpResult<std::vector<models::TransferInfo>>> getTransactions(
      const std::string& walletAddress, const std::string& chainType,
      std::optional<std::string> after = std::nullopt) const;
};

}  // namespace korvella::api
