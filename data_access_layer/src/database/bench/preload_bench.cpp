// The start-up preload of an account with 100 communities, 5,000 channels,
// 20,000 users and 2,000 direct-message channels, against reading the same
// rows with the bare SQLite C API from the same encrypted file. Each reports
// its time and, as "heap_MiB", the heap in use after its first (cold) run
// that was not before it: the loaded data plus what SQLite keeps cached. Run
// each benchmark in its own process (--benchmark_filter) for a clean baseline.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <malloc.h>
#include <sqlite3.h>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/communities_dao.h"
#include "data_access_layer/src/database/dao/dm_channels_dao.h"
#include "data_access_layer/src/database/entity/tables.h"
#include "data_access_layer/src/database/mapper/user_mapper.h"
#include "data_access_layer/src/database/preloader.h"

namespace {

using namespace korvella;
using namespace korvella::db;

constexpr int kCommunities = 100;
constexpr int kChannelsPerCommunity = 50;
constexpr int kUsers = 20'000;
constexpr int kDmChannels = 2'000;

struct PreloadAccount {
  QTemporaryDir dir;
  std::shared_ptr<AppDatabase> db;

  PreloadAccount() {
    DatabaseSettings settings;
    settings.folder = dir.path();
    db = std::make_shared<AppDatabase>("1", settings);
    std::vector<models::CommunityStruct> communities;
    for (int c = 0; c < kCommunities; ++c) {
      models::CommunityStruct community;
      community.communityId = std::to_string(1000 + c);
      community.name = "Community " + std::to_string(c);
      community.description = "A community used for measuring the start-up read";
      community.icon = "https://cdn.example.org/icons/" + community.communityId + ".png";
      community.ownerId = "7";
      community.memberCount = 1200;
      std::vector<models::RolePtr> roles;
      for (int r = 0; r < 5; ++r) {
        auto role = std::make_shared<models::RoleStruct>();
        role->roleId = community.communityId + "0" + std::to_string(r);
        role->communityId = community.communityId;
        role->name = "Role " + std::to_string(r);
        role->permissions = (uint64_t(1) << 63) | uint64_t(r);
        roles.push_back(role);
      }
      community.privateRoles = roles;
      for (int k = 0; k < kChannelsPerCommunity; ++k) {
        auto channel = std::make_shared<models::ChannelStruct>();
        channel->channelId = std::to_string(100000 + c * kChannelsPerCommunity + k);
        channel->communityId = community.communityId;
        channel->name = "channel-" + std::to_string(k);
        channel->type = k % 10 == 0 ? models::ChannelType::voice : models::ChannelType::text;
        if (channel->type == models::ChannelType::voice) channel->mediaProperties = models::MediaProperties{};
        channel->description = "Talk about topic " + std::to_string(k);
        channel->overwrites.insertOrAssign(roles[0]->roleId,
                                           models::ChannelOverwrite{1, 2, false, roles[0]->roleId, channel->channelId});
        community.channels.push_back(channel);
      }
      communities.push_back(std::move(community));
    }
    QCoro::waitFor(db->communitiesDao().initCommunities(std::move(communities), true));

    std::vector<SqlStatement> batch;
    for (int u = 0; u < kUsers; ++u) {
      models::UserStruct user;
      user.userId = std::to_string(5'000'000 + u);
      user.nickname = "User " + std::to_string(u);
      user.username = "user" + std::to_string(u);
      user.avatar = "https://cdn.example.org/avatars/" + user.userId + ".png";
      user.roleIds = std::vector<std::string>{"10000", "10001"};
      batch.push_back(upsertStatement(tables::users(), UserStructX::toCompanion(user).toValues()));
    }
    for (int d = 0; d < kDmChannels; ++d) {
      models::DmChannelStruct dm;
      dm.channelId = std::to_string(9'000'000 + d);
      dm.recipient = std::to_string(5'000'000 + d);
      dm.type = d % 20 == 0 ? models::ChannelType::groupChat : models::ChannelType::directMessage;
      if (dm.type == models::ChannelType::groupChat) dm.avatarMembers = std::vector<std::string>{"1", "2", "3"};
      batch.push_back(upsertStatement(tables::dmChannels(), DmChannelStructX::toCompanion(dm).toValues()));
      if (d % 4 == 0)
        batch.push_back(upsertStatement(tables::drafts(), Draft{dm.channelId, "draft text", {}, {}}.toCompanion().toValues()));
    }
    QCoro::waitFor(db->sql().batch(std::move(batch)));
  }
};

PreloadAccount& preloadAccount() {
  static PreloadAccount account;
  return account;
}

// Heap bytes in use (small chunks and mmapped ones). With one arena this also
// counts what the worker thread allocates.
size_t heapInUse() {
  const auto info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Signed: the heap can end smaller than it began (freed caches), which as a
// size_t difference would wrap to some sixteen million terabytes.
double mibSince(size_t before) { return (double(heapInUse()) - double(before)) / (1024.0 * 1024.0); }

void clearPreloaded() {
  Preloader::communities = {};
  Preloader::channels = {};
  Preloader::channelOverwrites = {};
  Preloader::roles = {};
  Preloader::dmChannels = {};
  Preloader::users = {};
  Preloader::drafts = {};
}

void BM_Preload(benchmark::State& state) {
  auto& account = preloadAccount();
  Preloader::loadRandomNicknames = [](const std::string&) {};
  double heap = 0;
  bool cold = true;
  for (auto _ : state) {
    state.PauseTiming();
    clearPreloaded();
    // What the account's set-up left to free goes first, not during the run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    const size_t before = heapInUse();
    state.ResumeTiming();
    QCoro::waitFor(Preloader::preloadFrom(account.db));
    state.PauseTiming();
    // The first, cold run: later ones find SQLite's caches already filled.
    if (cold) heap = mibSince(before);
    cold = false;
    state.ResumeTiming();
  }
  if (Preloader::users.size() != size_t(kUsers)) state.SkipWithError("the preload read the wrong number of users");
  state.counters["heap_MiB"] = heap;
  state.counters["channels"] = double(Preloader::channels.size());
  clearPreloaded();
}
BENCHMARK(BM_Preload)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every cell of every row, kept as the SQLite values, no records.
using BareRow = std::vector<SqlValue>;

void bareRead(sqlite3* handle, const std::string& sql, std::vector<BareRow>& out) {
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(handle, sql.c_str(), -1, &stmt, nullptr);
  const int columns = sqlite3_column_count(stmt);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    BareRow row;
    row.reserve(size_t(columns));
    for (int i = 0; i < columns; ++i) {
      switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER: row.emplace_back(int64_t(sqlite3_column_int64(stmt, i))); break;
        case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(stmt, i)); break;
        case SQLITE_NULL: row.emplace_back(nullptr); break;
        default:
          row.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                       size_t(sqlite3_column_bytes(stmt, i))));
      }
    }
    out.push_back(std::move(row));
  }
  sqlite3_finalize(stmt);
}

