// Collectibles: the picture's form and what an outside SVG may reach, the grid's paging per chain, the
// detail's rows, and the Asset Card's rules and requests over the loopback wallet and main hosts.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtTest/QSignalSpy>

#include "app/pages/web3_wallet/src/nft_screens.h"
#include "app/pages/web3_wallet/tests/wallet_screens_support.h"
#include "app/utils/permissions/image_cropping.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/storage/tests/storage_test_support.h"
#include "kvl_design/src/components/button/pending.h"
#include "kvl_design/src/components/image/app_image.h"
#include "kvl_design/src/components/image/media_image_cache.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "tools/fake_service/routes_social.h"

namespace korvella::wallet_screens {
namespace {

using korvella::testing::await;

// One address on each of four chains, keyed as address, dash, chain. The Bitcoin entry sits
// second, so leaving it out has to close a gap in the middle, and the tests rely on the order
// ethereum, solana, polygon for the rest.
web3::WalletInfo nftWallet(const std::string& id = "w1") {
  web3::WalletInfo w;
  w.walletId = id;
  w.walletName = "Main";
  w.addressMap = web3::WalletItemMap({{"0xE1-ethereum", {"Ethereum", "0xE1", "ethereum"}},
                                      {"1Leg-bitcoinLegacy", {"Bitcoin", "1Leg", "bitcoinLegacy"}},
                                      {"So1-solana", {"Solana", "So1", "solana"}},
                                      {"0xP1-polygon", {"Polygon", "0xP1", "polygon"}}});
  return w;
}

// A square PNG of one colour.
QByteArray pngOf(int side, QColor color) {
  // The side length tells pictures apart later: the cache is given 64 pixels and the cropper
  // returns 8, so the size of the upload shows which of them was sent.
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Only the id, the name made from it and the picture address vary, so two calls with the same
// arguments give records that compare equal. A missing address and an empty one are separate
// inputs, and the rules below are tried with both.
models::Nft nftOf(const std::string& id, std::optional<std::string> url) {
  models::Nft n;
  n.identifier = id;
  n.walletAddress = "0xE1";
  n.blockchain = "ethereum";
  n.name = "N " + id;
  n.cloudfrontUrl = std::move(url);
  return n;
}

// The form is read from the address text alone, without fetching anything. An address that both
// starts as inline data and ends in ".svg" counts as data, so the order of the two tests matters.
TEST(NftPictures, FormsAndInlineData) {
  const QString svg = "data:image/svg+xml;base64," + QByteArray("<svg/>").toBase64();
  const struct {
    QString address;
    NftImageForm form;
  } cases[] = {{"", NftImageForm::none},
               {svg, NftImageForm::svgData},
               {"data:image/svg+xml;base64,PHN2Zy8+#a.svg", NftImageForm::svgData},  // a data address first
               {"https://cdn/x.svg", NftImageForm::svgFile},
               {"https://cdn/x.SVG", NftImageForm::raster},  // the test is case-sensitive
               {"https://cdn/x.png", NftImageForm::raster}};
  for (const auto& c : cases) EXPECT_EQ(nftImageForm(c.address), c.form) << c.address.toStdString();
  EXPECT_EQ(svgDataBytes(svg), QByteArray("<svg/>"));
  EXPECT_FALSE(svgDataBytes("data:image/svg+xml;base64,%%%not base64"));
  // Four base64 characters carry three bytes, so the first part decodes to the limit less at most
  // 2 bytes lost in the division, and 8 more characters add 6 bytes. The result is at least 4
  // bytes over. 'A' is valid base64, so only the size can be the reason for the refusal.
  const QString huge = "data:image/svg+xml;base64," + QString(kMaxSvgBytes / 3 * 4 + 8, 'A');
  EXPECT_FALSE(svgDataBytes(huge)) << "an inline picture above the limit is not decoded";
}

// Covers a local path and a remote address, in both spellings of the link attribute and both quote
// styles. A fragment and inline data stay, since they point to nothing beyond the document and
// dropping them would spoil the drawing.
TEST(NftPictures, AnOutsideSvgReachesNothingOutsideItself) {
  const QByteArray in =
      "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'>"
      "<image xlink:href='/etc/passwd'/><image href=\"https://tracker/p.png\"/>"
      "<use href='#shape'/><image href='data:image/png;base64,AAAA'/></svg>";
  const QByteArray out = selfContainedSvg(in);
  EXPECT_FALSE(out.contains("/etc/passwd"));
  EXPECT_FALSE(out.contains("tracker"));
  EXPECT_TRUE(out.contains("#shape"));
  EXPECT_TRUE(out.contains("data:image/png"));
  const QImage drawn = renderSvg("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 20'>"
                                 "<rect width='10' height='20' fill='#ff0000'/></svg>",
                                 QSize(40, 40));
  ASSERT_FALSE(drawn.isNull());
  EXPECT_EQ(QColor(drawn.pixel(20, 20)).red(), 255) << "covers the box";
  // Input that does not parse gives a null image, so a caller can tell it from a drawn one with
  // `isNull()`.
  EXPECT_TRUE(renderSvg("not svg", QSize(40, 40)).isNull());
}

TEST(NftGrid, RecordsPerPageAndChain) {
  const auto w = nftWallet();
  // An empty token map stands for the first page: every chain that can be asked is asked, without
  // a token.
  ChainTokens none;
  auto all = walletNftRecords(w, BlockchainNetwork::all, none);
  ASSERT_EQ(all.size(), 3u) << "Bitcoin addresses are never asked";
  EXPECT_EQ(all[0].address, "0xE1");
  EXPECT_FALSE(all[0].pageToken);
  // A later page asks only the chains with a token, each with its own.
  ChainTokens later{{"ethereum", "50"}, {"solana", std::nullopt}, {"polygon", "7"}};
  all = walletNftRecords(w, BlockchainNetwork::all, later);
  // A chain that is present without a value has run out, which differs from a chain that is
  // absent. Here solana drops out, while ethereum goes on from "50" and polygon from "7".
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].pageToken, "50");
  EXPECT_EQ(all[1].chain, "polygon");
  EXPECT_EQ(all[1].pageToken, "7");
  // One network: its single entry, or an empty address with none or several.
  const auto one = walletNftRecords(w, BlockchainNetwork::polygon, later);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].address, "0xP1");
  EXPECT_EQ(one[0].pageToken, "7");
  // With two Ethereum addresses the choice would be arbitrary, so the record carries an empty
  // address instead of either one. A network without any entry gives the same single record, which
  // is why element 0 can be read in both cases.
  auto twice = w;
  twice.addressMap.insert("0xE2-ethereum", {"Ethereum", "0xE2", "ethereum"});
  EXPECT_EQ(walletNftRecords(twice, BlockchainNetwork::ethereum, none)[0].address, "");
  EXPECT_EQ(walletNftRecords(w, BlockchainNetwork::bsc, none)[0].address, "");

  const struct {
    ChainTokens tokens;
    BlockchainNetwork network;
    bool asks;
  } cases[] = {{{}, BlockchainNetwork::ethereum, true},
               {{{"ethereum", std::nullopt}}, BlockchainNetwork::all, false},
               {{{"ethereum", std::nullopt}, {"polygon", "1"}}, BlockchainNetwork::all, true},
               {{{"ethereum", std::nullopt}, {"polygon", "1"}}, BlockchainNetwork::ethereum, false},
               {{{"polygon", "1"}}, BlockchainNetwork::polygon, true}};
  // No tokens at all means nothing was loaded yet, so the grid asks. After that, `all` asks while
  // at least one chain has a token, but a single network looks only at its own: polygon's "1" does
  // not let an exhausted ethereum ask again.
  for (const auto& c : cases) EXPECT_EQ(nftGridAsks(c.tokens, c.network), c.asks);

  // Another user's shown addresses of the network, as they are.
  const std::vector<models::AddressInfo> shown{{"0xA", "ethereum", std::nullopt}, {"0xB", "polygon", std::nullopt}};
  EXPECT_EQ(userNftRecords(shown, BlockchainNetwork::polygon, none).size(), 1u);
  // The token belongs to the chain, so the ethereum address takes "3" from the map.
  EXPECT_EQ(userNftRecords(shown, BlockchainNetwork::all, {{"ethereum", "3"}, {"polygon", std::nullopt}})[0].pageToken,
            "3");
}

