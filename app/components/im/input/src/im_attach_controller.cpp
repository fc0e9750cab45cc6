/*
 * Holds the files about to be sent to a channel and carries them from their source to the upload.
 * Picked, scripted and dropped paths are read by convert(), which ends in offer(); a pasted
 * picture is first written to a temporary file and then offered directly. The list can then be
 * trimmed or edited, sent by sendFiles(), or moved by pushSendRoute() onto a route, whose page
 * picks it up through setPageKey(). Files behind pasted pictures exist only as long as something
 * refers to them, which is the job of pasted_ and handedOver().
 */
#include "app/components/im/input/src/im_attach_controller.h"

#include <algorithm>
#include <any>

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryFile>
#include <QtCore/QUrl>
#include <QtCore/QUuid>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include "app/components/im/message_items/item_rules.h"
#include "app/components/image_editor/src/edit_image_shared.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "app/utils/permissions/image_cropping.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/extensions/content_extension.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/im/send/attachment_send.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/storage/image_utils.h"
#include "business_layer/src/utils/file_type_utils.h"
#include "extensions/src/detached_task.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"
#include "router/src/router.h"

namespace korvella::im {

namespace {

QStringList& scripted() {
  static QStringList paths;
  return paths;
}
// Kept apart from the list, so that a scripted empty pick differs from no script at all.
bool& hasScript() {
  static bool set = false;
  return set;
}

// Accepts a QUrl, a "file:" string or a plain path. Other addresses come back as their text, which
// sendableFilePaths() then drops unless a file of that name exists.
QString localPath(const QVariant& v) {
  const QUrl url = v.toUrl();
  if (url.isLocalFile()) return url.toLocalFile();
  const QString text = v.toString();
  if (text.startsWith(QLatin1String("file:"))) return QUrl(text).toLocalFile();
  return text;
}

// The files written for pasted pictures while their offer travels to the files-send route (one at a time:
// the route's dialog is modal).
std::vector<std::shared_ptr<QTemporaryFile>>& handedOver() {
  static std::vector<std::shared_ptr<QTemporaryFile>> files;
  return files;
}

}  // namespace

// Refuses the whole selection instead of cutting it, and shows the toast itself, so callers just
// stop on false.
bool checkSendFileLimit(int count) {
  if (count <= kSendFileLimit) return true;
  design::Toast::instance()->warning(l10n::tr().selectUpToNineFiles());
  return false;
}

// One file of another kind makes the whole list non-media, and so does an empty list. A missing
// content type counts as application/octet-stream.
bool allMedia(const std::vector<models::AttachmentPtr>& files) {
  if (files.empty()) return false;
  for (const auto& a : files)
    if (!bl::MimeTypeUtils::isMedia(QString::fromStdString(a->contentType.value_or("application/octet-stream"))))
      return false;
  return true;
}

QStringList sendableFilePaths(const QVariantList& items) {
  QStringList out;
  for (const QVariant& v : items) {
    const QString p = localPath(v);
    if (p.isEmpty()) continue;
    const QFileInfo info(p);
    // Folders and vanished files are skipped silently and do not count towards the limit, which
    // callers check on the result.
    if (info.isDir() || !info.exists()) continue;
    out << p;
  }
  return out;
}

QStringList mediaPickerExtensions() {
  QStringList out = bl::ImageUtils::getDesktopSupportedImageExtensions();
  out << QStringLiteral("mp4") << QStringLiteral("mov");
  return out;
}

void ImAttachController::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  // The old channel's listener goes before the new one is set up, so it can no longer write
  // attachAllowed_.
  permission_.reset();
  bool allowed = false;
  const std::string channelId = id.toStdString();
  auto* root = provider::Container::root();
  if (const auto channel = channelId.empty() ? nullptr : bl::channelOf(channelId);
      root && channel && !channel->communityId.empty()) {
    permission_ = root->listen(
        bl::permissionProvider(bl::PermissionKey{channelId, channel->communityId}),
        [this](const auto*, const uint64_t& bits) {
          // Only a flip of the attachFiles bit is announced; changes of other permissions pass
          // silently.
          const bool next = (bits & bl::PermissionX::attachFiles) != 0;
          if (next == attachAllowed_) return;
          attachAllowed_ = next;
          emit attachAllowedChanged();
        },
        true);
    allowed = attachAllowed_;
  } else {
    // With no community permissions to consult, any non-empty channel id allows attaching.
    allowed = !channelId.empty();
  }
  emit channelIdChanged();
  if (allowed != attachAllowed_ || !permission_) {
    attachAllowed_ = allowed;
    emit attachAllowedChanged();
  }
}

