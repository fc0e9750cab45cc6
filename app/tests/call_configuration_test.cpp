/*
 * Checks how an environment, the host settings and the TURN settings become a call configuration,
 * and how that configuration reaches the video room library. Expected addresses are compared as
 * text, with no connection opened. The first test also installs its result process-wide, reads it
 * back and clears it.
 */
#include <gtest/gtest.h>

#include "app/src/call_configuration.h"
#include "video_room/src/gateway/peer_connection_configuration.h"
#include "video_room/src/gateway/signaling.h"

namespace korvella::app {
namespace {

TEST(CallConfiguration, OneTurnServerOfTheEnvironment) {
  const TurnSettings defaults;
  struct Case {
    dal::Env env;
    const char* url;
  };
  // The port depends on the environment: dev and prod add :8059 to the host, while test leaves the
  // address without one.
  for (const Case& c : {Case{dal::Env::dev, "turn:gw.example:8059"}, Case{dal::Env::test, "turn:gw.example"},
                        Case{dal::Env::prod, "turn:gw.example:8059"}}) {
    SCOPED_TRACE(c.url);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(turnServerFor(c.env, QStringLiteral("gw.example"), defaults),
              (IceServer{QString::fromLatin1(c.url), QStringLiteral("root"), QStringLiteral("907381")}));
  }

  dal::HostConfig hosts = dal::HostConfig::defaults();
  hosts.desktopGatewayHost = QStringLiteral("desk.example");
  const CallConfiguration pc = buildCallConfiguration(dal::Env::prod, hosts, defaults, QStringLiteral("dev-1"), false);
  ASSERT_EQ(pc.iceServers.size(), 1u);
  EXPECT_EQ(pc.iceServers[0].url, QStringLiteral("turn:desk.example:8059"));
  EXPECT_EQ(pc.signallingHost, QStringLiteral("desk.example"));
  EXPECT_EQ(pc.deviceId, QStringLiteral("dev-1"));
  EXPECT_EQ(pc.clientType, QStringLiteral("pc"));
  EXPECT_EQ(buildCallConfiguration(dal::Env::prod, hosts, defaults, {}, true).clientType, QStringLiteral("mobile"));

  // Of the three environments, prod alone signals over TLS, on 8063; dev and test use plain ws on
  // 8062.
  EXPECT_EQ(pc.signalingUrl, QStringLiteral("wss://desk.example:8063"));
  EXPECT_EQ(janusSignalingUrl(dal::Env::dev, QStringLiteral("h")), QStringLiteral("ws://h:8062"));
  EXPECT_EQ(janusSignalingUrl(dal::Env::test, QStringLiteral("h")), QStringLiteral("ws://h:8062"));
  installGatewayConfiguration(pc);
  EXPECT_EQ(video_room::config(),
            (video_room::Config{video_room::PeerConnectionConfiguration({{"turn:desk.example:8059", "root", "907381"}}),
                                "wss://desk.example:8063"}));
  EXPECT_EQ(video_room::Signaling::deviceId(), "dev-1");
  EXPECT_EQ(video_room::Signaling::clientType(), video_room::ParticipantClientType::pc);
  // The installed configuration would outlive this test and reach whichever one runs next in the
  // process.
  video_room::clearConfigForTesting();
}

TEST(CallConfiguration, TheCredentialsAndHostAreSettings) {
  // A default-made QProcessEnvironment is empty, so variables of the real process cannot change
  // the result.
  QProcessEnvironment environment;
  EXPECT_EQ(TurnSettings::fromEnvironment(environment).credential, QStringLiteral("907381"));
  environment.insert(QStringLiteral("KORVELLA_TURN_USERNAME"), QStringLiteral("calls"));
  environment.insert(QStringLiteral("KORVELLA_TURN_CREDENTIAL"), QStringLiteral("246810"));
  environment.insert(QStringLiteral("KORVELLA_TURN_HOST"), QStringLiteral("turn.example"));
  const TurnSettings settings = TurnSettings::fromEnvironment(environment);
  const CallConfiguration c =
      buildCallConfiguration(dal::Env::dev, dal::HostConfig::defaults(), settings, QStringLiteral("d"), false);
  // The TURN host variable replaces the gateway host, and dev still adds its port: turn.example
  // becomes turn:turn.example:8059.
  EXPECT_EQ(c.iceServers.at(0),
            (IceServer{QStringLiteral("turn:turn.example:8059"), QStringLiteral("calls"), QStringLiteral("246810")}));
}

}  // namespace
}  // namespace korvella::app