// Twenty characters are shown whole; from 21 on the text becomes the first six, three dots and the
// last four. The second value has 21, hence "012345...7890".
TEST(NftDetailRows, ShortenedValuesAndCopies) {
  EXPECT_EQ(shortNftAddress("01234567890123456789"), "01234567890123456789");
  EXPECT_EQ(shortNftAddress("012345678901234567890"), "012345...7890");
  NftDetail empty;
  for (const auto& r : empty.rows()) {
    const auto row = r.toMap();
    // Dividers are entries of the same list but carry no value, so the placeholder rule does not
    // apply to them.
    if (row.value("divider").toBool()) continue;
    EXPECT_EQ(row.value("value"), "-");
    EXPECT_EQ(row.value("copy"), "") << "no row reacts without a record";
  }
  EXPECT_FALSE(empty.copy(""));
  models::Nft n = nftOf("x", "u");
  n.walletAddress = "0x9858EfFD232B4033E47d90003D41EC34EcaEda94";
  n.tokenId = "1";
  NftDetail detail;
  detail.setNft(n, true, "x");
  const auto rows = detail.rows();
  // The rows are read by position below: 0 is the wallet address, 3 the contract, 5 the token
  // number. A row or divider added in between shifts these indices.
  ASSERT_EQ(rows.size(), 7);
  EXPECT_EQ(rows[0].toMap().value("value"), "0x9858...da94");
  // Copying gives the full address although the row shows it shortened; the short form would be
  // useless when pasted.
  EXPECT_EQ(rows[0].toMap().value("copy"), QString::fromStdString(n.walletAddress));
  EXPECT_EQ(rows[3].toMap().value("value"), "-") << "no contract";
  EXPECT_EQ(rows[5].toMap().value("copy"), "") << "the token number does not copy";
}

