// Invitation codes, bot profiles and mutual communities against the loopback
// service (the open-platform host for bot profiles).
#include "business_layer/src/providers/community/bot_profile.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/invite_links.h"
#include "business_layer/src/providers/community/periphery_support.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"

namespace korvella::bl {
namespace {

using namespace std::chrono_literals;
using fake::Answer;
using fake::Json;
using korvella::testing::run;

// Checks providers for invitations, bot profiles and mutual communities by scripting an answer,
// letting the provider settle and comparing its value, its error or the request it sent. The
// settled helper drops its subscription on return, so for invite links and mutual communities the
// shared keep-alive decides whether the next look reuses the held state or asks again. Tests steer
// this by shortening the keep-alive, by invalidating a provider or by holding a subscription of
// their own.
Json inviteCode(const std::string& code) {
  return {{"code", code}, {"created_at", 0}, {"uses", 0}, {"max_uses", 0}, {"max_age", 604800}, {"expired_at", 0}};
}

class InvitesTest : public testing::CommunityStateTest {
 protected:
  void TearDown() override {
    // One test cuts this shared value to 4 s; without the reset, later tests in the same process
    // would release their providers sooner.
    peripheryKeepAlive() = std::chrono::seconds(300);
    CommunityStateTest::TearDown();
  }
  int requests(const QString& tail) {
    int n = 0;
    for (const auto& r : fx.log())
      if (r.request.path.endsWith(tail)) ++n;
    return n;
  }
  // The data of an asynchronous provider, watched until it has settled.
  template <class P>
  auto settled(const P& p) {
    auto sub = c.listen(p, [](auto*, auto&) {});
    // Loading ends on an error as well, so callers may check either the value or the error. The
    // result is returned as a copy and stays usable after the subscription ends.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !c.read(p).isLoading(); }, 10000));
    return c.read(p);
  }
};

TEST_F(InvitesTest, AChannelKeepsItsCodeWhileKeptAliveAndGetsANewOneAfter) {
  // Long enough for the second look below to find the provider alive, and short enough to wait for
  // its release.
  peripheryKeepAlive() = 4s;
  int made = 0;
  fx.answer("InviteApi.createInviteCode",
            [&](const fake::Request&) { return Answer::ok(inviteCode("code-" + std::to_string(++made))); });
  EXPECT_EQ(settled(inviteLinkProvider("ch")).value().code, "code-1");
  EXPECT_EQ(fx.log().back().request.json(), (Json{{"max_age", 604800}, {"max_uses", 0}}));
  EXPECT_EQ(fx.log().back().request.path, "/v1/channels/ch/invites");
  EXPECT_EQ(settled(inviteLinkProvider("ch")).value().code, "code-1");  // within the keep-alive
  EXPECT_EQ(made, 1);

  // The wait uses exists, because reading the provider would build it again.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !c.exists(inviteLinkProvider("ch")); }, 20000));
  EXPECT_EQ(settled(inviteLinkProvider("ch")).value().code, "code-2");

  auto sub = c.listen(inviteLinkProvider("ch"), [](auto*, auto&) {});
  api::CreateInviteCodeResult custom;
  custom.code = "custom";
  custom.maxUses = 5;
  c.notifier(inviteLinkProvider("ch")).updateData(custom);
  EXPECT_EQ(c.read(inviteLinkProvider("ch")).value(), custom);
  // Putting in a custom code replaces the held value without asking the service, so the counter
  // stays at 2.
  EXPECT_EQ(made, 2);

  c.invalidate(inviteLinkProvider("ch"));  // the held code was revoked
  // The value is read while the new code is being fetched, so the previous one has to stay
  // readable until code-3 arrives.
  ASSERT_TRUE(QTest::qWaitFor([&] { return c.read(inviteLinkProvider("ch")).value().code == "code-3"; }, 10000));
}

TEST_F(InvitesTest, RefusalsBecomeTheErrorState) {
  fx.answer("InviteApi.createInviteCode", Answer::fail(1012, "no right"));
  fx.answer("InviteApi.getCodeInfo", Answer::fail(1404, "expired"));
  fx.answer("InviteApi.getMyInvitationLink", Answer::fail(1012, "no right"));
  const auto link = settled(inviteLinkProvider("ch"));
  const auto info = settled(fetchInviteCodeInfoProvider("abc"));
  const auto mineLink = settled(fetchMyInvitationLinkProvider);
  for (const std::exception_ptr& e : {link.error(), info.error(), mineLink.error()}) {
    ASSERT_TRUE(e);
    // The type of the error matters as well as its presence: a refusal must reach the state as
    // HttpBusinessError with its code, and the catch-all turns anything else into a failure.
    try {
      std::rethrow_exception(e);
    } catch (const dal::HttpBusinessError& refused) {
      EXPECT_TRUE(refused.code == 1012 || refused.code == 1404);
    } catch (...) {
      ADD_FAILURE() << "not a refusal";
    }
  }
}

TEST_F(InvitesTest, AMalformedCodeIsRefusedWithoutARequest) {
  int asked = 0;
  fx.answer("InviteApi.getCodeInfo", [&](const fake::Request&) {
    ++asked;
    return Answer::ok(Json::object());
  });
  // Each text is either empty or holds a character that is neither a letter nor a digit.
  for (const std::string code : {"", "a-b", "a/b", "../x", "a%2Fb"}) {
    const auto info = settled(fetchInviteCodeInfoProvider(code));
    ASSERT_TRUE(info.error()) << code;
    try {
      std::rethrow_exception(info.error());
    } catch (const dal::HttpBusinessError& refused) {
      // The local refusal has the same type as one from the service, so a caller can handle both
      // in one place.
      EXPECT_EQ(refused.code, kInvalidInvitationCode) << code;
    } catch (...) {
      ADD_FAILURE() << "not a refusal: " << code;
    }
  }
  EXPECT_EQ(asked, 0);
}

TEST_F(InvitesTest, AUserInvitationIsTypeTwoAndRetriedWithoutLimit) {
  int tries = 0;
  fx.answer("InviteApi.getInviteCode", [&](const fake::Request&) {
    // Four connections are dropped and the fifth try is answered, so tries ends at 5; a limit of
    // three retries or fewer would fail here.
    if (++tries <= 4) {
      Answer dropped;
      dropped.dropConnection = true;
      return dropped;
    }
    return Answer::ok(inviteCode("rec"));
  });
  EXPECT_EQ(settled(fetchUserInviteLinkProvider("77")).value().code, "rec");
  EXPECT_EQ(tries, 5);
  EXPECT_EQ(fx.log().back().request.json(), (Json{{"type", 2}}));
  EXPECT_EQ(fx.log().back().request.path, "/v1/users/77/invites");
}

TEST_F(InvitesTest, ACommunityWithoutACodeBecomesAnInvitationWithoutInviter) {
  models::CommunityStruct garden = testing::community("c");
  garden.name = "Garden";
  fx.answer("CommunityApi.getCommunityById", Answer::ok(garden.toJson()));
  struct Case {
    Answer count;
    int64_t members;
  } cases[] = {{Answer::ok(321), 321}, {Answer::fail(1012, "hidden"), 0}, {Answer::ok(), 0}};
  // The member count is optional: whether it is refused or comes without data, the community is
  // still shown, with 0 members.
  for (const auto& k : cases) {
    fx.answer("CommunityApi.getCommunityMemberCount", k.count);
    // Every round uses the same id, so the result held from the round before must be dropped or
    // the new count would not be fetched.
    c.invalidate(fetchCommunityInfoProvider("c"));
    const api::CodeInfoResult info = settled(fetchCommunityInfoProvider("c")).value();
    EXPECT_EQ(info.code, "");
    EXPECT_EQ(info.inviter, models::UserStruct{});
    ASSERT_TRUE(info.community);
    EXPECT_EQ(info.community->name, "Garden");
    EXPECT_EQ(info.community->memberCount, k.members);
    EXPECT_FALSE(info.channel);
    EXPECT_FALSE(info.group);
  }
  fx.answer("CommunityApi.getCommunityById", Answer::fail(1404, "gone"));
  c.invalidate(fetchCommunityInfoProvider("c"));
  // Unlike the count, the community itself is required, and its refusal becomes the provider's
  // error.
  EXPECT_TRUE(settled(fetchCommunityInfoProvider("c")).hasError());
}

// ---- bots and mutual communities ----

TEST_F(InvitesTest, ABotProfileReadsItsDefaultsAndOnlyALoadedOneChanges) {
  Answer slow = Answer::ok({{"is_installed", false}});
  slow.delay = 300ms;
  fx.answer("BotApi.botProfile", slow);
  auto sub = c.listen(botProfileProvider("b1"), [](auto*, auto&) {});
  c.notifier(botProfileProvider("b1")).updateInstalled(true);  // still loading: nothing
  EXPECT_TRUE(c.read(botProfileProvider("b1")).isLoading());
  ASSERT_TRUE(QTest::qWaitFor([&] { return c.read(botProfileProvider("b1")).hasValue(); }, 10000));
  const models::BotProfile loaded = c.read(botProfileProvider("b1")).value();
  // The answer holds only is_installed; the absent status reads as normal and the absent commands
  // as unset.
  EXPECT_EQ(loaded.status, models::BotStatus::normal);
  EXPECT_FALSE(loaded.commands);
  EXPECT_FALSE(loaded.isInstalled);
  c.notifier(botProfileProvider("b1")).updateInstalled(true);
  EXPECT_TRUE(c.read(botProfileProvider("b1")).value().isInstalled);
  EXPECT_EQ(fx.log().back().host, fake::Host::openPlatform);
}

TEST_F(InvitesTest, AFailedBotProfileStaysFailedUntilInvalidated) {
  fx.answer("BotApi.botProfile", Answer::fail(1404, "no bot"));
  { EXPECT_TRUE(settled(botProfileProvider("b2")).hasError()); }
  settle();
  EXPECT_TRUE(c.exists(botProfileProvider("b2")));  // never released
  // There is no loaded profile to change, so the update must leave the error in place instead of
  // making up a value.
  c.notifier(botProfileProvider("b2")).updateInstalled(true);
  EXPECT_TRUE(c.read(botProfileProvider("b2")).hasError());

  fx.answer("BotApi.botProfile", Answer::ok({{"is_installed", true}, {"status", 2}}));
  // A good answer is now available, but reading does not retry; the held error lasts until the
  // provider is invalidated.
  EXPECT_TRUE(c.read(botProfileProvider("b2")).hasError());
  c.invalidate(botProfileProvider("b2"));
  const auto profile = settled(botProfileProvider("b2"));
  ASSERT_TRUE(profile.hasValue());
  EXPECT_EQ(profile.value().status, models::BotStatus::disabled);
}

TEST_F(InvitesTest, MutualCommunitiesKeepTheKnownOnesAndShareOneRequest) {
  db::Preloader::communities = {testing::community("c1"), testing::community("c2")};
  // The answered ids are matched against the joined communities, so their store is kept listened
  // to throughout.
  auto joined = c.listen(communitiesProvider, [](auto*, auto&) {});
  fx.answer("CommunityApi.getMutualCommunities", Answer::ok(Json::array({"c2", "zz", "c1"})));
  const auto first = settled(mutualCommunitiesProvider("u1"));
  ASSERT_TRUE(first.hasValue());
  ASSERT_EQ(first.value().size(), 2u);
  // The order is that of the answer, not of the store: c2, zz, c1 becomes c2, c1, because zz is
  // not among the joined ones.
  EXPECT_EQ(first.value()[0].communityId, "c2");
  EXPECT_EQ(first.value()[1].communityId, "c1");
  EXPECT_EQ(fx.log().back().request.queryValue("user_id"), "u1");

  const auto second = settled(mutualCommunitiesProvider("u1"));  // another card within the keep-alive
  EXPECT_EQ(second.value().size(), 2u);
  EXPECT_EQ(requests("/communities/common"), 1);

  fx.answer("CommunityApi.getMutualCommunities", Answer::ok(Json::array({"zz"})));
  // Another user is another key and so a new request; when no id is known, the result is an empty
  // list and not an error.
  EXPECT_TRUE(settled(mutualCommunitiesProvider("u2")).value().empty());
}

}  // namespace
}  // namespace korvella::bl
