/*
 * Turns chat messages into plain values a QML view can draw, and carries out what a tap on them
 * starts. The ImItems singleton is handed a message with each call and returns maps, lists and
 * sizes, most of the layout arithmetic coming from the items rules. Rich text goes through
 * sanitizeDelta and then blocksOfDelta, which builds one block per line, divider or picture. File
 * and check-in cards keep their own message and run coroutines that share an alive_ flag, to be
 * tested after a wait before the card is touched again. Anything leaving the chat goes through
 * itemHooks() or FileOpener, and failures end in a toast or a log line.
 */
#include "app/components/im/message_items/im_items.h"

#include <QtQml/QJSEngine>
#include <QtQml/QJSValue>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QMimeDatabase>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCall>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

#include <qcoro/qcoronetworkreply.h>

#include "app/components/im/message_items/item_rules.h"
#include "app/components/media/src/photo_hero.h"
#include "app/inlines/emojis.h"
#include "app/inlines/mention_display.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/native/encryption_message.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/call/current_room.h"
#include "business_layer/src/providers/conversation_keys.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/im/send/message_operations.h"
#include "business_layer/src/providers/im/user_operations.h"
#include "business_layer/src/providers/message_text/message_text.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/storage/crypto_cache_manager.h"
#include "business_layer/src/storage/file_uploader.h"
#include "business_layer/src/utils/cryption_utils.h"
#include "data_access_layer/src/api/bot_api.h"
#include "data_access_layer/src/http/app_bound_network.h"
#include "data_access_layer/src/http/env.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/bounded_json.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"

namespace korvella::im {

using models::AttachmentPtr;
namespace msx = bl::message_struct_x;

namespace {

// Holds the replacement opener. It is returned by reference so that install() can overwrite it,
// and a null pointer means that the system opener is used.
std::shared_ptr<FileOpener>& installedOpener() {
  static std::shared_ptr<FileOpener> opener;
  return opener;
}

// Starts a coroutine that no caller waits for, which lets ordinary functions such as tap() begin
// asynchronous work and return at once. The application object is the context of the empty
// completion callback.
void detached(QCoro::Task<> task) {
  QCoro::connect(std::move(task), qApp, [] {});
}

// May be null, so callers test it before they read a provider.
provider::Container* root() { return provider::Container::root(); }

// A missing value and an empty one both come out as an empty string, so callers that must tell
// them apart have to look at the optional itself.
QString text(const std::optional<std::string>& s) { return s ? QString::fromStdString(*s) : QString(); }

// A name we may create in a folder: no folders, no hidden or empty names.
QString safeFileName(QString name) {
  // Backslashes become slashes first because on Linux fileName() splits at slashes alone:
  // "a\b\c.txt" is cut down to "c.txt".
  name = QFileInfo(name.replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
  // Null characters go before the dots are stripped, otherwise a dot standing behind one would not
  // be at the start when the loop looks.
  name.remove(QChar(0));
  while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
  // A name with nothing left, such as "..." or one made of spaces, becomes "file".
  return name.trimmed().isEmpty() ? QStringLiteral("file") : name.trimmed();
}

// "name.ext", else "name (1).ext", "name (2).ext", ...
QString freePath(const QString& folder, const QString& name) {
  // Only the last suffix is split off, so a second "a.tar.gz" becomes "a.tar (1).gz".
  const QFileInfo info(name);
  const QString base = info.completeBaseName(), suffix = info.suffix();
  QString candidate = QDir(folder).filePath(name);
  // This merely looks for a free name and reserves nothing. Another program can still take it
  // before the file is created, which is why download() opens the result with NewOnly.
  for (int i = 1; QFileInfo::exists(candidate); ++i)
    candidate = QDir(folder).filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(i).arg(suffix.isEmpty() ? QString() : "." + suffix));
  return candidate;
}

// The names are a contract with readers of callInfo(): tapDmCall() compares against "callIn". No
// status gives an empty string.
QString callStatusName(std::optional<bl::CallStatus> s) {
  if (!s) return {};
  switch (*s) {
    case bl::CallStatus::callIn:
      return QStringLiteral("callIn");
    case bl::CallStatus::callEnded:
      return QStringLiteral("callEnded");
    case bl::CallStatus::missedCall:
      return QStringLiteral("missedCall");
    case bl::CallStatus::callFailed:
      return QStringLiteral("callFailed");
  }
  return {};
}

// Both states count as under way, whether or not the message shows that it is loading. medias()
// uses this to decide on upload progress.
bool sending(models::SendStatus s) {
  return s == models::SendStatus::sending || s == models::SendStatus::sendingWithoutLoading;
}

}  // namespace

// ---- file opening ----

FileOpener& FileOpener::current() {
  // The system opener is built on the first call and stays as the fallback, so installing a null
  // pointer brings it back.
  static SystemFileOpener system;
  return installedOpener() ? *installedOpener() : system;
}

void FileOpener::install(std::shared_ptr<FileOpener> opener) { installedOpener() = std::move(opener); }

// Checks the path, then asks the desktop which program handles the type, and only then starts
// xdg-open. The result `done` says that xdg-open was started, not that a program showed the file.
OpenFileResult SystemFileOpener::open(const QString& absolutePath) {
  const QFileInfo info(absolutePath);
  if (!info.isAbsolute() || !info.exists()) return OpenFileResult::fileNotFound;
  if (!info.isReadable()) return OpenFileResult::permissionDenied;
  const QString mime = QMimeDatabase().mimeTypeForFile(info).name();
  QProcess query;
  query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mime});
  // This wait blocks the calling thread for up to five seconds. It also fails when xdg-mime cannot
  // be started, which is reported as a general error rather than as a missing application.
  if (!query.waitForFinished(5000)) return OpenFileResult::error;
  // xdg-mime prints the name of the default desktop entry, and prints nothing when the type has
  // none.
  if (QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed().isEmpty()) return OpenFileResult::noApplication;
  // An argument list, never a shell line: the name cannot become a command.
  return QProcess::startDetached(QStringLiteral("xdg-open"), {info.absoluteFilePath()}) ? OpenFileResult::done
                                                                                      : OpenFileResult::error;
}

// Asks the desktop's file manager over D-Bus to open the folder and select the file. The call does
// not wait for a reply, so the caller learns nothing about a failure.
void SystemFileOpener::showInFolder(const QString& absolutePath) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
  // ShowItems expects a list of URIs, not paths, followed by a startup id, which is left empty
  // here.
  call << QStringList{QUrl::fromLocalFile(absolutePath).toString()} << QString();
  QDBusConnection::sessionBus().asyncCall(call);
}

// One shared set of hooks, returned by reference so that the application can fill it in. The
// functions here test a hook before calling it, and an unset one makes the action do nothing.
ItemHooks& itemHooks() {
  static ItemHooks hooks;
  return hooks;
}

// ---- ImItems ----

ImItems* ImItems::instance() {
  // The application object owns the instance and deletes it. The QPointer then turns null, so a
  // later call builds a new object instead of returning a dangling pointer.
  static QPointer<ImItems> items;
  if (!items) items = new ImItems(qApp);
  return items;
}

