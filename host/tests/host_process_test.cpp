// Runs the real korvella program under the offscreen platform.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QCryptographicHash>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLibraryInfo>
#include <QtCore/QMessageAuthenticationCode>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtHttpServer/QHttpServer>
#include <QtTest/QTest>

#include <unistd.h>

#include <optional>

namespace {

QString hostBinary() { return qEnvironmentVariable("KORVELLA_HOST_BINARY"); }

// The plugin kinds in their fixed registration order, by the names we gave them.
const QStringList kPluginOrder = {
    "IdentityStorePlugin", "AppLinksPlugin",        "AudioPlayerPlugin",  "AutoUpdaterPlugin", "ConnectivityPlugin",
    "FileDropPlugin",      "VideoThumbnailPlugin",  "FileSelectorPlugin", "PushCorePlugin",    "MeetingBridgePlugin",
    "InAppBrowserPlugin",  "SecureStoragePlugin",   "TimeZonePlugin",     "WebRtcPlugin",      "SoundPlayerPlugin",
    "LocalAuthPlugin",     "ScreenProtectorPlugin", "ClipboardPlugin",    "PermissionsPlugin", "ScreenInfoPlugin",
    "CrashReportsPlugin",  "SharePlugin",           "SystemThemePlugin",  "TrayPlugin",        "UrlLauncherPlugin",
    "VideoPlayerPlugin",   "WindowManagerPlugin",   "TaskbarPlugin",
};

class RunningHost {
 public:
  explicit RunningHost(const QStringList& probes = {}, const QStringList& arguments = {},
                       const QString& program = hostBinary(), const QProcessEnvironment& extra = {}) {
    auto env = QProcessEnvironment::systemEnvironment();
    // An empty value in `extra` takes the variable away.
    for (const QString& key : extra.keys())
      extra.value(key).isEmpty() ? env.remove(key) : env.insert(key, extra.value(key));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("KORVELLA_APP_TRACE", "1");
    env.insert("KORVELLA_APP_PROBE", probes.join(';'));
    // The browser's sandbox cannot start as root, nor its GPU process without a display.
    if (::geteuid() == 0) env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (!env.contains("QTWEBENGINE_CHROMIUM_FLAGS")) env.insert("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    QObject::connect(&process_, &QProcess::readyReadStandardError, [this] { err_ += process_.readAllStandardError(); });
    process_.start(program, arguments);
  }
  ~RunningHost() {
    if (process_.state() != QProcess::NotRunning) {
      process_.terminate();
      if (!process_.waitForFinished(5000)) process_.kill();
      process_.waitForFinished(2000);
    }
  }
  bool waitForLine(const QString& part, int ms = 15000) {
    return QTest::qWaitFor([&] { return stderrText().contains(part); }, ms);
  }
  QString stderrText() const { return QString::fromUtf8(err_); }
  QProcess& process() { return process_; }
  QString memoryMaps() const {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(process_.processId()));
    return maps.open(QIODevice::ReadOnly) ? QString::fromLatin1(maps.readAll()) : QString();
  }
  QStringList threadNames() const {
    QStringList names;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(process_.processId()));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
      QFile comm(tasks.filePath(task + "/comm"));
      if (comm.open(QIODevice::ReadOnly)) names << QString::fromUtf8(comm.readAll()).trimmed();
    }
    return names;
  }

 private:
  QProcess process_;
  QByteArray err_;
};

int runToEnd(const QString& program, const QStringList& arguments, QByteArray* err = nullptr) {
  QProcess process;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  process.setProcessEnvironment(env);
  process.start(program, arguments);
  if (!process.waitForFinished(20000)) {
    process.kill();
    return -1;
  }
  if (err) *err = process.readAllStandardError();
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
}

// The program copied into `dir` with the mini-program driver as its application and, when asked, its browser part.
QString hostWithMiniProgramDriver(const QTemporaryDir& dir, bool withBrowser) {
  const QDir build = QFileInfo(hostBinary()).dir();
  const QString copy = dir.filePath("korvella");
  if (!QFile::copy(hostBinary(), copy)) return {};
  QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QDir(dir.path()).mkpath("data");
  if (!QFile::link(build.filePath("tests/mini_program_app.so"), dir.filePath("data/app.so"))) return {};
  if (withBrowser && !QFile::link(build.filePath("mini_program_browser.so"), dir.filePath("mini_program_browser.so")))
    return {};
  return copy;
}