TEST(NftCardRules, CardWalletsAndAvatar) {
  std::vector<models::NftCardInfo> cards;
  for (int i = 0; i < 5; ++i) cards = withCard(cards, nftOf(std::to_string(i), "u"));
  EXPECT_EQ(cards.size(), 4u) << "a fifth entry leaves four";
  NftAssetManagementState s;
  s.nftCardList = s.originalNftCardList = cards;
  s.nftCardList.pop_back();
  EXPECT_TRUE(s.isCardsDirty());
  // Putting back a newly built "3" restores equality, so the last of the four was "3" and the
  // fifth entry "4" had not taken the end.
  s.nftCardList = withCard(s.nftCardList, nftOf("3", "u"));
  EXPECT_FALSE(s.isCardsDirty()) << "equal by value and order";
  // A missing and an empty picture address both count as no picture, so only "c" passes. The
  // filter gives a separate view and leaves the loaded list at three.
  s.nftList = {nftOf("a", std::nullopt), nftOf("b", ""), nftOf("c", "u")};
  s.filter = NftCardsFilter::image;
  ASSERT_EQ(s.filteredNftList().size(), 1u);
  EXPECT_EQ(s.nftList.size(), 3u);

  auto btcOnly = nftWallet("w2");
  btcOnly.addressMap = web3::WalletItemMap({{"1L-bitcoinLegacy", {"Bitcoin", "1L", "bitcoinLegacy"}}});
  const std::vector<web3::WalletInfo> wallets{nftWallet(), btcOnly};
  EXPECT_TRUE(shownWalletAddresses({"w2"}, wallets).empty());
  // The three addresses all come from w1, since w2 holds nothing but Bitcoin. Choosing only w2
  // therefore gives an empty list, as checked above.
  const auto shown = shownWalletAddresses({"w2", "w1"}, wallets);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].chainType, "ethereum");
  // The way back from addresses to wallets: one shown address is enough to count its wallet as
  // enabled, and So1 belongs to w1 alone.
  EXPECT_EQ(enabledWalletIdsOf(wallets, {{"So1", "solana", std::nullopt}}), std::vector<std::string>{"w1"});

  // The stored avatar is picture address, identifier and name joined by commas. The identifier in
  // the middle is matched without regard to case, so "ABC-1" equals "abc-1".
  EXPECT_TRUE(isAvatarNft("https://x/a.png,ABC-1,Ape", "abc-1"));
  EXPECT_FALSE(isAvatarNft(std::nullopt, "abc-1"));
  const struct {
    std::optional<std::string> url;
    bool show, disabled;
  } rows[] = {{"https://x/a.png", true, false}, {"https://x/a.png", false, true}, {"https://x/a.svg", true, true},
              {"data:image/svg+xml;base64,AA", true, true}, {"", true, true}, {std::nullopt, true, true}};
  // A row is disabled when it is not to be shown, when its picture is an SVG in either form, or
  // when it has no picture. One of these is enough.
  for (const auto& r : rows) EXPECT_EQ(nftRowDisabled(nftOf("n", r.url), r.show), r.disabled) << r.url.value_or("-");
  EXPECT_EQ(avatarNftValue("https://u/a.png", nftOf("id1", "x")), "https://u/a.png,id1,N id1");
}