// QML gets the same object that C++ uses. Without C++ ownership the engine could delete it while
// instance() still hands it out.
ImItems* ImItems::create(QQmlEngine*, QJSEngine*) {
  ImItems* items = instance();
  QJSEngine::setObjectOwnership(items, QJSEngine::CppOwnership);
  return items;
}

// Returned by reference so that the time source can be replaced. callInfo() and
// callDurationSeconds() both read it, which keeps a call's status and its length on the same
// clock.
std::function<QDateTime()>& ImItems::clock() {
  static std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
  return now;
}

QSizeF ImItems::cachedSize() const { return items::imageCachedSize(desktop()); }

// Names the kind of attachment area a message needs. The order matters: rich text is ruled out
// first because it draws its own pictures, and a sticker is recognised before the type is looked
// at, so it is not laid out as ordinary media. An empty string means that no such area is needed.
QString ImItems::contentPart(const ImMessage& m) const {
  if (!m.valid()) return {};
  const models::MessageStruct& message = *m.get();
  if (message.type == models::MessageType::richText) return {};
  if (msx::isSticker(message)) return QStringLiteral("sticker");
  if (message.type == models::MessageType::text && !msx::medias(message).empty()) return QStringLiteral("medias");
  if (message.type == models::MessageType::audio && !msx::audios(message).empty()) return QStringLiteral("audios");
  return {};
}

// Describes each picture or video of a message for the grid. The index given here is the one that
// uploadProgress(), cancelUpload() and decipherMedia() expect, since they all walk the same
// msx::medias() list.
QVariantList ImItems::medias(const ImMessage& m) const {
  QVariantList out;
  if (!m.valid()) return out;
  const bool showsProgress = sending(m.get()->sendStatus);
  // The stored files of an encrypted conversation are ciphers: its pictures are shown from deciphered copies.
  const bool enciphered = bl::isPrivateConversation(m.get()->channelId);
  int index = 0;
  for (const AttachmentPtr& a : msx::medias(*m.get())) {
    const QString type = text(a->contentType);
    const bool image = type.startsWith(QLatin1String("image/")) && !type.contains(QLatin1String("svg"));
    const bool video = type.startsWith(QLatin1String("video/"));
    // A video is represented by its thumbnail, both for the local file and for the address. The
    // video file itself is not passed to the view here.
    const QString local = video ? a->localThumbnail.value_or(QString()) : a->localFile.value_or(QString());
    const QString address = video ? text(a->thumbnail) : QString::fromStdString(a->uploadedFilename);
    // Only an attachment still without an uploaded name can make progress. The callback belongs to
    // the attachment, which may outlive this object, hence the guarded pointer. Raising the
    // version and emitting the signal tells the view to ask uploadProgress() again, and calling
    // medias() once more merely replaces the callback.
    if (showsProgress && a->uploadedFilename.empty()) {
      QPointer<ImItems> self(const_cast<ImItems*>(this));
      a->onUploadProgressUpdated = [self] {
        if (!self) return;
        ++self->progressVersion_;
        emit self->uploadProgressChanged();
      };
    }
    ImMedia media;
    media.index = index++;
    media.id = QString::fromStdString(a->id);
    media.contentType = type;
    media.isImage = image;
    media.isVideo = video;
    // Unknown dimensions are passed as 0, and the hasWidth and hasHeight flags tell that apart
    // from a stored zero.
    media.width = double(a->width.value_or(0));
    media.height = double(a->height.value_or(0));
    media.hasWidth = a->width.has_value();
    media.hasHeight = a->height.has_value();
    media.picture = address;
    // A local path whose file has since been deleted is dropped, which leaves the view with the
    // uploaded address.
    media.file = !local.isEmpty() && QFileInfo::exists(local) ? local : QString();
    // Marks the pictures that must go through decipherMedia() before they can be shown. One not
    // uploaded yet has no stored cipher, so it is not marked.
    media.encrypted = enciphered && image && !a->uploadedFilename.empty();
    media.showsProgress = showsProgress && a->localFile && !a->localFile->isEmpty();
    out.append(QVariant::fromValue(media));
  }
  return out;
}

// Returns one section of the arrangement for `count` media. An index outside the arrangement gives
// a default section instead of failing.
ImMediaSection ImItems::gridSection(int count, int index) const {
  const auto sections = items::mediaArrangement(count);
  if (index < 0 || index >= int(sections.size())) return {};
  // Indexed by the numeric value of the section's kind, so this list has to keep the order of that
  // enum.
  static const char* const kinds[] = {"single", "pair", "triple", "grid"};
  const auto& s = sections[index];
  ImMediaSection out;
  out.kind = QString::fromLatin1(kinds[int(s.kind)]);
  out.first = s.first;
  out.count = s.count;
  out.columns = s.columns;
  out.aspect = s.aspect;
  return out;
}

// Script code has no optional, so a width or height of 0 or less stands for unknown, and a
// maxHeight of 0 or less stands for no limit.
QSizeF ImItems::singleMediaSize(double width, double height, double maxWidth, double maxHeight) const {
  return items::singleMediaSize(width > 0 ? std::optional(width) : std::nullopt,
                                height > 0 ? std::optional(height) : std::nullopt, maxWidth,
                                maxHeight > 0 ? maxHeight : qInf());
}

// A default QSizeF is invalid (-1 by -1) and means that no size is forced, while 0 by 0 is valid
// and is taken as a forced size.
QSizeF ImItems::mediaCellSize(const QSizeF& forced, double width, double height) const {
  return items::mediaCellSize(forced.isValid() ? std::optional(forced) : std::nullopt, width, height, desktop());
}

QSizeF ImItems::chatImageSize(double width, double height, bool unconstrained) const {
  return items::chatImageSize(width, height, unconstrained, cachedSize());
}

QSizeF ImItems::adaptiveSize(const QSizeF& preferred, double maxWidth) const {
  return items::adaptiveBoxSize(preferred, {0, maxWidth > 0 ? maxWidth : qInf(), 0, qInf()});
}

QString ImItems::aspectLabelKey(double width, double height, bool unconstrained, bool video) const {
  return items::aspectLabelKey(width, height, unconstrained, video);
}

// Returns the progress while the attachment has no uploaded name, and -1 once it has one, so
// callers must not treat the result as a plain fraction. An invalid message or index gives 0.
double ImItems::uploadProgress(const ImMessage& m, int index) const {
  if (!m.valid()) return 0;
  const auto list = msx::medias(*m.get());
  if (index < 0 || index >= int(list.size())) return 0;
  return list[size_t(index)]->uploadedFilename.empty() ? list[size_t(index)]->uploadProgress : -1.0;
}

// The attachment is looked up again at the moment of the call, and an index that no longer fits
// the list is ignored.
void ImItems::cancelUpload(const ImMessage& m, int index) {
  if (!m.valid() || !root()) return;
  const auto list = msx::medias(*m.get());
  if (index < 0 || index >= int(list.size())) return;
  detached(bl::cancelAttachmentUpload(*root(), m.get()->channelId, m.get()->messageId, list[size_t(index)]));
}

