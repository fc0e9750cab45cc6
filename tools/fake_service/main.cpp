// Runs the fake service on loopback until stopped; the client's run command
// points the client at it. Every stateful answer is installed, so the client
// sees one consistent service; --demo fills it with the demo data,
// --demo=large adds the account for start-up measurement, --demo-peer has the
// demo's friend post on a timer.
#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>

#include <cstdio>
#include <memory>
#include <string>

#include <QtCore/QTimer>

#include "tools/fake_service/demo_chains.h"
#include "tools/fake_service/demo_data.h"
#include "tools/fake_service/demo_peer.h"
#include "tools/fake_service/fake_service.h"
#include "tools/fake_service/message_events.h"
#include "tools/fake_service/operations.h"
#include "tools/fake_service/qr_login.h"
#include "tools/fake_service/routes_account.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/fake_service/routes_community_extras.h"
#include "tools/fake_service/routes_content.h"
#include "tools/fake_service/routes_mini_programs.h"
#include "tools/fake_service/routes_social.h"
#include "tools/fake_service/routes_web_pages.h"
#include "tools/fake_service/routes_storage.h"
#include "tools/fake_service/socket_peer.h"
#include "tools/fake_service/state.h"

int main(int argc, char** argv) {
  using namespace korvella::fake;
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addHelpOption();
  parser.addOption({"demo", "Fill the service with the demo data; --demo=large adds the large account."});
  parser.addOption(
      {"demo-chains", "With --demo: fund the demo wallet's addresses on a local explorer, Solana and EVM node."});
  parser.addOption({"demo-peer", "With --demo: the demo's friend posts into its \"random\" channel on a timer."});
  parser.addOption({"demo-peer-interval", "Milliseconds between the friend's posts (default 4000).", "ms", "4000"});
  parser.addOption({"token-secret", "With --demo: the secret that signs tokens, so sessions survive a restart.", "text",
                    kDemoTokenSecret});
  parser.addOption(
      {"offer-version", "Offer this client version as an optional update in the common settings.", "version"});
  parser.addOption({"demo-pictures", "Fill this folder as the client's picture library (the run sets it).", "path"});
  parser.addOption({"ports-file",
                    "Write HTTP_PORT=, OPEN_PORT=, WALLET_PORT=, WS_PORT= and STORAGE_PORT= lines to this file.",
                    "path"});
  // "--demo=large" is the flag with a value, which the parser does not take: read it here.
  QStringList arguments = QCoreApplication::arguments();
  const bool large = arguments.removeAll(QStringLiteral("--demo=large")) > 0;
  if (large) arguments << QStringLiteral("--demo");
  parser.process(arguments);
  bool intervalOk = false;
  const int interval = parser.value("demo-peer-interval").toInt(&intervalOk);
  if (!intervalOk || interval < 1) {
    std::fprintf(stderr, "fake service: --demo-peer-interval needs a positive number of milliseconds\n");
    return 1;
  }
  if (parser.isSet("demo-pictures") && !writeDemoPictures(parser.value("demo-pictures"))) {
    std::fprintf(stderr, "fake service: could not write the demo pictures into %s\n",
                 qPrintable(parser.value("demo-pictures")));
    return 1;
  }

  FakeService mainService, openPlatform, wallet;
  FakeStorage storage;
  if (!mainService.start() || !openPlatform.start() || !wallet.start() || !storage.start()) {
    std::fprintf(stderr, "fake service: could not listen on loopback\n");
    return 1;
  }
  OperationRouter mainRouter(mainService, Host::main);
  OperationRouter openRouter(openPlatform, Host::openPlatform, QStringLiteral("/api"));
  OperationRouter walletRouter(wallet, Host::wallet);
  FakeState state;
  // The demo shows an update on offer; an asked version replaces it.
  if (parser.isSet("offer-version"))
    offerUpgrade(state, parser.value("offer-version").toStdString(), "Faster start-up and calmer notifications.");
  else if (parser.isSet("demo"))
    offerUpgrade(state, kDemoOfferedVersion, "Faster start-up and calmer notifications.");
  installAccountAnswers(mainRouter, openRouter, state);
  installChatAnswers(mainRouter, state);
  installCommunityExtrasAnswers(mainRouter, openRouter, state);
  installSocialAnswers(mainRouter, walletRouter, state);
  installContentState(mainRouter, state);
  // Usage reports are taken and dropped: the fake keeps no analytics.
  mainService.route(QStringLiteral("POST"), QStringLiteral("/v1/mp/collect"), Answer::json(Json::object()));
  SocketPeer peer(mainService);
  peer.setAnswerBinds(true);
  peer.setServerTimeFollowsClock();
  std::unique_ptr<DemoPeer> demoPeer;
  std::unique_ptr<DemoChains> demoChains;
  if (parser.isSet("demo")) {
    // The nodes take seconds to come up: only for who asks (the run command does, unless told not to). With
    // them, the token data API reads their balances.
    installDemoAssets(wallet);
    if (parser.isSet("demo-chains"))
      demoChains = std::make_unique<DemoChains>(wallet, QStringLiteral(KORVELLA_WALLET_NODE_DIR));
    state.tokenSecret = parser.value("token-secret").toStdString();
    DemoOptions options;
    options.storeFile = [&storage](const std::string& key, const QByteArray& bytes, const QByteArray& type) {
      const QString path = QString::fromStdString(key);
      storage.put(path, bytes, type);
      return storage.url().toString().toStdString() + "/" + key;
    };
    options.miniProgramBase = "mp://127.0.0.1:" + std::to_string(mainService.httpPort());
    installMiniProgramPages(mainService);
    options.webPageBase = "http://127.0.0.01:" + std::to_string(mainService.httpPort());
    installWebPages(mainService);
    std::vector<DemoAccount> accounts = fillDemo(state, options);
    if (large) accounts.push_back(fillLargeDemo(state).account);
    std::fputs("Demo accounts:\n", stdout);
    for (const DemoAccount& a : accounts) {
      const std::string who = a.email.empty() ? a.phone : a.phone.empty() ? a.email : a.email + " / " + a.phone;
      std::fprintf(stdout, "  %-40s password %s  (%s)\n", who.c_str(), a.password.c_str(), a.label.c_str());
    }
    demoPeer = std::make_unique<DemoPeer>(state, peer);
    if (parser.isSet("demo-peer")) {
      demoPeer->startPosting(std::chrono::milliseconds(interval));
      std::fprintf(stdout, "The demo peer posts into \"random\" every %d ms.\n", interval);
    }
    // Mira calls the demo user by video 30 s after the first sign-in on the socket, so the ringing prompt shows.
    auto rung = std::make_shared<bool>(false);
    QObject::connect(&peer, &SocketPeer::frameParsed, &peer, [&state, &peer, rung](const PeerFrame& frame) {
      if (*rung || frame.command != 1) return;
      *rung = true;
      QTimer::singleShot(30'000, &peer, [&state] {
        const Json& demo = state.tables["demo"];
        if (demo.value("friendDm", std::string()).empty() || demo.value("friend", std::string()).empty()) return;
        ringFromPeer(state, demo["friendDm"].get<std::string>(), demo["friend"].get<std::string>(), true);
        std::fputs("Mira is calling the demo user.\n", stdout);
        std::fflush(stdout);
      });
    });
    // Codes are shown here so a person can type them; the demo has no real mail or SMS.
    state.onCodeSent = [](const std::string& bType, const std::string& content, const std::string& code) {
      std::fprintf(stdout, "code for %s (%s): %s\n", content.c_str(), bType.c_str(), code.c_str());
      std::fflush(stdout);
    };
    if (auto* qr = QrLoginFake::of(mainService)) startQrConsole(*qr, state);
    // The message routes' events reach every open socket as protocol-buffer frames.
    state.pushEvent = [&peer](int command, const QByteArray& payload) { peer.push(command, 2, payload); };
    // The link in the e-mail is "opened" a moment later: the service reports the address verified.
    state.onRegisterEmailSent = [&state, &peer](const std::string& userId) {
      QTimer::singleShot(1500, &peer, [&state, &peer, userId] {
        if (auto it = state.accounts.find(userId); it != state.accounts.end()) it->second.emailUnverified = false;
        peer.push(19, 1, QByteArray("{}"));  // emailVerify
      });
    };
  }

  const QByteArray ports = "HTTP_PORT=" + QByteArray::number(mainService.httpPort()) +
                           "\nOPEN_PORT=" + QByteArray::number(openPlatform.httpPort()) +
                           "\nWALLET_PORT=" + QByteArray::number(wallet.httpPort()) +
                           "\nWS_PORT=" + QByteArray::number(mainService.socketPort()) +
                           "\nSTORAGE_PORT=" + QByteArray::number(storage.port()) + "\n" +
                           (demoChains ? demoChains->portLines() : QByteArray());
  std::fputs(ports.constData(), stdout);
  std::fflush(stdout);
  if (parser.isSet("ports-file")) {
    QFile file(parser.value("ports-file"));
    if (!file.open(QIODevice::WriteOnly) || file.write(ports) != ports.size()) return 1;
  }
  return app.exec();
}
