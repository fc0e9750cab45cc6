// The record extensions and text formats as one table, and the pin toggle against the loopback service: the
// toast only after the service agreed, the service's own message on a refusal, a cancelled desktop removal.
#include "app/mixins/pin_mixin.h"
#include "app/mixins/record_extensions.h"

#include <QtTest/QTest>

#include "business_layer/src/providers/im/channel/channel_feature_links.h"
#include "business_layer/src/providers/im/channel/chat_pin.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "business_layer/src/utils/api_future.h"

namespace korvella::mixins {
namespace {

using bl::testing::ImTest;
using korvella::testing::await;

// Runs the names through `showReactions` and returns what is left, in order. An empty list leaves
// `reactions` unset rather than set and empty, so that case covers a message without the field.
QStringList reactionNames(std::vector<std::string> names) {
  models::MessageStruct m;
  if (!names.empty()) {
    m.reactions.emplace();
    for (auto& n : names) {
      auto r = std::make_shared<models::ReactionStruct>();
      r->name = std::move(n);
      m.reactions->push_back(r);
    }
  }
  QStringList out;
  for (const auto& r : message_x::showReactions(m)) out << QString::fromStdString(r->name);
  return out;
}

models::UserStruct nftUser(bool show, std::optional<std::string> avatarNft) {
  models::UserStruct u;
  u.nftCardShow = show;
  u.avatarNft = std::move(avatarNft);
  return u;
}

TEST(SmallHelpers, FormatsAndDerivedValues) {
  using string_x::getFormatEllipsisAddress;
  using string_x::getFormatMnemonic;
  const QString a24(24, 'a');
  // 19 + 6 = 25 characters, one over the longest text that is left alone; the result keeps the
  // first six and the last six around the dots.
  const QString a25 = QString(19, 'a') + QStringLiteral("bcdefg");
  struct Case {
    const char* what;
    QString got, want;
  };
  // The results are computed while the table is built; the loop below only compares. With an end
  // length of 4 the limit falls from 24 to 20 and the tail has four characters. A mnemonic goes
  // four words to a line, and a tab, a line break or a run of blanks counts as one separator.
  const Case cases[] = {
      {"24 characters stay", getFormatEllipsisAddress(a24), a24},
      {"25 characters shorten", getFormatEllipsisAddress(a25), QStringLiteral("aaaaaa...bcdefg")},
      {"endLen 4 keeps 20", getFormatEllipsisAddress(QString(20, 'x'), 4), QString(20, 'x')},
      {"endLen 4 shortens 21", getFormatEllipsisAddress(QString(17, 'x') + "wxyz", 4), QStringLiteral("xxxxxx...wxyz")},
      {"12 words", getFormatMnemonic("a b c d e f g h i j k l"), QStringLiteral("a b c d\ne f g h\ni j k l")},
      {"13 words", getFormatMnemonic("a b c d e f g h i j k l m"), QStringLiteral("a b c d\ne f g h\ni j k l\nm")},
      {"leading blank and runs of blanks", getFormatMnemonic("  a b\tc  d\ne f "), QStringLiteral("a b c d\ne f")},
      {"blank phrase", getFormatMnemonic("   "), QString()},
      {"emoji reactions only, in order", reactionNames({"heart", "smirk", "ok"}).join(','), QStringLiteral("heart,ok")},
      {"no built-in emoji", reactionNames({"Heart", "[1]"}).join(','), QString()},
      {"no reactions", reactionNames({}).join(','), QString()},
      {"language", translation_lang_x::text(models::TranslationLang::hindi), QStringLiteral("Hindi")},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

  EXPECT_FALSE(string_x::isEmail(""));
  EXPECT_FALSE(string_x::isEmail(" ann@example.com"));
  EXPECT_TRUE(string_x::isEmail("ann.b+x@mail.example.com"));

  // A market robot is accepted for a community that no list names; the others need the community
  // in `applicableCommunities`, and a missing list means none.
  models::RobotListResult market, scoped, nowhere;
  market.market = true;
  scoped.applicableCommunities = std::vector<std::string>{"c1", "c2"};
  EXPECT_TRUE(robot_x::canInstallToCommunity(market, "c9"));
  EXPECT_TRUE(robot_x::canInstallToCommunity(scoped, "c2"));
  EXPECT_FALSE(robot_x::canInstallToCommunity(scoped, "c3"));
  EXPECT_FALSE(robot_x::canInstallToCommunity(nowhere, "c1"));

  // The address is the text before the first comma, or all of it when there is none; unset stays
  // unset and empty stays empty. Showing it needs both the flag and a non-empty address.
  EXPECT_EQ(user_x::avatarNftUrl(nftUser(true, std::nullopt)), std::nullopt);
  EXPECT_EQ(user_x::avatarNftUrl(nftUser(true, "https://n/1.png,eth,7")), "https://n/1.png");
  EXPECT_EQ(user_x::avatarNftUrl(nftUser(true, "https://n/2.png")), "https://n/2.png");
  EXPECT_EQ(user_x::avatarNftUrl(nftUser(true, "")), "");
  EXPECT_FALSE(user_x::isShowNftAvatar(nftUser(true, "")));
  EXPECT_FALSE(user_x::isShowNftAvatar(nftUser(false, "https://n/1.png")));
  EXPECT_TRUE(user_x::isShowNftAvatar(nftUser(true, "https://n/1.png")));

  // The values are given by position, so they follow the card's field order: wallet address,
  // blockchain, name, identifier, image address. What the card does not carry must stay unset in
  // the result.
  models::NftCardInfo card{"0xabc", "eth", "Ape", "id-1", "https://cf/1.png"};
  const models::Nft nft = nft_x::toDetailNft(card);
  EXPECT_EQ(nft.identifier, "id-1");
  EXPECT_EQ(nft.walletAddress, "0xabc");
  EXPECT_EQ(nft.blockchain, "eth");
  EXPECT_EQ(nft.name, "Ape");
  EXPECT_EQ(nft.cloudfrontUrl, "https://cf/1.png");
  EXPECT_FALSE(nft.collection || nft.contract || nft.tokenStandard || nft.description || nft.tokenId);
}

constexpr const char* kChannel = "9001";

// Pins and unpins through the loopback service. The mixin's toasts and the error toasts land in
// the one list `toasts`, the latter with the prefix "error:", so a case can check both the wording
// and which way a message came.
class PinToggleTest : public ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    bl::installChannelFeatureLinks(container());
    bl::toastFunc() = [this](const std::optional<QString>& m) { toasts << "error:" + m.value_or(QString()); };
  }
  void TearDown() override {
    // The hook outlives a single test and its lambda holds `this`, so it must be emptied before
    // the fixture is destroyed.
    bl::toastFunc() = {};
    ImTest::TearDown();
  }
  // Puts one message on the service and returns the client's copy of it. Both get the same pin
  // ids, so client and service agree when a case starts.
  models::MessagePtr serve(int64_t id, bool pinned) {
    const std::string key = std::to_string(id);
    Json m{{"message_id", key}, {"channel_id", kChannel}, {"author", Json{{"user_id", "7"}, {"username", "u7"}}},
           {"content", "message " + key}, {"type", 0}};
    if (pinned) m["pin_list_id"] = "5", m["pin_id"] = "7";
    fx.state.messages[key] = m;
    auto msg = std::make_shared<models::MessageStruct>();
    msg->messageId = id;
    msg->channelId = kChannel;
    if (pinned) msg->pinId = "7", msg->pinListId = "5";
    return msg;
  }
  PinMixin::Options options(bool desktop, std::optional<bool> dialogAnswer = std::nullopt) {
    PinMixin::Options o;
    o.desktop = desktop;
    o.toast = [this](const QString& t) { toasts << t; };
    // Without an answer the dialog callback stays unset, which is how a case gets a desktop with
    // no dialog; the removal is then cancelled.
    if (dialogAnswer)
      o.showPinDeleteDialog = [this, ok = *dialogAnswer](std::function<QCoro::Task<>()> unpin) -> QCoro::Task<bool> {
        ++dialogs;
        if (!ok) co_return false;
        // The dialog runs the removal itself and reports true after it has ended; a cancel returns
        // before calling it.
        co_await unpin();
        co_return true;
      };
    return o;
  }
  // Reads the service's row, not the client's copy, so the check does not rest on what the mixin
  // reports.
  bool pinnedOnService(int64_t id) { return fx.state.messages[std::to_string(id)].contains("pin_list_id"); }

