// The client end to end: the loopback service with the demo data in this process, a private HOME, and the real
// start-up and root screen, which the QML walk starts, quits and starts again over the same files and service.
#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickWindow>

#include <memory>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include "app/asset_picker/src/photo_library.h"
#include "app/components/im/input/src/im_attach_controller.h"
#include "app/components/media/src/media_saver.h"
#include "app/link_handler/link_handlers.h"
#include "app/pages/home/src/socket_connectivity.h"
#include "app/pages/mini_program/desktop_mini_program_window.h"
#include "app/richtext_webview/components/rich_text_web_view_item.h"
#include "app/richtext_webview/host/rich_text_browser_loader.h"
#include "app/src/scheme_links.h"
#include "app/routes/generated/app_routes.h"
#include "app/shell/src/root_shell.h"
#include "app/src/app_main_hooks.h"
#include "app/src/startup.h"
#include "app/utils/call/video_room.h"
#include "app/utils/call/video_room_opener.h"
#include "app/utils/permissions/image_cropping.h"
#include "app/utils/post/file_picking.h"
#include "app/utils/sign_in_ports.h"
#include "boxes/src/boxes.h"
#include "boxes/src/secure_store.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/providers/call/current_call.h"
#include "business_layer/src/providers/community/invite_links.h"
#include "chime_bridge/src/method_channel_coordinator.h"
#include "chime_bridge/views/desktop_chime_runtime.h"
#include "chime_bridge/views/page_browser_module.h"
#include "extensions/src/detached_task.h"
#include "business_layer/src/providers/badges/badges.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/login_state.h"
#include "business_layer/src/storage/file_uploader.h"
#include "business_layer/src/utils/link_utils.h"
#include "business_layer/src/utils/small_utils.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/http/preferences.h"
#include "engine/src/method_channel.h"
#include "host/src/mini_program/mini_program_channels.h"
#include "kvl_design/src/components/image/app_image.h"
#include "provider/src/provider.h"
#include "quill_editor/controller/rich_text_editor_controller.h"
#include "quill_editor/host/windows_rich_text_web_view_host.h"
#include "tools/fake_service/demo_chains.h"
#include "tools/fake_service/demo_data.h"
#include "tools/fake_service/message_events.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/fake_service/routes_community_extras.h"
#include "tools/fake_service/routes_content.h"
#include "tools/fake_service/routes_mini_programs.h"
#include "tools/fake_service/routes_social.h"
#include "tools/fake_service/routes_storage.h"
#include "tools/fake_service/routes_web_pages.h"
#include "tools/fake_service/socket_peer.h"
#include "tools/testing/await.h"
#include "tools/testing/screenshots.h"
#include "ws/src/socket_connection.h"

Q_IMPORT_QML_PLUGIN(Korvella_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_SignInPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_HomePlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Home_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ImPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Im_InputPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Home_SearchPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_NotificationPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_OpenPlatformLoginPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPagePlugin)
Q_IMPORT_QML_PLUGIN(Korvella_MiniProgramPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Home_ProfilePlugin)
Q_IMPORT_QML_PLUGIN(Korvella_CommunitySettingsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RolesPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_RightPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_CommunityMembersPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_CommunityPreferencesPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ManagementLogPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_CommandManagementPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ClaimRolesPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_CommunityOverviewPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_CreateChannelPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ChannelSettingsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_AdminMemberViewPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_FriendPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_JoinExistingCommunityPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_InvitationPagePlugin)
Q_IMPORT_QML_PLUGIN(Korvella_CreateCommunityPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_CirclePlugin)
Q_IMPORT_QML_PLUGIN(Korvella_QuestionAnswerPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_InputMenuPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_VideoRoomPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_CommunityStickerPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_MyStickersPlugin)