// Runs the collectible models against a fake service and a real wallet home that share user 42.
// The fake's state is plain JSON that a test edits before it loads, and the request log then shows
// what was sent. A test that counts requests from a certain step on clears the log first.
class NftServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.started());
    // The wallet host's state-backed collectible routes.
    fake::installSocialAnswers(fx.opsOf(fake::Host::main), fx.opsOf(fake::Host::wallet), fx.state);
    home.start(1000);
    // The same record goes to the service and to the local store, so both sides start equal and a
    // later difference comes from the write under test.
    fx.state.users["42"] = Json{{"user_id", "42"}, {"nickname", "Me"}, {"nft_card_show", true}};
    c.notifier(bl::userProvider("42")).insertUser(models::UserStruct::fromJson(fx.state.users["42"]));
    home.settle();
  }
  void TearDown() override {
    // The card object works on the running home, so it has to go before the home stops.
    card_.reset();
    home.stop();
  }
  // Built on first use, so a test can prepare the service's state before the object exists, and
  // then kept, so later calls see the same edits.
  NftAssetManagement& card() {
    if (!card_) card_ = std::make_unique<NftAssetManagement>();
    return *card_;
  }
  bl::Web3Wallet& wallet() { return c.notifier(bl::web3WalletProvider); }
  // n collectibles of one address under the fake's table.
  void own(const std::string& address, int n, const std::string& chain = "ethereum") {
    // Assigning a new array replaces what the address owned before; a second call for it does not
    // add to the first.
    Json& list = fx.state.tables["walletNfts"][address];
    list = Json::array();
    // The identifier is the address followed by the index, so the first one of "0xe1" is "0xe10".
    for (int i = 0; i < n; ++i)
      list.push_back(Json{{"identifier", address + std::to_string(i)}, {"wallet_address", address},
                          {"blockchain", chain}, {"name", "n"}, {"cloudfront_url", "https://x/p.png"}});
  }
  // Bodies come in the order they were sent since the log was last cleared, so the last element is
  // the latest request to that path.
  std::vector<Json> bodies(const QString& path) {
    std::vector<Json> out;
    for (const auto& l : fx.log())
      if (l.request.path == path) out.push_back(l.request.json());
    return out;
  }
  api::testing::ApiFixture fx;
  testing::WalletHome home;
  provider::Container& c = home.c;
  std::unique_ptr<NftAssetManagement> card_;
};