QVariantList ImAttachController::files() const {
  QVariantList out;
  for (const auto& a : files_) {
    const QString type = QString::fromStdString(a->contentType.value_or(""));
    const QString local = a->localFile.value_or(QString());
    out.append(QVariantMap{{"name", QString::fromStdString(a->filename)},
                           {"size", bl::FileSizeUtils::formatBytes(a->size)},
                           {"isImage", bl::MimeTypeUtils::isImage(type)},
                           {"isVideo", type.contains(QLatin1String("video"))},
                           {"file", QUrl::fromLocalFile(local)},
                           // A video's first frame when it could be read, else the file itself.
                           {"thumbnail", QUrl::fromLocalFile(a->localThumbnail.value_or(local))},
                           {"typeLabel", items::fileIconAndExtension(type, QString::fromStdString(a->filename)).label}});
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
    // A script serves one pick; the next one asks for the real picker again.
    hasScript() = false;
    QVariantList picked;
    for (const QString& p : std::exchange(scripted(), {})) picked << p;
    openFileSendDialog(picked, isMedia);
    return;
  }
  emit pickerRequested(isMedia);
}

// Unlike offerDropped(), this does not test that the paths exist: a missing file shows up when
// convert() reads it. The caller's isMedia is kept as given.
void ImAttachController::openFileSendDialog(const QVariantList& picked, bool isMedia) {
  QStringList paths;
  for (const QVariant& v : picked)
    if (const QString p = localPath(v); !p.isEmpty()) paths << p;
  if (paths.isEmpty()) return;
  if (!checkSendFileLimit(int(paths.size()))) return;
  convert(paths, isMedia);
}

void ImAttachController::offerDropped(const QVariantList& items) {
  const QStringList paths = sendableFilePaths(items);
  if (paths.isEmpty()) return;
  if (!checkSendFileLimit(int(paths.size()))) return;
  // No media choice was made for a drop, so convert() derives it from the files.
  convert(paths, std::nullopt);
}

namespace {
// A private file for a pasted picture, in the user's own cache folder (mode 0700), named after `name`.
std::shared_ptr<QTemporaryFile> pastedPictureFile(const QString& name) {
  const QString dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/pasted");
  // The permissions are set on every call, which also narrows a folder that already existed. If
  // either step fails there is no file, and the paste is given up.
  if (!QDir().mkpath(dir) ||
      !QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
    return nullptr;
  // Qt replaces the XXXXXX with characters that make the name unique, and deletes the file
  // together with its object.
  auto file = std::make_shared<QTemporaryFile>(dir + '/' + name + QStringLiteral("_XXXXXX"));
  if (!file->open()) return nullptr;
  return file;
}
}  // namespace

// Tries local files first, then encoded picture data, then a decoded image. True means the paste
// is used up, even when it failed with a log line; false lets the focused field paste text.
bool ImAttachController::offerClipboard() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data) return false;
  if (data->hasUrls()) {
    QVariantList urls;
    for (const QUrl& u : data->urls()) urls << u;
    // Copied web links leave no sendable path, so they go on to the picture check and may still be
    // pasted as text.
    if (const QStringList paths = sendableFilePaths(urls); !paths.isEmpty()) {
      // Over the limit the toast is all: the paste does not fall back to text.
      if (checkSendFileLimit(int(paths.size()))) convert(paths, std::nullopt);
      return true;
    }
  }
  // The copied picture's own encoded bytes when offered, else the decoded image as PNG.
  QByteArray bytes;
  for (const QString& format : data->formats()) {
    if (format.startsWith(QLatin1String("image/")) && format != QLatin1String("image/svg+xml")) {
      bytes = data->data(format);
      // The first image format with any data wins; an empty one lets the search go on.
      if (!bytes.isEmpty()) break;
    }
  }
  if (bytes.isEmpty() && data->hasImage()) {
    const QImage image = qvariant_cast<QImage>(data->imageData());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG")) bytes.clear();
  }
  if (bytes.isEmpty()) return data->hasImage();  // an image that cannot be encoded fails the paste
  QBuffer in(&bytes);
  QImageReader reader(&in);
  // Asks the reader for the dimensions without decoding the whole picture.
  const QSize size = reader.size();
  if (!size.isValid()) {
    log::warning("A pasted picture could not be decoded");
    return true;
  }
  const QString name = QStringLiteral("screenshot_") + QString::number(QDateTime::currentMSecsSinceEpoch());
  // Not the shared temporary folder: there a name anyone can guess could be taken first, or read by others.
  auto file = pastedPictureFile(name);
  // The file is read again by its path, so a short write or an unflushed buffer would offer a
  // damaged picture.
  if (!file || file->write(bytes) != bytes.size() || !file->flush()) {
    log::warning("A pasted picture could not be written");
    return true;
  }
  const QString path = file->fileName();
  // Closing keeps the file on disk; only the end of the QTemporaryFile object removes it.
  file->close();
  auto a = std::make_shared<models::AttachmentStruct>();
  a->id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
  a->filename = name.toStdString();
  a->size = bytes.size();
  a->localFile = path;
  a->contentType =
      bl::MimeTypeUtils::lookup(path, bytes.left(1024)).value_or(QStringLiteral("image/png")).toStdString();
  a->width = size.width();
  a->height = size.height();
  offer({a}, true);
  // offer() empties pasted_, so the file joins after that call; added before, it would be deleted
  // at once.
  pasted_.push_back(std::move(file));
  return true;
}

