// A digest of 200 channels x 50 new messages applied by the catch-up, beside
// the bare work of the same answer: hex decode, parse, record decode and one
// database batch of the same placeholder rows.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>

#include "boxes/src/boxes.h"
#include "boxes/src/secure_store.h"
#include "business_layer/src/providers/user/tests/user_test_support.h"
#include "business_layer/proto_gen/message.pb.h"
#include "business_layer/src/offline/offline_utils.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "data_access_layer/src/api/logged_in_user.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/models/identifiers.h"
#include "provider/src/provider.h"
#include "tools/testing/await.h"

namespace {

using namespace korvella;

// Together 10,000 messages, the amount of work in one iteration of either benchmark.
constexpr int kChannels = 200, kPerChannel = 50;

// Builds the database and the encoded digest that both benchmarks share. The temporary folders are
// members so that they exist as long as the stores opened in them.
struct Setup {
  QTemporaryDir folder, keys;
  std::string hex;
  Setup() {
    auto& s = boxes::boxesSettings();
    // The box settings must be in place before openDatabase is called, since it takes no folder or
    // key store as an argument.
    s.documentsFolder = folder.path();
    s.secureStore = std::make_shared<secure_store::FileSecureStore>(keys.path());
    testing::await(boxes::openDatabase("42"));
    bl::testing::openDatabaseOf42(folder.path());
    // The signed-in user is 42 and the messages are written by user 7, so the catch-up does not
    // dismiss them as the user's own.
    bl::testing::signInAs42();
    message::PullOffline digest;
    digest.set_pull_time(1'760'000'000);
    int64_t id = models::Snowflake::generateIdAtMs(1'759'000'000'000);
    for (int c = 0; c < kChannels; ++c) {
      const int64_t channel = 9'000'000 + c;
      auto& data = (*digest.mutable_channel_data())[channel];
      for (int i = 0; i < kPerChannel; ++i) {
        message::MessageInfo info;
        info.set_m_type(message::Normal);
        // The id keeps growing across channels, so no two of the 10,000 records share one and
        // their order is strictly ascending.
        info.set_message_id(id += 1 << 22);
        info.set_user_id(7);
        // Each record is serialised on its own inside the digest, so a reader has to parse twice:
        // the digest first, then every entry.
        data.add_entity(info.SerializeAsString());
      }
      // Trimmed already on this run, as every channel is after its first catch-up.
      bl::OfflineUtils::deleteMessageChannelIdSet().insert(std::to_string(channel));
    }
    hex = QByteArray::fromStdString(digest.SerializeAsString()).toHex().toStdString();
  }
};

// The static is built on the first call and reused afterwards. Both benchmarks call it before
// their timed loop, which keeps the preparation out of the result.
Setup& setup() {
  static Setup s;
  return s;
}

void BM_BareDecodeParseAndBatch(benchmark::State& state) {
  const std::string& hex = setup().hex;
  auto& dao = db::currentDatabase().messageDao();
  for (auto _ : state) {
    // Uses Qt's hex decoder, whereas the catch-up goes through the digit loop in getPullOffline.
    const QByteArray bytes = QByteArray::fromHex(QByteArray::fromStdString(hex));
    message::PullOffline digest;
    digest.ParseFromArray(bytes.data(), int(bytes.size()));
    db::MessageDao::MessageList rows;
    db::MessageDao::PlainTextMap texts;
    for (const auto& [channel, data] : digest.channel_data())
      for (const auto& e : data.entity()) {
        message::MessageInfo info;
        info.ParseFromString(e);
        // Mirrors the placeholder the catch-up stores: empty content, a time derived from the id
        // and the status incomplete.
        auto m = std::make_shared<models::MessageStruct>(info.message_id(), std::to_string(channel), std::string(),
                                                         models::Snowflake::dateTimeFromId(info.message_id()));
        m->author = std::to_string(info.user_id());
        m->sendStatus = models::SendStatus::incomplete;
        texts[m->messageId] = std::string();
        rows.push_back(std::move(m));
      }
    // The ids repeat in every iteration, so after the first one the batch meets rows that already
    // exist.
    testing::run([&] { return dao.batchUpdateOfflineMessages(rows, texts, {}, {}, {}); });
  }
}

void BM_CatchUpApply(benchmark::State& state) {
  const std::string& hex = setup().hex;
  // One container serves all iterations, so provider state created by the first is still there for
  // the next.
  provider::Container container;
  for (auto _ : state) {
    const auto digest = bl::OfflineUtils::getPullOffline(hex);
    // dispatch starts the work for each channel without waiting, so the event loop is run until
    // idle() reports the end; otherwise only the start would be timed. The empty callback keeps
    // the server time unchanged.
    bl::OfflineUtils::dispatch(container, api::OfflineSyncType::community, *digest, [](int64_t) {});
    while (!bl::OfflineUtils::idle()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
}

BENCHMARK(BM_BareDecodeParseAndBatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatchUpApply)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must exist before the benchmarks run, because the awaited database work and processEvents need
  // an event loop.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // Closes the database while the application object is still alive to run the awaited close.
  korvella::testing::run([] { return korvella::db::currentDatabase().close(); });
  return 0;
}
