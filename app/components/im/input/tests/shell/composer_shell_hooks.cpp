// The composer in the real chat pane, on top of the home screen tests' signed-in setup: what those tests
// cannot see from QML (the stored draft row, a channel's slow mode).
#include <algorithm>

#include <QtCore/QCoreApplication>
#include <QtCore/QVariantMap>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QMimeData>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlEngine>

#include "app/components/im/input/tests/draft_row.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/community_stickers.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/im/voice/send_audio.h"
#include "data_access_layer/src/api/message_api.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/models/message_enums.h"
#include "provider/src/provider.h"
#include "router/src/page_kind.h"
#include "tools/testing/await.h"

namespace korvella {
namespace {

// The microphone of these tests: recording writes a generated file, and the test says when time passes.
class ScriptedRecorder final : public bl::AudioRecorder {
 public:
  static ScriptedRecorder*& current() {
    static ScriptedRecorder* r = nullptr;
    return r;
  }
  ScriptedRecorder() { current() = this; }
  ~ScriptedRecorder() override {
    if (current() == this) current() = nullptr;
  }
  QCoro::Task<> open() override { co_return; }
  QCoro::Task<> close() override { co_return; }
  void setProgressInterval(std::chrono::milliseconds) override {}
  QCoro::Task<> start(QString path, bl::RecordSettings) override {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write the recording");
    f.write(QByteArray(4096, '\x5a'));
    path_ = path;
    at_ = 0;
    co_return;
  }
  QCoro::Task<std::optional<QString>> stop() override {
    const QString path = std::exchange(path_, {});
    if (path.isEmpty()) co_return std::nullopt;
    co_return path;
  }
  // Reports every 100 ms up to `ms`, the level rising and falling.
  void advance(int ms) {
    for (int t = at_ + 100; t <= ms && !path_.isEmpty(); t += 100) {
      at_ = t;
      if (onProgress) onProgress({std::chrono::milliseconds(t), 40.0 + (t / 100 % 8) * 10});
    }
  }
  bool recording() const { return !path_.isEmpty(); }