  QStringList toasts;
  int dialogs = 0;
};

TEST_F(PinToggleTest, ToastsOnlyWhatTheServiceDid) {
  QObject view;
  struct Case {
    const char* what;
    bool pinned, desktop;
    std::optional<bool> dialog;
    const char* refusal;  // the service's answer, when it refuses
    PinMixin::Outcome outcome;
    QStringList toasts;
    bool pinnedAfter;
    int dialogs;
  };
  using O = PinMixin::Outcome;
  const Case cases[] = {
      {"pin", false, true, std::nullopt, nullptr, O::pinned, {"Message Pinned"}, true, 0},
      {"refused pin", false, true, std::nullopt, "no pinning here", O::failed, {"error:no pinning here"}, false, 0},
      {"unpin elsewhere", true, false, std::nullopt, nullptr, O::unpinned, {"Message Unpinned"}, false, 0},
      {"refused unpin", true, false, std::nullopt, "no unpinning here", O::failed, {"error:no unpinning here"}, true,
       0},
      {"desktop confirms", true, true, true, nullptr, O::unpinned, {"Message Unpinned"}, false, 1},
      {"desktop cancels", true, true, false, nullptr, O::cancelled, {}, true, 1},
      {"desktop without a dialog", true, true, std::nullopt, nullptr, O::cancelled, {}, true, 0},
  };
  int64_t id = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    toasts.clear();
    dialogs = 0;
    // A new id for each case keeps an earlier case's pin state out of this one; the scripted
    // refusals are cleared for the same reason.
    const auto message = serve(++id, c.pinned);
    fx.clearScriptedAnswers();
    if (c.refusal) {
      // Both calls are set to refuse, since the message's starting state decides which one is
      // made.
      fx.answer("MessageApi.pinMessage", fake::Answer::fail(1012, c.refusal));
      fx.answer("MessageApi.unpinMessage", fake::Answer::fail(1012, c.refusal));
    }
    const auto outcome = await(PinMixin::pin(container(), kChannel, &view, message, options(c.desktop, c.dialog)));
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(toasts, c.toasts);
    EXPECT_EQ(pinnedOnService(id), c.pinnedAfter);
    EXPECT_EQ(dialogs, c.dialogs);
  }
}

TEST_F(PinToggleTest, AViewGoneBeforeTheServiceAnsweredGetsNoToast) {
  auto view = std::make_unique<QObject>();
  auto task = PinMixin::pin(container(), kChannel, view.get(), serve(200, false), options(true));
  // The view goes after the call was made and before its result is awaited. The pin still takes
  // effect on the service and is reported as such; only the toast is dropped.
  view.reset();
  EXPECT_EQ(await(std::move(task)), PinMixin::Outcome::pinned);
  EXPECT_TRUE(pinnedOnService(200));
  EXPECT_TRUE(toasts.isEmpty());
}

}  // namespace
}  // namespace korvella::mixins