// Replaces the previous offer and releases its pasted files. filesChanged goes out first, so
// whoever reacts to filesReady finds the new list in place.
void ImAttachController::offer(std::vector<models::AttachmentPtr> files, bool isMedia) {
  pasted_.clear();
  files_ = std::move(files);
  isMedia_ = isMedia;
  emit filesChanged();
  emit filesReady(isMedia);
}

QCoro::Task<> ImAttachController::convert(QStringList paths, std::optional<bool> isMedia) {
  QPointer<ImAttachController> self(this);
  std::vector<QCoro::Task<models::AttachmentPtr>> reading;
  // QCoro tasks start when created, so the reads overlap. They are awaited in the order of the
  // paths, which keeps the list in the user's order.
  for (const QString& p : paths) reading.push_back(bl::attachment_ext::fromXFile(bl::PickedFile{p, {}, {}}));
  std::vector<models::AttachmentPtr> out;
  try {
    for (auto& r : reading) out.push_back(co_await std::move(r));
  } catch (const std::exception& e) {
    // Not shown to the user: the dialog simply does not open.
    log::warning(std::string("A picked file could not be read: ") + e.what());
    // One unreadable file drops the whole selection, and the files held so far stay as they were.
    co_return;
  }
  // The controller may have been destroyed while the files were read.
  if (!self) co_return;
  const bool media = isMedia ? *isMedia : allMedia(out);
  self->offer(std::move(out), media);
}

void ImAttachController::removeFile(int index) {
  // The last file stays: with one left the call does nothing, so a list on offer is not emptied
  // this way.
  if (files_.size() <= 1 || index < 0 || index >= int(files_.size())) return;
  files_.erase(files_.begin() + index);
  emit filesChanged();
}

void ImAttachController::editFile(int index) {
  // One edit runs at a time. The checks here also cover edit(), which reads localFile without
  // testing it.
  if (editing_ || index < 0 || index >= int(files_.size())) return;
  const models::AttachmentPtr original = files_[size_t(index)];
  if (!original->localFile || !bl::MimeTypeUtils::isImage(QString::fromStdString(original->contentType.value_or(""))))
    return;
  edit(original);
}

// Ties the editing flag to the coroutine's lifetime, so each early co_return and exception in
// edit() clears it again.
ImAttachController::EditingScope::EditingScope(ImAttachController* c) : owner(c) {
  owner->editing_ = true;
  emit owner->editingChanged();
}

ImAttachController::EditingScope::~EditingScope() {
  // The controller can be gone by the time the editor answers.
  if (!owner) return;
  owner->editing_ = false;
  emit owner->editingChanged();
}

// One hook shared by all controllers; when it is set, edit() calls it instead of the built-in
// editor.
ImAttachController::ImageEditing& ImAttachController::imageEditing() {
  static ImageEditing editing;
  return editing;
}

QCoro::Task<> ImAttachController::edit(models::AttachmentPtr original) {
  QPointer<ImAttachController> self(this);
  EditingScope scope(this);
  const QString path = *original->localFile;
  models::AttachmentPtr edited;
  try {
    // The image editor's "Done" answers with a PNG file of its own.
    QCoro::Task<std::optional<QString>> editing =
        imageEditing() ? imageEditing()(path) : image_editor::editOfferedPicture(path);
    const std::optional<QString> file = co_await std::move(editing);
    // No file or an empty path leaves the list untouched.
    if (!file || file->isEmpty() || !self) co_return;
    bl::PickedFile picked{*file, QStringLiteral("image/png"), std::nullopt};
    QCoro::Task<models::AttachmentPtr> reading = bl::attachment_ext::fromXFile(std::move(picked));
    edited = co_await std::move(reading);
  } catch (const std::exception& e) {
    log::warning(std::string("An edited picture could not be read: ") + e.what());
    co_return;
  }
  if (!self || !edited) co_return;
  // Searched by pointer, because the list may have changed while the editor was open: if file 0 of
  // 3 was removed, the picture at index 2 is now at 1. If it is no longer in the list, the edit is
  // dropped.
  const auto at = std::find(self->files_.begin(), self->files_.end(), original);
  if (at == self->files_.end()) co_return;
  edited->filename = original->filename;
  *at = std::move(edited);
  emit self->filesChanged();
}

