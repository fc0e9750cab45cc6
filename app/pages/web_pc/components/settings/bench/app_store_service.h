// The loopback store of the app store scrolling benchmarks (the desktop grid, the phone catalogue): user 42
// signed in, community c1 of theirs and the seeded apps; the store page loaded to its end and its bare twin.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringListModel>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

#include "bench/scrolled_view.h"

#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/im/tests/im_session_support.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/fake_service/routes_community_extras.h"

namespace korvella::bench {

struct AppStoreService {
  QTemporaryDir folder, keys;
  provider::Container root;
  api::testing::ApiFixture fx;
  explicit AppStoreService(int apps) {
    fake::installChatAnswers(fx.opsOf(fake::Host::main), fx.state);
    fake::installCommunityExtrasAnswers(fx.opsOf(fake::Host::main), fx.opsOf(fake::Host::openPlatform), fx.state);
    fx.state.tokens["token-42"] = "42";
    fx.state.users["42"] = fake::Json{{"user_id", "42"}, {"nickname", "Me"}, {"username", "me42"}};
    bl::testing::openImSessionOf42(folder.path(), keys.path(), root);
    fx.state.communities["c1"] = fake::Json{{"community_id", "c1"}, {"name", "Korvella Demo"}, {"owner_id", "42"}};
    models::CommunityStruct c;
    c.communityId = "c1";
    c.name = "Korvella Demo";
    c.ownerId = "42";
    QCoro::waitFor(root.notifier(bl::communitiesProvider).add(std::move(c)));
    fake::seedStoreApps(fx.state, "7", apps, "c1");
  }
};

// One service for the process, kept to its end as the scenes that read it are (a second would open the
// signed-in user's boxes again).
inline void serveAppStore(int apps) {
  static auto* service = new AppStoreService(apps);
  (void)service;
}

// Waits for the model's first page, then asks for the next until there is none; `apps` rows or a fatal error.
inline void loadWholeStore(QObject* model, int apps) {
  if (!model) qFatal("the page has no store model");
  if (!QTest::qWaitFor([model] { return !model->property("loading").toBool(); }, 10000)) qFatal("the store did not load");
  while (model->property("canLoadMore").toBool()) {
    const int before = model->property("count").toInt();
    QMetaObject::invokeMethod(model, "loadMore");
    if (!QTest::qWaitFor([&] { return model->property("count").toInt() > before ||
                                      !model->property("canLoadMore").toBool(); }, 10000))
      qFatal("the next page did not come");
  }
  if (model->property("count").toInt() != apps) qFatal("loaded %d apps", model->property("count").toInt());
}

// The scenes the benchmarks compare, their sizes as the benchmark names them.
struct StoreSceneSize {
  int apps, width, height;
  double step;
};

// The page of `source`, scrolled in its view `viewName`, its store model (the page's property `modelName`)
// loaded to its end.
struct StorePageScene {
  QStringListModel unused;
  std::unique_ptr<ScrolledView> view;
  StorePageScene(const char* source, const char* viewName, const char* modelName, StoreSceneSize size) {
    serveAppStore(size.apps);
    view = std::make_unique<ScrolledView>(source, QStringLiteral("apps"), &unused, size.width, size.height, size.step,
                                          viewName);
    loadWholeStore(view->root()->property(modelName).value<QObject*>(), size.apps);
  }
};

// A bare view of `source` over the same number of names, as the context property "apps".
struct BareStoreScene {
  QStringListModel model;
  std::unique_ptr<ScrolledView> view;
  BareStoreScene(const char* source, StoreSceneSize size) {
    QStringList names;
    for (int i = 0; i < size.apps; ++i) names << QStringLiteral("App %1").arg(i + 3);
    model.setStringList(names);
    view = std::make_unique<ScrolledView>(source, QStringLiteral("apps"), &model, size.width, size.height, size.step);
  }
};

// One scene of each kind for the process, kept to its end; one step per iteration.
template <class Scene>
void scrollStore(benchmark::State& state) {
  static Scene* scene = new Scene;
  stepAndCountP95(state, *scene->view);
}

}  // namespace korvella::bench