TEST_F(NftServiceTest, TheCardPagesEachChainUntilEveryTokenIsGone) {
  // The record keeps the shown addresses as JSON text inside a string field, hence the `dump()`.
  fx.state.users["42"]["show_nft_address"] = Json::array({Json{{"address", "0xe1"}, {"chain", "ethereum"}},
                                                          Json{{"address", "0xp1"}, {"chain", "polygon"}}})
                                                 .dump();
  own("0xe1", 70);
  own("0xp1", 3, "polygon");
  NftAssetManagement card;
  await(card.loadMoreTask());
  // A page holds 50 per chain: 50 of the 70 on ethereum plus all 3 on polygon. Polygon is then
  // exhausted, and the second request brings the remaining 20, which makes 73.
  EXPECT_EQ(card.state().nftList.size(), 53u);
  EXPECT_TRUE(card.state().hasMore);
  await(card.loadMoreTask());
  const auto asked = bodies("/v2/nfts/wallet");
  ASSERT_EQ(asked.size(), 2u);
  ASSERT_EQ(asked[1]["tokens"].size(), 1u) << "the exhausted chain is not asked again";
  EXPECT_EQ(asked[1]["tokens"][0]["page_token"], "50");
  EXPECT_EQ(card.state().nftList.size(), 73u);
  EXPECT_FALSE(card.state().hasMore);
  fx.clearLog();
  card.refresh();
  // A refresh starts over with the first page, so the list falls from 73 back to 53 instead of
  // growing.
  ASSERT_TRUE(home.waitFor([&] { return !card.state().isLoading && card.state().nftList.size() == 53u; }));

  // No shown addresses: an empty, short page without asking for collectibles.
  fx.state.users["42"]["show_nft_address"] = "[]";
  fx.clearLog();
  await(card.refreshTask());
  EXPECT_TRUE(card.state().nftList.empty());
  EXPECT_FALSE(card.state().hasMore);
  EXPECT_TRUE(bodies("/v2/nfts/wallet").empty());
}

TEST_F(NftServiceTest, WritesSendOnlyTheirFieldsAndARefusalKeepsTheState) {
  fx.answer("AccountApi.modifyUserInfo", fake::Answer::ok());
  await(card().onSaveShowSetting(false));
  const auto patches = bodies("/v1/users");
  ASSERT_EQ(patches.size(), 1u);
  // The body is compared as a whole: an extra field would overwrite a part of the record that the
  // user did not touch.
  EXPECT_EQ(patches[0], (Json{{"nft_card_show", false}}));
  EXPECT_FALSE(c.read(bl::userProvider("42"))->nftCardShow);

  await(card().setAsAvatar(""));
  EXPECT_EQ(bodies("/v1/users").back(), (Json{{"avatar_nft", ""}}));
  // Removing the avatar stores an empty string, and the local record takes the same value as the
  // one sent.
  EXPECT_EQ(c.read(bl::userProvider("42"))->avatarNft, "");

  // The wallet choice: "wallets" only, Bitcoin left out; a refusal keeps the old choice and reloads nothing.
  await(wallet().importWalletByMnemonic(testing::kPhrase));
  home.settle();
  NftAssetManagement& m = card();
  fx.state.tables["walletRefusals"]["showNftWallets"] = "Not now";
  fx.clearLog();
  // The refusal reaches the caller as an exception, which is how a page learns that the choice was
  // not saved.
  EXPECT_THROW(await(m.saveSelectedWallets({testing::kPhraseId}, home.state().walletInfoList)), std::exception);
  EXPECT_TRUE(m.state().enabledWalletIds.empty());
  const auto refused = bodies("/v2/wallets/show-nft");
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_FALSE(refused[0].contains("wallet_addresses"));
  for (const auto& w : refused[0]["wallets"])
    EXPECT_EQ(QString::fromStdString(w["chain_type"]).contains("bitcoin", Qt::CaseInsensitive), false);
  EXPECT_TRUE(bodies("/v2/nfts/wallet").empty());
  // With the refusal lifted, the same call on the same object goes through, so the failed try left
  // nothing behind that blocks a second one.
  fx.state.tables["walletRefusals"].erase("showNftWallets");
  await(m.saveSelectedWallets({testing::kPhraseId}, home.state().walletInfoList));
  EXPECT_EQ(m.state().enabledWalletIds, std::vector<std::string>{testing::kPhraseId});

  // A refused card save keeps edit mode and the edits.
  m.toggleEditable();
  m.addNftToCard(nftOf("a", "https://x/a.png"));
  fx.answer("WalletApi.setShowNfts", fake::Answer::fail(1003, "card refused"));
  EXPECT_THROW(await(m.saveCardEdits()), std::exception);
  EXPECT_TRUE(m.state().editable);
  EXPECT_TRUE(m.state().isCardsDirty());
  // Takes back the scripted refusal so the same save can succeed. Only then does edit mode end and
  // the edited list become the one that later changes are compared with.
  fx.clearScriptedAnswers();
  await(m.saveCardEdits());
  EXPECT_FALSE(m.state().editable);
  EXPECT_FALSE(m.state().isCardsDirty());
  m.toggleEditable();
  m.removeCardAt(0);
  m.toggleEditable();
  // The one card left is the one saved above: it was removed in edit mode and came back when that
  // mode was left without saving.
  EXPECT_EQ(m.state().nftCardList.size(), 1u) << "leaving edit mode drops the edits";
}

