// The wallet back end against the fake wallet host.
#include "data_access_layer/src/api/wallet_api.h"

#include "data_access_layer/src/api/tests/api_test_support.h"

namespace korvella::api::testing {
namespace {

// A complete, readable transfer. The failure test below changes a single field of it, so that
// field alone can be the cause.
Json transferJson(const std::string& hash) {
  return Json{{"hash", hash},
              {"transfer_type", "token"},
              {"token_type", "spl"},
              {"transfer_direction", "received"},
              {"sending_state", "success"},
              {"timestamp", 1700000000}};
}

std::vector<ApiCase> walletCases() {
  return {
      {"WalletApi.getTokenPrice",
       "fixed currency and flags around the ids",
       okWith(Json{{"price_data", Json::array({Json{{"id", "ethereum"}, {"data", Json{{"usd", 2}}}}})},
                   {"last_updated_at", 1700000000.9}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         WalletApi api(fx.wallet());
         // Several ids go in as one comma-separated text and out as a single ids parameter; the
         // currency and the flags are added by the API.
         auto r = co_await api.getTokenPrice("ethereum,bitcoin");
         // The fraction is cut: 1700000000.9 becomes 1700000000.
         EXPECT_EQ(r.data->lastUpdatedAt, std::optional<int64_t>(1700000000));
         EXPECT_EQ(r.data->priceData->at(0).usdPrice(), 2.0);
         // The answer held the integer 2, but the figure is kept as a double and so is written
         // back as 2.0. A test that compares the text must expect that form.
         EXPECT_EQ(r.data->priceData->at(0).data->toJson().dump(), "{\"usd\":2.0}");
       },
       {"GET",
        "/v1/token/price",
        {{"vs_currencies", "usd"},
         {"ids", "ethereum,bitcoin"},
         {"include_market_cap", "true"},
         {"include_24hr_vol", "true"},
         {"include_24hr_change", "true"},
         {"include_last_updated_at", "true"}}}},
      {"WalletApi.getTokenAddressPriceBatch",
       "three empty lists, then the currency and four flags",
       okWith(Json::object()),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         WalletApi api(fx.wallet());
         // An untouched body still names ethereum, solana and bsc, each with an empty array. The
         // flag keys are spelled include24_hr_vol and include24_hr_change here, but
         // include_24hr_vol and include_24hr_change in the GET above, so the two sets of keys
         // cannot be shared.
         models::PriceBatchBody body;
         auto r = co_await api.getTokenAddressPriceBatch(body);
         // An empty object is a valid answer: both fields are merely unset, so callers have to
         // check priceData before they read it.
         EXPECT_FALSE(r.data->priceData.has_value());
         EXPECT_FALSE(r.data->lastUpdatedAt.has_value());
       },
       {"POST",
        "/v1/token/address/price/batch",
        {},
        Json{{"networks", Json{{"ethereum", Json::array()}, {"solana", Json::array()}, {"bsc", Json::array()}}},
             {"vs_currencies", "usd"},
             {"include_market_cap", true},
             {"include24_hr_vol", true},
             {"include24_hr_change", true},
             {"include_last_updated_at", true}}}},
      {"WalletApi.getTokenInfoByContract",
       "a mint on solana",
       okWith(Json{{"currency", Json{{"address", "Mint1"}, {"symbol", "USDC"}, {"decimals", 6.0}}}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         WalletApi api(fx.wallet());
         auto r = co_await api.getTokenInfoByContract("Mint1", "solana");
         // decimals arrived as 6.0 and is held as the integer 6.
         EXPECT_EQ(r.data->currency->decimals, std::optional<int64_t>(6));
       },
       {"GET", "/v1/currencies/contract", {{"contract_address", "Mint1"}, {"blockchain", "solana"}}}},
      {"WalletApi.getShowNfts",
       "cards of a profile",
       okWith(Json::array({Json{{"address", "0xA"}, {"chain", "ethereum"}, {"name", ""}, {"identifier", "1"}}})),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         WalletApi api(fx.wallet());
         auto r = co_await api.getShowNfts("5");
         // The card's name is empty, which is accepted; it is the identifier that is checked.
         EXPECT_EQ(r.data->at(0).identifier, "1");
       },
       {"GET", "/v2/user/show-nft/5"}},
      {"WalletApi.setShowNfts",
       "the whole card list",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         WalletApi api(fx.wallet());
         // The values follow the field order address, chain, name, identifier, image link. The
         // list is sent whole under nfts, so the call describes the complete selection and not a
         // change to it.
         std::vector<models::NftCardInfo> cards{{"0xA", "ethereum", "Ape", "1", std::string("https://c/1.png")}};
         co_await api.setShowNfts(cards);
       },
       {"PUT",
        "/v2/user/show-nft",
        {},
        Json{{"nfts", Json::array({Json{{"address", "0xA"},
                                        {"chain", "ethereum"},
                                        {"name", "Ape"},
                                        {"identifier", "1"},
                                        {"cloudfront_url", "https://c/1.png"}}})}}}},
      {"WalletApi.setShowNftWallets",
       "exactly one key, wallets",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         WalletApi api(fx.wallet());
         // The second field goes out as chain_type here, while an NFT card calls its own chain.
         std::vector<models::WalletAddress> wallets{{"0xA", "ethereum"}, {"So1", "solana"}};
         co_await api.setShowNftWallets(wallets);
       },
       {"PUT",
        "/v2/wallets/show-nft",
        {},
        Json{{"wallets", Json::array({Json{{"address", "0xA"}, {"chain_type", "ethereum"}},
                                      Json{{"address", "So1"}, {"chain_type", "solana"}}})}}}},
      {"WalletApi.getMyNftList",
       "one address without page token; a page without nfts ends its chain",
       okWith(Json::array({Json{{"next_page_token", nullptr}, {"chain", "ethereum"}, {"wallet_address", "0xA"}}})),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         WalletApi api(fx.wallet());
         // One address with no page token, and a limit of 50. The unset token is left out of the
         // entry rather than sent as null.
         models::NFTRequestBody body{{{"0xA", "ethereum", std::nullopt}}, 50};
         auto r = co_await api.getMyNftList(body);
         const auto& page = r.data->at(0);
         // A missing nfts stays unset and is not turned into an empty list, so callers must check
         // before they loop over it.
         EXPECT_FALSE(page.nfts.has_value());
         // A next_page_token of null counts as no token, which ends the paging for this address.
         EXPECT_FALSE(page.nextPageTokenText().has_value());
         // Writing the page back drops the null token instead of repeating it, so the result has
         // two keys where the answer had three. The parentheses guard the commas from the macro.
         EXPECT_EQ(page.toJson(), (Json{{"chain", "ethereum"}, {"wallet_address", "0xA"}}));
       },
       {"POST",
        "/v2/nfts/wallet",
        {},
        Json{{"tokens", Json::array({Json{{"address", "0xA"}, {"chain", "ethereum"}}})}, {"limit", 50}}}},
      {"WalletApi.updateWalletGroupName",
       "id and name",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         WalletApi api(fx.wallet());
         co_await api.updateWalletGroupName("w1", "Main");
       },
       {"PUT", "/v1/wallet-groups", {}, Json{{"wallet_group_id", "w1"}, {"wallet_name", "Main"}}}},
      {"WalletApi.getContacts",
       "address book with chains",
       okWith(Json::array({Json{{"address", "0xB"}, {"name", "Bo"}, {"id", "c1"}, {"network", "polygon"}},
                           Json{{"address", "0xC"}, {"name", "Cy"}}})),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         WalletApi api(fx.wallet());
         auto r = co_await api.getContacts();
         // A known network name becomes an enumerator and is written back as the same text.
         EXPECT_EQ(r.data->at(0).network, std::optional(models::BlockchainNetwork::polygon));
         EXPECT_EQ(r.data->at(0).toJson()["network"], "polygon");
         // The second contact has neither id nor network. That is allowed, and the unset network
         // adds no key.
         EXPECT_FALSE(r.data->at(1).toJson().contains("network"));
       },
       {"GET", "/v1/contacts"}},
      {"WalletApi.addContact",
       "name then address",
       okWith(Json{{"address", "0xB"}, {"name", "Bo"}, {"id", "c9"}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         WalletApi api(fx.wallet());
         auto r = co_await api.addContact("Bo", "0xB");
         EXPECT_EQ(r.data->id, std::optional<std::string>("c9"));
       },
       {"POST", "/v1/contacts", {}, Json{{"name", "Bo"}, {"address", "0xB"}}}},
      {"WalletApi.updateContact",
       "a null name is left out",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         WalletApi api(fx.wallet());
         // nullopt means that the name is not part of the update: the body holds id and address
         // and no name key.
         co_await api.updateContact("c9", std::nullopt, std::string("0xD"));
       },
       {"PUT", "/v1/contacts", {}, Json{{"id", "c9"}, {"address", "0xD"}}}},
      {"WalletApi.deleteContact",
       "id as the query",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         WalletApi api(fx.wallet());
         co_await api.deleteContact("c9");
       },
       {"DELETE", "/v1/contacts", {{"id", "c9"}}}},
      {"WalletApi.getTransactions",
       "first page: no after, limit 25",
       okWith(Json::array({transferJson("h1")})),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         WalletApi api(fx.wallet());
         // The third argument is omitted, so the query has no after. The limit of 25 comes from
         // the API, not from the caller.
         auto r = co_await api.getTransactions("So1", "solana");
         EXPECT_EQ(r.data->at(0).tokenType, models::TokenType::spl);
         // The timestamp counts seconds; taken as milliseconds, 1700000000 would land in January
         // 1970.
         EXPECT_EQ(r.data->at(0).timestamp.toSecsSinceEpoch(), 1700000000);
       },
       {"GET", "/v1/transactions/wallet", {{"wallet_address", "So1"}, {"chain_type", "solana"}, {"limit", "25"}}}},
      {"WalletApi.getTransactions",
       "next page; data that is an object gives no transfers",
       okWith(Json::object()),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         WalletApi api(fx.wallet());
         auto r = co_await api.getTransactions("So1", "solana", std::string("h1"));
         // An object where the list belongs gives an empty list, just as a page without transfers
         // does.
         EXPECT_TRUE(r.data->empty());
       },
       {"GET",
        "/v1/transactions/wallet",
        {{"wallet_address", "So1"}, {"chain_type", "solana"}, {"limit", "25"}, {"after", "h1"}}}},
  };
}