// Fetches and deciphers one picture in the background, then writes the path of the plain copy into
// the cell's "plainFile" property. If there is no secret, or the work fails, the property is left
// as it was.
void ImItems::decipherMedia(const ImMessage& m, int index, QObject* cell) {
  if (!m.valid() || !cell || index < 0) return;
  const auto media = msx::medias(*m.get());
  if (size_t(index) >= media.size() || !media[size_t(index)]) return;
  const std::optional<std::string> secret = bl::getCryptoChatSecret(m.get()->channelId);
  if (!secret || secret->empty()) return;
  const QString url = bl::FileUploader::getFileUrl(QString::fromStdString(media[size_t(index)]->uploadedFilename));
  // Everything is passed as a parameter and nothing is captured. The lambda object is gone once
  // this statement ends, while parameters are kept in the coroutine's own frame. The QPointer
  // covers a cell that is destroyed during the download.
  detached([](QPointer<QObject> cell, QString secret, QString url) -> QCoro::Task<> {
    try {
      QCoro::Task<bl::FileInfo> getting = bl::CryptoCacheManager::forSecret(secret)->getSingleFile(url);
      const bl::FileInfo plain = co_await std::move(getting);
      if (cell) cell->setProperty("plainFile", plain.file);
    } catch (const std::exception& e) {
      log::warning(std::string("An encrypted conversation's picture could not be deciphered: ") + e.what());
    }
  }(cell, QString::fromStdString(*secret), url));
}

// Media of a message that is still sending or has failed do not open.
void ImItems::openGallery(const ImMessage& m, int index, const QString& heroPrefix) {
  if (!m.valid() || m.get()->sendStatus != models::SendStatus::sent) return;
  detached(gallery(m, index, heroPrefix));
}

// The message is taken by value so that it lasts through the wait. The hook answers true when the
// user asked to find the message in the conversation, and the jump is then requested as a global
// event carrying the channel and message ids.
QCoro::Task<> ImItems::gallery(ImMessage m, int index, QString heroPrefix) {
  if (!itemHooks().openGallery) co_return;
  QPointer<ImItems> self(this);
  QCoro::Task<bool> opening = itemHooks().openGallery(m, index, heroPrefix);
  const bool locate = co_await std::move(opening);
  if (!self || !locate) co_return;
  GlobalEventRequestJumpToMessageId event;
  event.channelId = m.get()->channelId;
  event.messageId = m.get()->messageId;
  GlobalEvents::instance().fire(std::move(event));
}

QString ImItems::stickerUrl(const ImMessage& m) const {
  if (!m.valid() || !m.get()->attachments || m.get()->attachments->empty()) return {};
  return bl::FileUploader::getFileUrl(QString::fromStdString(m.get()->attachments->front()->uploadedFilename));
}

// Tags must differ when the same sticker can be seen both in the chat and in the pin list: message
// 42 gives "42" in one and "pin42" in the other.
QString ImItems::stickerHeroTag(const ImMessage& m, bool fromPinList) const {
  return (fromPinList ? QStringLiteral("pin") : QString()) + m.messageId();
}

void ImItems::previewSticker(const ImMessage& m, bool fromPinList) {
  if (!m.valid() || !m.get()->attachments || m.get()->attachments->empty() || !itemHooks().openGallery) return;
  // The gallery shows the sticker alone, at 480 x 480.
  auto first = m.get()->attachments->front()->copyWith({.width = int64_t(480), .height = int64_t(480)});
  // The gallery gets a copy of the message. Replacing the attachments on the shared original would
  // change the sticker in the conversation too.
  auto copy = std::make_shared<models::MessageStruct>(*m.get());
  copy->attachments = std::vector<AttachmentPtr>{first};
  // The hook's answer is ignored here, so unlike gallery() a sticker preview never leads to a jump
  // to the message.
  detached([](ImMessage shown, QString prefix) -> QCoro::Task<> {
    QCoro::Task<bool> opening = itemHooks().openGallery(shown, 0, prefix);
    (void)co_await std::move(opening);
  }(ImMessage(copy), fromPinList ? QStringLiteral("pin") : QString()));
}

// Lists all attachments whatever their type. The index therefore matches ImFileCard::attachment(),
// which counts through the same unfiltered list.
QVariantList ImItems::files(const ImMessage& m) const {
  QVariantList out;
  if (!m.valid() || !m.get()->attachments) return out;
  int index = 0;
  for (const AttachmentPtr& a : *m.get()->attachments) {
    const QString name = QString::fromStdString(a->filename);
    const items::FileKind kind = items::fileIconAndExtension(text(a->contentType), name);
    out.append(QVariantMap{{"index", index++},
                           {"name", name},
                           {"sizeText", items::fileSizeText(a->size)},
                           {"icon", kind.icon},
                           {"label", kind.label}});
  }
  return out;
}

// The index counts audio attachments only, so it can differ from the index files() gives to the
// same attachment.
QVariantList ImItems::audios(const ImMessage& m) const {
  QVariantList out;
  if (!m.valid()) return out;
  int index = 0;
  for (const AttachmentPtr& a : msx::audios(*m.get())) {
    QVariantList samples;
    // For audio the blurHash field carries the waveform, which is turned into bar samples with the
    // help of the duration. A missing duration counts as 0.
    for (double s : items::waveformSamples(text(a->blurHash), a->durationSecs.value_or(0))) samples.append(s);
    const QString local = a->localFile.value_or(QString());
    out.append(QVariantMap{{"index", index++},
                           {"url", QString::fromStdString(a->uploadedFilename)},
                           {"file", local},
                           {"duration", a->durationSecs.value_or(0)},
                           {"samples", samples}});
  }
  return out;
}

int ImItems::visibleBarCount(double width, int samples) const { return items::visibleBarCount(width, samples); }
double ImItems::barFill(double progress, int index, int count) const { return items::barFill(progress, index, count); }
QColor ImItems::playedColor(double progress, double start, const QVariant& from, const QVariant& to,
                            const QVariant& unplayed) const {
  return items::playedColor(progress, start, {from.value<QColor>(), to.value<QColor>()}, unplayed.value<QColor>());
}
QString ImItems::voiceDurationText(double seconds) const { return items::voiceDurationText(seconds); }

// Collects what a call row needs. The status is worked out from the message and the current time,
// so asking again later can give another answer for an unchanged message. A conversation that is
// not known gives "none" and an empty recipient.
QVariantMap ImItems::callInfo(const ImMessage& m) const {
  if (!m.valid()) return {};
  const auto conversation = ShownNames::instance().conversation(m.channelId());
  const auto status = msx::callState(*m.get(), clock()());
  const auto& call = m.get()->callData;
  return {{"status", callStatusName(status)},
          {"started", call && call->startedAt.has_value()},
          {"conversation", !conversation ? "none" : conversation->oneToOne ? "dm" : "group"},
          {"recipient", conversation ? conversation->recipient : QString()}};
}

int ImItems::callDurationSeconds(const ImMessage& m) const {
  if (!m.valid()) return 0;
  const auto d = msx::callDuration(*m.get(), clock()());
  // Whole seconds, rounded down: a count of 61999 gives 61. No known duration gives 0.
  return d ? int(d->count() / 1000) : 0;
}

QString ImItems::formatDuration(int seconds) const { return items::formatDuration(seconds); }

