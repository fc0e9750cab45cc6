// The portrait comment composer's tests run on the composer tests' signed-in
// setup (the loopback fake, community 900); these hooks add what only the
// comment composer needs: a focus request and the attach-files right.
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/roles.h"
#include "provider/src/provider.h"

Q_IMPORT_QML_PLUGIN(Korvella_InputMenuPlugin)

namespace {

using namespace korvella;

class PortraitHooks : public QObject {
  Q_OBJECT
 public:
  // The running client has the channel look-up from its community list at start; the composer finds the
  // channel's community through it.
  PortraitHooks() { bl::installChannelLink(); }
  // A small picture on disk to attach.
  Q_INVOKABLE QString picture() {
    const QString path = folder_.filePath(QStringLiteral("sunset.png"));
    QImage image(96, 96, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(image.rect(), QColor(0xf2, 0x99, 0x4a));
    p.fillRect(QRect(0, 60, 96, 36), QColor(0x2f, 0x80, 0xed));
    p.end();
    image.save(path);
    return path;
  }
  Q_INVOKABLE void requestFocus(const QString& channelId) {
    GlobalEvents::instance().fire(GlobalEventIMFocus{.channelId = channelId.toStdString()});
  }
  // Everyone in community 900 may view, send and attach files.
  Q_INVOKABLE void allowAttachments() {
    auto everyone = std::make_shared<models::RoleStruct>();
    everyone->communityId = "900";
    everyone->roleId = "900";
    everyone->name = "@everyone";
    everyone->type = models::CommunityRoleType::everyone;
    everyone->mentionable = true;
    everyone->permissions = bl::PermissionX::viewChannel | bl::PermissionX::sendContent | bl::PermissionX::attachFiles;
    provider::Container::root()->notifier(bl::rolesProvider).addRole(models::RolePtr(everyone));
  }

 private:
  QTemporaryDir folder_;
};

void setUp() {
  qmlRegisterSingletonType<PortraitHooks>("Korvella.InputMenuPortraitTest", 1, 0, "PortraitHooks",
                                          [](QQmlEngine*, QJSEngine*) -> QObject* { return new PortraitHooks; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUp)

#include "portrait_setup.moc"
