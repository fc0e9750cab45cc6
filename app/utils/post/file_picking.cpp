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
#include "business_layer/src/l10n/app_localizations.h"
#include "app/components/sheets/report/src/report_sheet.h"
#include "kvl_design/src/components/toast/toast.h"
#include "kvl_design/src/host/ui_host.h"

namespace korvella::app::post {

namespace {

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

void warn(const QString& text) {
  if (filePickingPorts().warn)
    filePickingPorts().warn(text);
  else
    design::Toast::instance()->warning(text);
}

bool hasType(const models::AttachmentPtr& m, std::string_view kind) {
  return m && m->contentType && m->contentType->find(kind) != std::string::npos;
}

}  // namespace

const QStringList& pickFilesVideo() {
  static const QStringList list{QStringLiteral("mp4"), QStringLiteral("mov")};
  return list;
}

MediaCheck checkMediaBatch(const std::vector<models::AttachmentPtr>& medias) {
  constexpr size_t kMaxImages = 9;
  size_t videos = 0, images = 0;
  for (const auto& m : medias) {
    if (hasType(m, "video"))
      ++videos;
    else if (hasType(m, "image"))
      ++images;
  }
  if (videos + images != medias.size()) return {std::nullopt, l10n::tr().mediaOnlyImagesAndVideos()};
  if (videos > 0 && images > 0) return {std::nullopt, l10n::tr().mediaNoMixedUpload()};
  if (videos > 1) return {std::vector(medias.begin(), medias.begin() + 1), l10n::tr().mediaUploadLimit()};
  if (images > kMaxImages)
    return {std::vector(medias.begin(), medias.begin() + kMaxImages), l10n::tr().mediaUploadLimit()};
  return {medias, {}};
}

std::optional<std::vector<models::AttachmentPtr>> checkMedias(const std::vector<models::AttachmentPtr>& medias) {
  MediaCheck check = checkMediaBatch(medias);
  if (!check.warning.isEmpty()) warn(check.warning);
  return std::move(check.accepted);
}

bool checkCanAttachFiles(const std::string& channelId) {
  if (channelAllowsAttachments(channelId)) return true;
  warn(l10n::tr().attachNoPermission(l10n::tr().permTitleAttachFiles()));
  return false;
}

QStringList pickerExtensions(PickFileType type) {
  switch (type) {
    case PickFileType::any:
      return {};
    case PickFileType::image:
      return bl::ImageUtils::getDesktopSupportedImageExtensions();
    case PickFileType::video:
      return pickFilesVideo();
    case PickFileType::media:
      return bl::ImageUtils::getDesktopSupportedImageExtensions() + pickFilesVideo();
  }
  return {};
}

FilePickingPorts& filePickingPorts() {
  static FilePickingPorts ports;
  return ports;
}

QCoro::Task<std::vector<bl::PickedFile>> pickFiles(std::string channelId, PickFileType type, bool allowMultiple) {
  if (!channelId.empty() && !checkCanAttachFiles(channelId)) co_return {};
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

void installReportImagePicking() {
  report::reportImagePicker() = [](bool multiple) -> QCoro::Task<QStringList> {
    const std::vector<bl::PickedFile> files = co_await pickFiles(std::string(), PickFileType::image, multiple);
    QStringList paths;
    for (const bl::PickedFile& f : files) paths << f.path;
    co_return paths;
  };
}

}  // namespace korvella::app::post

#include "file_picking.moc"