// Moves the watch to another channel. The old subscriptions are dropped before new ones are made,
// so with an empty id or no container nothing of the former channel is still listened to.
void ImCallWatch::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  attendeesSub_ = {};
  roomSub_ = {};
  sessionSub_ = {};
  if (root() && !id.isEmpty()) {
    // All three sources lead to the same signal, because a view that reads the count or the join
    // state has to read both afresh after any of these changes.
    const auto notify = [this](const auto*, const auto&) { emit changed(); };
    attendeesSub_ = root()->listen(bl::callAttendeesProvider(id.toStdString()), notify);
    roomSub_ = root()->listen(bl::currentRoomIdProvider, notify);
    sessionSub_ = root()->listen(bl::currentCallSessionProvider, notify);
  }
  emit channelIdChanged();
  // Sent for an empty id as well, since the count and the join state then fall back to their
  // defaults.
  emit changed();
}

// Read from the provider on each call and not stored, so it is current whenever changed() makes
// the view ask.
QString ImCallWatch::attendeeCount() const {
  if (!root() || channelId_.isEmpty()) return items::attendeeCountText(0);
  return items::attendeeCountText(int(root()->read(bl::callAttendeesProvider(channelId_.toStdString())).users.size()));
}

QString ImCallWatch::joinState() const {
  // Both stay empty when there is no container, no current room or no local participant, and the
  // rule then decides on those empty names.
  QString room, local;
  if (root()) {
    if (const auto& current = root()->read(bl::currentRoomIdProvider)) room = QString::fromStdString(*current);
    if (const auto& id = root()->read(bl::currentCallSessionProvider).localParticipantId)
      local = QString::fromStdString(*id);
  }
  switch (items::groupJoinState(room, channelId_, local, ownUserId_)) {
    case items::GroupJoinState::joined:
      return QStringLiteral("joined");
    case items::GroupJoinState::connecting:
      return QStringLiteral("connecting");
    case items::GroupJoinState::join:
      break;
  }
  return QStringLiteral("join");
}

// Opens the call view for a running call and does nothing for a call that is over, missed or
// failed. A blocked recipient is checked before the status, so even a running call with that user
// does not open.
void ImItems::tapDmCall(const ImMessage& m) const {
  if (!m.valid()) return;
  const QVariantMap info = callInfo(m);
  const QString recipient = info.value("recipient").toString();
  if (!recipient.isEmpty() && root() && root()->read(bl::isBlockedProvider(recipient.toStdString()))) return;
  if (info.value("status").toString() != QLatin1String("callIn") || !itemHooks().openDirectMessageCall) return;
  // The conversation's own call switches: what the user last chose for this call.
  const bl::CallInfoState call =
      root() ? root()->read(bl::callInfoProvider(m.get()->channelId)) : bl::CallInfoState{};
  itemHooks().openDirectMessageCall(m.get()->channelId, call.cameraOn, call.microphoneOn);
}

void ImItems::toast(const QString& kind, const QString& message) {
  // The text is recorded and the signal sent before the toast component is looked up, so both
  // happen even when there is no component to show it. The format is "error:message".
  lastToast_ = kind + QLatin1Char(':') + message;
  emit toastShown();
  auto* toasts = design::Toast::instance();
  if (!toasts) return;
  // Any kind other than "error" and "warning" is shown as plain information.
  if (kind == QLatin1String("error"))
    toasts->error(message);
  else if (kind == QLatin1String("warning"))
    toasts->warning(message);
  else
    toasts->info(message);
}

// ---- rich text ----

