// What the community pages' QML tests share: the loopback service answering as user 42, 42's real database and
// boxes, the app's routes on the root router, a root container, recorded toasts, a channel maker and the
// registration of the test's singleton.
#pragma once

#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>

#include <functional>
#include <memory>
#include <string>

#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "boxes/src/boxes.h"
#include "boxes/src/secure_store.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "provider/src/qml_bridge.h"
#include "router/src/router.h"

namespace korvella::community_tests {

struct SignedInAs42 {
  // `onToast` runs after each recorded toast; success toasts are recorded too when `successToasts` is set.
  SignedInAs42(std::function<void()> onToast, bool successToasts)
      : router(std::make_unique<router::Router>(routes::appRoutes())),
        fx(std::make_unique<api::testing::ApiFixture>()) {
    utils::setRootRouter(router.get());
    router->go(QStringLiteral("/friend"));
    fake::installChatAnswers(fx->opsOf(fake::Host::main), fx->state);
    fx->state.tokens["token-42"] = "42";
    bl::testing::openDatabaseOf42(folder.path());
    auto& boxSettings = boxes::boxesSettings();
    boxSettings = boxes::BoxesSettings{};
    boxSettings.documentsFolder = folder.path();
    boxSettings.secureStore = std::make_shared<secure_store::FileSecureStore>(keys.path());
    korvella::testing::await(boxes::openDatabase("42"));
    bl::testing::signInAs42();
    fx->main()->setHeader("authorization", "token-42");
    provider::Container::setRoot(&root);
    bl::toastFunc() = [this, onToast](const std::optional<QString>& t) {
      toasts << t.value_or(QString());
      onToast();
    };
    if (successToasts)
      bl::successToastFunc() = [this, onToast](const QString& t) {
        toasts << t;
        onToast();
      };
  }

  // Forgets the toasts, the request log and the scripted answers.
  void clear() {
    toasts.clear();
    fx->clearLog();
    fx->clearScriptedAnswers();
  }

  // The bodies of the PATCH requests to `path`, as JSON text.
  QStringList patches(const QString& path) const {
    QStringList out;
    for (const auto& l : fx->log())
      if (l.request.method == QLatin1String("PATCH") && l.request.path == path)
        out << QString::fromStdString(l.request.json().dump());
    return out;
  }

  std::unique_ptr<router::Router> router;
  QTemporaryDir folder, keys;
  std::unique_ptr<api::testing::ApiFixture> fx;
  mutable provider::Container root;
  QStringList toasts;
};

// A channel of `communityId` with the name and place the pages show.
inline models::ChannelPtr namedChannel(std::string communityId, std::string id, std::string name,
                                       models::ChannelType type, std::string parent, int64_t position = 0,
                                       models::ChannelOverwrites overwrites = {}) {
  auto c = std::const_pointer_cast<models::ChannelStruct>(
      bl::testing::channel(std::move(communityId), std::move(id), type, std::move(overwrites)));
  c->name = std::move(name);
  c->parentId = std::move(parent);
  c->position = position;
  return models::ChannelPtr(c);
}

// Registers one instance of `T`, kept by C++, as the singleton `name` of module `uri` 1.0.
template <class T>
void registerTestSingleton(const char* uri, const char* name) {
  provider::ProviderBridge::registerQmlTypes();
  qmlRegisterSingletonType<T>(uri, 1, 0, name, [](QQmlEngine*, QJSEngine*) -> QObject* {
    static auto* instance = new T;
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
  });
}

}  // namespace korvella::community_tests
