// 1,000 imMessage frames of one busy channel handled end to end (decode, the
// command table's handler, window, row, full-text entry, preview, unread
// count), beside decoding the same bytes and inserting each message as one row.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>

#include <map>

#include "boxes/src/boxes.h"
#include "boxes/src/secure_store.h"
#include "business_layer/proto_gen/channel_message.pb.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/message_text/message_text.h"
#include "business_layer/src/providers/socket/socket_commands.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/tests/user_test_support.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "provider/src/microtask.h"
#include "provider/src/provider.h"
#include "tools/testing/await.h"

namespace {

using namespace korvella;
namespace kw = korvella::ws;
using Cmd = kw::SocketMessageCommand;

constexpr int kFrames = 1'000;
constexpr int64_t kChannel = 730'000'000'000'000'001;
constexpr int64_t kCommunity = 610'000'000'000'000'000;

struct Session {
  QTemporaryDir folder, keys;
  Session() {
    auto& s = boxes::boxesSettings();
    s.documentsFolder = folder.path();
    s.secureStore = std::make_shared<secure_store::FileSecureStore>(keys.path());
    testing::await(boxes::openDatabase("42"));
    bl::testing::openDatabaseOf42(folder.path());
    bl::testing::signInAs42();
    bl::storeLinks().channelOf = [](const std::string& id) -> models::ChannelPtr {
      if (id != std::to_string(kChannel)) return nullptr;
      auto c = std::make_shared<models::ChannelStruct>();
      c->channelId = id;
      c->communityId = std::to_string(kCommunity);
      c->type = models::ChannelType::text;
      return c;
    };
    bl::storeLinks().inCommunityList = [](const std::string& id) { return id == std::to_string(kCommunity); };
  }
};

Session& session() {
  static Session s;
  return s;
}

// Fresh ids per round, so every round stores new rows. The database outlives a
// benchmark's run, so the count goes on across repetitions and both cases: a
// round's messages are newer than every row stored before.
int g_round = 0;

std::vector<std::string> frames(int round) {
  std::vector<std::string> out;
  for (int i = 0; i < kFrames; ++i) {
    channel_message::ChannelMessage m;
    m.set_message_id((int64_t(1'000'000 + round * kFrames + i) << 22) | 1);
    m.set_channel_id(kChannel);
    m.set_content("A message of ordinary length, about as long as people write in a busy channel: " +
                  std::to_string(i));
    m.set_type(0);
    m.mutable_author()->set_user_id(520'000'000'000'000'000 + i % 300);
    m.mutable_author()->set_username("member" + std::to_string(i % 300));
    m.set_community_id(kCommunity);
    m.set_channel_type(0);
    out.push_back(m.SerializeAsString());
  }
  return out;
}

// Until every write queued before it (one worker, first in first out) ran.
void drain() {
  for (int i = 0; i < 3; ++i) {
    provider::microtask::drain();
    QCoreApplication::processEvents();
    testing::await(db::currentDatabase().messageDao().getLastMessageId("0"));
  }
}

// Kept in flight as the handlers keep theirs: the writes queue on the one
// database worker, and the round waits for the last.
QCoro::Task<> insertDetached(db::MessageDao& dao, models::MessageStruct m, db::MessageDao::PlainTextMap texts) {
  co_await dao.insertMessage(m, texts);
}

void BM_DecodeAndInsertOneRow(benchmark::State& state) {
  session();
  auto& dao = db::currentDatabase().messageDao();
  for (auto _ : state) {
    state.PauseTiming();
    const auto bytes = frames(g_round++);
    state.ResumeTiming();
    for (const auto& b : bytes) {
      channel_message::ChannelMessage p;
      p.ParseFromArray(b.data(), int(b.size()));
      models::MessageStruct m(p.message_id(), std::to_string(p.channel_id()), p.content(),
                              QDateTime::currentDateTimeUtc());
      m.author = std::to_string(p.author().user_id());
      db::MessageDao::PlainTextMap texts;
      texts.emplace(m.messageId, m.content);
      (void)insertDetached(dao, std::move(m), std::move(texts));
    }
    drain();
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
}

// Gives the handlers a live provider reference, as the socket provider does.
const provider::Provider<provider::Ref*> handlerRef{"benchHandlerRef", [](provider::Ref& ref) { return &ref; }};

void BM_EndToEnd(benchmark::State& state) {
  session();
  provider::Container container;
  provider::Container::setRoot(&container);
  bl::installImStoreLinks(container);
  bl::installMessageTextLink(container);
  auto keep = container.listen(handlerRef, [](provider::Ref* const*, provider::Ref* const&) {});
  provider::Ref& ref = *container.read(handlerRef);
  auto window = container.listen(bl::messagesProvider(std::to_string(kChannel)), [](const auto*, const auto&) {});
  std::map<int, kw::ProtocolBufferParser> registry;
  for (const auto& row : bl::socketDecoderTable()) registry[kw::code(row.command)] = row.decode;
  const bl::SocketHandlerRow* handler = nullptr;
  for (const auto& row : bl::socketHandlerTable())
    if (row.command == Cmd::imMessage) handler = &row;
  for (auto _ : state) {
    state.PauseTiming();
    const auto bytes = frames(g_round++);
    state.ResumeTiming();
    for (const auto& b : bytes) {
      const kw::SocketPayload payload =
          registry.find(kw::code(Cmd::imMessage))->second(QByteArrayView(b.data(), qsizetype(b.size())));
      handler->entry(ref, payload);
    }
    drain();
    // Every frame reached the database: the newest row is the round's last message.
    channel_message::ChannelMessage last;
    last.ParseFromString(bytes.back());
    const auto stored = testing::await(db::currentDatabase().messageDao().getLastMessageId(std::to_string(kChannel)));
    if (stored != last.message_id()) {
      state.SkipWithError("not every message was stored");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
  window.close();
  keep.close();
  bl::storeLinks().reset();
  provider::Container::setRoot(nullptr);
}

}  // namespace

BENCHMARK(BM_DecodeAndInsertOneRow)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EndToEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (boxes::Boxes::opened) {
    testing::run([] { return db::currentDatabase().close(); });
    testing::await(boxes::Boxes::close());
  }
  return 0;
}