void ImAttachController::sendFiles() {
  auto* container = provider::Container::root();
  if (!container || channelId_.isEmpty() || files_.empty()) return;
  // The list is taken out before the upload starts, so a second call finds it empty and sends
  // nothing.
  auto files = std::exchange(files_, {});
  emit filesChanged();
  // A pasted picture's file goes once its upload is over.
  [](provider::Container* c, std::string channelId, std::vector<models::AttachmentPtr> list,
     std::vector<std::shared_ptr<QTemporaryFile>> pasted) -> QCoro::Task<> {
    try {
      co_await bl::sendAttachments(*c, channelId, std::move(list));
    } catch (const std::exception& e) {
      log::error(std::string("Sending files failed: ") + e.what());
    }
    // Reached after success and failure alike. The lambda takes all it needs as parameters, which
    // live in the coroutine's frame, whereas captures would die with the temporary lambda at the
    // first suspension.
    pasted.clear();
  }(container, channelId_.toStdString(), std::move(files), std::exchange(pasted_, {}));
}

// Pasted files are released even if the list is already empty; the signal is sent only when there
// was something to clear.
void ImAttachController::discard() {
  pasted_.clear();
  if (files_.empty()) return;
  files_.clear();
  emit filesChanged();
}

bool ImAttachController::pushSendRoute() {
  router::Router* router = utils::rootRouter();
  // On false nothing has been moved, and the controller still holds its files.
  if (!router || channelId_.isEmpty() || files_.empty()) return false;
  routes::FilesSendPageRoute route;
  route.channelId = channelId_;
  routes::FilesSendParams params;
  // The route carries copies of the attachments but not the objects that keep pasted files on
  // disk; those go through handedOver().
  for (const auto& a : files_) params.files.push_back(*a);
  params.isMedia = isMedia_;
  route.extra = std::move(params);
  handedOver() = std::exchange(pasted_, {});
  files_.clear();
  emit filesChanged();
  // Nothing comes back: the route's dialog sends by itself.
  runDetached([](QCoro::Task<std::optional<QVariant>> pushing) -> QCoro::Task<> {
    co_await std::move(pushing);
  }(route.push(*router)));
  return true;
}

void ImAttachController::setPageKey(const QString& key) {
  // An empty or repeated key is ignored, so later edits to the list are not overwritten from the
  // route.
  if (key.isEmpty() || key == pageKey_) return;
  pageKey_ = key;
  router::Router* router = utils::rootRouter();
  if (!router) return;
  for (const auto& entry : router->configuration()) {
    if (entry.pageKey != key) continue;
    // The pointer form of any_cast gives null for another route type instead of throwing.
    const auto* route = std::any_cast<routes::FilesSendPageRoute>(&entry.match.route);
    if (!route) continue;
    setChannelId(route->channelId);
    files_.clear();
    // Fresh copies: removing or editing a file here leaves the route's own list as it was.
    for (const auto& a : route->extra.files) files_.push_back(std::make_shared<models::AttachmentStruct>(a));
    isMedia_ = route->extra.isMedia;
    // Takes over the pasted files and leaves the shared list empty for the next offer.
    pasted_ = std::exchange(handedOver(), {});
    emit filesChanged();
  }
  emit pageKeyChanged();
}

// A direct message with a recipient shows that user's name, one without shows its own name, and a
// channel called general gives "#general". The result is empty when nothing is found.
QString ImAttachController::conversationName() const {
  const std::string id = channelId_.toStdString();
  QString name;
  if (const auto dm = bl::dmChannelOf(id)) {
    auto* c = provider::Container::root();
    if (!dm->recipient.empty()) {
      if (c)
        if (const auto user = c->read(bl::userProvider(dm->recipient))) name = bl::displayName(*user);
    } else {
      name = QString::fromStdString(dm->name.value_or(""));
    }
  } else if (bl::storeLinks().channelOf) {
    if (const auto channel = bl::storeLinks().channelOf(id)) name = "#" + QString::fromStdString(channel->name);
  }
  return name;
}

// Trimming removes the blank that an empty name would leave at the end.
QString ImAttachController::dialogTitle() const { return l10n::tr().filesSendTo(conversationName()).trimmed(); }

QString ImAttachController::sendDialogTitle() const {
  // A blank before the name, so two stand after "to"; a user not yet loaded leaves them with no name.
  return l10n::tr().filesSendTo(" " + conversationName());
}

}  // namespace korvella::im