struct TitledPage {
  QHttpServer server;
  quint16 port = server.listen(QHostAddress::LocalHost, 0);
  TitledPage() {
    server.route("/", [] {
      return QStringLiteral(
          "<!doctype html><html><head><title>mini page</title></head>"
          "<body><script>nativeBridge.postMessage({ready: true});</script></body></html>");
    });
  }
  QString url() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port); }
};

// The fake service with the demo data; its tokens are signed with `secret`, so a session can be made ahead.
class DemoService {
 public:
  explicit DemoService(const QString& secret) {
    process_.start(qEnvironmentVariable("KORVELLA_FAKE_SERVICE"),
                   {"--demo", "--token-secret", secret, "--ports-file", dir_.filePath("ports")});
  }
  ~DemoService() {
    process_.terminate();
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished(2000);
  }
  // The client's addresses of the service, once it listens.
  std::optional<QProcessEnvironment> addresses() {
    QFile ports(dir_.filePath("ports"));
    if (!QTest::qWaitFor([&] { return ports.size() > 0; }, 30000) || !ports.open(QIODevice::ReadOnly)) return {};
    QHash<QString, QString> port;
    for (const QByteArray& line : ports.readAll().split('\n'))
      if (const int eq = line.indexOf('='); eq > 0) port[line.left(eq)] = line.mid(eq + 1);
    QProcessEnvironment env;
    env.insert("KORVELLA_API", "http://127.0.0.1:" + port["HTTP_PORT"]);
    env.insert("KORVELLA_SOCKET", "ws://127.0.0.1:" + port["WS_PORT"]);
    env.insert("KORVELLA_OPEN_API", "http://127.0.0.1:" + port["OPEN_PORT"]);
    env.insert("KORVELLA_WALLET_API", "http://127.0.0.1:" + port["WALLET_PORT"]);
    return env;
  }

 private:
  QTemporaryDir dir_;
  QProcess process_;
};

