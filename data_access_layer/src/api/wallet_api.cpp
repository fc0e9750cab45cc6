/*
 * Maps each wallet call to one request and one reader for its reply. Lookups with a few plain
 * arguments travel as query parameters or in the path, while record arguments and changes travel
 * as JSON bodies, apart from deletion, which names its contact in the query. Nothing is cached
 * between calls, and each method returns the task made by send without awaiting it.
 */
#include "data_access_layer/src/api/wallet_api.h"

namespace korvella::api {

namespace wallet_api_detail {
// Works for any element type with a const toJson(). The list starts as an explicit array, so an
// empty vector becomes [] and not null; the order of the items is kept.
template <class T>
Json listJson(const std::vector<T>& items) {
  Json list = Json::array();
  for (const auto& i : items) list.push_back(i.toJson());
  return list;
}
}  // namespace wallet_api_detail

QCoro::Task<HttpResult<models::TokenPriceResult>> WalletApi::getTokenPrice(const std::string& ids) const {
  // `ids` is passed on as one parameter: "bitcoin,ethereum" asks for two coins in a single
  // request. The quote currency is fixed to US dollars, so callers that show another currency must
  // convert.
  Query q;
  q.add("vs_currencies", "usd")
      .add("ids", ids)
      .add("include_market_cap", true)
      .add("include_24hr_vol", true)
      .add("include_24hr_change", true)
      .add("include_last_updated_at", true);
  return send(ApiRequest::get(path("/v1/token/price")).withQuery(std::move(q)),
              read::record<models::TokenPriceResult>());
}

QCoro::Task<HttpResult<models::TokenPriceResult>> WalletApi::getTokenAddressPriceBatch(
    const models::PriceBatchBody& body) const {
  // A lookup sent as POST because its input is a whole record. The reply is read into the same
  // type as in getTokenPrice, so callers can handle both alike.
  return send(ApiRequest::post(path("/v1/token/address/price/batch")).withRecord(body),
              read::record<models::TokenPriceResult>());
}

QCoro::Task<HttpResult<models::CurrencyData>> WalletApi::getTokenInfoByContract(const std::string& contractAddress,
                                                                                const std::string& blockchain) const {
  // The chain goes along with the address because the same contract address can exist on several
  // chains.
  return send(ApiRequest::get(path("/v1/currencies/contract"))
                  .withQuery(Query().add("contract_address", contractAddress).add("blockchain", blockchain)),
              read::record<models::CurrencyData>());
}

QCoro::Task<HttpResult<std::vector<models::NftCardInfo>>> WalletApi::getShowNfts(const std::string& userId) const {
  return send(ApiRequest::get(path("/v2/user/show-nft/{userId}", userId)), read::listOf<models::NftCardInfo>());
}

QCoro::Task<HttpResult<Json>> WalletApi::setShowNfts(const std::vector<models::NftCardInfo>& nfts) const {
  // The array is wrapped in an object under "nfts"; the user is not named in the path, unlike in
  // getShowNfts.
  return send(
      ApiRequest::put(path("/v2/user/show-nft")).withBody(Members().add("nfts", wallet_api_detail::listJson(nfts))),
      read::any());
}

QCoro::Task<HttpResult<Json>> WalletApi::setShowNftWallets(const std::vector<models::WalletAddress>& wallets) const {
  // "wallet_addresses" is never given, so only "wallets" is sent.
  Json body =
      Members().add("wallet_addresses", std::optional<Json>()).add("wallets", wallet_api_detail::listJson(wallets));
  return send(ApiRequest::put(path("/v2/wallets/show-nft")).withBody(std::move(body)), read::any());
}

QCoro::Task<HttpResult<std::vector<models::NFTData>>> WalletApi::getMyNftList(
    const models::NFTRequestBody& body) const {
  return send(ApiRequest::post(path("/v2/nfts/wallet")).withRecord(body), read::listOf<models::NFTData>());
}

QCoro::Task<HttpResult<Json>> WalletApi::updateWalletGroupName(const std::string& walletGroupId,
                                                               const std::string& walletName) const {
  // The group is identified in the body and not in the path, so both members are needed for a
  // rename.
  return send(ApiRequest::put(path("/v1/wallet-groups"))
                  .withBody(Members().add("wallet_group_id", walletGroupId).add("wallet_name", walletName)),
              read::any());
}

QCoro::Task<HttpResult<std::vector<models::RecentlyContactItem>>> WalletApi::getContacts() const {
  return send(ApiRequest::get(path("/v1/contacts")), read::listOf<models::RecentlyContactItem>());
}

QCoro::Task<HttpResult<models::RecentlyContactItem>> WalletApi::addContact(const std::string& name,
                                                                           const std::string& address) const {
  // The returned contact is parsed from the reply and not assembled from the arguments, so use it
  // for what the service holds.
  return send(ApiRequest::post(path("/v1/contacts")).withBody(Members().add("name", name).add("address", address)),
              read::record<models::RecentlyContactItem>());
}

QCoro::Task<HttpResult<Json>> WalletApi::updateContact(const std::string& id, std::optional<std::string> name,
                                                       std::optional<std::string> address) const {
  // An absent optional is left out of the body, as with "wallet_addresses" above. With id "7",
  // name "Ann" and no address, only "id" and "name" are sent.
  return send(
      ApiRequest::put(path("/v1/contacts")).withBody(Members().add("id", id).add("name", name).add("address", address)),
      read::any());
}

QCoro::Task<HttpResult<Json>> WalletApi::deleteContact(const std::string& id) const {
  return send(ApiRequest::del(path("/v1/contacts")).withQuery(Query().add("id", id)), read::any());
}

QCoro::Task<HttpResult<std::vector<models::TransferInfo>>> WalletApi::getTransactions(
    const std::string& walletAddress, const std::string& chainType, std::optional<std::string> after) const {
  Query q;
  // Paging goes by cursor and not by page number. For 60 transfers the first call passes no
  // `after`, the second passes the hash of the 25th and the third the hash of the 50th, giving 25,
  // 25 and 10 items.
  q.add("wallet_address", walletAddress).add("chain_type", chainType).add("limit", 25).add("after", after);
  return send(ApiRequest::get(path("/v1/transactions/wallet")).withQuery(std::move(q)),
              read::listOf<models::TransferInfo>());
}

}  // namespace korvella::api
