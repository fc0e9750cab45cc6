// The composer's QML tests: user 42 signed in with a real database in a private folder, the loopback service and
// its object storage, the browser engine ready before the application object, and hooks that drive the editor
// page the way a user's typing does and read what reached the service.
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickWindow>
#include <QtWebEngineQuick/QtWebEngineQuick>

#include <unistd.h>

#include <memory>

#include "app/asset_picker/src/photo_library.h"
#include "app/components/im/input/tests/draft_row.h"
#include "app/pages/richtext/src/rich_text_input_page.h"
#include "app/richtext_webview/components/rich_text_web_view_item.h"
#include "app/richtext_webview/host/rich_text_browser_loader.h"
#include "app/utils/post/file_picking.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "boxes/src/boxes.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/draft.h"
#include "business_layer/src/native/crypto_engine.h"
#include "business_layer/src/native/tests/native_test_support.h"
#include "business_layer/src/providers/conversation_keys.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/im/send/rich_text_send.h"
#include "business_layer/src/providers/im/tests/im_session_support.h"
#include "business_layer/src/storage/tests/storage_test_support.h"
#include "business_layer/src/utils/small_utils.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "provider/src/provider.h"
#include "quill_editor/host/windows_rich_text_web_view_host.h"
#include "quill_editor/view/rich_text_web_view_spare.h"
#include "router/src/page_kind.h"
#include "router/src/router.h"
#include "router/src/router_host.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/fake_service/routes_storage.h"
#include "extensions/src/detached_task.h"
#include "tools/testing/await.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_Pages_RichTextPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RichTextWebViewPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Im_InputPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)

namespace {

using namespace korvella;

constexpr const char* kChannel = "501";
constexpr const char* kCommunity = "900";
constexpr const char* kSecret = "NDg0Mzk1NjEyOTM5MDY0NTE3NTkwNTI1ODUyNTI3OTc5MTQyMDI3NjI5NDk=";

const bool composerEngineReady = [] {
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QtWebEngineQuick::initialize();
  return true;
}();

app::RichTextWebViewItem* surfaceOf(QQuickItem* item) { return qobject_cast<app::RichTextWebViewItem*>(item); }

class ComposerTestHooks : public QObject {
  Q_OBJECT
  // The application's routes with only the composer's screen built; made when first asked for, so the page tests
  // before it run without a root router.
  Q_PROPERTY(QObject* routerHost READ routerHost CONSTANT)
 public:
  ComposerTestHooks() {
    // Encrypted conversations encipher their uploads with the native library.
    native::testing::initWith("KORVELLA_NATIVE_LIB_DIR");
    fx_ = std::make_unique<api::testing::ApiFixture>();
    fake::installChatAnswers(fx_->opsOf(fake::Host::main), fx_->state);
    fx_->state.tokens["token-42"] = "42";
    fx_->state.channels[kChannel] =
        fake::Json{{"channel_id", kChannel}, {"community_id", kCommunity}, {"name", "general"}, {"type", 0}};
    bl::testing::openImSessionOf42(folder_.path(), keys_.path(), root_);
    storage_.start();
    bl::testing::useFakeObjectStorage(storage_.url());
    auto general = std::make_shared<models::ChannelStruct>();
    general->channelId = kChannel;
    general->communityId = kCommunity;
    general->name = "general";
    general->type = models::ChannelType::text;
    channelsWatch_ = root_.listen(bl::channelsProvider, [](const auto*, const auto&) {});
    // The "@" menu finds the channel's community through the channel store, as the signed-in client does once
    // the community list has loaded (which no test here waits for).
    bl::installChannelLink();
    korvella::testing::await(root_.notifier(bl::channelsProvider).updateChannels({general}));
  }

  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  Q_INVOKABLE QString channel() const { return QString::fromLatin1(kChannel); }
  Q_INVOKABLE QString community() const { return QString::fromLatin1(kCommunity); }
  Q_INVOKABLE QVariantMap draftRow(const QString& key) { return korvella::testing::draftRow(key); }
  Q_INVOKABLE void putDraft(const QString& key, const QString& content) {
    korvella::testing::await(root_.notifier(bl::draftProvider(key.toStdString())).upsert(content.toStdString()));
  }
  // The bodies of the message and edit requests of the channel.
  Q_INVOKABLE QStringList sent() const {
    QStringList out;
    for (const auto& l : fx_->log())
      if (l.request.path.startsWith(QStringLiteral("/v2/channels/%1/messages").arg(kChannel)) ||
          l.request.path.startsWith(QStringLiteral("/v1/channels/%1/messages/").arg(kChannel)))
        out << l.request.method + QLatin1Char(' ') + QString::fromUtf8(l.request.body);
    return out;
  }
  Q_INVOKABLE int uploads() const { return storage_.putCount(); }
  Q_INVOKABLE void failUploads(bool on) { storage_.setFailingKeys(on ? QStringLiteral("/") : QString()); }
  // The bytes of the first uploaded object.
  Q_INVOKABLE QByteArray firstUpload() const {
    const auto objects = storage_.objects();
    return objects.isEmpty() ? QByteArray() : objects.first().bytes;
  }

