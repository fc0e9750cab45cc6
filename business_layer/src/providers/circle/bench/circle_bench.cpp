// A circle post's detail: a page of 20 comments (5 embedding 3 replies) into a
// detail holding 2,000, beside appending the same rows to a bare vector and
// hash set (a real user database stores the authors it registers); and the first load of a detail from the loopback service, beside
// the bare two GETs (post and first comment page) to the same service.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>

#include <unordered_set>

#include "business_layer/src/providers/circle/circle_detail.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/tests/user_test_support.h"
#include "data_access_layer/src/api/circle_api.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "provider/src/microtask.h"
#include "provider/src/provider.h"
#include "tools/fake_service/routes_content.h"
#include "tools/testing/await.h"

namespace {

using namespace korvella;
using fake::Json;
using State = bl::PostDetailState<models::PostModel>;

// kLoads equals kPosts, so with one post per iteration no load in a run meets a post twice.
constexpr int kHeld = 2000, kPage = 20, kPosts = 200, kLoads = 200;

// The author comes from the id's hash modulo 50, so at most 50 users occur however many rows are
// built. Replies are built by the same function with a count of 0, which ends the recursion after
// one level; comment 4 gets 4.0, 4.1 and 4.2.
models::CommentModel comment(const std::string& id, int replies) {
  models::CommentModel c;
  c.commentId = id;
  c.postId = "p";
  c.author.userId = "u" + std::to_string(std::hash<std::string>{}(id) % 50);
  c.content = "comment " + id;
  c.commentNumber = replies;
  if (replies) {
    std::vector<models::CommentModel> embedded;
    for (int r = 0; r < replies; ++r) {
      models::CommentModel reply = comment(id + "." + std::to_string(r), 0);
      reply.quoteL1 = id;
      embedded.push_back(std::move(reply));
    }
    c.comments = std::move(embedded);
  }
  return c;
}

// Every fourth number carries 3 replies: page(2000, 20) gives them to 2000, 2004, 2008, 2012 and
// 2016, which makes 20 + 15 = 35 rows.
std::vector<models::CommentModel> page(int from, int count) {
  std::vector<models::CommentModel> out;
  for (int i = from; i < from + count; ++i) out.push_back(comment(std::to_string(i), i % 4 == 0 ? 3 : 0));
  return out;
}

// Drops the rows after the first `held` again, so every run inserts into the same state.
void trim(State& s, size_t held) {
  // The ids are read from the rows, so the maps are cleared before the resize drops them.
  for (size_t i = held; i < s.comments.size(); ++i) {
    s.commentMap.erase(s.comments[i]->commentId);
    s.subCommentPages.erase(s.comments[i]->commentId);
  }
  s.comments.resize(held);
}

void BM_BareCommentPageAppend(benchmark::State& state) {
  const auto next = page(kHeld, kPage);
  std::vector<std::shared_ptr<models::CommentModel>> rows;
  std::unordered_set<std::string> ids;
  // Only top-level comments are held at the start, so `held` is 2000; each run then adds 35 rows.
  for (const auto& c : page(0, kHeld)) {
    rows.push_back(std::make_shared<models::CommentModel>(c));
    ids.insert(c.commentId);
  }
  const size_t held = rows.size();
  for (auto _ : state) {
    for (const auto& c : next) {
      if (ids.insert(c.commentId).second) rows.push_back(std::make_shared<models::CommentModel>(c));
      if (c.comments)
        for (const auto& r : *c.comments)
          if (ids.insert(r.commentId).second) rows.push_back(std::make_shared<models::CommentModel>(r));
    }
    benchmark::DoNotOptimize(rows.data());
    // Undoing the append is kept out of the time. Without it the second run would find each id in
    // the set and insert nothing.
    state.PauseTiming();
    for (size_t i = held; i < rows.size(); ++i) ids.erase(rows[i]->commentId);
    rows.resize(held);
    state.ResumeTiming();
  }
}

void BM_CommentPageIntoTheDetail(benchmark::State& state) {
  provider::Container root;
  provider::Container::setRoot(&root);
  const auto next = page(kHeld, kPage);
  {
    bl::circle::CircleDetail detail({"circle", "p"});
    State s;
    int told = 0;
    // A counting listener, so that change reports belong to the measured work; `told` is used
    // after the loop so that the counting isn't optimized away.
    s.rowsChanged = [&told](const bl::RowChange& r) { told += r.count; };
    detail.handleList(s, page(0, kHeld));
    const size_t held = s.comments.size();
    for (auto _ : state) {
      detail.handleList(s, next);
      benchmark::DoNotOptimize(s.comments.data());
      state.PauseTiming();
      trim(s, held);
      // Work queued by the insert runs here, untimed, so it doesn't pile up into the next run.
      provider::microtask::drain();
      root.flush();
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(told);
  }
  // The detail is gone by now, and the root container is still set for whatever its end queued;
  // the pointer is cleared before `root` is destroyed.
  provider::microtask::drain();
  provider::Container::setRoot(nullptr);
}

// The loopback service holding `kPosts` posts of 20 comments each.
struct Service {
  api::testing::ApiFixture fx;
  Service() {
    fake::installContentState(fx.opsOf(fake::Host::main), fx.state);
    fx.state.tokens["token-42"] = "42";
    fx.main()->setHeader("authorization", "token-42");
    auto& posts = fx.state.tables["circle_posts"];
    auto& comments = fx.state.tables["circle_comments"];
    for (int p = 0; p < kPosts; ++p) {
      const std::string id = std::to_string(500000 + p);
      posts[id] = Json{{"post_id", id}, {"channel_id", "circle"}, {"author", {{"user_id", "7"}}},
                       {"content", "post " + id}, {"like_number", 0}, {"comment_number", kPage}};
      for (int k = 0; k < kPage; ++k) {
        // Starting at 100 keeps the suffixes three digits long (100 to 119), so text order and
        // number order agree.
        const std::string c = id + "-" + std::to_string(100 + k);
        comments[c] = Json{{"comment_id", c}, {"post_id", id}, {"author", {{"user_id", std::to_string(k)}}},
                           {"content", "nice"}, {"like_number", 0}};
      }
    }
  }
};

// Built on first use, after main has made the application object, and shared by both load
// benchmarks. It is never deleted, so its destructor can't run after that object is gone.
Service& service() {
  static Service* s = new Service;
  return *s;
}

std::string postAt(int64_t i) { return std::to_string(500000 + i % kPosts); }

void BM_BareDetailGets(benchmark::State& state) {
  service();
  const api::CircleApi api(dal::dio());
  int64_t i = 0;
  for (auto _ : state) {
    const std::string post = postAt(i++);
    QElapsedTimer t;
    t.start();
    auto detail = korvella::testing::await(api.getPostDetail("circle", post));
    auto comments = korvella::testing::await(api.getPostComments(post, std::nullopt, kPage));
    // Only the two requests, one after the other, are in the reported time; the check comes after.
    state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    if (!detail.data || !comments.data || comments.data->size() != size_t(kPage)) state.SkipWithError("no detail");
  }
}

void BM_DetailFirstLoad(benchmark::State& state) {
  service();
  provider::Container root;
  provider::Container::setRoot(&root);
  int64_t i = 0;
  for (auto _ : state) {
    const bl::CircleDetailKey key{"circle", postAt(i++)};
    QElapsedTimer t;
    t.start();
    const auto detail = bl::circle::circleDetailProvider(key);
    // Listening starts the load and keeps the provider in use until `watch` is dropped.
    provider::Subscription watch = root.listen(detail, [](const auto*, const auto&) {});
    // The reply needs the event loop, which is turned by hand here. After 10 seconds the wait ends
    // and the check below reports the failure.
    while (root.read(detail).isLoading() && t.elapsed() < 10000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    const auto& value = root.read(detail);
    if (!value.hasValue() || !value.value()->model || value.value()->comments.size() != size_t(kPage))
      state.SkipWithError("not loaded");
    state.PauseTiming();
    watch = {};
    provider::microtask::drain();
    root.flush();
    state.ResumeTiming();
  }
  provider::Container::setRoot(nullptr);
}

BENCHMARK(BM_BareCommentPageAppend)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CommentPageIntoTheDetail)->Unit(benchmark::kMicrosecond);
// Manual time makes the benchmark use the value given to SetIterationTime, so the checks and
// clean-up between loads don't count.
BENCHMARK(BM_BareDetailGets)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kLoads);
BENCHMARK(BM_DetailFirstLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kLoads);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  korvella::log::setLevel(korvella::log::Level::error);
  // Registered authors are stored as the client stores them.
  QTemporaryDir folder;
  // Opened before the sign-in and before the benchmarks run; the folder is removed when main
  // returns.
  korvella::bl::testing::openDatabaseOf42(folder.path());
  korvella::bl::testing::signInAs42();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
