// The link card tests: the static modules, a root provider container, and a place for screenshots.
#include "tools/testing/screenshots.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include "business_layer/src/global/global_selection.h"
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
};

void setUpLinkCardsQml() {
  static korvella::provider::Container root;
  korvella::provider::Container::setRoot(&root);
  qmlRegisterSingletonInstance("Korvella.LinkCardsTest", 1, 0, "LinkCardsTest", new LinkCardsTest());
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpLinkCardsQml)

#include "link_preview_qml_setup.moc"
