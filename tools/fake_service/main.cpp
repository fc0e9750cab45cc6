// Runs the fake service on loopback until stopped; the client's run command
// points the client at it. Every stateful answer is installed, so the client
// sees one consistent service; --demo fills it with a small community.
#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>

#include <cstdio>
#include <memory>

#include "tools/fake_service/fake_service.h"
#include "tools/fake_service/operations.h"
#include "tools/fake_service/routes_account.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/fake_service/routes_community_extras.h"
#include "tools/fake_service/routes_content.h"
#include "tools/fake_service/routes_social.h"
#include "tools/fake_service/routes_storage.h"
#include "tools/fake_service/state.h"

namespace {

using korvella::fake::FakeState;
using korvella::fake::Json;

void fillDemo(FakeState& s) {
  const std::string owner = s.addUser("demo", "demo@korvella.local", "demo-password");
  const std::string friendId = s.addUser("mira", "mira@korvella.local", "demo-password");
  const std::string community = s.newId();
  s.communities[community] = Json{{"community_id", community}, {"name", "Korvella Demo"}, {"owner_id", owner},
                                  {"description", "A small community to try the client with."}};
  for (const auto& user : {owner, friendId})
    s.members[FakeState::memberKey(community, user)] =
        Json{{"user_id", user}, {"community_id", community}, {"roles", Json::array()}};
  const std::string channel = s.newId();
  s.channels[channel] = Json{{"channel_id", channel}, {"community_id", community}, {"name", "general"},
                             {"type", 0}, {"parent_id", ""}, {"position", 0}};
  const char* lines[] = {"Welcome to the demo community!", "Hi there 👋", "Messages here come from the fake service."};
  int i = 0;
  for (const char* text : lines) {
    const std::string id = s.newId();
    s.messages[id] = Json{{"message_id", id}, {"channel_id", channel}, {"community_id", community},
                          {"user_id", i % 2 ? friendId : owner}, {"content", text}, {"type", 0}};
    ++i;
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace korvella::fake;
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addHelpOption();
  parser.addOption({"demo", "Fill the service with a small demo community."});
  parser.addOption({"ports-file", "Write HTTP_PORT=, OPEN_PORT=, WALLET_PORT=, WS_PORT= and STORAGE_PORT= lines to this file.", "path"});
  parser.process(app);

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
  installAccountAnswers(mainRouter, openRouter, state);
  installChatAnswers(mainRouter, state);
  installCommunityExtrasAnswers(mainRouter, openRouter, state);
  installSocialAnswers(mainRouter, walletRouter, state);
  installContentAnswers(mainRouter);
  if (parser.isSet("demo")) fillDemo(state);

  const QByteArray ports = "HTTP_PORT=" + QByteArray::number(mainService.httpPort()) +
                           "\nOPEN_PORT=" + QByteArray::number(openPlatform.httpPort()) +
                           "\nWALLET_PORT=" + QByteArray::number(wallet.httpPort()) +
                           "\nWS_PORT=" + QByteArray::number(mainService.socketPort()) +
                           "\nSTORAGE_PORT=" + QByteArray::number(storage.port()) + "\n";
  std::fputs(ports.constData(), stdout);
  std::fflush(stdout);
  if (parser.isSet("ports-file")) {
    QFile file(parser.value("ports-file"));
    if (!file.open(QIODevice::WriteOnly) || file.write(ports) != ports.size()) return 1;
  }
  return app.exec();
}
