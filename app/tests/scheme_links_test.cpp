/*
 * Drives the process-wide link processor against a fake home page and checks which page action
 * each incoming link leads to. The fixture registers the fake's ports through checkScheme, the
 * tests feed links to onIncomingLink, and the ports write what they were asked to do into one list
 * of strings. A link that arrives too early stays pending until the communities event fires; after
 * that, links are handled inside onIncomingLink itself. As the processor and the logged-in user
 * are shared by the tests, both are reset before and after each one.
 */
#include <gtest/gtest.h>

#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <memory>

#include "app/src/scheme_links.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/logged_in_user.h"

namespace korvella::app {
namespace {

// A home page that records what the processor asked of it.
struct Home {
  // Passed to checkScheme next to the ports. Destroying it is how a test makes the home page go
  // away.
  std::unique_ptr<QObject> page = std::make_unique<QObject>();
  QStringList calls;
  bool mounted = true;
  QStringList inAppLinks;  // what the in-app chain understands
  QStringList joined{QStringLiteral("c1")};

  // The lambdas capture this, so a Home has to stay at one address for as long as the processor
  // may call its ports.
  SchemeLinkPorts ports() {
    SchemeLinkPorts p;
    p.contextMounted = [this] { return mounted; };
    p.inAppCanHandle = [this](const QString& link) { return inAppLinks.contains(link); };
    p.inAppHandle = [this](const QString& link, bool replace) {
      calls << QStringLiteral("inApp %1 %2").arg(link, replace ? "replace" : "push");
    };
    p.handleInvitationCode = [this](const QString& code) { calls << "invite " + code; };
    p.isJoinedCommunity = [this](const QString& id) { return joined.contains(id); };
    p.jumpCommunity = [this](const QString& id) { calls << "jump " + id; };
    p.openWidgetCommunity = [this](const QString& id) { calls << "widget " + id; };
    p.pushCollectionDetail = [this](const QString& id) { calls << "collection " + id; };
    p.pushReceiveToken = [this](const QString& address) { calls << "receive " + address; };
    p.unhandledLink = [this] { calls << QStringLiteral("refused"); };
    return p;
  }
};

class SchemeLinksTest : public ::testing::Test {
 protected:
  // Registering the ports does not release links yet: a test has to call communitiesLoaded() for
  // that.
  void SetUp() override {
    links().reset();
    bl::loggedInUser().setValue({});
    links().checkScheme(home.ports(), home.page.get());
  }
  // Runs before the fixture's members are destroyed, so the processor is reset while the ports'
  // Home still exists.
  void TearDown() override {
    links().reset();
    bl::loggedInUser().setValue({});
  }
  static SchemeLinks& links() { return SchemeLinks::instance(); }
  // Firing alone is not enough here; deliverPending() hands the event over within this call, so a
  // test can check the calls on its next line.
  static void communitiesLoaded() {
    GlobalEvents::instance().fire<GlobalEventCheckExternalParam>();
    GlobalEvents::instance().deliverPending();
  }
  Home home;
};

TEST_F(SchemeLinksTest, OnlyTheNewestLinkBeforeReadyIsHandledOnceCommunitiesLoad) {
  links().onIncomingLink(QStringLiteral("korvella://invite-code?code=FIRST"));
  links().onIncomingLink(QStringLiteral("korvella://invite-code?code=SECOND"));
  EXPECT_TRUE(home.calls.isEmpty());
  EXPECT_EQ(links().pendingCode(), QStringLiteral("SECOND"));

  communitiesLoaded();
  EXPECT_EQ(home.calls, QStringList{QStringLiteral("invite SECOND")});
  EXPECT_FALSE(links().pendingLink());
  communitiesLoaded();  // nothing left to hand out
  EXPECT_EQ(home.calls.size(), 1);
}

TEST_F(SchemeLinksTest, HostTable) {
  communitiesLoaded();
  struct Case {
    const char* link;
    QStringList calls;
  };
  // An empty list means the link is dropped silently, which differs from "refused". With joined
  // holding only c1, the widget link for c1 jumps and the one for c9 opens the widget page. An id
  // of %20 decodes to a blank and counts as missing, while a missing invitation code is still
  // passed on as an empty string. The https row shows that a known host does not help under
  // another scheme.
  const Case cases[] = {
      {"korvella://invite-code?code=ab%20c", {"invite ab c"}},
      {"korvella://invite-code", {"invite "}},
      {"korvella://widget?communityId=c1", {"jump c1"}},
      {"korvella://widget?communityId=c9", {"widget c9"}},
      {"korvella://widget?communityId=%20", {}},
      {"korvella://widget", {}},
      {"korvella://web3/wallet-receive-token?address=0xab", {"receive 0xab"}},
      {"korvella://web3/nft-collection-detail?identifier=n1", {"collection n1"}},
      {"korvella://web3/wallet-receive-token", {}},
      {"korvella://web3/unknown?address=0xab", {"refused"}},
      {"korvella://korvella-share?post=1", {"inApp korvella://korvella-share?post=1 push"}},
      {"korvella://sharemedia-com.korvella.kvl:share", {}},
      {"korvella://elsewhere?code=1", {"refused"}},
      {"korvella://", {"refused"}},
      {"javascript:alert(1)", {"refused"}},
      {"file:///etc/passwd", {"refused"}},
      {"https://invite-code?code=1", {"refused"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    home.calls.clear();
    links().onIncomingLink(QString::fromUtf8(c.link));
    EXPECT_EQ(home.calls, c.calls);
  }
}

// The chain's page opens over the current one, so that back returns to it.
TEST_F(SchemeLinksTest, TheInAppChainComesBeforeTheHostTable) {
  communitiesLoaded();
  // By the host table this link would give "invite X"; the single expected entry shows that the
  // chain's claim ends the handling.
  home.inAppLinks << QStringLiteral("korvella://invite-code?code=X");
  links().onIncomingLink(QStringLiteral("korvella://invite-code?code=X"));
  EXPECT_EQ(home.calls, QStringList{QStringLiteral("inApp korvella://invite-code?code=X push")});
}

TEST_F(SchemeLinksTest, AnUnverifiedEmailKeepsTheLinkUntilTheNextRelease) {
  api::LoggedInUser user;
  user.userId = "u1";
  user.status = models::AccountEmailCheckStatus::unchecked;
  bl::loggedInUser().setValue({std::make_shared<const api::LoggedInUser>(user)});
  links().onIncomingLink(QStringLiteral("korvella://invite-code?code=K"));
  communitiesLoaded();
  EXPECT_TRUE(home.calls.isEmpty());
  EXPECT_TRUE(links().pendingLink());

  // The stored user is a const copy, so changing the local one has no effect until it is set
  // again.
  user.status = models::AccountEmailCheckStatus::checked;
  bl::loggedInUser().setValue({std::make_shared<const api::LoggedInUser>(user)});
  communitiesLoaded();
  EXPECT_EQ(home.calls, QStringList{QStringLiteral("invite K")});
}

TEST_F(SchemeLinksTest, LinksWaitWhileTheHomePageIsGoneAndTheFlagOutlivesIt) {
  communitiesLoaded();
  // Only the page object goes; mounted stays true, so it is the page's destruction that makes the
  // link wait.
  home.page.reset();  // signed out: the home page is disposed
  links().onIncomingLink(QStringLiteral("korvella://invite-code?code=LATER"));
  EXPECT_TRUE(links().pendingLink());
  EXPECT_TRUE(links().canUse());

  Home next;
  links().checkScheme(next.ports(), next.page.get());
  communitiesLoaded();
  EXPECT_EQ(next.calls, QStringList{QStringLiteral("invite LATER")});
}

}  // namespace
}  // namespace korvella::app
