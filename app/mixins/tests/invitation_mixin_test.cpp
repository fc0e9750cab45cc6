// Revoking invite codes over the loopback service and the real invite-link store; the uses-left text, the code
// form and the landing page.
#include <gtest/gtest.h>

#include "app/mixins/invitation_mixin.h"
#include "app/mixins/invitation_pause.h"
#include "app/routes/generated/app_routes.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/invite_links.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/utils/link_utils.h"
#include "router/src/page_kind.h"
#include "router/src/router.h"

namespace korvella::mixins {
namespace {

using fake::Answer;

// The invitation ports are replaced so that effects are recorded instead of shown: success toasts
// go to events_, and work meant for after the frame waits in later_ until a test runs it. The
// service hands out numbered codes, and set-up ends only once the link store holds "code-1" for
// channel "ch".
class InvitationMixinTest : public bl::testing::CommunityStateTest {
 protected:
  void SetUp() override {
    CommunityStateTest::SetUp();
    // The ports are global, so they go back to their defaults before this fixture's hooks are set.
    invitationPorts() = {};
    invitationPorts().successToast = [this](const QString& t) { events_.push_back("success " + t); };
    // Queued rather than run, which lets a test look at the state before and after the frame.
    invitationPorts().afterFrame = [this](std::function<void()> work) { later_.push_back(std::move(work)); };
    // Each creation gives the next number, so a refetched link can be told from the held one.
    fx.answer("InviteApi.createInviteCode", [this](const fake::Request&) {
      return Answer::ok({{"code", "code-" + std::to_string(++made_)},
                         {"created_at", 0},
                         {"uses", 0},
                         {"max_uses", 0},
                         {"max_age", 604800},
                         {"expired_at", 0}});
    });
    fx.answer("InviteApi.deleteInviteCode", Answer::ok());
    // The subscription makes the store load its link and stays in place for the whole test.
    keep_ = c.listen(bl::inviteLinkProvider("ch"), [](const auto*, const auto&) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return heldCode() == "code-1"; }, 10000));
  }
  // The subscription goes first, then the hooks that capture this fixture, and only then the base,
  // which owns the container the subscription belongs to.
  void TearDown() override {
    keep_ = {};
    invitationPorts() = {};
    CommunityStateTest::TearDown();
  }
  // Empty while the link has no value, so the waits can poll it without reading a missing value.
  std::string heldCode() {
    const auto& v = c.read(bl::inviteLinkProvider("ch"));
    return v.hasValue() ? v.value().code : std::string();
  }
  // Runs the coroutine to its end; errors come out to the caller. Without a text the mixin uses
  // its own success message.
  void revoke(const std::string& code, std::optional<QString> text = std::nullopt) {
    korvella::testing::run([&] {
      return deleteInviteCode(
          c, [this] { events_.push_back("reload list"); }, "ch", code, text);
    });
  }

  int made_ = 0;
  // Reloads and success toasts share one list, so their order is checked as well.
  std::vector<QString> events_;
  std::vector<std::function<void()>> later_;
  provider::Subscription keep_;
};

TEST_F(InvitationMixinTest, RevokingTheHeldCodeFetchesANewLinkAfterTheFrame) {
  revoke("code-1");
  EXPECT_EQ(fx.log().back().request.path, "/v1/invites/code-1");
  EXPECT_EQ(events_, (std::vector<QString>{"reload list", "success Cancellation successful"}));
  ASSERT_EQ(later_.size(), 1u);
  EXPECT_EQ(heldCode(), "code-1");  // not before the frame
  // Running the queued work by hand plays the end of the frame; the store then asks for a new link
  // and gets "code-2".
  later_.front()();
  ASSERT_TRUE(QTest::qWaitFor([&] { return heldCode() == "code-2"; }, 10000));
}

