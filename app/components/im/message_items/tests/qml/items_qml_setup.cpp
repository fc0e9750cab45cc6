// The message items' QML tests: the static modules, a provider root, a fixed clock, a voice output the test
// drives, a recording gallery and the conversations the call items read.
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include "app/components/im/message_items/im_items.h"
#include "app/components/im/message_items/voice_player.h"
#include "app/components/im/src/im_rows.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/call/current_room.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/storage/file_uploader.h"
#include "provider/src/provider.h"
#include "provider/src/qml_bridge.h"
#include "tools/testing/screenshots.h"

// Statically linked QML modules have to be named here, or the linker leaves their plugins out and
// the engine can't find the imports.
Q_IMPORT_QML_PLUGIN(Korvella_ImPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using namespace korvella;

// Plays nothing: the test says when sound starts, where it is and when it ends.
class ScriptedOutput : public im::VoiceOutput {
 public:
  using VoiceOutput::VoiceOutput;
  // Records the address and emits nothing, so a started clip stays in its waiting state until the
  // test calls sound().
  void play(const QUrl& source) override { played.append(source.toString()); }
  void stop() override { ++stops; }
  QStringList played;
  int stops = 0;
};

// The QML tests' one handle on the C++ side: the constructor points the app's hooks at this
// object, which records what they were asked to do, and the invokable methods put state into the
// providers. The recorded lists share one change signal.
class ItemsTestHooks : public QObject {
  Q_OBJECT
  Q_PROPERTY(QStringList gallery READ gallery NOTIFY changed)
  Q_PROPERTY(QStringList jumps READ jumps NOTIFY changed)
  Q_PROPERTY(QStringList played READ played NOTIFY changed)
  Q_PROPERTY(QStringList calls READ calls NOTIFY changed)
  Q_PROPERTY(bool locate MEMBER locate_ NOTIFY changed)
  Q_PROPERTY(QStringList openedChannels MEMBER openedChannels_ NOTIFY changed)
 public:
  ItemsTestHooks() {
    instance = this;
    // The subscription is kept in sub_, as the jumps are to be recorded for as long as this object
    // exists.
    sub_ = GlobalEvents::instance().subscribe<GlobalEventRequestJumpToMessageId>(
        this, [this](const GlobalEventRequestJumpToMessageId& e) {
          // A jump reads "channel/message", with 0 for an event that carries no message id.
          jumps_.append(QString::fromStdString(e.channelId) + "/" + QString::number(e.messageId.value_or(0)));
          emit changed();
        });
    // Takes its arguments by value because it is a coroutine. It records
    // "message:index:prefix:width", the width being the first attachment's or 0, and then answers
    // with whatever the test put into locate.
    im::itemHooks().openGallery = [this](im::ImMessage m, int index, QString prefix) -> QCoro::Task<bool> {
      gallery_.append(m.messageId() + ":" + QString::number(index) + ":" + prefix + ":" +
                      QString::number(m.get()->attachments ? m.get()->attachments->front()->width.value_or(0) : 0));
      emit changed();
      co_return locate_;
    };
    im::itemHooks().openDirectMessageCall = [this](const std::string& channelId, bool camera, bool microphone) {
      calls_.append(QString::fromStdString(channelId) + (camera ? ":camera" : ":no camera") +
                    (microphone ? ":microphone" : ":muted"));
      emit changed();
    };
    bl::storeLinks().openChannel = [this](const std::string& id) {
      openedChannels_.append(QString::fromStdString(id));
      emit changed();
    };
    // Once both functions are set, the player asks this set about unread clips and leaves the
    // stored box alone.
    im::ImVoicePlayer::unreadStore() = {[this](const QString& id) { return unread_.contains(id); },
                                        [this](const QString& id) { unread_.remove(id); }};
    // The player owns the output and builds it when a clip first plays, so the static pointer
    // stays null until then. Hence the null checks in played(), sound() and soundEnds().
    im::ImVoicePlayer::setOutputFactory([](QObject* parent) {
      output = new ScriptedOutput(parent);
      return output;
    });
  }
  Q_INVOKABLE QString path(const QString& name) const { return testing::screenshotPath(name); }
  QStringList gallery() const { return gallery_; }
  QStringList jumps() const { return jumps_; }
  QStringList played() const { return output ? output->played : QStringList(); }
  QStringList calls() const { return calls_; }
  // The alpha of a pixel of a saved screenshot.
  Q_INVOKABLE int alphaAt(const QString& name, int x, int y) const {
    // Appends the ending itself, while path() leaves the name as given.
    return qAlpha(QImage(testing::screenshotPath(name + ".png")).pixel(x, y));
  }
  // Who is in a channel's call.
  Q_INVOKABLE void setAttendees(const QString& channelId, const QStringList& userIds) {
    auto& attendees = provider::Container::root()->notifier(bl::callAttendeesProvider(channelId.toStdString()));
    // Emptied first, so the given ids are the full list and not an addition to it.
    attendees.clear();
    for (const QString& id : userIds) attendees.addMediaUsers({.userId = id.toStdString()});
  }
  // The room the user's call session is in ("" for none) and its local participant ("" while joining).
  Q_INVOKABLE void setRoom(const QString& channelId, const QString& localParticipant) {
    auto* root = provider::Container::root();
    bl::CallSessionState session;
    session.roomId = channelId.toStdString();
    // Left unset while joining, which is how a room without a participant comes to read as
    // connecting.
    if (!localParticipant.isEmpty()) session.localParticipantId = localParticipant.toStdString();
    root->notifier(bl::currentCallSessionProvider).update([&](const auto&) { return session; });
  }
  Q_INVOKABLE void setCallSwitches(const QString& channelId, bool camera, bool microphone) {
    provider::Container::root()
        ->notifier(bl::callInfoProvider(channelId.toStdString()))
        .updateState({.cameraOn = camera, .microphoneOn = microphone});
  }
  // Run between tests. The unread ids, the clock and the output's played list carry over, so a
  // test relying on those must set or account for them itself.
  Q_INVOKABLE void reset() {
    gallery_.clear();
    jumps_.clear();
    calls_.clear();
    openedChannels_.clear();
    locate_ = false;
    emit changed();
  }
  // The record with its attachments' local file set (a file this test wrote).
  Q_INVOKABLE im::ImMessage withLocalFiles(const im::ImMessage& m, const QString& name) {
    // Static, so the folder and its files last for the whole run; a local one would delete the
    // file on return.
    static QTemporaryDir dir;
    const QString file = dir.filePath(name);
    QFile f(file);
    // One byte is enough for code that just asks whether the file exists.
    if (f.open(QIODevice::WriteOnly)) f.write("x");
    // Changes the attachments through their pointers, so the record passed in gets the path too,
    // not just the returned one.
    if (m.valid() && m.get()->attachments)
      for (auto& a : *m.get()->attachments) a->localFile = file;
    return m;
  }
  Q_INVOKABLE void setProgress(const im::ImMessage& m, int index, double progress) {
    auto& a = m.get()->attachments->at(size_t(index));
    // Stored before the callback runs, so that a listener reading the attachment sees the new
    // progress.
    a->uploadProgress = progress;
    if (a->onUploadProgressUpdated) a->onUploadProgressUpdated();
  }
  Q_INVOKABLE void setConversation(const QString& channelId, bool oneToOne, const QString& recipient) {
    im::ShownNames::instance().setConversation(channelId, {oneToOne, recipient, {}});
  }
  // Puts records into the channel's window, as the message list would have loaded them.
  Q_INVOKABLE void putInStore(const im::ImMessage& m) {
    auto* root = provider::Container::root();
    // Keyed by message id, which is how the player looks for the next unread clip after the one
    // that ended.
    root->notifier(bl::messagesProvider(m.get()->channelId)).mutableCurrent().list[m.get()->messageId] = m.ptr();
  }
  Q_INVOKABLE void markUnread(const QString& messageId, bool unread) {
    if (unread)
      unread_.insert(messageId);
    else
      unread_.remove(messageId);
  }
  Q_INVOKABLE bool isUnread(const QString& messageId) const { return unread_.contains(messageId); }
  Q_INVOKABLE void sound(double seconds) {
    if (!output) return;
    // Start before position, the order a real device reports them in.
    emit output->started();
    emit output->position(seconds);
  }
  Q_INVOKABLE void soundEnds() {
    // Counts as a clip played to its end, so it can make the player ask for the next unread one.
    if (output) emit output->finished();
  }
  Q_INVOKABLE void setNow(const QString& iso) {
    const QDateTime at = QDateTime::fromString(iso, Qt::ISODate);
    // The time is captured by value because the clock is called long after this method returns.
    im::ImItems::clock() = [at] { return at; };
  }
  static inline ItemsTestHooks* instance = nullptr;
  static inline ScriptedOutput* output = nullptr;

 signals:
  void changed();

 private:
  QStringList gallery_, jumps_, calls_, openedChannels_;
  bool locate_ = false;
  QSet<QString> unread_;
  GlobalEventSubscription sub_;
};

// Prepares what the QML files need before they load. The container is never deleted, so it stays
// valid while the program shuts down.
void setUp() {
  static auto* container = new provider::Container;
  provider::Container::setRoot(container);
  provider::ProviderBridge::registerQmlTypes();
  bl::FileUploader::setCdnUrl(QStringLiteral("https://files.test/"));
  im::ImItems::clock() = [] { return QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC); };
  // The hooks object is built when QML first uses ItemsTest, not here; until then its recording
  // hooks aren't installed.
  qmlRegisterSingletonType<ItemsTestHooks>("Korvella.ItemsTest", 1, 0, "ItemsTest",
                                           [](QQmlEngine*, QJSEngine*) -> QObject* { return new ItemsTestHooks; });
}

}  // namespace

// Runs setUp as soon as the application object is constructed, ahead of any QML the tests load.
Q_COREAPP_STARTUP_FUNCTION(setUp)

#include "items_qml_setup.moc"
