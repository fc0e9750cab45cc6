// The account settings screens' QML tests: the in-process loopback service,
// a private HOME, the real root shell, a signed-in account and a control
// object that exposes the service's log, its codes and the stored state.
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QJsonDocument>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/components/desktop/src/desktop_chrome.h"
#include "app/pages/settings/src/app_settings_models.h"
#include "app/shell/src/root_shell.h"
#include "app/sign_in/tests/qml/signed_out_start.h"
#include "app/utils/account_utils.h"
#include "app/utils/auth_route_manager.h"
#include "app/utils/login_register_inputs.h"
#include "app/utils/sign_in_ports.h"
#include "app/utils/src/url_launcher.h"
#include "boxes/src/boxes.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/authorization_applications.h"
#include "business_layer/src/providers/user/login_state.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/storage/file_cache_manager.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/http/preferences.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"
#include "router/src/page_kind.h"
#include "tools/fake_service/routes_community_extras.h"
#include "tools/fake_service/routes_storage.h"
#include "business_layer/src/storage/tests/storage_test_support.h"
#include "app/utils/permissions/media_input.h"
#include "app/pages/settings/src/account_dialogs.h"
#include "app/components/design/src/form_resource.h"
#include "business_layer/src/providers/user/feedback_reasons.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_SignInPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_ComponentsPlugin)