const RegisterCases kWalletCases("WalletApi", walletCases);

TEST_F(ApiTest, WalletApiCases) {
  for (const auto& c : walletCases()) runCase(fx, c);
}

TEST_F(ApiTest, WalletReadingFailures) {
  WalletApi api(fx.wallet());
  // The entries each put one wrong type at a different depth: the list itself, an id, a price
  // figure, and the token_info object. All four must fail the reading, not yield a price with
  // gaps.
  const std::vector<std::pair<const char*, Json>> prices = {
      {"price_data not an array", Json{{"price_data", Json::object()}}},
      {"datum id not text", Json{{"price_data", Json::array({Json{{"id", 1}}})}}},
      {"figure not a number", Json{{"price_data", Json::array({Json{{"data", Json{{"usd", "1"}}}}})}}},
      {"token_info not an object", Json{{"price_data", Json::array({Json{{"token_info", 1}}})}}},
  };
  for (const auto& [label, data] : prices) {
    fx.answer("WalletApi.getTokenPrice", okWith(data));
    // The label is printed when an entry does not fail, since the line number is the same for the
    // whole loop.
    EXPECT_TRUE(failure<RecordDecodeError>([&] { return api.getTokenPrice("ethereum"); })) << label;
  }
  // The address and name are fine; the unlisted network tron alone fails the list. A missing
  // network, by contrast, is accepted.
  fx.answer("WalletApi.getContacts", okWith(Json::array({Json{{"address", "a"}, {"name", "n"}, {"network", "tron"}}})));
  EXPECT_TRUE(failure<RecordDecodeError>([&] { return api.getContacts(); }));
  Json badTransfer = transferJson("h");
  badTransfer["sending_state"] = "lost";
  fx.answer("WalletApi.getTransactions", okWith(Json::array({badTransfer})));
  EXPECT_TRUE(failure<RecordDecodeError>([&] { return api.getTransactions("a", "solana"); }));
}