// "Set as avatar": the picture the tile showed is taken from the image cache, cropped square, uploaded to the
// avatar folder and named with its collectible; without a cached picture or with the crop cancelled, nothing is
// uploaded or written.
TEST_F(NftServiceTest, SetAsAvatarUploadsTheCroppedCachedPictureAndNamesIt) {
  namespace perm = app::permissions;
  fake::FakeStorage storage;
  ASSERT_TRUE(storage.start());
  QTemporaryDir cacheDir;
  bl::CacheStore::setRoot(cacheDir.path());
  bl::resetCachersForTesting();
  bl::testing::useFakeObjectStorage(storage.url());
  design::MediaImageCache pictures(bl::imageCacher());
  design::AppImage::setImageCacher(&pictures);
  std::vector<perm::PickedFile> cropped;
  bool cropGiven = true;
  perm::croppingPorts() = {};
  perm::croppingPorts().cropImage = [&](perm::DesktopImageCropperConfig config,
                                        perm::PickedFile file) -> QCoro::Task<std::optional<QByteArray>> {
    EXPECT_TRUE(config.aspectRatio && config.aspectRatio->width == config.aspectRatio->height) << "square";
    // Recorded before the cancel decision, so a cancelled crop still shows that the cropper was
    // opened and with which file.
    cropped.push_back(file);
    if (!cropGiven) co_return std::nullopt;
    co_return pngOf(8, Qt::darkCyan);
  };
  // Undoes the process-wide settings even when an ASSERT leaves the test early. It is declared
  // after `pictures` and `storage`, so it is destroyed before them, and the image component lets
  // go of its pointer while the cache still exists.
  struct Restore {
    ~Restore() {
      perm::croppingPorts() = {};
      design::AppImage::setImageCacher(nullptr);
      bl::setObjectStorage(nullptr);
      bl::FileUploader::setCdnUrl({});
      bl::resetCachersForTesting();
    }
  } restore;

  fx.state.users["42"]["show_nft_address"] = Json::array({Json{{"address", "0xe1"}, {"chain", "ethereum"}}}).dump();
  own("0xe1", 2);
  // The second collectible gets an SVG address, so one list holds a usable picture and one that
  // must be turned down. That one yields no pending operation at all.
  fx.state.tables["walletNfts"]["0xe1"][1]["cloudfront_url"] = "https://x/p.svg";
  fx.answer("AccountApi.modifyUserInfo", fake::Answer::ok());
  NftAssetManagement& m = card();
  await(m.loadMoreTask());
  ASSERT_EQ(m.state().nftList.size(), 2u);
  EXPECT_EQ(m.setAvatar(1), nullptr) << "an SVG collectible cannot become the avatar";

  // A null result counts as not settled, so a call that was refused outright cannot pass for one
  // that finished.
  const auto settled = [&](design::Pending* p) {
    return p != nullptr && home.waitFor([&] { return p->done(); });
  };
  fx.clearLog();
  ASSERT_TRUE(settled(m.setAvatar(0)));
  EXPECT_TRUE(cropped.empty()) << "no cached picture: nothing to crop";
  // Stored under the very address the collectible carries, because the avatar action looks the
  // picture up by it. From here on the cropper has something to open.
  const auto file = pictures.store("https://x/p.png", pngOf(64, Qt::red));
  ASSERT_TRUE(file);
  cropGiven = false;
  ASSERT_TRUE(settled(m.setAvatar(0)));
  ASSERT_EQ(cropped.size(), 1u);
  EXPECT_EQ(cropped[0].path, *file);
  EXPECT_TRUE(bodies("/v1/users").empty()) << "a cancelled crop writes nothing";

  cropGiven = true;
  ASSERT_TRUE(settled(m.setAvatar(0)));
  const auto patches = bodies("/v1/users");
  ASSERT_EQ(patches.size(), 1u);
  // Splitting at commas gives exactly three parts: the uploaded picture's address, the identifier
  // and the name. The first is the new copy's address, not the collectible's own.
  const QStringList parts = QString::fromStdString(patches[0].value("avatar_nft", "")).split(',');
  ASSERT_EQ(parts.size(), 3);
  EXPECT_TRUE(parts[0].startsWith(bl::FileUploader::kCDNUrl() + "images/avatar/")) << parts[0].toStdString();
  EXPECT_EQ(parts[1], "0xe10");
  EXPECT_EQ(parts[2], "n");
  // The path of the address without its leading slash is the key under which the storage holds the
  // object.
  const QByteArray uploaded = storage.object(QUrl(parts[0]).path().mid(1));
  EXPECT_EQ(QImage::fromData(uploaded).size(), QSize(8, 8)) << "the cropped picture, not the cached one";
  EXPECT_EQ(QString::fromStdString(c.read(bl::userProvider("42"))->avatarNft.value_or("")), parts.join(','));
}