namespace {
QString themeName(const std::optional<models::RichTextTitleStyle>& t) {
  if (!t) return {};
  return QString::fromStdString(std::string(models::richTextTitleStyleName(*t)));
}

// Opaque colours are written as "#rrggbb" and others with the alpha in front: red at alpha 128
// becomes "#80ff0000".
QString colorName(const QColor& c) { return c.alpha() == 255 ? c.name() : c.name(QColor::HexArgb); }

// The colours a document is drawn with (design tokens from the view).
struct RunColors {
  // Any of these may be invalid. A link then keeps the colour of the text around it, while
  // mentions and channels fall back to blue.
  QColor link, mention, channel;
};

// One run of a line, its inline attributes as markup. A background needs the full rich text format, so it
// marks its line `rich`.
QString runHtml(const QString& text, const Json& attrs, const RunColors& colors, bool& rich) {
  // Escaping has to come before any markup is added. A typed "<b>" becomes "&lt;b&gt;" and shows
  // as text, whereas escaping at the end would break the tags added below.
  QString run = text.toHtmlEscaped();
  if (!attrs.is_object()) return run;
  const items::InlineRunStyle s = items::applyInlineAttributes(attrs);
  // Each style wraps what is there already, so bold and italic text "a" ends up as
  // "<i><b>a</b></i>".
  if (s.bold) run = "<b>" + run + "</b>";
  if (s.italic) run = "<i>" + run + "</i>";
  if (s.underline) run = "<u>" + run + "</u>";
  if (s.strike) run = "<s>" + run + "</s>";
  // A link takes the link colour, and a colour set on the run itself is used only when the run is
  // no link.
  if (s.link) {
    if (colors.link.isValid()) run = "<font color=\"" + colorName(colors.link) + "\">" + run + "</font>";
    // Web pages, and mini programs ("mp", "mps"), which the link chain opens in their own window; any other
    // link is drawn but inert.
    const QUrl link(s.href);
    const QString scheme = link.scheme().toLower();
    // The address is fully encoded and then escaped, so a quote inside it cannot end the href
    // attribute. A "file:" link fails the scheme test and stays coloured text without an anchor.
    if (!s.href.isEmpty() && link.isValid() &&
        (scheme == "http" || scheme == "https" || scheme == "mp" || scheme == "mps"))
      run = "<a href=\"" + link.toString(QUrl::FullyEncoded).toHtmlEscaped() + "\">" + run + "</a>";
  } else if (s.color.isValid()) {
    run = "<font color=\"" + colorName(s.color) + "\">" + run + "</font>";
  }
  // The flag is set here and never cleared, because it belongs to the whole line: one run with a
  // background decides the format for all of its runs.
  if (s.background.isValid()) {
    run = "<span style=\"background-color:" + colorName(s.background) + "\">" + run + "</span>";
    rich = true;
  }
  return run;
}

// A mention or channel label: an anchor the row's link guard acts on, never underlined, so its line is drawn
// in the full rich text format.
QString embedAnchor(const QString& scheme, const QString& target, const QString& label, const QColor& color,
                    const QString& inner = {}) {
  // The label is escaped here, but `inner` goes in as it is, so a caller passing its own markup
  // must escape the text inside it.
  QString out = "<a href=\"" + (scheme + target).toHtmlEscaped() + "\" style=\"text-decoration:none\">";
  out += inner.isEmpty() ? "<font color=\"" + colorName(color) + "\">" + label.toHtmlEscaped() + "</font>" : inner;
  return out + "</a>";
}

// Inline embeds: mentions as the live name, channels as "#" and the live channel name within the message's
// community, emoji of the set as their picture and other names as text.
QString embedHtml(const Json& data, const Json& attrs, const QString& communityId, const RunColors& colors,
                  bool& rich) {
  // Names are looked up each time the markup is built and are not taken from the message, so a
  // renamed user or channel shows its new name after the next build.
  const items::InlineEmbed e = items::inlineEmbed(data, attrs);
  const inlines::NameSource& names = ShownNames::instance();
  switch (e.kind) {
    case items::InlineEmbed::Kind::nothing:
      return {};
    case items::InlineEmbed::Kind::emoji:
      if (inlines::Emojis::instance().containName(e.emoji))
        return "<img src=\"" + inlines::Emojis::getAssetUrl(e.emoji) + "\" width=\"22\" height=\"22\"/>";
      return e.emoji.toHtmlEscaped();
    case items::InlineEmbed::Kind::channel:
      rich = true;
      return embedAnchor("channel:", e.id, "#" + names.channelDisplayText(e.id, communityId, false),
                         colors.channel.isValid() ? colors.channel : QColor(Qt::blue));
    case items::InlineEmbed::Kind::mention: {
      rich = true;
      const bl::MentionSign sign{e.sign, e.id};
      // The sign decides whether the id is looked up as a role or as a user. With no known name
      // the id itself is shown, as "@" and the id.
      const QString label = "@" + (sign.isRole() ? names.roleName(e.id) : names.userName(e.id)).value_or(e.id);
      if (inlines::MentionDisplay::highlighted(sign, communityId, names)) {
        // As in message text: white on translucent blue, a hair of room each side.
        return embedAnchor("mention:", e.sign + e.id, label, {},
                           "<span style=\"background-color:rgba(0,0,255,120)\">&#x200A;<font color=\"#ffffff\">" +
                               label.toHtmlEscaped() + "</font>&#x200A;</span>");
      }
      return embedAnchor("mention:", e.sign + e.id, label, colors.mention.isValid() ? colors.mention : QColor(Qt::blue));
    }
  }
  return {};
}

// A line of text: its runs and the attributes its line break carries (heading, list, quote, indent).
QVariantMap textBlock(const QString& html, const Json& attrs, bool rich) {
  // A heading of 0 means ordinary text, so levels found in the data must come out above 0.
  int heading = 0;
  QString list;
  bool quote = false;
  int indent = 0;
  if (attrs.is_object()) {
    // A negative level is first raised to 0 and then, like a stored 0, becomes 3 on the next step.
    // A level of 2 stays 2.
    if (attrs.contains("header") && attrs["header"].is_number()) heading = std::max(attrs["header"].get<int>(), 0);
    // A level of 0 is still a heading (drawn at the smallest heading size).
    if (attrs.contains("header") && attrs["header"].is_number() && heading == 0) heading = 3;
    // A list attribute that is not a string still makes a list item, with a bullet.
    if (attrs.contains("list")) list = attrs["list"].is_string() ? QString::fromStdString(attrs["list"].get<std::string>()) : QStringLiteral("bullet");
    quote = attrs.contains("blockquote") && attrs["blockquote"].is_boolean() && attrs["blockquote"].get<bool>();
    // Indents are held between 0 and 5, so a stored 8 is drawn as 5.
    if (attrs.contains("indent") && attrs["indent"].is_number()) indent = std::clamp(attrs["indent"].get<int>(), 0, 5);
  }
  return {{"kind", "text"}, {"html", html}, {"heading", heading}, {"list", list},
          {"quote", quote}, {"indent", indent}, {"rich", rich}};
}
// A cleaned Delta's lines as blocks, ordered items numbered; `messageId` names the pictures for the gallery.
QVariantList blocksOfDelta(const Json& ops, const QString& communityId, const QString& messageId,
                           const QVariantMap& colorMap) {
  // Lines become blocks: the attributes of a line (heading, list, quote) travel on its line break.
  const RunColors colors{colorMap.value("link").value<QColor>(), colorMap.value("mention").value<QColor>(),
                         colorMap.value("channel").value<QColor>()};
  QVariantList blocks;
  // Markup of the line being built, collected over several operations until a line break arrives.
  QString pending;
  bool hasPending = false;
  bool pendingRich = false;
  bool afterBlockEmbed = false;
  // Closes the current line. For the operations "Title" and then "\n" with header 1, the text
  // waits in `pending` and becomes a heading only when the break brings its attributes. All of the
  // line's state is cleared so that the next line does not inherit the rich format.
  const auto endLine = [&](const Json& attrs) {
    blocks.append(textBlock(pending, attrs, pendingRich));
    pending.clear();
    hasPending = false;
    pendingRich = false;
  };
  int mediaIndex = 0;
  for (const Json& op : ops) {
    // Operations without an insert have nothing to draw and are skipped.
    if (!op.is_object() || !op.contains("insert")) continue;
    const Json& data = op["insert"];
    const Json attrs = op.value("attributes", Json::object());
    if (data.is_string()) {
      QString run = QString::fromStdString(data.get<std::string>());
      // The line break that closes a block embed's own line is not an empty line of text.
      if (afterBlockEmbed && run.startsWith(QLatin1Char('\n'))) {
        // After a picture, "\nHello\n" yields just the line "Hello". With the first break left in,
        // an empty line would appear below the picture.
        run.remove(0, 1);
        afterBlockEmbed = false;
      }
      // "a\nb" splits into two pieces. The break after "a" ends that line, while "b" stays pending
      // for later operations. An empty piece between two breaks still ends a line, which is how
      // blank lines survive.
      const QStringList pieces = run.split(QLatin1Char('\n'));
      for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (!pieces[i].isEmpty()) {
          pending += runHtml(pieces[i], attrs, colors, pendingRich);
          hasPending = true;
        }
        if (i + 1 < pieces.size()) endLine(attrs);
      }
      continue;
    }
    if (!data.is_object()) continue;
    if (items::isBlockEmbedInsert(op)) {
      // Text standing before the picture or divider on the same line has had no break of its own,
      // so it is closed here as a plain line to keep the order of the blocks.
      if (hasPending) endLine(Json::object());
      afterBlockEmbed = true;
      if (data.contains("divider")) {
        blocks.append(QVariantMap{{"kind", "divider"}});
        continue;
      }
      // When an insert holds both keys, the image wins.
      const bool video = !data.contains("image") && data.contains("video");
      const Json& source = data.contains("image") ? data["image"] : Json();
      // A video shows its poster: the line's "poster", else the value's; without one it shows nothing, and still
      // counts among the message's media.
      QString poster;
      if (video) {
        const Json& value = data["video"];
        const Json line = attrs.value("poster", Json());
        if (line.is_string())
          poster = QString::fromStdString(line.get<std::string>());
        else if (value.is_object() && value.contains("poster") && value["poster"].is_string())
          poster = QString::fromStdString(value["poster"].get<std::string>());
        if (poster.isEmpty()) {
          ++mediaIndex;
          continue;
        }
      }
      // Sizes may be stored as numbers or as text: 320 and "320" both give 320. Text that is not a
      // plain number, such as "50%", gives 0, as does a missing value.
      const auto number = [&](const char* key) {
        const Json v = attrs.value(key, Json());
        if (v.is_number()) return v.get<double>();
        if (v.is_string()) return QString::fromStdString(v.get<std::string>()).toDouble();
        return 0.0;
      };
      // The key has to be read exactly as it is spelled here, because it comes from the message
      // data. Both the boolean true and the text "true" count.
      const Json unconstrained = attrs.value("unconstrainted", Json());
      blocks.append(QVariantMap{
          {"kind", video ? "video" : "image"},
          {"url", video ? poster : source.is_string() ? QString::fromStdString(source.get<std::string>()) : QString()},
          {"width", number("width")},
          {"height", number("height")},
          {"unconstrained", (unconstrained.is_boolean() && unconstrained.get<bool>()) ||
                                (unconstrained.is_string() && unconstrained.get<std::string>() == "true")},
          {"index", mediaIndex},
          // The id the phone gallery gives this picture, for the shared-element tag.
          {"id", components::richTextMediaId(messageId, mediaIndex)}});
      ++mediaIndex;
      continue;
    }
    // An inline embed belongs to a line of text, so the next break closes a real line and must not
    // be swallowed.
    afterBlockEmbed = false;
    const QString embed = embedHtml(data, attrs, communityId, colors, pendingRich);
    if (!embed.isEmpty()) {
      pending += embed;
      hasPending = true;
    }
  }
  // Text at the end without a closing break still becomes a line, with no heading, list or quote.
  if (hasPending) endLine(Json::object());
  // Ordered items are numbered in a run; any other block starts the count again.
  int counter = 1;
  // Each text block gets the current number, but the count only goes on after an ordered one.
  // Ordered, ordered, plain, ordered are numbered 1, 2, 3, 1, so the number of a block that is not
  // ordered has no meaning.
  for (QVariant& b : blocks) {
    QVariantMap block = b.toMap();
    if (block.value("kind") != QLatin1String("text")) {
      counter = 1;
      continue;
    }
    block.insert("number", counter);
    counter = block.value("list") == QLatin1String("ordered") ? counter + 1 : 1;
    // toMap() returned a copy, so the number is lost unless the map is written back into the list.
    b = block;
  }
  return blocks;
}

}  // namespace