TEST_F(InvitationMixinTest, RevokingAnotherCodeLeavesTheLinkAndARefusalStopsEverything) {
  revoke("other", QString("Revoked"));
  EXPECT_EQ(events_, (std::vector<QString>{"reload list", "success Revoked"}));
  // "other" is not the code the store holds, so no refetch is queued.
  EXPECT_TRUE(later_.empty());

  events_.clear();
  // Takes the place of the success answer scripted in set-up.
  fx.answer("InviteApi.deleteInviteCode", Answer::fail(1012, "no right"));
  EXPECT_THROW(revoke("code-1"), dal::HttpBusinessError);
  EXPECT_TRUE(events_.empty());
  EXPECT_TRUE(later_.empty());
  // The error text arrives in the base fixture's toasts, not in events_, which takes only reloads
  // and successes.
  EXPECT_EQ(toasts, std::vector<QString>{"no right"});
  EXPECT_EQ(heldCode(), "code-1");
}

TEST_F(InvitationMixinTest, AGroupCodeIsNamedAfterTheGroup) {
  models::DmChannelStruct group;
  group.channelId = "g1";
  group.type = models::ChannelType::groupChat;
  group.name = "Weekend hikes";
  auto keepDms = c.listen(bl::dmsProvider, [](const auto*, const auto&) {});
  c.notifier(bl::dmsProvider).add(group);
  // With an empty or blank community id the name comes from the direct-message store; a channel
  // that cannot be found gives an empty name, not an error.
  EXPECT_EQ(getChannelName(c, "g1", ""), "Weekend hikes");
  EXPECT_EQ(getChannelName(c, "g1", "  "), "Weekend hikes");
  EXPECT_EQ(getChannelName(c, "missing", "c1"), "");
}

TEST_F(InvitationMixinTest, TheJoinTextOpensTheLandingPageOfAWellFormedCodeOnly) {
  // The platform is a global setting, so it is put back at the end of the test.
  router::setPlatform({true, false});
  router::Router router(routes::appRoutes());
  router.go("/community/explore");
  int lookups = 0;
  // Counts the lookups so that malformed texts can be shown to cause none, and refuses the code
  // "gone".
  fx.answer("InviteApi.getCodeInfo", [&](const fake::Request& r) {
    ++lookups;
    if (r.path == "/v1/invites/gone") return Answer::fail(3100, "expired");
    return Answer::ok(Json{{"code", "pWdrQev"}, {"inviter", {{"user_id", "9"}}}});
  });
  const auto join = [&](const QString& text) {
    korvella::testing::run([&] { return joinWithInviteText(c, router, text); });
  };
  const QString link = bl::LinkUtils::getInvitationLink("pWdrQev");
  join(link);
  EXPECT_EQ(fx.log().back().request.path, "/v1/invites/pWdrQev");
  EXPECT_EQ(router.currentLocation(), "/invitation-page?code=pWdrQev");

  // The link prefix without a code. The last sample cuts its final character and goes on with
  // another domain, giving a host that merely begins like the right one.
  const QString host = bl::LinkUtils::getInvitationLink("");
  for (const QString& bad : {QString("a-b"), QString(" pWdrQev"), link + "/", host.chopped(1) + ".evil.example/x"})
    join(bad);
  // Still the single lookup of the first join: the four bad texts each end in a toast before any
  // request, and the router keeps its two pages.
  EXPECT_EQ(lookups, 1);
  EXPECT_EQ(toasts, std::vector<QString>(4, "Invitation code error"));
  EXPECT_EQ(router.configuration().size(), 2u);

  join("gone");  // refused: the landing page shows why
  EXPECT_EQ(lookups, 2);
  EXPECT_EQ(router.currentLocation(), "/invitation-page?code=gone");

  // The predicate is false, as when the asking screen has gone, so the answer must not open a page
  // and the location stays on "gone".
  bool shown = false;
  korvella::testing::run([&] { return joinWithInviteText(c, router, "later", [&] { return shown; }); });
  EXPECT_EQ(router.currentLocation(), "/invitation-page?code=gone");
  router::setPlatform({});
}