// A home folder of its own under `root`, added to `env`.
void useHome(const QString& root, QProcessEnvironment& env) {
  QDir(root).mkpath("home/.config");
  QDir(root).mkpath("runtime");
  QFile::setPermissions(root + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  env.insert("HOME", root + "/home");
  env.insert("XDG_RUNTIME_DIR", root + "/runtime");
  env.insert("XDG_CONFIG_HOME", root + "/home/.config");
  env.insert("XDG_DATA_HOME", root + "/home/.local/share");
  env.insert("XDG_CACHE_HOME", root + "/home/.cache");
  // The session's token stays in the file store, not a desktop keyring.
  env.insert("DBUS_SESSION_BUS_ADDRESS", QString());
}

// The demo account's session as a sign-in leaves it: the account's record in the preferences, its token (signed
// as the service signs them) in the secure store.
// `lastLocation`, when given, is the channel the user was in last, which a start opens again.
bool storeDemoSession(const QString& root, const QString& secret, const QString& lastLocation = {}) {
  const QByteArray body = "tok-100000000000000001-1";
  const QByteArray token =
      body + "-" + QMessageAuthenticationCode::hash(body, secret.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
  const QString store = root + "/home/.local/share/korvella/secure-store";
  const QString config = root + "/home/.config/korvella";
  if (!QDir().mkpath(store) || !QDir().mkpath(config)) return false;
  QFile::setPermissions(store, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QFile secretFile(store + "/" + QByteArray("loggedInUser").toHex() + ".secret");
  QFile prefs(config + "/preferences.json");
  const QByteArray user =
      R"({"user_id":"100000000000000001","status":1,"email":"demo@korvella.local","email_verified":true})";
  QJsonObject values;
  values["loggedInUser"] = QString::fromUtf8(user);
  if (!lastLocation.isEmpty()) values["initialRoutePath"] = lastLocation;
  return secretFile.open(QIODevice::WriteOnly) && secretFile.write(token) == token.size() &&
         secretFile.setPermissions(QFile::ReadOwner | QFile::WriteOwner) && prefs.open(QIODevice::WriteOnly) &&
         prefs.write(QJsonDocument(values).toJson()) > 0 && prefs.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace

TEST(HostProcess, BrowserEngineIsLoadedOnlyWithTheFirstMiniProgramWindow) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString program = hostWithMiniProgramDriver(dir, true);
  ASSERT_FALSE(program.isEmpty());
  TitledPage page;
  ASSERT_NE(page.port, 0);
  RunningHost host({}, {}, program);
  ASSERT_TRUE(host.waitForLine("app: started")) << host.stderrText().toStdString();
  ASSERT_TRUE(host.waitForLine("Registered native plugins")) << host.stderrText().toStdString();
  const QString before = host.memoryMaps();
  ASSERT_TRUE(before.contains("libQt6Quick")) << "the maps were not read";
  EXPECT_FALSE(before.contains("libQt6WebEngine")) << before.toStdString();

  // A second start hands the address over; the driver opens the window there.
  EXPECT_EQ(runToEnd(program, {page.url()}), 0);
  ASSERT_TRUE(host.waitForLine("app: close: ", 60000)) << host.stderrText().toStdString();
  ASSERT_TRUE(host.waitForLine("app: event onWindowClosed")) << host.stderrText().toStdString();
  const QString err = host.stderrText();
  EXPECT_TRUE(err.contains("app: open: success")) << err.toStdString();
  EXPECT_TRUE(err.contains(
      QStringLiteral("app: event onBridgeMessage {origin:\"http://127.0.0.1:%1\",payload:").arg(page.port)))
      << err.toStdString();
  // The script's value comes back as JSON text.
  EXPECT_TRUE(err.contains("app: evaluate: success \"\"mini page\"\"")) << err.toStdString();
  EXPECT_TRUE(err.contains("app: close: success")) << err.toStdString();
  EXPECT_FALSE(err.contains("onLoadError")) << err.toStdString();
  EXPECT_TRUE(host.memoryMaps().contains("libQt6WebEngineCore"));
  EXPECT_EQ(host.process().state(), QProcess::Running);
}

TEST(HostProcess, MissingBrowserPartIsAnEnvironmentFailureOfTheWindow) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString program = hostWithMiniProgramDriver(dir, false);
  ASSERT_FALSE(program.isEmpty());
  RunningHost host({}, {}, program);
  ASSERT_TRUE(host.waitForLine("app: started")) << host.stderrText().toStdString();
  EXPECT_EQ(runToEnd(program, {"http://127.0.0.1:9/"}), 0);
  // The driver closes the window on the load error; the id was open until then.
  ASSERT_TRUE(host.waitForLine("app: event onWindowClosed")) << host.stderrText().toStdString();
  const QString err = host.stderrText();
  EXPECT_TRUE(err.contains("app: open: success")) << err.toStdString();
  EXPECT_TRUE(
      err.contains("app: event onLoadError {code:-2147467259,message:\"Failed to create WebView2 environment.\","
                   "windowId:\"mini-1\"}"))
      << err.toStdString();
  EXPECT_TRUE(err.contains("app: close: success")) << err.toStdString();
  EXPECT_EQ(host.process().state(), QProcess::Running);
  EXPECT_FALSE(host.memoryMaps().contains("libQt6WebEngine"));
}

TEST(HostProcess, SecondStartHandsItsLinkToTheFirstAndExitsZero) {
  RunningHost first({}, {"korvella://invite-code?code=first"});
  ASSERT_TRUE(first.waitForLine("app: started with 1 arguments")) << first.stderrText().toStdString();

  EXPECT_EQ(runToEnd(hostBinary(), {"korvella://invite-code?code=Zq9"}), 0);
  ASSERT_TRUE(first.waitForLine("app: app link: korvella://invite-code?code=Zq9")) << first.stderrText().toStdString();
  EXPECT_EQ(first.process().state(), QProcess::Running);
  // The second start never ran an application of its own.
  EXPECT_EQ(first.stderrText().count("app: started"), 1);
}

TEST(HostProcess, PluginsAreRegisteredInTheFixedOrder) {
  RunningHost host;
  ASSERT_TRUE(host.waitForLine("Registered native plugins: ")) << host.stderrText().toStdString();
  const auto match = QRegularExpression("Registered native plugins: ([^\\n]*)").match(host.stderrText());
  ASSERT_TRUE(match.hasMatch());
  EXPECT_EQ(match.captured(1).trimmed().split(", "), kPluginOrder);
}

TEST(HostProcess, MainWindowStartsHiddenAtItsGeometryAndChannelsAnswer) {
  RunningHost host({"korvella/window_manager getBounds", "korvella/window_manager isVisible",
                    "korvella/window_manager noSuchMethod", "korvella/no_such_channel anything",
                    "korvella/local_auth authenticate", "korvella/screen_protector protectDataLeakageOn"});
  ASSERT_TRUE(host.waitForLine("probe korvella/screen_protector")) << host.stderrText().toStdString();
  ASSERT_TRUE(host.waitForLine("probe korvella/no_such_channel")) << host.stderrText().toStdString();
  const QString err = host.stderrText();
  EXPECT_TRUE(err.contains("probe korvella/window_manager getBounds: success {height:720,width:1080,x:10,y:10}"))
      << err.toStdString();
  EXPECT_TRUE(err.contains("probe korvella/window_manager isVisible: success false")) << err.toStdString();
  EXPECT_TRUE(err.contains("probe korvella/window_manager noSuchMethod: notImplemented")) << err.toStdString();
  EXPECT_TRUE(err.contains("probe korvella/no_such_channel anything: notImplemented")) << err.toStdString();
  EXPECT_TRUE(err.contains("probe korvella/local_auth authenticate: error NotAvailable")) << err.toStdString();
  EXPECT_TRUE(err.contains("probe korvella/screen_protector protectDataLeakageOn: error unsupported"))
      << err.toStdString();
}

TEST(HostProcess, MissingApplicationLibraryExitsOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString copy = dir.filePath("korvella");
  ASSERT_TRUE(QFile::copy(hostBinary(), copy));
  QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QByteArray err;
  EXPECT_EQ(runToEnd(copy, {}, &err), 1) << err.toStdString();
}

TEST(HostProcess, ApplicationLibraryWithoutEntryPointExitsOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString copy = dir.filePath("korvella");
  ASSERT_TRUE(QFile::copy(hostBinary(), copy));
  QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QDir(dir.path()).mkpath("data");
  // A loadable library that is not the application: Qt's core library.
  ASSERT_TRUE(
      QFile::link(QLibraryInfo::path(QLibraryInfo::LibrariesPath) + "/libQt6Core.so.6", dir.filePath("data/app.so")));
  QByteArray err;
  EXPECT_EQ(runToEnd(copy, {}, &err), 1) << err.toStdString();
}

TEST(HostProcess, ApplicationThatFailsToStartExitsOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString copy = dir.filePath("korvella");
  ASSERT_TRUE(QFile::copy(hostBinary(), copy));
  QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QDir(dir.path()).mkpath("data");
  // Built beside the host's tests by host/CMakeLists.txt.
  const QString failing = QFileInfo(hostBinary()).dir().filePath("tests/failing_app.so");
  ASSERT_TRUE(QFile::copy(failing, dir.filePath("data/app.so"))) << failing.toStdString();
  QByteArray err;
  EXPECT_EQ(runToEnd(copy, {}, &err), 1) << err.toStdString();
}

TEST(HostProcess, ClosingTheMainWindowEndsTheProgramWithZero) {
  RunningHost host({"korvella/window_manager show", "korvella/window_manager close"});
  ASSERT_TRUE(host.process().waitForFinished(15000)) << host.stderrText().toStdString();
  EXPECT_EQ(host.process().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(host.process().exitCode(), 0);
}

// The browser engine comes with the first editor view or mini-program window, never with the sign-in screen:
// neither its libraries nor the editor's browser part, which sits beside the application library, are mapped.
TEST(HostProcess, SignInScreenMapsNoBrowserEngine) {
  const QString editorPart = QFileInfo(hostBinary()).dir().filePath("data/richtext_browser.so");
  ASSERT_TRUE(QFileInfo::exists(editorPart)) << editorPart.toStdString();
  RunningHost host;
  ASSERT_TRUE(host.waitForLine("Route didPush: /login", 30000)) << host.stderrText().toStdString();
  // Laid out and painted: the page's bold title face is mapped by then.
  ASSERT_TRUE(QTest::qWaitFor([&] { return host.memoryMaps().contains(QLatin1String("-Bold")); }, 15000));
  const QString maps = host.memoryMaps();
  ASSERT_TRUE(maps.contains(QLatin1String("libQt6Quick"))) << "the maps were not read";
  for (const char* unused : {"libQt6WebEngine", "libQt6WebChannel", "richtext_browser.so", "mini_program_browser.so"})
    EXPECT_FALSE(maps.contains(QLatin1String(unused))) << unused;
}

// Once the sign-in screen is on screen, the relocation tables and start-up code of what it loaded (app.so's table
// alone is 3.8 MiB) are no longer resident.
TEST(HostProcess, SignInScreenHandsBackTheRelocationTables) {
  RunningHost host;
  ASSERT_TRUE(host.waitForLine("Route didPush: /login", 30000)) << host.stderrText().toStdString();
  const QRegularExpression line(QStringLiteral("Relocation tables and start-up code handed back: (\\d+) KiB"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return line.match(host.stderrText()).hasMatch(); }, 15000))
      << host.stderrText().toStdString();
  EXPECT_GE(line.match(host.stderrText()).captured(1).toInt(), 3 * 1024);
}

// What the sign-in screen does not show is not loaded for it: the blur effects' module (and the shader compiler
// it brings), which only screens with an effect import, and the bold CJK face, a fallback for CJK text.
TEST(HostProcess, SignInScreenLoadsNoEffectModuleNorCjkBoldFace) {
  RunningHost host;
  ASSERT_TRUE(host.waitForLine("Route didPush: /login", 30000)) << host.stderrText().toStdString();
  // Once the page's title is laid out, in a bold face.
  const QRegularExpression boldFace(QStringLiteral("NotoSans(CJK)?-Bold"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return host.memoryMaps().contains(boldFace); }, 15000))
      << host.memoryMaps().toStdString();
  const QString maps = host.memoryMaps();
  for (const char* unused : {"libqtgraphicaleffects", "libQt6ShaderTools", "NotoSansCJK-Bold"})
    EXPECT_FALSE(maps.contains(QLatin1String(unused))) << unused;
}

// What only the signed-in screens use comes with the home, not with the sign-in screen: the list-model module the
// home's QML imports, the database's worker thread, and the plugins of our own modules that the sign-in screen does
// not import. The file dialogs', the media and the blur effects' modules come with neither: the composer's pickers
// load the first with the first pick (the composer's shell tests); the galleries and the rich-text panel's picker the
// second; a shown self-destruct cover the third.
TEST(HostProcess, ModulesAndThreadsOfTheHomeComeOnlyWithTheHome) {
  const char* homeModules[] = {"libQt6LabsQmlModels"};
  const char* laterModules[] = {"libQt6QuickDialogs2", "libQt6MultimediaQuick", "libqtgraphicaleffectsplugin"};
  const char* homePlugins[] = {"Korvella_HomePlugin", "Korvella_Home_ComponentsPlugin", "Korvella_ImPlugin",
                               "Korvella_SettingsPlugin", "Korvella_GlobalEventsPlugin", "Korvella_CirclePlugin"};
  const auto traced = [](const QString& text, const QString& line) {
    const qsizetype at = text.indexOf(line);
    return at < 0 ? QStringList() : text.mid(at + line.size()).section(QLatin1Char('\n'), 0, 0).split(QLatin1Char(' '));
  };
  const QString worker = QStringLiteral("sql-worker");
  const QString secret = QStringLiteral("host-test-secret");
  DemoService service(secret);
  auto env = service.addresses();
  ASSERT_TRUE(env) << "the fake service did not start";
  env->insert("KORVELLA_FIRST_FRAME_STAMP", "1");
  QTemporaryDir fresh, signedIn;
  ASSERT_TRUE(fresh.isValid() && signedIn.isValid());
  {
    QProcessEnvironment signInEnv = *env;
    useHome(fresh.path(), signInEnv);
    RunningHost host({}, {}, hostBinary(), signInEnv);
    ASSERT_TRUE(host.waitForLine("Route didPush: /login", 30000)) << host.stderrText().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.memoryMaps().contains(QLatin1String("-Bold")); }, 15000));
    const QString maps = host.memoryMaps();
    for (const char* module : homeModules) EXPECT_FALSE(maps.contains(QLatin1String(module))) << module;
    for (const char* module : laterModules) EXPECT_FALSE(maps.contains(QLatin1String(module))) << module;
    EXPECT_FALSE(host.threadNames().contains(worker)) << host.threadNames().join(", ").toStdString();
    const QStringList atStart = traced(host.stderrText(), QStringLiteral("static plugins at start: "));
    EXPECT_TRUE(atStart.contains(QLatin1String("Korvella_SignInPlugin"))) << host.stderrText().toStdString();
    for (const char* plugin : homePlugins) EXPECT_FALSE(atStart.contains(QLatin1String(plugin))) << plugin;
    EXPECT_FALSE(host.stderrText().contains(QLatin1String("screen plugins registered")));
  }
  useHome(signedIn.path(), *env);
  ASSERT_TRUE(storeDemoSession(signedIn.path(), secret));
  RunningHost host({}, {}, hostBinary(), *env);
  ASSERT_TRUE(host.waitForLine("home frame", 60000)) << host.stderrText().toStdString();
  for (const char* module : homeModules)
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.memoryMaps().contains(QLatin1String(module)); }, 15000)) << module;
  for (const char* module : laterModules) EXPECT_FALSE(host.memoryMaps().contains(QLatin1String(module))) << module;
  EXPECT_TRUE(host.threadNames().contains(worker)) << host.threadNames().join(", ").toStdString();
  const QStringList registered = traced(host.stderrText(), QStringLiteral("screen plugins registered: "));
  for (const char* plugin : homePlugins) EXPECT_TRUE(registered.contains(QLatin1String(plugin))) << plugin;
  EXPECT_FALSE(registered.contains(QLatin1String("Korvella_SignInPlugin")));
}