TEST_F(ApiTest, WalletRefusalFails) {
  fx.answer("WalletApi.getTokenInfoByContract", fake::Answer::fail(1004, "unknown contract"));
  WalletApi api(fx.wallet());
  EXPECT_TRUE(failure<ServiceBusinessError>([&] { return api.getTokenInfoByContract("x", "ethereum"); }));
}

// A token is priced by its own address only: whole-id match ignoring case,
// and a token without an address gets no price at all.
TEST(WalletPrices, MatchingTakesTheWholeAddress) {
  models::TokenPriceResult prices;
  // The order matters: 0xabcdef comes before 0xABC, so a search by prefix would find the wrong
  // entry first.
  prices.priceData =
      std::vector<models::PriceDatum>{{std::string("0xabcdef"), models::Data{.usd = 1.5}, std::nullopt},
                                      {std::string("0xABC"), models::Data{.usd = 7.0}, std::nullopt},
                                      {std::string("ethereum"), models::Data{.usd = 3000.0}, std::nullopt}};
  // "0xabc" is the telling key: it begins the first id, and a prefix match would give 1.5, but the
  // whole id matches the second entry and gives 7.0. "0xab" and "eth" begin stored ids and still
  // find nothing, and the empty key must not match either.
  const std::vector<std::pair<std::string, std::optional<double>>> cases = {
      {"0xABCDEF", 1.5},  {"0xabc", 7.0},       {"0xab", std::nullopt},
      {"", std::nullopt}, {"ETHEREUM", 3000.0}, {"eth", std::nullopt}};
  for (const auto& [key, usd] : cases) {
    const auto* datum = models::findPriceDatum(prices, key);
    // Comparing optionals keeps "no price" apart from a price of 0.
    EXPECT_EQ(datum ? std::optional(datum->usdPrice()) : std::nullopt, usd) << key;
  }
  // Here priceData itself is unset, not just empty, and the search must return null instead of
  // reading it.
  EXPECT_EQ(models::findPriceDatum(models::TokenPriceResult{}, "0xabc"), nullptr);
}

TEST(WalletRecords, NftPageTokensCompareByContent) {
  // a and b differ only in the order of the keys inside total, which must affect neither equality
  // nor the hash.
  const Json a{{"chain", "ethereum"}, {"wallet_address", "0xA"}, {"total", Json{{"x", 1}, {"y", 2}}}};
  const Json b{{"chain", "ethereum"}, {"wallet_address", "0xA"}, {"total", Json{{"y", 2}, {"x", 1}}}};
  EXPECT_EQ(models::NFTData::fromJson(a), models::NFTData::fromJson(b));
  // Equal values must have equal hashes, or a hashed container could hold the same page twice.
  EXPECT_EQ(models::NFTData::fromJson(a).hash(), models::NFTData::fromJson(b).hash());
  EXPECT_EQ(models::PriceDatum{}.toJson(), Json::object());  // null token_info left out
}

}  // namespace
}  // namespace korvella::api::testing