void BM_BareSqlSameRows(benchmark::State& state) {
  auto& account = preloadAccount();
  sqlite3* handle = nullptr;
  sqlite3_open(account.db->path().c_str(), &handle);
  sqlite3_exec(handle, "PRAGMA cipher = 'sqlcipher'; PRAGMA legacy = 4;", nullptr, nullptr, nullptr);
  const std::string key = DatabaseSettings{}.key;
  sqlite3_key_v2(handle, "main", key.data(), int(key.size()));
  sqlite3_exec(handle, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr);  // key derivation
  const std::vector<std::string> queries{
      tables::communities().selectAllSql(),   tables::channels().selectAllSql(),
      tables::channelOverwriteEntity().selectAllSql(), tables::roles().selectAllSql(),
      tables::dmChannels().selectAllSql(),    tables::users().selectAllSql(),
      tables::drafts().selectAllSql(),
  };
  double heap = 0;
  bool cold = true;
  size_t rows = 0;
  for (auto _ : state) {
    std::vector<BareRow> out;
    state.PauseTiming();
    const size_t before = heapInUse();
    state.ResumeTiming();
    for (const auto& q : queries) bareRead(handle, q, out);
    state.PauseTiming();
    if (cold) heap = mibSince(before);
    cold = false;
    rows = out.size();
    out = {};
    state.ResumeTiming();
  }
  state.counters["heap_MiB"] = heap;
  state.counters["rows"] = double(rows);
  sqlite3_close(handle);
}
BENCHMARK(BM_BareSqlSameRows)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  // One arena, so the heap counters also see what the worker thread allocates.
  mallopt(M_ARENA_MAX, 1);
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  preloadAccount().db.reset();
  return 0;
}