// The home compiles the QML documents of what it shows and none of a screen it has not opened: the channel's member
// list, closed at first, the profile card and the full profile with the member menu's dialogs, the community sheets
// (and the channel list's community menu and copy dialog), the composer's mention sheets and phone tool bar (with its
// emoji panel), its command forms of a phone's browser, the command being filled in and the voice recording, a phone's
// tabs and bottom bar, the conversation panes, the explore header and pages, a voice channel's member list, the call's
// member dialog; the message rows' menu, emoji picker, translation and multi-select bars; the router's dialog, sheet
// and swipe frames and its placeholder and error pages; the "/" command list; the chat pane's multi-select bar and mute
// notice, and the banned community's view; the items of the message kinds "general" holds none of (files, rich text,
// calls, check-ins, stickers, voice clips) and the link cards of the kinds it shows none of (all of them at its start);
// and, as the start opens "general" again in place of its friends route, neither the friends page nor the conversation
// list. Each comes with its first opening, which the QML programs of those screens walk. The message rows leave the
// blur of a self-destruct message's cover (which "general" has none of) unloaded, with its module and plugins.
TEST(HostProcess, TheHomeCompilesNoDocumentOfAScreenItHasNotShown) {
  const char* shown[] = {"Home/HomePage.qml", "Home/HomeCenterWindow.qml", "Im/Input/ImInput.qml",
                         "Im/Input/MentionPicker.qml", "Im/SelfDestructMessage.qml"};
  const char* unshown[] = {"Home/MemberList/HomeMemberListWindow.qml", "Home/MemberList/MemberListPane.qml",
                           "Home/MemberList/MemberRow.qml", "UserInfo/UserInfoSheetLauncher.qml",
                           "UserInfo/UserInfoSheet.qml", "UserInfo/UserPopover.qml",
                           "Home/MemberList/UserProfileLauncher.qml",
                           "Home/MemberList/UserProfileDialogContent.qml", "Home/MemberList/RemarkDialogLauncher.qml",
                           "Home/MemberList/MuteMemberLauncher.qml", "Components/CommunitySheetLauncher.qml",
                           "Components/InviteSheet.qml", "Components/CommunityInfoSheet.qml",
                           "Im/Input/AtListSheet.qml", "Im/Input/MentionChannelListSheet.qml",
                           "Im/Input/MobileInputMenuBar.qml", "Components/EmojiKeyboard.qml",
                           "Home/Profile/HomeBottomNavigationBar.qml", "Home/Profile/ConversationTab.qml",
                           "Home/Profile/MyProfileTabView.qml", "DirectMessagePage/DirectMessagePane.qml",
                           "Chat/Group/GroupChatMessagePage.qml", "Notification/NotificationMessagePage.qml",
                           "Home/Search/DesktopCommunityExplorePage.qml", "Home/Search/CommunityExplorePage.qml",
                           "Friend/FriendPagesWidget.qml", "Home/ConversationsPane.qml",
                           "Chat/List/DmConversationPane.qml", "Components/CommunityMenuSheet.qml",
                           "Home/Components/CopyChannelContent.qml", "Im/Input/MobileBotCommandRow.qml",
                           "Im/Input/MobileCommandListPanel.qml", "Im/Input/MobileSlashCommandPanel.qml",
                           "Im/Input/SlashCommandPanel.qml", "Im/Input/VoiceRecordPanel.qml", "Home/ExploreTab.qml",
                           "Home/MemberList/VoiceChannelMemberList.qml", "Im/GroupCallMembersDialog.qml",
                           "Im/MessageRowMenu.qml", "Im/ReactionPanelWeb.qml", "Im/MessageTranslationWidget.qml",
                           "Im/MultiSelectFloatingWidget.qml", "Home/DirectMessageWebPage.qml",
                           "Components/FloatingDockPositioned.qml", "Quest/CommunityGuideSheet.qml",
                           "Router/qml/PageFrames.qml", "Router/qml/DialogPage.qml", "Router/qml/SheetPage.qml",
                           "Router/qml/SwipeablePage.qml", "Router/qml/CommonModalSheetPage.qml",
                           "Router/qml/ModalPage.qml", "Router/qml/PlaceholderPage.qml", "Router/qml/ErrorPage.qml",
                           "Router/qml/PlainButton.qml", "Im/Input/CommandListPanel.qml", "Home/ChatPaneMuteNotice.qml",
                           "Opening/CommunityUserMuteCountdown.qml", "Im/MultiSelectBottom.qml",
                           "Home/Components/CommunityBannedView.qml", "Opening/JoinCommunityView.qml",
                           "Home/MayNoSendPermission.qml", "Home/BlockedMessageBar.qml", "Im/ImFiles.qml",
                           "Im/FileCard.qml", "Im/FileTypeIcon.qml", "Im/ImRichText.qml",
                           "Im/ImRichTextQuoteIndicatorBorder.qml", "Im/ImCall.qml", "Im/ImCheckIn.qml",
                           "Im/ImSticker.qml", "Im/ImSingleImage.qml", "Im/ImAudios.qml", "Im/VoiceClip.qml",
                           "Components/LinkCardFrame.qml", "Components/WebLinkCard.qml", "Components/WebSearchCard.qml",
                           "Components/InviteCard.qml", "Components/ActivityLinkCard.qml", "Components/EventBanner.qml",
                           "Components/CircleCard.qml", "Components/CircleHomeCard.qml", "Components/QuestionCard.qml",
                           "Components/BotInstallationWidget.qml", "Components/LinkUserRow.qml",
                           "Components/DeletedLinkCard.qml"};
  const QString secret = QStringLiteral("host-test-secret");
  DemoService service(secret);
  auto env = service.addresses();
  ASSERT_TRUE(env) << "the fake service did not start";
  env->insert("KORVELLA_FIRST_FRAME_STAMP", "1");
  // Qt's import trace names each document as the type loader compiles it.
  env->insert("QML_IMPORT_TRACE", "1");
  QTemporaryDir signedIn;
  ASSERT_TRUE(signedIn.isValid());
  useHome(signedIn.path(), *env);
  // The demo community's "general", reopened by a start whose database already holds the community: the first
  // start fills it.
  ASSERT_TRUE(storeDemoSession(signedIn.path(), secret, "/channels/100000000000000022/100000000000000027"));
  {
    RunningHost first({}, {}, hostBinary(), *env);
    ASSERT_TRUE(first.waitForLine("home frame", 60000)) << first.stderrText().right(4000).toStdString();
    ASSERT_TRUE(first.waitForLine("[ReadState]", 15000)) << first.stderrText().right(4000).toStdString();
    QTest::qWait(1000);
  }
  RunningHost host({}, {}, hostBinary(), *env);
  ASSERT_TRUE(host.waitForLine("home frame", 60000)) << host.stderrText().right(4000).toStdString();
  ASSERT_TRUE(host.waitForLine("Route didPush: /channels/", 15000)) << host.stderrText().right(4000).toStdString();
  const auto compiled = [&](const char* document) {
    return host.stderrText().contains(QLatin1String("addImplicitImport: qrc:/qt-project.org/imports/Korvella/") +
                                      QLatin1String(document));
  };
  // The channel's chat with its composer is up.
  for (const char* document : shown)
    EXPECT_TRUE(QTest::qWaitFor([&] { return compiled(document); }, 15000)) << document;
  QTest::qWait(1000);
  for (const char* document : unshown) EXPECT_FALSE(compiled(document)) << document;
  EXPECT_FALSE(compiled("Im/SelfDestructCover.qml"));
  EXPECT_FALSE(host.stderrText().contains(QLatin1String("Qt5Compat/GraphicalEffects/")));
  EXPECT_FALSE(host.memoryMaps().contains(QLatin1String("graphicaleffects"))) << "the blur's plugin is mapped";
}

