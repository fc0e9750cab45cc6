// The link card tests: the static modules, a root provider container, previews kept in a real store, and a place
// for screenshots.
#include "tools/testing/screenshots.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include <qcoro/qcorotask.h>

#include "app/components/link_preview/tests/sample_previews.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/providers/link_preview/link_preview_notifier.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/http/env.h"
#include "provider/src/async.h"
#include "provider/src/persistence.h"
#include "provider/src/provider.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

class LinkCardsTest : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  // A file of this run's own, for pictures the tests make and load.
  Q_INVOKABLE QString scratch(const QString& name) const {
    static QTemporaryDir dir;
    return dir.filePath(name);
  }
  // Visits `communityId` as a guest ("" for none).
  Q_INVOKABLE void visit(const QString& communityId) const {
    korvella::bl::visitorCommunityAndChannel().setValue(
        communityId.isEmpty() ? korvella::bl::CommunityAndChannel{} : korvella::bl::CommunityAndChannel{{}, communityId});
  }
  // Keeps a fetched web page's preview, so a card of `url` restores it at once.
  Q_INVOKABLE bool storeWeb(const QString& url, const QString& title) {
    korvella::bl::GenericWebPreviewData p;
    p.url = url.toStdString();
    p.title = title.toStdString();
    return store(url, p);
  }
  // Keeps an invitation's preview to the community `name`.
  Q_INVOKABLE bool storeInvite(const QString& url, const QString& name) {
    return store(url, korvella::components::link_preview::testing::invitePreview(
                          url.toStdString(), url.section(QLatin1Char('/'), -1).toStdString(), name.toStdString()));
  }

 private:
  bool store(const QString& url, const korvella::bl::LinkPreviewData& preview) {
    auto* root = korvella::provider::Container::root();
    if (!database_) {
      korvella::dal::setEnv(korvella::dal::Env::test);
      korvella::db::databaseSettings().folder = folder_.path();
      database_ = korvella::db::AppDatabase::defaults("42");
    }
    const korvella::bl::StoragePtr storage =
        QCoro::waitFor(korvella::provider::futureOf(*root, korvella::bl::storageProvider));
    const auto identity = korvella::bl::LinkIdentity::fromUri(QUrl(url));
    if (!storage || !identity) return false;
    QCoro::waitFor(korvella::provider::detail::persistWrite(
        storage, identity->canonicalStorageKey().toStdString(),
        preview.updateCachedAt(QDateTime::currentDateTime()).toJson().dump(),
        korvella::provider::PersistOptions{korvella::bl::LinkPreviewNotifier::kDestroyKey,
                                           korvella::bl::LinkPreviewNotifier::kKeptFor}));
    return true;
  }
  QTemporaryDir folder_;
  std::shared_ptr<korvella::db::AppDatabase> database_;
};

void setUpLinkCardsQml() {
  static korvella::provider::Container root;
  korvella::provider::Container::setRoot(&root);
  qmlRegisterSingletonInstance("Korvella.LinkCardsTest", 1, 0, "LinkCardsTest", new LinkCardsTest());
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpLinkCardsQml)

#include "link_preview_qml_setup.moc"