  // Runs a script in the current page and waits for it; false when it throws.
  Q_INVOKABLE bool run(QQuickItem* item, const QString& script) {
    auto* view = surfaceOf(item);
    if (!view || !view->state() || !view->state()->host()) return false;
    try {
      korvella::testing::await(view->state()->host()->runJavaScript(script));
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }
  // Typing in the body at its caret.
  Q_INVOKABLE bool type(QQuickItem* item, const QString& text) {
    return run(item, QStringLiteral("var e = document.querySelector('.ql-editor'); e.focus();"
                                    "document.execCommand('insertText', false, %1);")
                         .arg(QString::fromStdString(Json(text.toStdString()).dump())));
  }
  Q_INVOKABLE bool typeTitle(QQuickItem* item, const QString& text) {
    return run(item, QStringLiteral("var t = document.querySelector('.qv-webview-title-input'); t.focus();"
                                    "t.value = %1; t.dispatchEvent(new Event('input'));")
                         .arg(QString::fromStdString(Json(text.toStdString()).dump())));
  }
  Q_INVOKABLE bool press(QQuickItem* item, const QString& action) {
    return run(item, QStringLiteral("document.querySelector('[data-action=%1]').click();").arg(action));
  }
  // The page's document as JSON text {content, title}, asked of the page.
  Q_INVOKABLE QString snapshot(QQuickItem* item) {
    auto* view = surfaceOf(item);
    if (!view || !view->state() || !view->state()->controller()) return {};
    try {
      return QString::fromStdString(
          korvella::testing::await(view->state()->controller()->getSnapshot()).toJson().dump());
    } catch (const std::exception&) {
      return {};
    }
  }
  // The page's selection as [start, end], asked of the page.
  Q_INVOKABLE QVariantList selection(QQuickItem* item) {
    auto* view = surfaceOf(item);
    if (!view || !view->state() || !view->state()->controller()) return {};
    const auto s = korvella::testing::await(view->state()->controller()->getSelection());
    if (!s) return {};
    return {qlonglong(s->start), qlonglong(s->end)};
  }
  // Puts a document into the page as the user could have written it.
  Q_INVOKABLE bool setDocument(QQuickItem* item, const QString& json) {
    auto* view = surfaceOf(item);
    if (!view || !view->state() || !view->state()->controller()) return false;
    korvella::testing::await(
        view->state()->controller()->setSnapshot(quill::RichTextSnapshot(Json::parse(json.toStdString()))));
    return true;
  }
  // A body whose sent content JSON (title "T") is exactly `length` characters.
  Q_INVOKABLE QString documentOfLength(int length) const {
    const auto textFor = [](int n) { return std::string(std::max(0, n), 'a') + "\n"; };
    const int overhead =
        int(bl::richTextContentJson(models::RichTextDelta::fromJson(Json::array({Json{{"insert", textFor(0)}}})),
                                    std::string("T"))
                .size());
    const Json ops = Json::array({Json{{"insert", textFor(length - overhead)}}});
    return QString::fromStdString(Json{{"content", ops}, {"title", "T"}}.dump());
  }
  // The length of the content JSON a send of the page's document would post.
  Q_INVOKABLE int sentLength(QQuickItem* item) {
    const QString text = snapshot(item);
    if (text.isEmpty()) return -1;
    const quill::RichTextSnapshot s(Json::parse(text.toStdString()));
    return int(bl::richTextContentJson(quill::snapshotToDelta(s), s.title()).size());
  }
  // The community's member search finds Ann.
  Q_INVOKABLE void answerMemberSearch() {
    fx_->answer("CommunityApi.searchCommunityMembers", [](const fake::Request&) {
      return fake::Answer::ok(
          fake::Json::array({fake::Json{{"user_id", "8001"}, {"nickname", "Ann"}, {"username", "ann"}},
                             fake::Json{{"user_id", "8002"}, {"nickname", "Abel"}, {"username", "abel"}}}));
    });
  }
  // An own rich-text message of the channel, in the window and at the service; its id.
  Q_INVOKABLE QString addRichTextMessage(const QString& content) {
    const int64_t id = 610000000000 + int64_t(++messages_);
    auto m = std::make_shared<models::MessageStruct>(id, std::string(kChannel), content.toStdString(),
                                                     QDateTime::currentDateTimeUtc());
    m->type = models::MessageType::richText;
    m->author = "42";
    m->postNew();
    auto& store = root_.notifier(bl::messagesProvider(kChannel));
    store.addMessageList({m});
    store.notify();
    fx_->state.messages[std::to_string(id)] = fake::Json{{"message_id", std::to_string(id)},
                                                         {"channel_id", kChannel},
                                                         {"user_id", "42"},
                                                         {"content", content.toStdString()},
                                                         {"type", 7}};
    return QString::number(id);
  }
  // Runs the toolbar's send to its end.
  Q_INVOKABLE void sendNow(QObject* toolbar) {
    auto* state = qobject_cast<app::richtext::WebRichTextToolbarState*>(toolbar);
    if (!state) return;
    try {
      korvella::testing::await(state->btnTap());
    } catch (const std::exception& e) {
      lastSendError_ = QString::fromUtf8(e.what());
    }
  }
  Q_INVOKABLE QString lastSendError() { return std::exchange(lastSendError_, {}); }
  // A picture picked into the editor through its insert host: a real PNG, copied into the media folder.
  Q_INVOKABLE bool insertPicture(QObject* toolbar) {
    auto* state = qobject_cast<app::richtext::WebRichTextToolbarState*>(toolbar);
    if (!state || !state->insertHost()) return false;
    const QString path = folder_.filePath(QStringLiteral("picked.png"));
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    if (!image.save(path, "PNG")) return false;
    korvella::testing::await(state->insertHost()->insertMedias({path}, true));
    return true;
  }
  // The next open-file dialog answers with these files of the test folder, made as PNGs unless named "missing".
  Q_INVOKABLE void pickNext(const QStringList& names) {
    QStringList paths;
    for (const QString& name : names) {
      paths << folder_.filePath(name);
      if (name.startsWith(QLatin1String("missing"))) continue;
      QImage image(40, 30, QImage::Format_RGB32);
      image.fill(Qt::darkMagenta);
      image.save(paths.back(), "PNG");
    }
    auto& ports = app::post::filePickingPorts();
    ports.allowsAttachments = [](const std::string&) { return true; };
    ports.openFiles = [paths](QStringList, bool) -> QCoro::Task<QStringList> { co_return paths; };
  }
  // The phone layout the routes choose by (not the phone's browser), or the desktop again.
  Q_INVOKABLE void setPhoneLayout(bool on) {
    korvella::router::setPlatform(on ? korvella::router::Platform{false, false} : korvella::router::Platform{});
  }
  // The media picker's library: a folder of these PNGs; whether the channel takes attachments.
  Q_INVOKABLE void useLibrary(const QStringList& names, bool attachments) {
    const QString dir = folder_.filePath(QStringLiteral("library"));
    QDir().mkpath(dir);
    for (const QString& name : names) {
      QImage image(48, 36, QImage::Format_RGB32);
      image.fill(Qt::darkGreen);
      image.save(QDir(dir).filePath(name), "PNG");
    }
    korvella::app::asset_picker::PhotoLibrary::setDefaultRoot(dir);
    app::post::filePickingPorts().allowsAttachments = [attachments](const std::string&) { return attachments; };
  }
  // Composers made from now on take the phone browser's layout, or the desktop's again.
  Q_INVOKABLE void setMobileBrowser(bool on) {
    bl::DizuzuravEdarozizX::setUserAgentForTesting(on ? QStringLiteral("Mozilla/5.0 (Linux; Android 14) Mobile")
                                                      : QString());
  }
  // A role of the composer's community, or (`everyone`) its everyone-type role under another id.
  Q_INVOKABLE void addRole(const QString& id, const QString& name, bool everyone) {
    auto role = std::make_shared<models::RoleStruct>();
    role->communityId = kCommunity;
    role->roleId = id.toStdString();
    role->name = name.toStdString();
    role->type = everyone ? models::CommunityRoleType::everyone : models::CommunityRoleType::normal;
    root_.notifier(bl::rolesProvider).addRole(role);
  }
  Q_INVOKABLE QString roleText(QObject* toolbar, const QString& id) {
    auto* state = qobject_cast<app::richtext::WebRichTextToolbarState*>(toolbar);
    return state ? state->roleDisplayText(id).value_or(QStringLiteral("<none>")) : QString();
  }
  // Deletes every file of the editor's media folder.
  Q_INVOKABLE int deleteMediaFiles(QObject* page) {
    auto* state = qobject_cast<app::richtext::RichTextInputPageState*>(page);
    if (!state) return 0;
    QDir dir(state->mediaFolder());
    int n = 0;
    for (const QString& f : dir.entryList(QDir::Files)) n += dir.remove(f) ? 1 : 0;
    return n;
  }
  // A desktop composer's spare page is loaded and ready in the window of `item`.
  Q_INVOKABLE bool spareReady(QQuickItem* item) const {
    return item && quill::RichTextWebViewSpare::instance().ready(
                       item->window(), app::RichTextWebViewItem::spareKey(qmlEngine(item), true, true));
  }
  // The server goes away and the page loads again: its main frame fails.
  Q_INVOKABLE void breakLoad(QQuickItem* item) {
    auto* view = surfaceOf(item);
    if (!view || !view->state() || !view->state()->runtimeLoader() || !view->state()->host()) return;
    [[maybe_unused]] auto closing = view->state()->runtimeLoader()->close();
    [[maybe_unused]] auto reloading = view->state()->host()->runJavaScript(QStringLiteral("location.reload();"));
  }
  QObject* routerHost() {
    if (!host_) {
      router_ = std::make_unique<router::Router>(routes::appRoutes());
      host_ = std::make_unique<router::RouterHost>(*router_);
      host_->registerScreen(QStringLiteral("RichTextInputPage"), routes::builtScreens().value("RichTextInputPage"));
      utils::setRootRouter(router_.get());
      router_->go(QStringLiteral("/friend"));
    }
    return host_.get();
  }
  Q_INVOKABLE int depth() const { return router_ ? int(router_->configuration().size()) : 0; }
  // Opens the composer's route of the channel with a document and, when given, the message being edited.
  Q_INVOKABLE void pushRoute(const QString& content, const QString& messageId) {
    routes::RichTextInputRoute route;
    route.channelId = QString::fromLatin1(kChannel);
    route.communityId = QString::fromLatin1(kCommunity);
    route.extra = routes::RichTextInputParams{
        models::RichTextContent::fromJson(fake::Json::parse(content.toStdString())),
        messageId.isEmpty() ? std::nullopt : std::optional<std::int64_t>(messageId.toLongLong())};
    runDetached([](QCoro::Task<std::optional<QVariant>> pushing) -> QCoro::Task<> {
      co_await std::move(pushing);
    }(route.push(*router_)));
  }
  // The composer's channel as an encrypted conversation with its secret in the encrypted box, or a channel again.
  Q_INVOKABLE void encryptChannel(bool on) {
    if (!on) {
      bl::storeLinks().dmChannelOf = std::exchange(plainDmChannelOf_, {});
      return;
    }
    plainDmChannelOf_ = bl::storeLinks().dmChannelOf;
    korvella::testing::await(bl::saveCryptoChatSecret(kChannel, kSecret));
    bl::storeLinks().dmChannelOf = [](const std::string& channel) -> std::optional<models::DmChannelStruct> {
      if (channel != kChannel) return std::nullopt;
      models::DmChannelStruct dm;
      dm.channelId = channel;
      dm.type = models::ChannelType::crypto;
      dm.recipient = "7";
      return dm;
    };
  }
  // Whether an uploaded object deciphers with the conversation's secret to exactly the picked picture's bytes.
  Q_INVOKABLE bool anUploadDeciphersToThePickedPicture() const {
    QFile picked(folder_.filePath(QStringLiteral("picked.png")));
    if (!picked.open(QIODevice::ReadOnly)) return false;
    const QByteArray plain = picked.readAll();
    const QString cipher = folder_.filePath(QStringLiteral("upload.bin"));
    const QString deciphered = folder_.filePath(QStringLiteral("upload.png"));
    for (const auto& object : storage_.objects()) {
      QFile out(cipher);
      if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
      out.write(object.bytes);
      out.close();
      QFile::remove(deciphered);
      try {
        korvella::testing::await(native::CryptoEngine::decryptFile(QString::fromLatin1(kSecret), cipher, deciphered));
      } catch (const std::exception&) {
        continue;
      }
      QFile result(deciphered);
      if (result.open(QIODevice::ReadOnly) && result.readAll() == plain) return true;
    }
    return false;
  }
  Q_INVOKABLE bool grabWindow(QQuickItem* item, const QString& name) const {
    if (!item || !item->window()) return false;
    return item->window()->grabWindow().save(path(name));
  }

 private:
  QTemporaryDir folder_, keys_;
  std::unique_ptr<api::testing::ApiFixture> fx_;
  provider::Container root_;
  provider::Subscription channelsWatch_;
  provider::Subscription rolesWatch_ = root_.listen(bl::rolesProvider, [](const auto*, const auto&) {});
  fake::FakeStorage storage_;
  QString lastSendError_;
  bl::DmChannelSlot plainDmChannelOf_;
  int messages_ = 0;
  std::unique_ptr<router::Router> router_;
  std::unique_ptr<router::RouterHost> host_;
};

void setUpComposerQml() {
  app::setRichTextBrowser(&quill::inProcessRichTextBrowser());
  qmlRegisterSingletonInstance("Korvella.ComposerTest", 1, 0, "ComposerTest", new ComposerTestHooks());
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpComposerQml)

#include "richtext_page_qml_setup.moc"