TEST_F(NftServiceTest, TheGridFollowsItsChainsTokenAndBitcoinEndsAtOnce) {
  await(wallet().importWalletByMnemonic(testing::kPhrase));
  home.settle();
  // The phrase's Ethereum address in lower case, which is also the form the loaded items carry.
  own("0x9858effd232b4033e47d90003d41ec34ecaeda94", 70);
  NftCollectionModel grid;
  grid.setWalletId(testing::kPhraseId);
  grid.setNetwork("ethereum");
  // Setting the wallet and the network starts the load without a further call. Both flags are
  // awaited, so the count is read only after the first page has landed.
  ASSERT_TRUE(home.waitFor([&] { return !grid.firstLoad() && !grid.loading(); }));
  EXPECT_EQ(grid.count(), 50);
  EXPECT_TRUE(grid.hasMore());
  await(grid.load(false));
  // The second page starts at token "50" and holds the remaining 20, fewer than a full page.
  EXPECT_EQ(grid.count(), 70);
  EXPECT_FALSE(grid.hasMore()) << "a short page ends paging";
  auto asked = bodies("/v2/nfts/wallet");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1]["tokens"][0]["page_token"], "50");
  EXPECT_EQ(grid.item(0).value("walletAddress"), "0x9858effd232b4033e47d90003d41ec34ecaeda94");

  fx.clearLog();
  grid.setNetwork("bitcoinLegacy");
  // An empty grid shows that the 70 rows of the previous network are gone; waiting only for
  // loading to end would not show that.
  ASSERT_TRUE(home.waitFor([&] { return !grid.loading() && grid.count() == 0; }));
  EXPECT_FALSE(grid.firstLoad()) << "the empty view, not a standing indicator";
  EXPECT_TRUE(bodies("/v2/nfts/wallet").empty());

  // Another user's list asks with the addresses their record shows for the network.
  auto mira = models::UserStruct::fromJson(Json{{"user_id", "7"}, {"nickname", "Mira"},
      {"show_nft_address", Json::array({Json{{"address", "0xm1"}, {"chain", "polygon"}},
                                        Json{{"address", "0xm2"}, {"chain", "ethereum"}}}).dump()}});
  c.notifier(bl::userProvider("7")).insertUser(mira);
  // Only the Ethereum address owns anything here, so the count alone could not show whether the
  // Polygon address was asked too. The token list of the request is checked for that reason.
  own("0xm2", 2);
  NftCollectionModel theirs;
  theirs.setUserId("7");
  theirs.setNetwork("ethereum");
  ASSERT_TRUE(home.waitFor([&] { return !theirs.firstLoad() && !theirs.loading(); }));
  EXPECT_EQ(theirs.count(), 2);
  asked = bodies("/v2/nfts/wallet");
  ASSERT_FALSE(asked.empty());
  ASSERT_EQ(asked.back()["tokens"].size(), 1u);
  EXPECT_EQ(asked.back()["tokens"][0]["address"], "0xm2");
}

}  // namespace
}  // namespace korvella::wallet_screens
