#include "app/utils/post/file_picking.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <qcoro/qcorosignal.h>

#include "app/utils/permissions/permissions.h"
#include "business_layer/src/extensions/content_extension.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/storage/image_utils.h"
#include "kvl_design/src/host/ui_host.h"

namespace korvella::app::post {

namespace {

const QStringList& videoExtensions() {
  static const QStringList list{QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("m4v"),
                                QStringLiteral("webm")};
  return list;
}

// Carries the open dialog's answer from QML.
class OpenFilesRelay : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  Q_INVOKABLE void finish(const QList<QUrl>& urls) {
    for (const QUrl& url : urls)
      if (url.isLocalFile()) paths << url.toLocalFile();
    emit finished();
  }
  QStringList paths;
 signals:
  void finished();
};

QCoro::Task<QStringList> platformOpenFiles(QStringList extensions, bool multiple) {
  design::UiHost* host = design::UiHost::instance();
  QQuickItem* layer = host->installed() ? host->layer() : nullptr;
  QQmlEngine* engine = layer ? qmlEngine(layer) : nullptr;
  if (!engine) co_return {};
  QQmlComponent component(engine);
  component.setData(
      "import QtQuick\nimport QtQuick.Dialogs\n"
      "FileDialog { property var relay; property bool multiple\n"
      "  fileMode: multiple ? FileDialog.OpenFiles : FileDialog.OpenFile\n"
      "  onAccepted: relay.finish(multiple ? selectedFiles : [selectedFile]); onRejected: relay.finish([]) }",
      QUrl(QStringLiteral("qrc:/korvella/post/OpenFilesDialog.qml")));
  if (!component.isReady()) co_return {};
  QStringList patterns;
  for (const QString& e : extensions) patterns << QStringLiteral("*.") + e;
  // Without its window the non-native dialog cannot show, and then never answers.
  QVariantMap initial{{"multiple", multiple}, {"parentWindow", QVariant::fromValue<QObject*>(layer->window())}};
  if (!patterns.isEmpty()) initial["nameFilters"] = QStringList{patterns.join(QLatin1Char(' '))};
  auto* relay = new OpenFilesRelay(layer);
  initial["relay"] = QVariant::fromValue<QObject*>(relay);
  QObject* dialog = component.createWithInitialProperties(initial, qmlContext(layer));
  if (!dialog) {
    delete relay;
    co_return {};
  }
  dialog->setParent(relay);
  QMetaObject::invokeMethod(dialog, "open");
  QPointer<OpenFilesRelay> alive(relay);
  co_await qCoro(relay, &OpenFilesRelay::finished);
  if (!alive) co_return {};
  const QStringList paths = relay->paths;
  relay->deleteLater();
  co_return paths;
}

bool channelAllowsAttachments(const std::string& channelId) {
  if (filePickingPorts().allowsAttachments) return filePickingPorts().allowsAttachments(channelId);
  return bl::PermissionCalculator::hasChannelPermission(channelId, bl::Permission::attachFiles);
}

}  // namespace

QStringList pickerExtensions(PickFileType type) {
  switch (type) {
    case PickFileType::any:
      return {};
    case PickFileType::image:
      return bl::ImageUtils::getDesktopSupportedImageExtensions();
    case PickFileType::video:
      return videoExtensions();
    case PickFileType::media:
      return bl::ImageUtils::getDesktopSupportedImageExtensions() + videoExtensions();
  }
  return {};
}

FilePickingPorts& filePickingPorts() {
  static FilePickingPorts ports;
  return ports;
}

QCoro::Task<std::vector<bl::PickedFile>> pickFiles(std::string channelId, PickFileType type, bool allowMultiple) {
  if (!channelId.empty() && !channelAllowsAttachments(channelId)) co_return {};
  const bool allowed =
      co_await permissions::SystemPermissionAction::checkSystemPermission(permissions::Permission::storage);
  if (!allowed) co_return {};
  const auto& open = filePickingPorts().openFiles ? filePickingPorts().openFiles : platformOpenFiles;
  QStringList paths = co_await open(pickerExtensions(type), allowMultiple);
  if (!allowMultiple && paths.size() > 1) paths = paths.mid(0, 1);
  std::vector<bl::PickedFile> out;
  for (const QString& p : paths) out.push_back(bl::PickedFile{p, std::nullopt, std::nullopt});
  co_return out;
}

QCoro::Task<std::pair<std::vector<models::AttachmentPtr>, bool>> openMedia(std::string channelId,
                                                                           std::vector<models::AttachmentPtr> existing,
                                                                           PickFileType fileType, int maxMediaNum) {
  const std::vector<bl::PickedFile> files = co_await pickFiles(std::move(channelId), fileType, maxMediaNum > 1);
  std::vector<models::AttachmentPtr> out = std::move(existing);
  // One after the other: each file is read and decoded in full.
  for (const bl::PickedFile& f : files) out.push_back(co_await bl::attachment_ext::fromXFile(f));
  co_return std::make_pair(std::move(out), true);
}

}  // namespace korvella::app::post

#include "file_picking.moc"