namespace {

using namespace korvella;
using fake::Host;

// The mini-program windows' browser engine, before the application object exists.
const bool browserPrepared = [] {
  host::mini_program::prepareMiniProgramBrowserForTests();
  return true;
}();

class EndToEnd : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool running READ running NOTIFY runningChanged)
  Q_PROPERTY(QObject* shell READ shell NOTIFY runningChanged)
 public:
  explicit EndToEnd(QObject* parent) : QObject(parent) {
    home_.setAutoRemove(true);
    qputenv("HOME", home_.path().toUtf8());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"}) qunsetenv(name);
    dal::Preferences::loadFrom({});
    secure_store::setDefaultSecureStore(
        std::make_shared<secure_store::FileSecureStore>(secure_store::FileSecureStore::defaultFolder()));

    fx_ = std::make_unique<api::testing::ApiFixture>();
    auto& main = fx_->opsOf(Host::main);
    fake::installChatAnswers(main, fx_->state);
    fake::installCommunityExtrasAnswers(main, fx_->opsOf(Host::openPlatform), fx_->state);
    fake::installSocialAnswers(main, fx_->opsOf(Host::wallet), fx_->state);
    fake::installContentState(main, fx_->state);
    // Usage reports are taken and dropped, as the run command's fake does (else the client retries them all walk).
    fx_->fakeOf(Host::main).route(QStringLiteral("POST"), QStringLiteral("/v1/mp/collect"),
                                  fake::Answer::json(Json::object()));
    // The demo's pictures and clip are served as the run command serves them.
    storage_.start();
    // Files go up to and come from the run's own storage, as the run command points the client at it.
    qputenv("KORVELLA_STORAGE", storage_.url().toString().toUtf8());
    fake::DemoOptions demo;
    fake::installMiniProgramPages(fx_->fakeOf(Host::main));
    demo.miniProgramBase = "mp://127.0.0.1:" + std::to_string(fx_->fakeOf(Host::main).httpPort());
    fake::installWebPages(fx_->fakeOf(Host::main));
    demo.webPageBase = "http://127.0.0.01:" + std::to_string(fx_->fakeOf(Host::main).httpPort());
    demo.storeFile = [this](const std::string& key, const QByteArray& bytes, const QByteArray& type) {
      storage_.put(QString::fromStdString(key), bytes, type);
      return storage_.url().toString().toStdString() + "/" + key;
    };
    fake::fillDemo(fx_->state, demo);
    peer_ = std::make_unique<fake::SocketPeer>(fx_->fakeOf(Host::main));
    peer_->setAnswerBinds(true);
    // The message routes push their events to the open socket, as the fake service's program does.
    fx_->state.pushEvent = [this](int command, const QByteArray& payload) {
      if (holding_)
        heldEvents_.emplace_back(command, payload);
      else
        peer_->push(command, 2, payload);
    };

    // The run command's way of pointing the client at the service.
    qputenv("KORVELLA_API", fx_->fakeOf(Host::main).httpUrl().toString().toUtf8());
    qputenv("KORVELLA_SOCKET", fx_->fakeOf(Host::main).socketUrl().toString().toUtf8());
    qputenv("KORVELLA_OPEN_API", fx_->fakeOf(Host::openPlatform).httpUrl().toString().toUtf8());
    qputenv("KORVELLA_WALLET_API", fx_->fakeOf(Host::wallet).httpUrl().toString().toUtf8());
    // The wallet's chains as the run command points the client at them: the data APIs on the wallet host.
    fake::installDemoAssets(fx_->fakeOf(Host::wallet));
    chains_ = std::make_unique<fake::DemoChains>(fx_->fakeOf(Host::wallet), QStringLiteral(KORVELLA_WALLET_NODE_DIR));
    qputenv("KORVELLA_CHAIN_API", fx_->fakeOf(Host::wallet).httpUrl().toString().toUtf8());
    for (const QString& line : QString::fromUtf8(chains_->portLines()).split(QChar('\n'))) {
      const QString name = line.section(QChar('='), 0, 0);
      const QByteArray value = line.section(QChar('='), 1).toUtf8();
      if (name == QLatin1String("EXPLORER_URL")) qputenv("KORVELLA_EXPLORER", value);
      if (name == QLatin1String("EVM_RPC_URL")) qputenv("KORVELLA_EVM_RPC", value);
      if (name == QLatin1String("SOLANA_RPC_URL")) qputenv("KORVELLA_SOLANA_RPC", value);
    }
    qputenv("KORVELLA_PREVIEW_HOSTS", "127.0.0.1:" + QByteArray::number(fx_->fakeOf(Host::main).httpPort()));
    // The host's mini-program windows on the messenger the application side talks to, as the program has them.
    miniPrograms_ = std::make_unique<host::mini_program::MiniProgramChannels>(&restyle_, &nativeWindows_);
    mini_program::desktopMiniProgramHooks().browserAvailable = [] { return std::pair<bool, QString>(true, QString()); };
    links::installLinkChain(&messenger_);
    // The meeting page's browser part as the program has it beside itself; the loopback meeting needs no
    // public name before a join.
    qputenv("KORVELLA_CONNECTIVITY_HOST", "localhost");
    chime::DesktopChimeRuntime::instance().setPageHostFactory(chime::pageBrowserModuleFactory(
        chime::MethodChannelCoordinator::instance(), chime::ChimeDiagnostics::instance(), KORVELLA_CHIME_PAGE_BROWSER));
    // The strip reacts within a frame or two rather than after seconds.
    home::socketConnectivityDelays() = {std::chrono::milliseconds(50), std::chrono::milliseconds(50)};
  }

  ~EndToEnd() override { mini_program::DesktopMiniProgramWindowController::resetInstance(); }

  bool running() const { return running_; }
  QObject* shell() const { return shell_.get(); }

  // Start-up as the application library runs it, then the root screen at the initial location.
  Q_INVOKABLE bool start() {
    try {
      QCoro::waitFor(app::initApp());
    } catch (const std::exception& e) {
      qWarning("start-up failed: %s", e.what());
      return false;
    }
    app::installApplicationHooks();
    // Pictures named by their keys come from the file service the uploader writes to, as the program has them.
    design::AppImage::setCdnUrl(bl::FileUploader::kCDNUrl());
    shell_ = std::make_unique<shell::RootShell>();
    utils::setRootRouter(&shell_->router());
    shell_->router().addObserver(&pushes_);
    running_ = true;
    emit runningChanged();
    shell_->router().go(shell::RootShell::initialLocation());
    return true;
  }

  // What leaving the process takes: the screen tree, then the socket, the stores and everything held in memory.
  Q_INVOKABLE void quit() {
    running_ = false;
    emit runningChanged();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    utils::setRootRouter(nullptr);
    shell_.reset();
    QCoro::waitFor(bl::flushLoggedInUserWrites());
    ws::SocketConnection::instance().destroy();
    if (db::currentDatabasePointer()) QCoro::waitFor(db::currentDatabase().close());
    QCoro::waitFor(boxes::Boxes::close());
    app::releaseRootContainer();
    bl::selectedCommunityAndChannel().setValue({});
  }

  // The service offers this client version as an optional update from now on.
  Q_INVOKABLE void offerVersion(const QString& version) {
    fake::offerUpgrade(fx_->state, version.toStdString(), "Calmer start");
  }
  Q_INVOKABLE QString preference(const QString& key) const {
    return dal::Preferences::instance().getString(key).value_or(QString());
  }

  Q_INVOKABLE QString screenshot(const QString& name) const {
    return korvella::testing::screenshotPath(name + QStringLiteral(".png"));
  }
  Q_INVOKABLE QString location() const { return shell_ ? shell_->router().currentLocation() : QString(); }
  // Opens a location above the current pages, as a link handler does.
  Q_INVOKABLE void openLocation(const QString& location) {
    if (shell_) shell_->router().pushLocation(location);
  }
  // The layout the routes choose by, as KORVELLA_LAYOUT=phone sets it at start; false: the desktop again.
  // The media picker's library as the demo run fills it, in a folder of this run; its path, empty when unwritten.
  Q_INVOKABLE QString useDemoPictures() {
    const QString dir = home_.filePath(QStringLiteral("demo-pictures"));
    if (!fake::writeDemoPictures(dir)) return QString();
    app::asset_picker::PhotoLibrary::setDefaultRoot(dir);
    return dir;
  }
  // The open-file dialog answers with these files at once; none: the real dialog again.
  Q_INVOKABLE void answerOpenFilesWith(const QStringList& files) {
    auto& ports = app::post::filePickingPorts();
    if (files.isEmpty()) {
      ports.openFiles = nullptr;
      return;
    }
    ports.openFiles = [files](QStringList, bool) -> QCoro::Task<QStringList> { co_return files; };
  }
  // The save dialog answers with this path at once; empty: the real dialog again.
  Q_INVOKABLE void answerSaveDialogWith(const QString& path) {
    auto& ports = components::saverPorts();
    if (path.isEmpty()) {
      ports.saveFileDialog = nullptr;
      return;
    }
    ports.saveFileDialog = [path](QString) -> QCoro::Task<std::optional<QString>> { co_return path; };
  }
  // The next single-picture pick (the scanner's "Photo", the croppers) answers with this file.
  Q_INVOKABLE void answerImagePickWith(const QString& file) {
    app::permissions::croppingPorts().pickImage = [file]() -> QCoro::Task<std::optional<app::permissions::PickedFile>> {
      co_return app::permissions::PickedFile{file, QFileInfo(file).fileName(), QStringLiteral("image/png")};
    };
  }
  // The personal invitation link of a demo user, in invitationLink() once the service made it.
  Q_INVOKABLE void loadInvitationLinkOf(const QString& username) {
    std::string userId;
    for (const auto& [id, user] : fx_->state.users)
      if (user.value("username", "") == username.toStdString()) userId = id;
    runDetached([](QPointer<EndToEnd> self, std::string userId) -> QCoro::Task<> {
      const api::CreateInviteCodeResult made = co_await bl::fetchUserInviteLink(userId);
      if (self) self->invitationLink_ = bl::LinkUtils::getInvitationLink(QString::fromStdString(made.code));
    }(this, userId));
  }
  Q_INVOKABLE QString invitationLink() const { return invitationLink_; }
  // The composer's next file pick answers with these files, without the system's picker.
  Q_INVOKABLE void answerAttachPickWith(const QStringList& files) { korvella::im::ImAttachController::scriptPick(files); }
  Q_INVOKABLE void usePhoneLayout(bool phone) { useLayout(phone ? QStringLiteral("phone") : QString()); }
  // The same for any value of KORVELLA_LAYOUT ("mobile-browser"; empty: the desktop).
  Q_INVOKABLE void useLayout(const QString& value) { router::setPlatform(shell::RootShell::layoutPlatform(value)); }
  // Screens made from now on take the forms of a phone's browser (its user agent), or the desktop's again.
  Q_INVOKABLE void useMobileBrowserAgent(bool on) {
    bl::DizuzuravEdarozizX::setUserAgentForTesting(on ? QStringLiteral("Mozilla/5.0 (Linux; Android 14) Mobile")
                                                      : QString());
  }
  Q_INVOKABLE bool signedIn() const { return bool(bl::loggedInUser().value().user); }
  Q_INVOKABLE QStringList pushedLocations() const { return pushes_.uris; }
  Q_INVOKABLE QString myUserId() const { return QString::fromStdString(bl::loggedInUserId()); }
  // The signed-in user's picture as the service reports it, taken from another user's (a stand-in address when
  // that one has none); screens read it on their next fetch.
  // A "korvella" link as the platform hands one to the running client.
  Q_INVOKABLE void openSchemeLink(const QString& link) { app::SchemeLinks::instance().onIncomingLink(link); }
  // The demo user's id by username; empty when there is none.
  Q_INVOKABLE QString userIdByName(const QString& username) const {
    for (const auto& [id, user] : fx_->state.users)
      if (user.value("username", "") == username.toStdString()) return QString::fromStdString(id);
    return QString();
  }
  Q_INVOKABLE void useAvatarOf(const QString& username) {
    std::string avatar = "http://127.0.0.1:9/avatar.png";
    for (const auto& [id, user] : fx_->state.users)
      if (user.value("username", "") == username.toStdString() && !user.value("avatar", "").empty())
        avatar = user.value("avatar", "");
    fx_->state.users[bl::loggedInUserId()]["avatar"] = avatar;
  }
  Q_INVOKABLE QString selectedChannel() const {
    return bl::selectedCommunityAndChannel().value().channelId.value_or(QString());
  }

  // An id the demo data noted under tables["demo"] (its encrypted conversation: "cryptoDm").
  Q_INVOKABLE QString demoId(const QString& key) const {
    const auto& demo = fx_->state.tables["demo"];
    const auto it = demo.find(key.toStdString());
    return it != demo.end() && it->second.is_string() ? QString::fromStdString(it->second.get<std::string>()) : QString();
  }
  Q_INVOKABLE QString communityIdByName(const QString& name) const {
    for (const auto& [id, c] : fx_->state.communities)
      if (c.value("name", "") == name.toStdString()) return QString::fromStdString(id);
    return {};
  }
  Q_INVOKABLE QString channelIdByName(const QString& communityId, const QString& name) const {
    for (const auto& [id, c] : fx_->state.channels)
      if (c.value("community_id", "") == communityId.toStdString() && c.value("name", "") == name.toStdString())
        return QString::fromStdString(id);
    return {};
  }
  // A text channel of the community other than `except`; empty when it has none.
  Q_INVOKABLE QString otherTextChannel(const QString& communityId, const QString& except) const {
    for (const auto& [id, c] : fx_->state.channels)
      if (c.value("community_id", "") == communityId.toStdString() && c.value("type", -1) == 0 &&
          QString::fromStdString(id) != except)
        return QString::fromStdString(id);
    return {};
  }

  // Another member's message in a channel, stored by the service and pushed over the open socket.
  Q_INVOKABLE void pushPeerMessage(const QString& channelId, const QString& text) {
    std::string mira;
    for (const auto& [id, user] : fx_->state.users)
      if (user.value("username", "") == "mira") mira = id;
    fake::pushPeerMessage(fx_->state, channelId.toStdString(), mira, text.toStdString(), 0);
  }
  // Mira calls into a conversation: her meeting starts and its call message rings the user.
  Q_INVOKABLE void ringFromMira(const QString& channelId, bool video) {
    std::string mira;
    for (const auto& [id, user] : fx_->state.users)
      if (user.value("username", "") == "mira") mira = id;
    fake::ringFromPeer(fx_->state, channelId.toStdString(), mira, video);
  }
  // The call's own test frames for a participant: the running session shows the camera of `userId` on.
  Q_INVOKABLE void showCameraOf(const QString& userId) {
    auto* c = provider::Container::root();
    c->notifier(bl::currentCallSessionProvider).update([id = userId.toStdString()](bl::CallSessionState s) {
      for (auto& p : s.participants)
        if (p.userId == id) p.media.camera = true;
      return s;
    });
    c->flush();
  }
  // A call in a community channel, as the call opener's scene start runs it, and its hang-up.
  Q_INVOKABLE void joinCall(const QString& channelId) {
    call::VideoRoomSceneRequest request;
    request.channelId = channelId;
    request.microphoneOn = true;
    request.cameraOn = false;
    runDetached(call::initializeVideoRoom(*provider::Container::root(), Json::object(), request,
                                          call::videoRoomSceneProfileOf(call::VideoRoomSceneKind::channel)));
  }
  Q_INVOKABLE void leaveCall(const QString& channelId) {
    runDetached([](std::string id) -> QCoro::Task<> {
      co_await call::HangupCoordinator::userHangUp(*provider::Container::root(), std::move(id));
    }(channelId.toStdString()));
  }
  // A community channel's call through the call opener, as the voice channel page opens it.
  Q_INVOKABLE void openChannelCall(const QString& channelId) {
    runDetached([](std::string id) -> QCoro::Task<> {
      (void)co_await call::VideoRoomOpener::instance().openChannelVideoRoom(std::move(id), false, true);
    }(channelId.toStdString()));
  }
  // A value the demo data notes for tests (tables["demo"][key]), "" when it has none.
  Q_INVOKABLE QString demoValue(const QString& key) const {
    const auto demo = fx_->state.tables.find("demo");
    if (demo == fx_->state.tables.end()) return {};
    const auto value = demo->second.find(key.toStdString());
    return value != demo->second.end() && value->second.is_string()
               ? QString::fromStdString(value->second.get<std::string>())
               : QString();
  }
  Q_INVOKABLE QString callLifecycle() const {
    return QString::fromLatin1(video_room::name(provider::Container::root()->read(bl::currentCallSessionProvider).lifecycle));
  }
  Q_INVOKABLE int callParticipants() const {
    return int(provider::Container::root()->read(bl::currentCallSessionProvider).participants.size());
  }
  // Whether the meeting page answered the bridge method (the bridge's own log says so).
  Q_INVOKABLE bool meetingPageGot(const QString& method) const {
    QFile log(home_.path() + QStringLiteral("/.chime_bridge/logs/desktop_chime.log"));
    return log.open(QIODevice::ReadOnly) &&
           QString::fromUtf8(log.readAll()).contains(QStringLiteral("method=") + method + QStringLiteral(" result="));
  }
  Q_INVOKABLE int badgeCount(const QString& channelId) const {
    auto* root = provider::Container::root();
    if (!root) return -1;
    const auto badge = root->read(bl::channelBadgeStateProvider(channelId.toStdString()));
    return badge.count + badge.atCount;
  }

  Q_INVOKABLE int requestCount(const QString& method, const QString& path) const {
    return int(fx_->fakeOf(Host::main).requests(method, path).size());
  }
  // The body of the newest such request, empty when none came.
  Q_INVOKABLE QString lastRequestBody(const QString& method, const QString& path) const {
    const auto all = fx_->fakeOf(Host::main).requests(method, path);
    return all.empty() ? QString() : QString::fromUtf8(all.back().body);
  }
  // Bind requests the socket received: one per connection the client opened.
  Q_INVOKABLE int binds() const { return int(peer_->received(1).size()); }
  Q_INVOKABLE int openSockets() const { return fx_->fakeOf(Host::main).openConnections(); }
  // The service closes the socket; while refusing, new connections are closed as they open.
  Q_INVOKABLE void dropSocket() { peer_->drop(); }
  Q_INVOKABLE void refuseSocket(bool refuse) { fx_->fakeOf(Host::main).setRefuseConnections(refuse); }
  // Sends answered with the service's refusal (status false) until switched off.
  Q_INVOKABLE void refuseSends(bool refuse) {
    if (refuse)
      fx_->answer("MessageApi.sendMessage", fake::Answer::fail(1001, QStringLiteral("send refused")));
    else
      fx_->clearScriptedAnswers();
  }
  // While held, the service answers nothing and pushes no event; releasing sends the events first (a send's
  // echo overtakes its answer), then the answers.
  Q_INVOKABLE void holdAnswers(bool hold) {
    holding_ = hold;
    if (!hold) {
      auto events = std::move(heldEvents_);
      heldEvents_.clear();
      for (const auto& [command, payload] : events) peer_->push(command, 2, payload);
    }
    fx_->fakeOf(Host::main).holdAnswers(hold);
  }
  // Runs a script in a rich-text editor's page and waits for it; false when it throws.
  Q_INVOKABLE bool runInEditor(QQuickItem* item, const QString& script) {
    auto* view = qobject_cast<korvella::app::RichTextWebViewItem*>(item);
    if (!view || !view->state() || !view->state()->host()) return false;
    try {
      korvella::testing::await(view->state()->host()->runJavaScript(script));
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }
  // The editor page's document as JSON text, asked of the page.
  Q_INVOKABLE QString editorDocument(QQuickItem* item) {
    auto* view = qobject_cast<korvella::app::RichTextWebViewItem*>(item);
    if (!view || !view->state() || !view->state()->controller()) return {};
    try {
      return QString::fromStdString(
          korvella::testing::await(view->state()->controller()->getSnapshot()).toJson().dump());
    } catch (const std::exception&) {
      return {};
    }
  }
  Q_INVOKABLE int heldAnswers() const { return fx_->fakeOf(Host::main).heldAnswers(); }

  // The mini-program windows open now.
  Q_INVOKABLE int miniProgramWindows() {
    return mini_program::DesktopMiniProgramWindowController::instance(&messenger_).sessionCount();
  }
  // Whether the window of `url` shows a page that has had its "ready" answered.
  Q_INVOKABLE bool miniProgramReady(const QString& url) {
    auto* session = mini_program::DesktopMiniProgramWindowController::instance(&messenger_).sessionByUrl(url);
    if (!session) return false;
    std::optional<QString> answer;
    [](engine::MethodChannel& channel, QString id, std::optional<QString>* out) -> QCoro::Task<> {
      try {
        const auto value = co_await channel.call(
            QStringLiteral("evaluateJavaScript"),
            engine::ChannelValue(engine::ChannelMap{{"windowId", id}, {"source", "window.__ready === true"}}));
        *out = value.get<QString>() ? *value.get<QString>() : QString();
      } catch (const std::exception&) {
        *out = QString();
      }
    }(mini_program::DesktopMiniProgramWindowController::instance(&messenger_).channel(), session->windowId(), &answer);
    QCoro::waitFor([](std::optional<QString>* a) -> QCoro::Task<> {
      while (!a->has_value()) co_await QCoro::sleepFor(std::chrono::milliseconds(20));
    }(&answer));
    return *answer == QLatin1String("true");
  }
  Q_INVOKABLE QString miniProgramUrl(const QString& path) const {
    return fx_->fakeOf(Host::main).httpUrl().toString() + path;
  }
  // A picture of the window of `url`; false when there is none.
  Q_INVOKABLE bool shootMiniProgram(const QString& url, const QString& name) {
    auto* session = mini_program::DesktopMiniProgramWindowController::instance(&messenger_).sessionByUrl(url);
    for (QWindow* top : QGuiApplication::topLevelWindows())
      if (auto* quick = qobject_cast<QQuickWindow*>(top); quick && session && top->objectName() == session->windowId())
        return quick->grabWindow().save(screenshot(name));
    return false;
  }
  Q_INVOKABLE void closeMiniPrograms() {
    auto& controller = mini_program::DesktopMiniProgramWindowController::instance(&messenger_);
    for (const QString& path : {QStringLiteral("/mini-programs/forecast?mode=fullsize")})
      if (auto* session = controller.sessionByUrl(miniProgramUrl(path))) session->close();
  }

  // The local files on the clipboard, and a picture's size and pixels, for the editor's "Done and Copy".
  Q_INVOKABLE QStringList clipboardFiles() const {
    QStringList files;
    if (const QMimeData* data = QGuiApplication::clipboard()->mimeData())
      for (const QUrl& url : data->urls()) files << url.toLocalFile();
    return files;
  }
  Q_INVOKABLE QString clipboardText() const { return QGuiApplication::clipboard()->text(); }
  Q_INVOKABLE QSize pictureSize(const QString& file) const { return QImage(file).size(); }
  Q_INVOKABLE QColor picturePixel(const QString& file, int x, int y) const { return QImage(file).pixelColor(x, y); }

 signals:
  void runningChanged();

 private:
  QTemporaryDir home_;
  engine::Messenger messenger_;
  engine::MethodChannel restyle_{&messenger_, QStringLiteral("korvella/desktop_mini_program_window"),
                                 engine::Messenger::Side::host};
  engine::MethodChannel nativeWindows_{&messenger_, QStringLiteral("korvella/desktop_mini_program_native_window"),
                                       engine::Messenger::Side::host};
  std::unique_ptr<host::mini_program::MiniProgramChannels> miniPrograms_;
  fake::FakeStorage storage_;
  std::unique_ptr<api::testing::ApiFixture> fx_;
  // The demo's chains on the wallet host: the explorer, a Solana node and ganache (ETH and the demo tokens).
  std::unique_ptr<fake::DemoChains> chains_;
  QString invitationLink_;
  std::unique_ptr<fake::SocketPeer> peer_;
  // Every location pushed on the root router, in order (a page whose screen is not built yet leaves at once).
  struct Pushes final : router::RouteObserver {
    QStringList uris;
    void didPush(const router::StackEntry& e) override { uris << e.match.state.uri; }
  } pushes_;
  std::unique_ptr<shell::RootShell> shell_;
  bool running_ = false;
  bool holding_ = false;
  std::vector<std::pair<int, QByteArray>> heldEvents_;
};

void setUpEndToEnd() {
  // The rich-text editor's browser part is in this program already.
  korvella::app::setRichTextBrowser(&korvella::quill::inProcessRichTextBrowser());
  auto* control = new EndToEnd(QCoreApplication::instance());
  qmlRegisterSingletonInstance("Korvella.EndToEnd", 1, 0, "EndToEnd", control);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpEndToEnd)

#include "e2e_setup.moc"
