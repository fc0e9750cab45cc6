// The static modules the sticker row's QML tests import, and the root state the rows' live views read.
#include <QtCore/QCoreApplication>
#include <QtQml/QQmlExtensionPlugin>

#include "provider/src/provider.h"

Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_CommunityStickerPlugin)

namespace {

void setUpStickerRowQml() {
  static auto* container = new korvella::provider::Container;
  korvella::provider::Container::setRoot(container);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpStickerRowQml)