 private:
  QString path_;
  int at_ = 0;
};

class ComposerShellHooks : public QObject {
  Q_OBJECT
 public:
  // The draft as the database holds it: {content, extra}, or empty.
  Q_INVOKABLE QVariantMap draftRow(const QString& key) { return korvella::testing::draftRow(key); }
  // {content, author, flags, sendStatus} of a message as the database holds it, or empty.
  Q_INVOKABLE QVariantMap storedMessage(const QString& id) {
    const auto m = korvella::testing::await(db::currentDatabase().messageDao().getSingleMessage(id.toLongLong(), false));
    if (!m) return {};
    const auto status = models::sendStatusName(m->sendStatus);
    return {{QStringLiteral("content"), QString::fromStdString(m->content)},
            {QStringLiteral("author"), QString::fromStdString(m->author)},
            {QStringLiteral("flags"), qint64(m->flags)},
            {QStringLiteral("sendStatus"), QString::fromUtf8(status.data(), qsizetype(status.size()))}};
  }
  Q_INVOKABLE QString clipboardText() const { return QGuiApplication::clipboard()->text(); }
  Q_INVOKABLE void setClipboardText(const QString& text) const { QGuiApplication::clipboard()->setText(text); }
  // A copied screenshot, as the offscreen clipboard holds it.
  Q_INVOKABLE void setClipboardImage(int width, int height) const {
    QImage shot(width, height, QImage::Format_RGB32);
    shot.fill(QColor(40, 160, 120));
    QGuiApplication::clipboard()->setImage(shot);
  }
  Q_INVOKABLE void setClipboardFiles(const QStringList& paths) const {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
    data->setUrls(urls);
    QGuiApplication::clipboard()->setMimeData(data);
  }
  // Conversations found by id, as the started client has them.
  Q_INVOKABLE void linkConversations() { bl::installImStoreLinks(*provider::Container::root()); }
  // A file or a folder in a private folder; its path.
  // Whether a mapped file of this process has `part` in its path.
  Q_INVOKABLE bool mapped(const QString& part) const {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && QString::fromLatin1(maps.readAll()).contains(part);
  }
  Q_INVOKABLE QString writeFile(const QString& name, const QString& text) {
    QFile f(files_.filePath(name));
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(text.toUtf8());
    return f.fileName();
  }
  // Two seconds of the test pattern as an MP4 (gst-launch and x264enc, as the media tests make theirs).
  Q_INVOKABLE QString writeClip(const QString& name) {
    const QString file = files_.filePath(name);
    QProcess::execute("gst-launch-1.0", {"-q", "videotestsrc", "num-buffers=60", "!",
                                         "video/x-raw,width=320,height=240,framerate=30/1", "!", "x264enc", "!",
                                         "mp4mux", "!", "filesink", "location=" + file});
    return QFileInfo(file).size() > 0 ? file : QString();
  }
  Q_INVOKABLE QString makeFolder(const QString& name) {
    return QDir(files_.path()).mkpath(name) ? files_.filePath(name) : QString();
  }
  // A drag from the desktop over `item`'s window: "enter" (with the paths), "leave" or "drop".
  Q_INVOKABLE bool drag(QQuickItem* item, const QString& phase, const QStringList& paths = {}) {
    QQuickWindow* window = item ? item->window() : nullptr;
    if (!window) return false;
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    if (phase == QLatin1String("enter")) {
      dragData_ = std::make_unique<QMimeData>();
      QList<QUrl> urls;
      for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
      dragData_->setUrls(urls);
      QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, dragData_.get(), Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(window, &enter);
      QDragMoveEvent move(at.toPoint(), Qt::CopyAction, dragData_.get(), Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(window, &move);
      return true;
    }
    if (phase == QLatin1String("leave")) {
      QDragLeaveEvent leave;
      QCoreApplication::sendEvent(window, &leave);
      return true;
    }
    if (!dragData_) return false;
    QDropEvent drop(at, Qt::CopyAction, dragData_.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    return true;
  }
  // "status|attachment count|urls joined by a space" of the channel's newest message.
  Q_INVOKABLE QString newestFiles(const QString& channelId) {
    const auto& list = provider::Container::root()->read(bl::messagesProvider(channelId.toStdString())).list;
    if (list.empty()) return {};
    const auto& m = list.rbegin()->second;
    QStringList urls;
    if (m->attachments)
      for (const auto& a : *m->attachments) urls << QString::fromStdString(a->uploadedFilename);
    const auto status = models::sendStatusName(m->sendStatus);
    return QString::fromUtf8(status.data(), qsizetype(status.size())) + "|" + QString::number(urls.size()) + "|" +
           urls.join(' ');
  }
  // The store's reply target goes without its draft, as after a restart.
  Q_INVOKABLE void forgetReplyTarget(const QString& channelId) {
    auto& store = provider::Container::root()->notifier(bl::messagesProvider(channelId.toStdString()));
    store.mutableCurrent().replyingMessage.reset();
    store.notify();
  }
  // Time passes in the running recording: progress reports up to `ms`.
  Q_INVOKABLE void advanceRecording(int ms) {
    if (auto* r = ScriptedRecorder::current()) r->advance(ms);
  }
  Q_INVOKABLE bool microphoneRecording() const {
    return ScriptedRecorder::current() && ScriptedRecorder::current()->recording();
  }
  // Recordings left on disk.
  Q_INVOKABLE int recordingFiles() const {
    return int(QDir(bl::voiceRecordFolder()).entryList(QDir::Files).size());
  }
  // "status|type|content type|duration|waveform length|url" of the channel's newest message.
  Q_INVOKABLE QString newestVoice(const QString& channelId) {
    const auto& list = provider::Container::root()->read(bl::messagesProvider(channelId.toStdString())).list;
    if (list.empty()) return {};
    const auto& m = list.rbegin()->second;
    if (!m->attachments || m->attachments->empty()) return {};
    const auto& a = m->attachments->front();
    const auto status = models::sendStatusName(m->sendStatus);
    return QStringList{QString::fromUtf8(status.data(), qsizetype(status.size())), QString::number(int(m->type)),
                       QString::fromStdString(a->contentType.value_or("")), QString::number(a->durationSecs.value_or(-1)),
                       QString::number(QString::fromStdString(a->blurHash.value_or("")).size()),
                       QString::fromStdString(a->uploadedFilename)}
        .join('|');
  }
  // A phone's browser for the views made from now on (the platform is read as they are built).
  Q_INVOKABLE void setMobileBrowser(bool on) { router::setPlatform({true, on}); }
  Q_INVOKABLE bool hasDm(const QString& channelId) const {
    return provider::Container::root()->read(bl::dmsProvider).find(channelId.toStdString()) != nullptr;
  }
  // The conversation as an encrypted one whose messages burn after `ttl` seconds (0: never), as its
  // security record would come from the service.
  Q_INVOKABLE bool secureDm(const QString& channelId, int ttl) {
    auto& dms = provider::Container::root()->notifier(bl::dmsProvider);
    const auto* found = provider::Container::root()->read(bl::dmsProvider).find(channelId.toStdString());
    if (!found) return false;
    models::DmChannelStruct dm = *found;
    models::SecurityInfo security;
    security.channelId = dm.channelId;
    if (ttl > 0) security.destructDuration = std::chrono::seconds(ttl);
    dm.security = security;
    dms.add(std::move(dm));
    return true;
  }
  Q_INVOKABLE QString newestMessageId(const QString& channelId) {
    const auto& list = provider::Container::root()->read(bl::messagesProvider(channelId.toStdString())).list;
    return list.empty() ? QString() : QString::number(list.rbegin()->first);
  }
  // The message recalled on the service alone (as from another device): the client hears of it over the socket.
  Q_INVOKABLE bool recallOnService(const QString& channelId, const QString& messageId) {
    const api::MessageApi api(dal::dio());
    const auto answer =
        korvella::testing::await(api.recallMessage(channelId.toStdString(), messageId.toStdString()));
    return answer.status;
  }
  // A picture added to the community's own emoji (of no group) through the service.
  // Says whether the store holds it afterwards, so a refused add fails here rather than as a missing tab.
  Q_INVOKABLE bool addCommunitySticker(const QString& communityId, const QString& image, const QString& name) {
    auto* root = provider::Container::root();
    const auto key = bl::communityStickersProvider(communityId.toStdString());
    auto keep = root->listen(key, [](const auto*, const auto&) {});
    korvella::testing::await(root->notifier(key).addSticker(image.toStdString(), std::nullopt, std::nullopt,
                                                            name.toStdString()));
    const auto& state = root->read(key);
    if (!state.hasValue() || state.hasError()) return false;
    const auto& loose = state.valueOrNull()->ungrouped;
    return std::any_of(loose.begin(), loose.end(), [&](const auto& s) { return s.image == image.toStdString(); });
  }
  // The channel's per-user rate limit, as the channel's settings would set it.
  Q_INVOKABLE void setRateLimit(const QString& channelId, int seconds) {
    auto* root = provider::Container::root();
    korvella::testing::await(root->notifier(bl::channelsProvider)
                                 .updateChannelWith(channelId.toStdString(), [seconds](const models::ChannelPtr& c) {
                                   auto next = std::make_shared<models::ChannelStruct>(*c);
                                   next->rateLimitPerUser =
                                       seconds > 0 ? std::optional<int64_t>(seconds) : std::nullopt;
                                   return next;
                                 }));
  }

 private:
  std::unique_ptr<QMimeData> dragData_;
  QTemporaryDir files_;
};

void setUpComposerShell() {
  // No composer of these tests opens the machine's microphone.
  bl::audioRecorderFactory() = [] { return std::make_unique<ScriptedRecorder>(); };
  qmlRegisterSingletonType<ComposerShellHooks>(
      "Korvella.ComposerShellTest", 1, 0, "ComposerShellTest",
      [](QQmlEngine*, QJSEngine*) -> QObject* { return new ComposerShellHooks; });
}

}  // namespace
}  // namespace korvella

static void setUpComposerShellHooks() { korvella::setUpComposerShell(); }
Q_COREAPP_STARTUP_FUNCTION(setUpComposerShellHooks)

#include "composer_shell_hooks.moc"