// The other half: opening the editor as the composer does, through its Loader, maps the engine and the editor's
// browser part beside the application library, and the page comes up.
TEST(HostProcess, OpeningTheEditorMapsTheBrowserEngine) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QDir build = QFileInfo(hostBinary()).dir();
  const QString program = dir.filePath("korvella");
  ASSERT_TRUE(QFile::copy(hostBinary(), program));
  QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QDir(dir.path()).mkpath("data");
  ASSERT_TRUE(QFile::link(build.filePath("tests/richtext_editor_app.so"), dir.filePath("data/app.so")));
  ASSERT_TRUE(QFile::link(build.filePath("data/richtext_browser.so"), dir.filePath("data/richtext_browser.so")));
  RunningHost host({}, {}, program);
  ASSERT_TRUE(host.waitForLine("app: started")) << host.stderrText().toStdString();
  const QString before = host.memoryMaps();
  ASSERT_TRUE(before.contains(QLatin1String("libQt6Quick"))) << "the maps were not read";
  for (const char* unused : {"libQt6WebEngine", "richtext_browser.so"})
    EXPECT_FALSE(before.contains(QLatin1String(unused))) << unused;

  EXPECT_EQ(runToEnd(program, {"korvella://open-editor"}), 0);
  ASSERT_TRUE(host.waitForLine("app: opening the editor")) << host.stderrText().toStdString();
  ASSERT_TRUE(host.waitForLine("app: editor ready", 60000)) << host.stderrText().toStdString();
  const QString after = host.memoryMaps();
  for (const char* used : {"libQt6WebEngineCore", "richtext_browser.so"})
    EXPECT_TRUE(after.contains(QLatin1String(used))) << used;
  EXPECT_FALSE(host.stderrText().contains("app: editor failed")) << host.stderrText().toStdString();
}