QVariantMap ImItems::richText(const ImMessage& m, const QVariantMap& colorMap) const {
  // The view must look at "ok" first, because the other keys are missing when it is false.
  if (!m.valid()) return {{"ok", false}};
  // Content that is already parsed is preferred. Otherwise the raw text is parsed with the bounded
  // parser, and text that does not parse gives "ok" false instead of an exception reaching QML.
  std::optional<models::RichTextContent> content = m.get()->richTextContent;
  if (!content) {
    try {
      content = models::RichTextContent::fromJson(json::parseBoundedOrThrow(m.get()->content));
    } catch (const std::exception&) {
      return {{"ok", false}};
    }
  }
  // A command's local notice may carry the composer's red failure line.
  const bool ownNotice = (m.get()->flags & models::kMessageFlagEphemeral) != 0;
  const Json ops = items::sanitizeDelta(
      content->content.operations(),
      ownNotice ? ("\n" + l10n::tr().slashCommandSendFailed() + "\n").toStdString() : std::string());
  // A stored message may not carry its community; its channel does.
  QString communityId = m.communityId();
  if (communityId.isEmpty())
    if (const auto channel = ShownNames::instance().channel(m.channelId())) communityId = channel->communityId;
  const QVariantList blocks = blocksOfDelta(ops, communityId, m.messageId(), colorMap);
  QString title = text(content->title);
  // Line breaks are removed and not replaced by a space, so "a\nb" becomes "ab" and the title
  // stays on one line.
  title.remove(QRegularExpression(QStringLiteral("[\\r\\n]+")));
  // A stored size rules out the adaptive width. Without one, the card adapts if it has a visible
  // title or content that has a width of its own.
  const bool fixed = content->size.has_value();
  return {{"ok", true},
          {"title", title.trimmed().isEmpty() ? QString() : title},
          {"theme", themeName(content->titleStyle)},
          {"fixed", fixed},
          {"adaptive", !fixed && (!title.trimmed().isEmpty() || items::hasWidthBearingContent(ops))},
          {"blocks", blocks}};
}

// Draws a Delta that belongs to no message. It takes JSON text, a list of operations or an object
// with an "ops" key, and the blocks are the same as those of richText(). Input that cannot be read
// gives an empty list.
QVariantList ImItems::deltaBlocks(const QVariant& delta, const QString& communityId,
                                  const QVariantMap& colors) const {
  Json ops;
  // A list from a script arrives as a script value.
  const QVariant given = delta.metaType() == QMetaType::fromType<QJSValue>() ? delta.value<QJSValue>().toVariant() : delta;
  try {
    // Variants are turned into JSON text and parsed again, so both kinds of input pass the same
    // bounded parser.
    const QString text = given.typeId() == QMetaType::QString
                             ? given.toString()
                             : QString::fromUtf8(QJsonDocument::fromVariant(given).toJson(QJsonDocument::Compact));
    ops = json::parseBoundedOrThrow(text.toStdString());
  } catch (const std::exception&) {
    return {};
  }
  if (ops.is_object() && ops.contains("ops")) ops = ops["ops"];
  if (!ops.is_array()) return {};
  // There is no message here, so the ids of pictures are built from an empty message id.
  return blocksOfDelta(items::sanitizeDelta(ops), communityId, QString(), colors);
}

void ImItems::previewRichMedia(const ImMessage& m, int index, const QString& heroPrefix) {
  if (!m.valid()) return;
  // The stored copy decides: a message still sending or failed opens nothing.
  models::MessagePtr current = m.ptr();
  if (root()) {
    // The view may hold an older copy of the message than the store. If the store does not have it
    // under this id, the copy that was passed in decides.
    const auto& list = root()->read(bl::messagesProvider(m.get()->channelId)).list;
    if (auto it = list.find(m.get()->messageId); it != list.end()) current = it->second;
  }
  if (!current || current->sendStatus != models::SendStatus::sent || !itemHooks().openGallery) return;
  detached([](ImMessage shown, int at, QString prefix) -> QCoro::Task<> {
    QCoro::Task<bool> opening = itemHooks().openGallery(shown, at, prefix);
    (void)co_await std::move(opening);
  }(ImMessage(current), index, heroPrefix));
}

// ---- file cards ----

ImFileCard::~ImFileCard() { *alive_ = false; }

void ImFileCard::setMessage(const ImMessage& m) {
  // Setting an equal message again is ignored, so the view is not made to read everything anew.
  if (m == message_) return;
  message_ = m;
  emit messageChanged();
}

// Returns null for an invalid message, a message without attachments or an index out of range, and
// callers stop quietly on null.
AttachmentPtr ImFileCard::attachment() const {
  if (!message_.valid() || !message_.get()->attachments) return nullptr;
  const auto& list = *message_.get()->attachments;
  return index_ >= 0 && index_ < int(list.size()) ? list[size_t(index_)] : nullptr;
}

void ImFileCard::setDownloading(bool on) {
  if (downloading_ == on) return;
  downloading_ = on;
  emit downloadingChanged();
}

void ImFileCard::tap() { detached(openTapped(false)); }