namespace {

using namespace korvella;

// Records the addresses opened outside; `failing` makes the desktop refuse them.
class RecordingUrlLauncher final : public utils::UrlLauncher {
 public:
  QCoro::Task<bool> launch(QUrl url) override {
    launched.append(url.toString());
    co_return !failing;
  }
  QStringList launched;
  bool failing = false;
};

class SettingsTestControl : public QObject {
  Q_OBJECT
 public:
  explicit SettingsTestControl(QObject* parent) : QObject(parent) {
    home_.setAutoRemove(true);
    qputenv("HOME", home_.path().toUtf8());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"}) qunsetenv(name);
    fx_ = std::make_unique<api::testing::ApiFixture>();
    provider::Container::setRoot(&container_);  // as the application's start-up does
    shell_ = new shell::RootShell(this);
    utils::setRootRouter(&shell_->router());
    utils::setUrlLauncher(launcher_);
    storage_.start();
    bl::testing::useFakeObjectStorage(storage_.url());
    QCoreApplication::setApplicationVersion(QStringLiteral("1.4.0"));
    utils::signInPorts().documentsHost = QStringLiteral("http://127.0.0.1:9/site");
    // The hold on the about title pushes whatever page is registered as "debug"; here any built one.
    app::desktop::RootNavigator::registerPlainPage(
        QStringLiteral("debug"), QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Settings/MainButton.qml")));
    utils::osRegion() = [] { return QStringLiteral("GB"); };
    // Service refusals show as warnings, as the application's start-up has them.
    bl::toastFunc() = [](const std::optional<QString>& text) {
      if (text && !text->trimmed().isEmpty()) design::Toast::instance()->warning(*text);
    };
    reset();
  }

  shell::RootShell* shell() const { return shell_; }

  // Signed out, the accounts of the table, an empty log. Ann has a phone, an e-mail, Facebook and devices;
  // "taken_name" (Tess) holds the Apple account "apple-tess".
  Q_INVOKABLE void reset() {
    secrets_ = korvella::testing::signedOutStart(home_.path());
    utils::AuthRouteManager::dispose();
    utils::AccountUtils::forgetEmailCodeCheck();
    utils::LoginRegisterInputs::select("+44", "GB");
    fx_->clearScriptedAnswers();
    launcher_->launched.clear();
    launcher_->failing = false;
    router::setPlatform({});
    auto& s = fx_->state;
    s.accounts.clear();
    s.users.clear();
    s.codes.clear();
    s.devices.clear();
    s.communities.clear();
    s.apps.clear();
    s.listCallingDevice = true;
    ann_ = s.addUser("ann", "ann@example.org", "s3cret@1", "7400123456", 44);
    s.accounts[ann_].provider = "facebook";
    s.accounts[ann_].uid = "fb-ann";
    const auto device = [](const char* id, const char* name, const char* model, const char* os) {
      return fake::Json{{"device_id", id},
                        {"device_name", name},
                        {"device_model", model},
                        {"device_os", os},
                        {"last_login_region", "United Kingdom"},
                        {"last_login_city", "Leeds"},
                        {"last_login_at", "1765900800"}};
    };
    s.devices[ann_] = {device("phone-1", "Ann's phone", "Pixel 8", "android"),
                       device("laptop-1", "unknown", "unknown", "windows"),
                       device("tablet-1", "Old tablet", "iPad", "ios")};
    s.devices[ann_].back()["deleted_at"] = "1765000000";
    const std::string taken = s.addUser("taken_name", "taken@example.org", "pw-taken", "2079460958", 44);
    s.users[taken]["nickname"] = "Tess";
    s.accounts[taken].provider = "apple";
    s.accounts[taken].uid = "apple-tess";
    systemPageOpened_ = 0;
    settings::openAppNotificationSettings() = [this] { ++systemPageOpened_; };
    fx_->clearLog();
  }

  // ---- the application's own settings ----
  // `fileBytes` bytes in the file cache and `messages` stored messages of channel "900".
  Q_INVOKABLE void seedCaches(int fileBytes, int messages) {
    if (fileBytes > 0)
      bl::fileCacher().putFile(QStringLiteral("https://files.example/a.bin"), QByteArray(fileBytes, 'x'));
    auto& db = db::currentDatabase();
    for (int i = 0; i < messages; ++i) {
      models::MessageStruct m(8000 + i, "900", "stored text " + std::to_string(i),
                              QDateTime::fromSecsSinceEpoch(1'700'000'000 + i));
      m.author = "11";
      QCoro::waitFor(db.messageDao().insertMessage(m, {}));
    }
  }
  Q_INVOKABLE int storedMessages() const {
    return int(QCoro::waitFor(db::currentDatabase().messageDao().getMessages("900", std::nullopt)).size());
  }
  Q_INVOKABLE bool fileCached() const {
    return bl::fileCacher().getFileFromCache(QStringLiteral("https://files.example/a.bin")).has_value();
  }
  // The signed-in user's record in the user store, as a loaded profile puts it there.
  Q_INVOKABLE void storeOwnRecord() {
    models::UserStruct me;
    me.userId = ann_;
    container_.notifier(bl::userProvider(ann_)).insertUser(me);
  }
  // A conversation in the conversation list: a group chat (Ann's when `owned`), or one-to-one with "11".
  Q_INVOKABLE void addConversation(const QString& channelId, bool group, bool owned = false) {
    models::DmChannelStruct dm;
    dm.channelId = channelId.toStdString();
    dm.type = group ? models::ChannelType::groupChat : models::ChannelType::directMessage;
    if (!group) dm.recipient = "11";
    if (group) {
      dm.name = "Weekend plans";
      dm.ownerId = owned ? ann_ : std::string("11");
    }
    // Held, as the conversation list holds it in the application.
    dmsHold_ = container_.listen(bl::dmsProvider, [](const auto*, const auto&) {});
    container_.notifier(bl::dmsProvider).add(dm);
  }
  // Someone in the channel's call, as the service lists them.
  Q_INVOKABLE void addAttendee(const QString& channelId, const QString& userId, bool video, bool audio) {
    api::MediaUserStruct user;
    user.userId = userId.toStdString();
    user.videoActive = video ? 1 : 0;
    user.audioActive = audio ? 1 : 0;
    container_.notifier(bl::callAttendeesProvider(channelId.toStdString())).addMediaUsers(user);
  }
  Q_INVOKABLE int systemPageOpened() const { return systemPageOpened_; }
  // The colour last given to the native title bar, -1 before any.
  Q_INVOKABLE int titleBarColor() const {
    const auto color = app::desktop::TitleBarColorAdapter::lastColor();
    return color ? int(*color) : -1;
  }
  // The mode as the next start reads it from the platform preferences.
  Q_INVOKABLE QString savedThemeMode() const {
    return QSettings(QStringLiteral("korvella"), QStringLiteral("korvella"))
        .value(QStringLiteral("themeMode"))
        .toString();
  }
  // The next phone-discover change is refused after `delayMs`.
  Q_INVOKABLE void refusePhoneDiscover(int delayMs) {
    fake::Answer a = fake::Answer::fail(1400, "not allowed now", 200);
    a.delay = std::chrono::milliseconds(delayMs);
    fx_->answer("AccountApi.setPhoneDiscoverable", a);
  }

  // Signs Ann in with her e-mail verified (the sign-in answer does not say) and clears the log.
  Q_INVOKABLE bool signIn() {
    models::SignInBody body;
    body.email = "ann@example.org";
    body.password = "s3cret@1";
    if (QCoro::waitFor(bl::login(body)) != bl::kCodeSuccess) return false;
    setRecord(QVariantMap{{"emailVerified", true}});
    fx_->clearLog();
    return true;
  }
  // Changes fields of the signed-in record: email, emailVerified, phone, facebookId, appleId.
  Q_INVOKABLE void setRecord(const QVariantMap& fields) {
    api::LoggedInUser::Changes c;
    if (fields.contains("email")) c.email = fields["email"].toString().toStdString();
    if (fields.contains("emailVerified")) c.emailVerified = fields["emailVerified"].toBool();
    if (fields.contains("phone")) c.phone = fields["phone"].toString().toStdString();
    if (fields.contains("facebookId")) c.facebookId = fields["facebookId"].toString().toStdString();
    if (fields.contains("appleId")) c.appleId = fields["appleId"].toString().toStdString();
    utils::AccountUtils::updateUser(c);
  }
  Q_INVOKABLE QVariantMap record() const {
    const auto& user = bl::loggedInUser().value().user;
    if (!user) return {};
    return QJsonDocument::fromJson(QByteArray::fromStdString(user->toJson().dump())).toVariant().toMap();
  }
  Q_INVOKABLE QString storedRecord() const {
    QCoro::waitFor(bl::flushLoggedInUserWrites());
    const auto v = QCoro::waitFor(secrets_->read(QStringLiteral("loggedInUser")));
    return v ? QString::fromUtf8(*v) : QString();
  }
  Q_INVOKABLE bool accountExists() const { return fx_->state.accounts.count(ann_) > 0; }
  // Ann owns a community; "is_own_community" answers false while she does.
  Q_INVOKABLE void ownCommunity(bool owns) {
    if (owns)
      fx_->state.communities["c1"] = fake::Json{{"community_id", "c1"}, {"name", "Ann's"}, {"owner_id", ann_}};
    else
      fx_->state.communities.erase("c1");
  }
  Q_INVOKABLE void addApp() {
    fx_->state.apps["a1"] = fake::Json{{"app_id", "a1"}, {"name", "Bot"}, {"owner_id", ann_}};
  }
  // Ann's authorised applications: `count` of them, the first with three scopes and policy links, the second
  // with an "ftp:" terms address.
  Q_INVOKABLE void authorizeApps(int count) {
    fake::installCommunityExtrasAnswers(fx_->opsOf(fake::Host::main), fx_->opsOf(fake::Host::openPlatform), fx_->state);
    fake::Json& apps = fx_->state.tables["userApps"][ann_];
    apps = fake::Json::array();
    const char* names[] = {"Event Planner", "Translator", "Quick Poll"};
    for (int i = 0; i < count; ++i) {
      fake::Json app{{"app_id", std::to_string(760000000000000001LL + i)},
                     {"name", i < 3 ? std::string(names[i]) : "App " + std::to_string(i + 1)},
                     {"icon", ""},
                     {"owner_id", "1"},
                     {"user_id", ann_},
                     {"bot_id", std::to_string(760000000000000101LL + i)},
                     {"created_at", 1700000000}};
      if (i == 0) {
        app["description"] = "Plans community events.";
        app["scopes"] = fake::Json::array({"communities", "user.info", "commands"});
        app["terms_of_service"] = "https://planner.example.org/terms";
        app["privacy_policy"] = "https://planner.example.org/privacy";
      }
      if (i == 1) app["terms_of_service"] = "ftp://translator.example.org/terms";
      apps.push_back(app);
    }
    fx_->state.tables["switches"]["refuseRevoke"] = false;
  }
  // Two apps Ann owns: one in three communities, one with an empty description in none.
  Q_INVOKABLE void ownApps() {
    fx_->state.apps["a1"] = fake::Json{{"app_id", "a1"},
                                       {"name", "Harbour Helper"},
                                       {"owner_id", ann_},
                                       {"icon", ""},
                                       {"description", "Answers questions."},
                                       {"installed_count", 3}};
    fx_->state.apps["a2"] = fake::Json{{"app_id", "a2"}, {"name", "Draft Bot"}, {"owner_id", ann_},
                                       {"icon", ""},     {"description", ""},   {"installed_count", 0}};
  }
  Q_INVOKABLE bool appsStateHeld() const { return container_.exists(bl::authorizationApplicationsProvider); }
  Q_INVOKABLE void refuseRevoke() { fx_->state.tables["switches"]["refuseRevoke"] = true; }
  Q_INVOKABLE void hideCallingDevice() { fx_->state.listCallingDevice = false; }
  // The password check's next answer: "500" a server error, "drop" a closed connection.
  Q_INVOKABLE void scriptPasswordCheck(const QString& how) {
    fake::Answer a = fake::Answer::fail(1500, "check unavailable", 500);
    if (how == QLatin1String("drop")) a.dropConnection = true;
    fx_->answer("AccountApi.verifyPassword", a);
  }
  Q_INVOKABLE QString screenshot(const QString& name) const {
    return korvella::testing::screenshotPath(name + QStringLiteral(".png"));
  }
  Q_INVOKABLE QStringList launched() const { return launcher_->launched; }
  Q_INVOKABLE void refuseLaunches() { launcher_->failing = true; }
  Q_INVOKABLE QString documentsHost() const { return utils::signInPorts().documentsHost; }
  // The common settings offer `version`, with `download` as its address unless empty.
  Q_INVOKABLE void offerUpdate(const QString& version, const QString& download) {
    fake::Json upgrade{
        {"is_upgrade", true}, {"version", version.toStdString()}, {"is_enforce", false}, {"content", ""}};
    if (!download.isEmpty()) upgrade["download"] = download.toStdString();
    fx_->answer("CommonApi.getCommonSettingsInfo", fake::Answer::ok(fake::Json{{"upgrade", upgrade}}));
  }
  // The layout the routes choose by, as KORVELLA_LAYOUT sets it at start ("phone"; empty: the desktop).
  Q_INVOKABLE void useLayout(const QString& value) { router::setPlatform(shell::RootShell::layoutPlatform(value)); }
  Q_INVOKABLE QString location() const { return shell_->router().currentLocation(); }
  Q_INVOKABLE int depth() const { return int(shell_->router().configuration().size()); }
  Q_INVOKABLE QVariantList requests(const QString& path = {}) const {
    QVariantList out;
    for (const auto& e : fx_->log()) {
      if (!path.isEmpty() && e.request.path != path) continue;
      QVariantMap query;
      for (const auto& [k, v] : e.request.query) query.insert(k, v);
      out.append(QVariantMap{{"method", e.request.method},
                             {"path", e.request.path},
                             {"query", query},
                             {"body", QJsonDocument::fromJson(e.request.body).toVariant()}});
    }
    return out;
  }
  // ---- feedback and the account dialogs ----
  // The service's issue types (none with `refuse`) and its acceptance of a feedback.
  Q_INVOKABLE void answerFeedback(bool refuse) {
    fx_->answer("ReportApi.feedbackReasonList",
                refuse ? fake::Answer::fail(1001, "no reasons")
                       : fake::Answer::ok(fake::Json::array({fake::Json{{"id", 1}, {"text", "Account problem"}},
                                                             fake::Json{{"id", 2}, {"text", "Suggestion"}}})));
    fx_->answer("ReportApi.feedback", fake::Answer::ok());
  }
  // The picker answers these files (each written as a small picture first).
  Q_INVOKABLE void pickImages(const QStringList& names) {
    std::vector<app::permissions::PickedFile> files;
    for (const QString& name : names) {
      const QString path = home_.filePath(name);
      QImage image(8, 8, QImage::Format_RGB32);
      image.fill(Qt::darkCyan);
      image.save(path, "PNG");
      files.push_back(app::permissions::PickedFile{path, name, QStringLiteral("image/png")});
    }
    app::permissions::imagePickingPorts().pickImages =
        [files](int limit) -> QCoro::Task<std::vector<app::permissions::PickedFile>> {
      std::vector<app::permissions::PickedFile> out(files.begin(), files.begin() + std::min<size_t>(files.size(), size_t(limit)));
      co_return out;
    };
  }
  // The own record in the users store, as the header and the avatar page read it.
  Q_INVOKABLE QString storeOwnUser(const QString& nickname, const QString& avatar, const QString& nft) {
    models::UserStruct me;
    me.userId = ann_;
    me.username = "ann";
    me.nickname = nickname.toStdString();
    me.avatar = avatar.toStdString();
    if (!nft.isEmpty()) me.avatarNft = nft.toStdString();
    container_.notifier(bl::userProvider(ann_)).insertUser(me);
    return QString::fromStdString(ann_);
  }
  Q_INVOKABLE QVariantMap ownUser() {
    const auto user = container_.read(bl::userProvider(ann_));
    if (!user) return {};
    return {{"avatar", QString::fromStdString(user->avatar)},
            {"avatarNft", QString::fromStdString(user->avatarNft.value_or("-"))}};
  }
  // The square pick answers a small picture file (`name` empty: cancelled).
  Q_INVOKABLE void pickAvatar(const QString& name) {
    QString path;
    if (!name.isEmpty()) {
      path = home_.filePath(name);
      QImage image(16, 16, QImage::Format_RGB32);
      image.fill(Qt::darkMagenta);
      image.save(path, "PNG");
    }
    components::ImagePickerExtension::setPicker([path](double, components::ImagePickerExtension::Answer answer) {
      answer(path.isEmpty() ? std::nullopt : std::optional<QString>(path));
    });
  }
  Q_INVOKABLE bool feedbackReasonsHeld() const { return container_.exists(bl::feedbackReasonProvider); }
  Q_INVOKABLE void failUploads(bool on) { storage_.setFailingKeys(on ? QStringLiteral("/") : QString()); }
  Q_INVOKABLE int uploads() const { return storage_.putCount(); }
  Q_INVOKABLE void showBoundDialog(const QString& avatar) {
    models::UserStruct other;
    other.userId = "77";
    other.username = "bea_77";
    other.nickname = "Bea";
    other.avatar = avatar.toStdString();
    [](SettingsTestControl* self, models::UserStruct other) -> QCoro::Task<> {
      const std::optional<bool> answer = co_await settings::showAccountAlreadyBindDialog(
          {}, QStringLiteral("Your Google account [bea@example.org] has been bound to the following account"),
          QStringLiteral("Binding failed"), std::move(other));
      self->dialogAnswer_ = answer ? QVariant(*answer) : QVariant();
      ++self->dialogsClosed_;
    }(this, std::move(other));
  }
  Q_INVOKABLE void showEmailUnbound() {
    [](SettingsTestControl* self) -> QCoro::Task<> {
      const std::optional<bool> answer = co_await settings::showEmailUnbindSuccessDialog();
      self->dialogAnswer_ = answer ? QVariant(*answer) : QVariant();
      ++self->dialogsClosed_;
    }(this);
  }
  // What the last dialog closed with (undefined: dismissed) and how many have closed.
  Q_INVOKABLE QVariant dialogAnswer() const { return dialogAnswer_; }
  Q_INVOKABLE int dialogsClosed() const { return dialogsClosed_; }

  Q_INVOKABLE QString code(const QString& bType, const QString& content) const {
    return QString::fromStdString(fx_->state.code(bType.toStdString(), content.toStdString()));
  }

 private:
  QTemporaryDir home_;
  provider::Container container_;
  std::unique_ptr<api::testing::ApiFixture> fx_;
  std::shared_ptr<secure_store::FileSecureStore> secrets_;
  std::shared_ptr<RecordingUrlLauncher> launcher_ = std::make_shared<RecordingUrlLauncher>();
  shell::RootShell* shell_ = nullptr;
  std::string ann_;
  int systemPageOpened_ = 0;
  provider::Subscription dmsHold_;
  fake::FakeStorage storage_;
  QVariant dialogAnswer_;
  int dialogsClosed_ = 0;
};

void setUpSettingsQml() {
  auto* control = new SettingsTestControl(QCoreApplication::instance());
  qmlRegisterSingletonInstance("Korvella.SettingsTest", 1, 0, "TestShell", control->shell());
  qmlRegisterSingletonInstance("Korvella.SettingsTest", 1, 0, "SettingsTest", control);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpSettingsQml)

#include "settings_qml_setup.moc"
