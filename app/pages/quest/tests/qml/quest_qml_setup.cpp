// The guide screens' tests: the real route table on a root router with its QML host, a real guide tree in the quest
// engine, and a place for screenshots.
#include <QtCore/QCoreApplication>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/quest/community_guide_quests.h"
#include "data_access_layer/src/http/preferences.h"
#include "kvl_design/src/components/image/app_image.h"
#include "provider/src/provider.h"
#include "router/src/router.h"
#include "router/src/router_host.h"
#include "tools/testing/screenshots.h"

// The plugins are linked in statically; without these lines the linker may leave them out and the
// QML imports fail.
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_QuestPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)

namespace {

using namespace korvella;

// The object the QML tests call to steer the router, rebuild the quest tree and read back where
// both stand.
class QuestTest : public QObject {
  Q_OBJECT
  Q_PROPERTY(QObject* routerHost READ routerHost CONSTANT)
 public:
  explicit QuestTest(QObject* parent = nullptr) : QObject(parent) {
    // The host refers to the router, so the router is made first; reset() comes last because it
    // navigates on the finished set-up.
    router_ = std::make_unique<router::Router>(routes::appRoutes());
    host_ = std::make_unique<router::RouterHost>(*router_);
    for (auto it = routes::builtScreens().cbegin(); it != routes::builtScreens().cend(); ++it)
      host_->registerScreen(it.key(), it.value());
    utils::setRootRouter(router_.get());
    design::AppImage::setCdnUrl(QStringLiteral("https://files.example.test/"));
    bl::registerQuestTriggers();
    reset();
  }
  // The body runs before router_ is destroyed, so the global root router never points to a dead
  // object.
  ~QuestTest() override { utils::setRootRouter(nullptr); }
  QObject* routerHost() { return host_.get(); }

  Q_INVOKABLE void reset() { router_->go(QStringLiteral("/friend")); }
  Q_INVOKABLE int depth() const { return static_cast<int>(router_->configuration().size()); }
  Q_INVOKABLE QString location() const { return router_->currentLocation(); }
  Q_INVOKABLE QString topPageKey() const {
    return router_->configuration().empty() ? QString() : router_->configuration().back().pageKey;
  }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }

  // A fresh guide for the community with the given tasks done (their steps reported as the screens do).
  Q_INVOKABLE void buildGuide(const QString& communityId, const QVariantList& done) {
    // Clearing first keeps steps of an earlier test from counting towards the new guide.
    quest::QuestSystem::clear();
    quest::QuestSystem::addQuestContainers({bl::buildCommunityGuideSequence(communityId.toStdString())});
    for (const auto& index : done) report(communityId, index.toInt());
  }
  Q_INVOKABLE void clearQuests() { quest::QuestSystem::clear(); }
  Q_INVOKABLE void report(const QString& communityId, int task) {
    // The number is cast as it is, so callers must pass the enum's own values.
    bl::reportCommunityGuideStep(communityId.toStdString(), static_cast<bl::CommunityGuideQuest>(task));
  }
  Q_INVOKABLE QString groupStatus(const QString& communityId) const {
    const auto group = quest::QuestSystem::getQuest(bl::communityGuideGroupId(communityId.toStdString()));
    // An empty string means that no such group exists, which differs from a group that has not
    // been started.
    return group ? QString::fromStdString(quest::toString(group->status())) : QString();
  }
  Q_INVOKABLE void fireBadge(const QString& name, const QString& icon) {
    GlobalEvents::instance().fire(
        GlobalEventBadgeAcquired{.badgeName = name.toStdString(), .icon = icon.toStdString()});
  }

 private:
  std::unique_ptr<router::Router> router_;
  std::unique_ptr<router::RouterHost> host_;
};

void setUpQuestQml() {
  // Static, because the root pointer set next must stay valid after this function returns.
  static provider::Container root;
  provider::Container::setRoot(&root);
  dal::Preferences::loadFrom({});
  qmlRegisterSingletonType<QuestTest>("Korvella.QuestTest", 1, 0, "QuestTest", [](QQmlEngine*, QJSEngine*) -> QObject* {
    // One instance serves every engine. C++ ownership keeps an engine from deleting it at its end,
    // which would leave the static pointer dangling for the next.
    static QuestTest* instance = new QuestTest;
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
  });
}

}  // namespace

// Runs when the application object is constructed, hence before a test can load QML that imports
// the singleton.
Q_COREAPP_STARTUP_FUNCTION(setUpQuestQml)

#include "quest_qml_setup.moc"