// Opens the file behind the card, downloading it first if needed. `retried` is true when
// openPath() has called back because the file had vanished, and it limits that to one new attempt.
QCoro::Task<> ImFileCard::openTapped(bool retried) {
  // A copy of the shared flag, kept in the coroutine. The destructor sets it to false, so after a
  // wait it tells whether `this` may still be used.
  const auto alive = alive_;
  // A second tap during a download is dropped, so the same file is not fetched twice by one card.
  if (downloading_) co_return;
  const AttachmentPtr a = attachment();
  if (!a) co_return;
  const std::string channelId = message_.get()->channelId;
  // Stays empty for an ordinary conversation, and also when an encrypted one has no secret stored.
  // The code below decides by the secret and not by the kind of conversation.
  const std::optional<std::string> secret =
      bl::isPrivateConversation(channelId) ? bl::getCryptoChatSecret(channelId) : std::nullopt;
  // A file that is already on disk opens without the network, even for a message that is still
  // sending. With a secret this shortcut is skipped and the file is fetched again.
  if (!secret && a->localFile && !a->localFile->isEmpty() && QFileInfo::exists(*a->localFile)) {
    const QString local = *a->localFile;
    QCoro::Task<> opening = openPath(local, retried);
    co_await std::move(opening);
    co_return;
  }
  // Without a usable local copy there is nothing to fetch until the message has been sent.
  if (message_.get()->sendStatus != models::SendStatus::sent) co_return;
  setDownloading(true);
  progress_ = 0;
  emit progressChanged();
  QString path;
  // download() reports trouble either by an empty path or by an exception. Both become an empty
  // path here and end in the same toast.
  try {
    const QString key = secret ? QString::fromStdString(*secret) : QString();
    QCoro::Task<QString> downloading = download(a, key);
    path = co_await std::move(downloading);
  } catch (const std::exception& e) {
    log::warning(std::string("File download failed: ") + e.what());
    path.clear();
  }
  // The card may have been destroyed during the download, so this test must come before any member
  // is touched.
  if (!*alive) co_return;
  setDownloading(false);
  if (path.isEmpty()) {
    ImItems::instance()->toast(QStringLiteral("error"), l10n::tr().fileDownloadFailed());
    co_return;
  }
  if (!secret) {
    // The path outlives the card: later taps, and the next start, open the file without a download.
    a->localFile = path;
    if (root()) {
      auto& store = root()->notifier(bl::messagesProvider(channelId));
      models::MessagePtr held = message_.ptr();
      QCoro::Task<> storing = store.updateSingleMessageWithoutNotifyListeners(held);
      co_await std::move(storing);
    }
  }
  // Storing the path was another wait, so the flag has to be tested again.
  if (!*alive) co_return;
  QCoro::Task<> opening = openPath(path, retried);
  co_await std::move(opening);
}

// Fetches the attachment and returns the absolute path of the finished file, or an empty string if
// the folder, the request or the creation of the file fails. A failed decryption is thrown
// instead. After the first wait the body uses only parameters and locals, so it can finish even if
// the card is gone.
QCoro::Task<QString> ImFileCard::download(AttachmentPtr a, QString secret) {
  const QString address = bl::FileUploader::getFileUrl(QString::fromStdString(a->uploadedFilename));
  // Encrypted conversations: the download stays encrypted among the cache's copies; the plain copy lives only
  // in the private decrypted-files folder and is never written into the message.
  const QString folder = !secret.isEmpty() ? bl::CryptionUtils::encryptedCopiesFolder()
                         : !itemHooks().downloadFolder.isEmpty()
                             ? itemHooks().downloadFolder
                             : QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  if (folder.isEmpty() || !QDir().mkpath(folder)) co_return QString();
  // One network object serves the downloads of all cards.
  static dal::AppBoundNetwork downloads;
  QNetworkAccessManager* network = downloads.get();
  if (!network) co_return QString();
  QNetworkRequest request{QUrl(address)};
  // Redirects are followed, but not from https down to http.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  QNetworkReply* reply = network->get(request);
  const auto alive = alive_;
  QObject::connect(reply, &QNetworkReply::downloadProgress, this, [this, alive](qint64 got, qint64 total) {
    // The total is -1 while the server has not named a size, and the progress then stays where it
    // was. With a known total, 512 of 2048 bytes gives 0.25.
    if (!*alive || total <= 0) return;
    progress_ = double(got) / double(total);
    emit progressChanged();
  });
  auto awaitable = qCoro(reply);
  auto finishing = awaitable.waitForFinished();
  co_await std::move(finishing);
  // Deletion happens when control is back in the event loop. No wait lies between here and
  // readAll(), so the reply can still be read below.
  reply->deleteLater();
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // A reply without any HTTP status gives 0 and is refused along with everything else outside 200
  // to 299.
  if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) co_return QString();
  // The name comes from the message, so it is reduced to a bare file name before it is joined to
  // the folder.
  const QString path = freePath(folder, safeFileName(QString::fromStdString(a->filename)));
  QFile file(path);
  // NewOnly refuses to overwrite a file that has appeared since freePath() looked.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) co_return QString();
  file.write(reply->readAll());
  file.close();
  if (secret.isEmpty()) co_return QFileInfo(path).absoluteFilePath();
  QString plain;
  // The exception is held back so that the encrypted copy is removed whether or not decryption
  // worked. It is then thrown again, and openTapped() logs it and shows the toast.
  std::exception_ptr failure;
  try {
    QCoro::Task<QString> decrypting = bl::CryptionUtils::decryptFile(secret, path);
    plain = co_await std::move(decrypting);
  } catch (...) {
    failure = std::current_exception();
  }
  QFile::remove(path);
  if (failure) std::rethrow_exception(failure);
  co_return QFileInfo(plain).absoluteFilePath();
}

// Hands a file on disk to the desktop, or just shows where it lies if it could run code.
QCoro::Task<> ImFileCard::openPath(QString path, bool retried) {
  const AttachmentPtr a = attachment();
  if (!a) co_return;
  const auto& t = l10n::tr();
  // Two views of the file are tested: the name and type the message claims, and the path and type
  // found on disk. One match is enough, so a script announced as a picture is caught by the second
  // test.
  if (items::runsCode(QString::fromStdString(a->filename), text(a->contentType)) ||
      items::runsCode(path, QMimeDatabase().mimeTypeForFile(path).name())) {
    // Programs and scripts never start from a chat: the user sees the file where it lies.
    FileOpener::current().showInFolder(QFileInfo(path).absoluteFilePath());
    ImItems::instance()->toast(QStringLiteral("warning"), t.runnableFileShownInFolder());
    co_return;
  }
  switch (FileOpener::current().open(QFileInfo(path).absoluteFilePath())) {
    case OpenFileResult::done:
      co_return;
    case OpenFileResult::fileNotFound:
      // openTapped(true) finds no local file any more and downloads it anew. It then calls back
      // with `retried` set, so a second miss ends in the toast and not in a loop.
      if (!retried) {
        // Gone between the check and the opening: fetched once more, then given up.
        if (a->localFile && *a->localFile == path) a->localFile.reset();
        QCoro::Task<> again = openTapped(true);
        co_await std::move(again);
        co_return;
      }
      ImItems::instance()->toast(QStringLiteral("error"), t.failedToOpenFile());
      co_return;
    case OpenFileResult::noApplication:
      ImItems::instance()->toast(QStringLiteral("warning"), t.noAppToOpenFile());
      co_return;
    case OpenFileResult::permissionDenied:
    case OpenFileResult::error:
      ImItems::instance()->toast(QStringLiteral("error"), t.failedToOpenFile());
      co_return;
  }
}

