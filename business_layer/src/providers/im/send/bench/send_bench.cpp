// A text sent through the store to the loopback service, from the pending entry to `sent`, beside a bare
// request of the same body through the message interface.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>

#include "boxes/src/boxes.h"
#include "boxes/src/secure_store.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/last_message_id.h"
#include "business_layer/src/providers/im/send/message_send.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/tests/user_test_support.h"
#include "data_access_layer/src/api/message_api.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/http/http_setup.h"
#include "provider/src/provider.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/testing/await.h"

namespace {

using namespace korvella;

const std::string kDm = "70";
const std::string kText = "See you at the ridge at nine, bring the maps and something warm.";

struct Setup {
  QTemporaryDir folder, keys;
  std::unique_ptr<api::testing::ApiFixture> fx = std::make_unique<api::testing::ApiFixture>();
  provider::Container container;
  Setup() {
    fake::installChatAnswers(fx->opsOf(fake::Host::main), fx->state);
    auto& s = boxes::boxesSettings();
    s.documentsFolder = folder.path();
    s.secureStore = std::make_shared<secure_store::FileSecureStore>(keys.path());
    korvella::testing::await(boxes::openDatabase("42"));
    bl::testing::openDatabaseOf42(folder.path());
    // The file opens, deriving its key, on its first job; the app does that at sign-in, not in a send.
    korvella::testing::run([] { return db::currentDatabase().messageDao().getLastMessageId(kDm); });
    bl::testing::signInAs42();
    fx->state.tokens["token-42"] = "42";
    dal::setAuthorization(QStringLiteral("token-42"));
    bl::LastMessageId::initialize();
    fx->state.dms[kDm] = fake::Json{{"channel_id", kDm}, {"recipient_id", "7"}, {"type", 1}};
    bl::installImStoreLinks(container);
    bl::storeLinks().dmChannelOf = [](const std::string& id) -> std::optional<models::DmChannelStruct> {
      if (id != kDm) return std::nullopt;
      models::DmChannelStruct dm;
      dm.channelId = kDm;
      dm.type = models::ChannelType::directMessage;
      dm.recipient = "7";
      return dm;
    };
  }
};

Setup& setup() {
  static Setup s;
  return s;
}

void BM_BareMessageApiSend(benchmark::State& state) {
  setup();
  const api::MessageApi api(dal::dio());
  int64_t nonce = 1;
  for (auto _ : state) {
    api::SendMessageBody body;
    body.content = kText;
    body.nonce = std::to_string(nonce++);
    const auto answer = korvella::testing::await(api.sendMessage(kDm, body));
    if (!answer.status || !answer.data) state.SkipWithError("the service refused the bare send");
  }
}

void BM_PendingToSent(benchmark::State& state) {
  auto& s = setup();
  for (auto _ : state) {
    const auto sent = korvella::testing::await(bl::sendMessage(s.container, kDm, kText));
    if (!sent || sent->sendStatus != models::SendStatus::sent) state.SkipWithError("the message was not sent");
  }
}

BENCHMARK(BM_BareMessageApiSend)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_PendingToSent)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  bl::storeLinks().reset();
  korvella::testing::run([] { return korvella::db::currentDatabase().close(); });
  if (korvella::boxes::Boxes::opened) korvella::testing::await(korvella::boxes::Boxes::close());
  return 0;
}
