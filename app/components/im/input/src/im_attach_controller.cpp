#include "app/components/im/input/src/im_attach_controller.h"

#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/extensions/content_extension.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/im/send/attachment_send.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/storage/image_utils.h"
#include "business_layer/src/utils/file_type_utils.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"

namespace korvella::im {

namespace {

QStringList& scripted() {
  static QStringList paths;
  return paths;
}
bool& hasScript() {
  static bool set = false;
  return set;
}

QString localPath(const QVariant& v) {
  const QUrl url = v.toUrl();
  if (url.isLocalFile()) return url.toLocalFile();
  const QString text = v.toString();
  if (text.startsWith(QLatin1String("file:"))) return QUrl(text).toLocalFile();
  return text;
}

}  // namespace

bool checkSendFileLimit(int count) {
  if (count <= kSendFileLimit) return true;
  design::Toast::instance()->warning(l10n::tr().selectUpToNineFiles());
  return false;
}

QStringList mediaPickerExtensions() {
  QStringList out = bl::ImageUtils::getDesktopSupportedImageExtensions();
  out << QStringLiteral("mp4") << QStringLiteral("mov");
  return out;
}

void ImAttachController::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit channelIdChanged();
}

QVariantList ImAttachController::files() const {
  QVariantList out;
  for (const auto& a : files_) {
    const QString type = QString::fromStdString(a->contentType.value_or(""));
    const QString local = a->localFile.value_or(QString());
    out.append(QVariantMap{{"name", QString::fromStdString(a->filename)},
                           {"size", bl::FileSizeUtils::formatBytes(a->size)},
                           {"isImage", bl::MimeTypeUtils::isImage(type)},
                           {"file", QUrl::fromLocalFile(local)}});
  }
  return out;
}

QStringList ImAttachController::mediaNameFilters() const {
  QStringList patterns;
  for (const QString& e : mediaPickerExtensions()) patterns << "*." + e;
  return {l10n::tr().attachPickerMedia() + " (" + patterns.join(' ') + ")", l10n::tr().attachPickerAll() + " (*)"};
}

void ImAttachController::scriptPick(QStringList paths) {
  scripted() = std::move(paths);
  hasScript() = true;
}

void ImAttachController::pick(bool isMedia) {
  if (hasScript()) {
    hasScript() = false;
    QVariantList picked;
    for (const QString& p : std::exchange(scripted(), {})) picked << p;
    openFileSendDialog(picked, isMedia);
    return;
  }
  emit pickerRequested(isMedia);
}

void ImAttachController::openFileSendDialog(const QVariantList& picked, bool isMedia) {
  QStringList paths;
  for (const QVariant& v : picked)
    if (const QString p = localPath(v); !p.isEmpty()) paths << p;
  if (paths.isEmpty()) return;
  if (!checkSendFileLimit(int(paths.size()))) return;
  convert(paths, isMedia);
}

QCoro::Task<> ImAttachController::convert(QStringList paths, bool isMedia) {
  QPointer<ImAttachController> self(this);
  std::vector<QCoro::Task<models::AttachmentPtr>> reading;
  for (const QString& p : paths) reading.push_back(bl::attachment_ext::fromXFile(bl::PickedFile{p, {}, {}}));
  std::vector<models::AttachmentPtr> out;
  try {
    for (auto& r : reading) out.push_back(co_await std::move(r));
  } catch (const std::exception& e) {
    // Not shown to the user: the dialog simply does not open.
    log::warning(std::string("A picked file could not be read: ") + e.what());
    co_return;
  }
  if (!self) co_return;
  self->files_ = std::move(out);
  self->isMedia_ = isMedia;
  emit self->filesChanged();
  emit self->filesReady(isMedia);
}

void ImAttachController::removeFile(int index) {
  if (files_.size() <= 1 || index < 0 || index >= int(files_.size())) return;
  files_.erase(files_.begin() + index);
  emit filesChanged();
}

void ImAttachController::sendFiles() {
  auto* container = provider::Container::root();
  if (!container || channelId_.isEmpty() || files_.empty()) return;
  auto files = std::exchange(files_, {});
  emit filesChanged();
  [](provider::Container* c, std::string channelId, std::vector<models::AttachmentPtr> list) -> QCoro::Task<> {
    try {
      co_await bl::sendAttachments(*c, channelId, std::move(list));
    } catch (const std::exception& e) {
      log::error(std::string("Sending files failed: ") + e.what());
    }
  }(container, channelId_.toStdString(), std::move(files));
}

void ImAttachController::discard() {
  if (files_.empty()) return;
  files_.clear();
  emit filesChanged();
}

QString ImAttachController::dialogTitle() const {
  const std::string id = channelId_.toStdString();
  QString name;
  if (const auto dm = bl::dmChannelOf(id)) {
    if (auto* c = provider::Container::root())
      if (const auto user = c->read(bl::userProvider(dm->recipient))) name = bl::displayName(*user);
  } else if (bl::storeLinks().channelOf) {
    if (const auto channel = bl::storeLinks().channelOf(id)) name = "#" + QString::fromStdString(channel->name);
  }
  return l10n::tr().filesSendTo(name).trimmed();
}

}  // namespace korvella::im