// ---- check-in cards ----

ImCheckInCard::~ImCheckInCard() { *alive_ = false; }

// Binds the card to a message: reads its record, follows its progress and announces both.
void ImCheckInCard::setMessage(const ImMessage& m) {
  if (m == message_) return;
  message_ = m;
  // The record is reset first, so the texts of the former message do not remain when the new one
  // is empty or cannot be parsed.
  record_ = models::CheckInStruct{};
  if (m.valid() && !m.get()->content.empty()) {
    // Content that is not a check-in object leaves the defaults.
    try {
      record_ = models::CheckInStruct::fromJson(json::parseBoundedOrThrow(m.get()->content));
    } catch (const std::exception&) {
      record_ = models::CheckInStruct{};
    }
  }
  // The old subscription goes first, so a card whose new message is invalid no longer follows the
  // former one.
  progressSub_ = {};
  if (m.valid() && root()) {
    const int64_t id = m.get()->messageId;
    progressSub_ = root()->listen(bl::userOperationsProvider(id), [this](const auto*, const auto&) { readProgress(); });
  }
  emit messageChanged();
  // Reads the present state at once, since the subscription above is there for later changes.
  readProgress();
}

QString ImCheckInCard::title() const {
  // An empty text counts as missing, and the localised default is used in both cases.
  return record_.title && !record_.title->empty() ? text(record_.title) : l10n::tr().checkInTitle();
}
QString ImCheckInCard::subtitle() const {
  return record_.subtitle && !record_.subtitle->empty() ? text(record_.subtitle) : l10n::tr().checkInSubtitle();
}
QString ImCheckInCard::description() const {
  if (record_.description && !record_.description->empty()) return text(record_.description);
  // The default text is chosen by message id, so a given message keeps the same one each time it
  // is drawn.
  const QString key = items::checkInDefaultDescriptionKey(message_.valid() ? message_.get()->messageId : 0);
  const auto& t = l10n::tr();
  const QString texts[] = {t.checkInDes0(), t.checkInDes1(), t.checkInDes2(), t.checkInDes3(), t.checkInDes4()};
  // The last character of the key is the index: a key ending in 3 picks checkInDes3. The rule must
  // keep its keys ending in 0 to 4 to stay inside this array.
  return texts[key.right(1).toInt()];
}
QString ImCheckInCard::buttonText() const {
  // Once the user has checked in, this label replaces even a button text set in the message.
  if (checkedIn_) return l10n::tr().checkInDone();
  return record_.buttonText && !record_.buttonText->empty() ? text(record_.buttonText) : l10n::tr().checkInButton();
}

// Rebuilds the avatars, the counter and the checked state from the operations stored for this
// message. Everything is gathered in locals first, so an invalid message or a missing container
// clears the old values.
void ImCheckInCard::readProgress() {
  bool checked = false;
  QStringList avatars;
  int count = 0;
  int entries = 0;
  if (message_.valid() && root()) {
    const bl::UserOperationMap& map = root()->read(bl::userOperationsProvider(message_.get()->messageId));
    entries = int(map.size());
    // One entry marked as the user's own is enough to count as checked in.
    for (const auto& [key, op] : map)
      if (op.me.value_or(false)) checked = true;
    // The avatars are stored under "user_1" to "user_5" and the total under "count_6". Missing
    // places are skipped without a gap: with "user_1" and "user_3" present, the list has two
    // entries.
    for (int i = 1; i <= 5; ++i)
      if (auto it = map.find("user_" + std::to_string(i)); it != map.end())
        avatars.append(text(it->second.userId));
    if (auto it = map.find("count_6"); it != map.end()) count = int(it->second.count.value_or(0));
  }
  checkedIn_ = checked;
  avatars_ = avatars;
  counter_ = items::showCheckInCounter(entries, int(avatars.size()), count) ? items::checkInCounterText(count)
                                                                            : QString();
  emit progressChanged();
}

// Answers false when the author is unknown or cannot be read, so a check-in is not sent on a
// guess.
bool ImCheckInCard::authorIsBot() const {
  if (!message_.valid() || !root()) return false;
  try {
    const auto& user = root()->read(bl::userProvider(message_.get()->author));
    return user && user->bot;
  } catch (const std::exception&) {
    return false;
  }
}

void ImCheckInCard::tap() {
  // `busy_` stays set while a check-in is on its way, so a second tap does not send another.
  if (!message_.valid() || busy_) return;
  const std::string communityId = message_.get()->communityId;
  // A visitor of the community may look, not act.
  if (bl::isVisitorMode(QString::fromStdString(communityId))) {
    ImItems::instance()->toast(QStringLiteral("info"), l10n::tr().joinCommunityFirst());
    return;
  }
  // A user who has already checked in goes straight to the mini program, without a new request to
  // the bot.
  if (checkedIn_) {
    openMiniProgram();
    return;
  }
  detached(checkIn());
}

QCoro::Task<> ImCheckInCard::checkIn() {
  const auto alive = alive_;
  // Only a bot's card speaks for the bot: anyone else's would send the user's check-in to them.
  if (!authorIsBot()) co_return;
  busy_ = true;
  emit busyChanged();
  models::RobotCallBackBody body;
  body.botId = message_.get()->author;
  body.channelId = message_.get()->channelId;
  // The community is filled in only when the message has one, so that otherwise the field stays
  // unset and is not sent as an empty text.
  if (!message_.get()->communityId.empty()) body.communityId = message_.get()->communityId;
  body.messageId = std::to_string(message_.get()->messageId);
  bool ok = false;
  // There are two kinds of failure: the service can answer with a false status and a message, or
  // the call can throw. Each shows its own text, and both leave `ok` false.
  try {
    const api::BotApi api(dal::openApiDio());
    auto calling = api.callback(body);
    auto answer = co_await std::move(calling);
    ok = answer.status;
    if (!ok && *alive) ImItems::instance()->toast(QStringLiteral("error"), answer.message);
  } catch (const std::exception& e) {
    if (*alive) ImItems::instance()->toast(QStringLiteral("error"), QString::fromUtf8(e.what()));
  }
  // Past this point members are used again, so a destroyed card stops here. For a living one
  // `busy_` is released after success and failure alike, otherwise the button would stay blocked.
  if (!*alive) co_return;
  busy_ = false;
  emit busyChanged();
  if (ok) openMiniProgram();
}

void ImCheckInCard::openMiniProgram() {
  if (!message_.valid() || !itemHooks().openMiniProgram) return;
  // Checked again because tap() comes here directly when the user has already checked in, without
  // passing through checkIn().
  if (!authorIsBot()) return;
  // The address is built from the configured host and the mission id of the record, so the message
  // does not choose the host.
  const QUrl url = items::checkInMiniProgramUrl(dal::getRobotHost(), QString::fromStdString(record_.missionId));
  itemHooks().openMiniProgram(url, message_.get()->author, message_.get()->communityId, message_.get()->channelId);
}

}  // namespace korvella::im
