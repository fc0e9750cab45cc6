// The shared chat views' QML tests: the application's route table in a real root router with its QML host (for
// the dialogs), the static modules, a recording profile-sheet opener and a place for screenshots.
#include <QtCore/QCoreApplication>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/pages/chat/components/src/chat_views.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/providers/user/users_store.h"
#include "provider/src/provider.h"
#include "router/src/router.h"
#include "router/src/router_host.h"
#include "tools/testing/screenshots.h"

// Static QML plugins are linked in only when something refers to them; without these lines the
// tests' imports would not resolve.
Q_IMPORT_QML_PLUGIN(Korvella_Chat_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using namespace korvella;

// The singleton that the QML tests talk to: they drive the router through it and read back the
// page stack and the recorded sheet calls. router_ is declared before host_, so the host, built on
// a reference to the router, is destroyed first.
class ChatViewsTest : public QObject {
  Q_OBJECT
  Q_PROPERTY(QObject* routerHost READ routerHost CONSTANT)
  Q_PROPERTY(QStringList sheets READ sheets NOTIFY changed)
 public:
  explicit ChatViewsTest(QObject* parent) : QObject(parent) {
    router_ = std::make_unique<router::Router>(routes::appRoutes());
    host_ = std::make_unique<router::RouterHost>(*router_);
    for (auto it = routes::builtScreens().cbegin(); it != routes::builtScreens().cend(); ++it)
      host_->registerScreen(it.key(), it.value());
    utils::setRootRouter(router_.get());
    chat::ChatViews::installUserInfoSheet([this](const QString& userId, const QString& channelId) {
      // Each opening is recorded as user@channel: user 7 in channel c1 gives "7@c1". The captured
      // this stays valid, as the one instance is never deleted.
      sheets_.append(userId + QStringLiteral("@") + channelId);
      emit changed();
    });
    reset();
  }
  QObject* routerHost() { return host_.get(); }
  QStringList sheets() const { return sheets_; }
  // Sends the router to /friend and forgets the recorded sheets, so that one test's calls do not
  // show up in the next. The constructor uses it for the first test's starting state.
  Q_INVOKABLE void reset() {
    router_->go(QStringLiteral("/friend"));
    sheets_.clear();
    emit changed();
  }
  // A loaded user record, kept while the test runs.
  Q_INVOKABLE void putUser(const QString& id, const QString& nickname) {
    auto* c = provider::Container::root();
    // The subscription is taken before the insert and held in kept_, which reset leaves alone, so
    // it lasts across tests.
    kept_.push_back(c->listen(bl::userProvider(id.toStdString()), [](const auto*, const auto&) {}));
    models::UserStruct u;
    u.userId = id.toStdString();
    u.nickname = nickname.toStdString();
    u.username = u.nickname;
    c->notifier(bl::userProvider(u.userId)).insertUser(u);
  }
  Q_INVOKABLE int depth() const { return static_cast<int>(router_->configuration().size()); }
  Q_INVOKABLE QString topPageKey() const {
    return router_->configuration().empty() ? QString() : router_->configuration().back().pageKey;
  }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }

 signals:
  void changed();

 private:
  std::unique_ptr<router::Router> router_;
  std::unique_ptr<router::RouterHost> host_;
  QStringList sheets_;
  std::vector<provider::Subscription> kept_;
};

void setUpChatViewsQml() {
  static provider::Container root;
  provider::Container::setRoot(&root);
  qmlRegisterSingletonType<ChatViewsTest>("Korvella.ChatViewsTest", 1, 0, "ChatViewsTest",
                                          [](QQmlEngine*, QJSEngine*) -> QObject* {
                                            // The factory runs once for each engine, but the
                                            // static pointer hands them all the same object. C++
                                            // ownership keeps an engine that is torn down from
                                            // deleting it and leaving the next one a dangling
                                            // pointer.
                                            static auto* instance = new ChatViewsTest(nullptr);
                                            QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
                                            return instance;
                                          });
}

}  // namespace

// Runs when the QCoreApplication is constructed, so the type is registered before a test's QML is
// loaded.
Q_COREAPP_STARTUP_FUNCTION(setUpChatViewsQml)

#include "chat_components_qml_setup.moc"