TEST_F(InvitationMixinTest, APauseCountsDownAndARefusalIsToldAndChangesNothing) {
  fx.state.communities["c9"] = fake::Json{{"community_id", "c9"}, {"name", "Nine"}, {"owner_id", "42"}};
  // The pause reads this variable through the lambda, so the test moves time by assigning to it.
  QDateTime now = QDateTime::currentDateTime();
  InvitationPause pause("c9", [&] { return now; });
  const auto choose = [&](int hours) { korvella::testing::run([&] { return pause.choose(hours); }); };
  EXPECT_EQ(pause.options().size(), 5u);

  choose(2);
  EXPECT_EQ(fx.log().back().request.method, "POST");
  EXPECT_EQ(fx.log().back().request.json(), (fake::Json{{"time", 7200}}));
  // The end is read from the service's state instead of being worked out from now, so the checks
  // below do not depend on a gap between the two clocks.
  const QDateTime end = QDateTime::fromSecsSinceEpoch(fx.state.communities["c9"]["invite_pause"].get<int64_t>());
  EXPECT_FALSE(pause.state().enabled);
  EXPECT_TRUE(pause.counting());
  EXPECT_EQ(pause.options().front().title, "Cancel the suspended invitation");
  // 3661 seconds before the end is one hour, one minute and one second, hence 01:01:01.
  now = end.addSecs(-3661);
  pause.tick();
  EXPECT_EQ(pause.subtitle(), "Remaining time: 01:01:01");

  // No tick() call here: the pause's own timer has to notice that the end has passed.
  now = end.addSecs(1);  // the timer itself turns the rows back on
  ASSERT_TRUE(QTest::qWaitFor([&] { return pause.state().enabled; }, 10000));
  EXPECT_FALSE(pause.counting());
  EXPECT_EQ(pause.subtitle(), "");

  fx.answer("CommunityApi.communityInvitesPause", Answer::fail(1012, "no right"));
  // The refused pause must leave the rows enabled, as they were after the countdown ended.
  choose(4);
  EXPECT_EQ(toasts, std::vector<QString>{"no right"});
  EXPECT_TRUE(pause.state().enabled);

  // Puts a pause with ten seconds left in place locally, so there is something to cancel; zero
  // hours is the cancel choice and goes out as a DELETE instead of a POST.
  now = end.addSecs(-10);
  pause.setPausedAt(end);
  EXPECT_FALSE(pause.state().enabled);
  choose(0);
  EXPECT_EQ(fx.log().back().request.method, "DELETE");
  EXPECT_TRUE(pause.state().enabled);
  EXPECT_FALSE(pause.counting());
}

TEST(InvitationText, UsesLeftAndTheCodeForm) {
  api::ManagerInviteCodeListElement unlimited, limited;
  // A maximum of 0 means no limit, so the remaining count of 4 is ignored.
  unlimited.maxCount = 0;
  unlimited.remainingCount = 4;
  limited.maxCount = 10;
  limited.remainingCount = 3;
  EXPECT_EQ(remainingInvite(unlimited), "Infinity");
  EXPECT_EQ(remainingInvite(limited), "3 times");

  // Only ASCII letters, digits and underscores pass, and at least one is needed. The last row is
  // an accented letter in UTF-8, which is refused although it is a letter.
  const std::pair<const char*, bool> codes[] = {
      {"abc_XYZ_09", true},   {"", false},    {"a.b", false},
      {"with space", false},  {"a-b", false}, {"https://invite.korvella.app/abc", false},
      {"caf\xC3\xA9", false},
  };
  for (const auto& [text, ok] : codes) EXPECT_EQ(isInvitationCode(QString::fromUtf8(text)), ok) << text;
}

TEST(InvitationPage, OpensOnTopOrInPlaceOfTheCurrentPage) {
  router::setPlatform({true, false});
  router::Router router(routes::appRoutes());
  router.go("/community/explore");
  router.pushLocation("/friend");
  // With the flag set the page replaces "/friend", so two pages remain; the second call leaves the
  // flag out and adds a third on top.
  openInvitationPage(router, "abc", std::nullopt, true, QString("77"));
  ASSERT_EQ(router.configuration().size(), 2u);
  EXPECT_EQ(router.currentLocation(), "/invitation-page?code=abc&widget-community-id=77");
  openInvitationPage(router, "def", std::nullopt);
  EXPECT_EQ(router.configuration().size(), 3u);
  router::setPlatform({});
}

}  // namespace
}  // namespace korvella::mixins
